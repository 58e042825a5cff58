// The console output as usual, then one line per pair: the measured time, the baseline's,
// their ratio and its aim. With repetitions the median is used.
#include <benchmark/benchmark.h>
#include <ext/stdio_filebuf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench_ratio.h"

namespace {

std::string run_key(const benchmark::BenchmarkReporter::Run& run) {
    const auto& name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

double cpu_ns(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Keeps every repetition's CPU time per benchmark, and the median aggregate when reported.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration) times_[run_key(run)].push_back(cpu_ns(run));
            else if (run.aggregate_name == "median") medians_[run_key(run)] = cpu_ns(run);
        }
    }

    // CPU ns per iteration, or a negative value when the benchmark did not run.
    double time_of(const std::string& key) const {
        if (auto it = medians_.find(key); it != medians_.end()) return it->second;
        if (auto it = times_.find(key); it != times_.end() && !it->second.empty()) return median(it->second);
        return -1;
    }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
};

void print_ratios(const ratio_reporter& reporter, std::FILE* out) {
    std::fprintf(out, "\n%-48s %14s %14s %8s %6s\n", "Pair (CPU time per iteration, median)", "measured ns",
                 "baseline ns", "ratio", "aim");
    for (const bench_ratio& r : bench_ratios()) {
        const double measured = reporter.time_of(r.measured);
        if (measured < 0) continue;  // filtered out
        if (r.baseline.empty()) {
            std::fprintf(out, "%-48s %14.1f %14s %8s %6s\n", r.label.c_str(), measured, "-", "-", "-");
            continue;
        }
        const double baseline = reporter.time_of(r.baseline);
        if (baseline <= 0) continue;
        const double ratio = measured / baseline;
        std::fprintf(out, "%-48s %14.1f %14.1f %8.3f %6.2f%s\n", r.label.c_str(), measured, baseline, ratio, r.aim,
                     ratio <= r.aim ? "" : "  MISSED");
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The plug-in copies every log line to the standard output; those copies go to
    // /dev/null (the host log keeps them) and the report keeps the real standard output.
    std::fflush(stdout);
    const int report_fd = dup(STDOUT_FILENO);
    std::FILE* report = fdopen(report_fd, "w");
    if (!report || !std::freopen("/dev/null", "w", stdout)) return 1;
    __gnu_cxx::stdio_filebuf<char> report_buffer(report, std::ios::out);
    std::ostream report_stream(&report_buffer);

    ratio_reporter reporter(isatty(report_fd) ? benchmark::ConsoleReporter::OO_Color
                                              : benchmark::ConsoleReporter::OO_None);
    reporter.SetOutputStream(&report_stream);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report_stream.flush();
    print_ratios(reporter, report);
    std::fflush(report);
    benchmark::Shutdown();
    return 0;
}
