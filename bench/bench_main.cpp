// The console output as usual, one line per benchmark, then one line per pair: the measured
// time, the baseline's, their ratio with its spread, and its aim.
//
// By default every benchmark runs in several short repetitions, and the repetitions of all
// benchmarks run in random order, so a busy moment of the machine falls on both sides of a
// pair alike; the table uses the medians. A --benchmark_* option given on the command line
// replaces the default of the same name.
#include <benchmark/benchmark.h>
#include <ext/stdio_filebuf.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "ratio_table.h"

namespace {

struct default_flag {
    const char* name;
    const char* value;
};

constexpr default_flag default_flags[] = {
    {"--benchmark_enable_random_interleaving", "true"},
    {"--benchmark_repetitions", "15"},
    {"--benchmark_min_time", "0.2"},  // seconds per repetition
};

bool given(int argc, char** argv, const char* name) {
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0 && (argv[i][length] == '=' || argv[i][length] == '\0'))
            return true;
    return false;
}

// The program name, the defaults the user did not give, then the user's arguments.
std::vector<std::string> with_defaults(int argc, char** argv) {
    std::vector<std::string> args{argv[0]};
    for (const default_flag& flag : default_flags)
        if (!given(argc, argv, flag.name)) args.push_back(std::string(flag.name) + "=" + flag.value);
    args.insert(args.end(), argv + 1, argv + argc);
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args = with_defaults(argc, argv);
    std::vector<char*> arg_pointers;
    for (std::string& arg : args) arg_pointers.push_back(arg.data());
    int arg_count = static_cast<int>(arg_pointers.size());
    arg_pointers.push_back(nullptr);
    benchmark::Initialize(&arg_count, arg_pointers.data());
    if (benchmark::ReportUnrecognizedArguments(arg_count, arg_pointers.data())) return 1;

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
    reporter.print_ratios(report);
    std::fflush(report);
    benchmark::Shutdown();
    return 0;
}
