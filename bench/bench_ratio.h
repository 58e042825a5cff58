// Pairs of benchmarks whose ratio is the figure of interest: the plug-in's path against a
// baseline measured in the same run, so machine speed cancels out.
#pragma once

#include <string>
#include <vector>

struct bench_ratio {
    std::string label;
    std::string measured;  // benchmark name with its arguments, e.g. "BM_FrameEvents/10"
    std::string baseline;  // empty: the figure alone is reported
    double aim;            // the ratio wanted at most; 0: shown for information, no aim
};

inline std::vector<bench_ratio>& bench_ratios() {
    static std::vector<bench_ratio> ratios;
    return ratios;
}

// For use at namespace scope: `const bool x = add_bench_ratio(...);`.
inline bool add_bench_ratio(std::string label, std::string measured, std::string baseline, double aim) {
    bench_ratios().push_back({std::move(label), std::move(measured), std::move(baseline), aim});
    return true;
}
