/*
 * Logs a module's sample map through its Lua state, line by line, between two rule lines.
 */
#include "profiler/profile_dump.h"

#include <cstddef>

#include "core/log.h"
#include "core/module.h"

void dump_profile(const module& m) {
    lua_State* L = m.state();
    log_message(L, "========================\n");
    log_message(L, "Profile for %s\n", m.name().c_str());
    // The map's key order gives the lines; self counts stay out.
    for (const auto& [site, counts] : m.samples)
        log_message(L, "%s : %zu\n", site.c_str(), static_cast<size_t>(counts.inclusive));
    log_message(L, "========================\n");
}
