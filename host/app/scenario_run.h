// Playing a scenario's steps against the host.
#ifndef SKYVARD_SCENARIO_RUN_H
#define SKYVARD_SCENARIO_RUN_H

#include <string>
#include <vector>

#include "scenario.h"

namespace skyvard {

// Runs the steps in order and stops at the first that fails, giving false with
// "NAME:LINE: problem" in `failure`.
bool run_scenario(const std::vector<scenario_step>& steps, const std::string& name, std::string& failure);

}  // namespace skyvard

#endif
