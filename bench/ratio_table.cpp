/*
 * Collects the CPU time per iteration of every benchmark run as Google Benchmark reports it, then
 * prints a table of measured-over-baseline ratios for the pairs registered in bench_ratios().
 * ReportRuns hands each run to keep, which files repetition times by name and index and median
 * aggregates by name, and forwards to the console reporter only the runs that shown accepts.
 * print_ratios must come after every run has been reported: it reads the medians through
 * median_of, which prefers the repetitions, and the spread through repetition_ratios.
 */
#include "ratio_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bench_ratio.h"

namespace {

// The key matches the names given to add_bench_ratio, such as "BM_CreateNthTimer/100000" for a run
// with an argument and the bare function name otherwise.
std::string run_key(const benchmark::BenchmarkReporter::Run& run) {
    const auto& name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

double cpu_ns(const benchmark::BenchmarkReporter::Run& run) {
    // GetAdjustedCPUTime is in the run's time unit; dividing by that unit's multiplier gives
    // seconds and 1e9 gives nanoseconds, so runs reported in microseconds and in nanoseconds
    // compare alike.
    return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
}

// The value at fraction q of sorted values, interpolated between neighbours.
double quantile(const std::vector<double>& sorted, double q) {
    // Example: with five values and q = 0.25 the position is 1.0, exactly sorted[1]; with four
    // values and q = 0.5 it is 1.5, halfway between sorted[1] and sorted[2]. Callers pass a
    // non-empty vector.
    const double position = q * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(position);
    // q = 1 lands on the last index, which has no upper neighbour.
    if (below + 1 >= sorted.size()) return sorted.back();
    return sorted[below] + (position - static_cast<double>(below)) * (sorted[below + 1] - sorted[below]);
}

// Drops the NaN that keep stores for failed repetitions, and any infinity from dividing by a zero
// time, before sorting.
std::vector<double> sorted_finite(const std::vector<double>& values) {
    std::vector<double> kept;
    for (double v : values)
        if (std::isfinite(v)) kept.push_back(v);
    std::sort(kept.begin(), kept.end());
    return kept;
}

constexpr const char* row_format = "%-44s %13s %13s %7s %15s %5s%s\n";

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// One decimal below 10,000 ns and none above, so 1234.5 but 12345.
std::string nanoseconds(double ns) { return fixed(ns, ns < 1e4 ? 1 : 0); }

}  // namespace

void ratio_reporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> display;
    for (const Run& run : runs) {
        // Every run is kept, even one the console does not print, so the table sees all
        // repetitions.
        keep(run);
        if (shown(run)) display.push_back(run);
    }
    if (!display.empty()) ConsoleReporter::ReportRuns(display);
}

void ratio_reporter::keep(const Run& run) {
    const std::string key = run_key(run);
    // Only a median aggregate that did not fail is kept; the other aggregates are dropped.
    if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median" && !run.error_occurred) medians_[key] = cpu_ns(run);
        return;
    }
    std::vector<double>& times = repetitions_[key];
    // A negative repetition_index appends. Otherwise the time goes to its own index, and gaps are
    // padded with NaN so that an index that never reports counts as failed.
    const size_t index = run.repetition_index < 0 ? times.size() : static_cast<size_t>(run.repetition_index);
    if (times.size() <= index) times.resize(index + 1, std::numeric_limits<double>::quiet_NaN());
    times[index] = run.error_occurred ? std::numeric_limits<double>::quiet_NaN() : cpu_ns(run);
}

// A repeated benchmark shows its median, and the first error of its repetitions.
bool ratio_reporter::shown(const Run& run) {
    if (run.run_type == Run::RT_Aggregate) return run.aggregate_name == "median";
    // insert(...).second is true only the first time this key is seen.
    if (run.error_occurred) return errors_shown_.insert(run_key(run)).second;
    return run.repetitions <= 1;
}

double ratio_reporter::median_of(const std::string& key) const {
    // The finite repetitions come first. The aggregate is the fallback for runs that reported no
    // repetitions, and -1 means neither exists.
    if (auto it = repetitions_.find(key); it != repetitions_.end()) {
        const std::vector<double> times = sorted_finite(it->second);
        if (!times.empty()) return quantile(times, 0.5);
    }
    if (auto it = medians_.find(key); it != medians_.end()) return it->second;
    return -1;
}

// Every repetition of the measured side over every repetition of the baseline: the
// repetitions ran in random order, so no pairing of the two sides is better than another.
std::vector<double> ratio_reporter::repetition_ratios(const std::string& measured,
                                                      const std::string& baseline) const {
    auto m = repetitions_.find(measured);
    auto b = repetitions_.find(baseline);
    std::vector<double> ratios;
    // If either side is missing the result is empty, and the row shows no spread. Example: 3
    // measured and 4 baseline repetitions give 12 ratios; a NaN on either side yields a NaN ratio,
    // which is dropped.
    if (m == repetitions_.end() || b == repetitions_.end()) return ratios;
    for (double m_time : m->second)
        for (double b_time : b->second) ratios.push_back(m_time / b_time);
    return sorted_finite(ratios);
}

void ratio_reporter::print_ratios(std::FILE* out) const {
    size_t repetitions = 0;
    // The header counts the most successful repetitions of any benchmark, not of each pair.
    for (const auto& [key, times] : repetitions_) repetitions = std::max(repetitions, sorted_finite(times).size());
    std::fprintf(out, "\nCPU time per iteration, median of %zu repetition%s\n", repetitions,
                 repetitions == 1 ? "" : "s");
    std::fprintf(out, row_format, "Pair", "measured ns", "baseline ns", "ratio", "ratio IQR", "aim", "");
    for (const bench_ratio& r : bench_ratios()) {
        const double measured = median_of(r.measured);
        if (measured < 0) continue;  // filtered out
        if (r.baseline.empty()) {
            std::fprintf(out, row_format, r.label.c_str(), nanoseconds(measured).c_str(), "-", "-", "-", "-", "");
            continue;
        }
        const double baseline = median_of(r.baseline);
        // A baseline that did not run (-1) or took no time leaves the row out, so nothing is
        // divided by it.
        if (baseline <= 0) continue;
        const double ratio = measured / baseline;
        const std::vector<double> ratios = repetition_ratios(r.measured, r.baseline);
        const std::string spread =
            ratios.size() < 2 ? "-" : fixed(quantile(ratios, 0.25), 3) + ".." + fixed(quantile(ratios, 0.75), 3);
        const std::string aim = r.aim > 0 ? fixed(r.aim, 2) : "-";
        std::fprintf(out, row_format, r.label.c_str(), nanoseconds(measured).c_str(), nanoseconds(baseline).c_str(),
                     fixed(ratio, 3).c_str(), spread.c_str(), aim.c_str(),
                     r.aim > 0 && ratio > r.aim ? "  MISSED" : "");
    }
    std::fprintf(out,
                 "ratio: median over median; ratio IQR: the middle half of the ratios of every measured "
                 "repetition to every baseline repetition\n");
}
