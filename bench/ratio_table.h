// The report of a run: the console shows one line per benchmark (its median when repeated),
// and the table of ratios at the end is built from every repetition.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

class ratio_reporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override;

    // One row per pair of bench_ratios() whose benchmarks ran.
    void print_ratios(std::FILE* out) const;

private:
    // CPU ns per iteration by repetition index; NaN where a repetition failed.
    std::map<std::string, std::vector<double>> repetitions_;
    // The median aggregate, for runs that report aggregates only.
    std::map<std::string, double> medians_;
    std::set<std::string> errors_shown_;

    void keep(const Run& run);
    bool shown(const Run& run);
    double median_of(const std::string& key) const;  // negative when it did not run
    std::vector<double> repetition_ratios(const std::string& measured, const std::string& baseline) const;
};
