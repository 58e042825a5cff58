// skyvard: the stand-in host. Loads the aircraft's plug-ins and flies the default flight
// or a scenario. Standard output belongs to the plug-ins; the host writes to its log and,
// on failure, to standard error.
#include <cstdio>
#include <filesystem>

#include "default_flight.h"
#include "options.h"
#include "plugin_search.h"
#include "scenario.h"
#include "scenario_run.h"
#include "skv/host.h"

namespace {

namespace fs = std::filesystem;

int usage_error(const std::string& problem) {
    std::fprintf(stderr, "skyvard: %s\n%s", problem.c_str(), skyvard::usage_text);
    return 2;
}

bool log_file_writable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    skyvard::options opt;
    std::string error;
    if (!skyvard::parse_options(argc, argv, opt, error)) return usage_error(error);
    if (opt.help) {
        std::fputs(skyvard::usage_text, stdout);
        std::fputs(skyvard::options_text, stdout);
        return 0;
    }

    std::vector<skyvard::scenario_step> steps;
    if (!opt.scenario.empty() && !skyvard::load_scenario(opt.scenario, steps, error)) {
        std::fprintf(stderr, "skyvard: %s\n", error.c_str());
        return 2;
    }
    // The real host hands out absolute paths; plug-ins compare the aircraft's folder with
    // their own.
    std::error_code fs_error;
    const fs::path aircraft = fs::absolute(opt.aircraft, fs_error).lexically_normal();
    if (fs_error || !fs::is_regular_file(aircraft, fs_error)) return usage_error("no aircraft model at " + opt.aircraft);
    if (!log_file_writable(opt.log)) return usage_error("cannot write the log " + opt.log);

    skv_host::set_log_file(opt.log);
    skv_host::set_screen_size(opt.screen_width, opt.screen_height);
    skv_host::set_aircraft(aircraft.string());
    for (const std::string& svp : skyvard::find_plugins(aircraft.parent_path().string())) skv_host::load_plugin(svp);
    skv_host::start_plugins();

    int status = 0;
    if (opt.scenario.empty()) {
        skyvard::fly_default(opt.frames);
    } else if (!skyvard::run_scenario(steps, opt.scenario, error)) {
        std::fprintf(stderr, "skyvard: %s\n", error.c_str());
        status = 1;
    }
    if (!opt.screenshot.empty() && !skv_host::save_screenshot(opt.screenshot)) {
        std::fprintf(stderr, "skyvard: cannot write the screenshot %s\n", opt.screenshot.c_str());
        status = 1;
    }
    skv_host::stop_plugins();
    std::fflush(stdout);
    return status;
}
