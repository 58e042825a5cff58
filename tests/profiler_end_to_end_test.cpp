// Real sampling through the profiler window in the built skyvard: a scenario opens the
// window from the menu, ticks "Run Profiler", picks the hot module from the list, dumps the
// counts, closes the window with its close box, reopens it and dumps again. The places of
// the widgets come from a rehearsal of the same session in-process, on the same aircraft
// and screen, where the test finds each label in the window's draw data.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/plugin.h"
#include "skv/host.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/profiler_plane.h"
#include "tests/support/profiler_screen.h"

namespace {

using ravlo_test::calm_name;
using ravlo_test::count_of;
using ravlo_test::hot_call_site;
using ravlo_test::hot_name;
using ravlo_test::temp_folder;
using ravlo_test::write_file;

constexpr int screen_width = 1024;
constexpr int screen_height = 600;
constexpr int sampled_frames = 240;

// The session, played in-process; gives it as scenario steps.
std::string rehearse() {
    ravlo_test::plugin_fixture plane{ravlo_test::profiler_plane_scripts()};
    skv_host::set_screen_size(screen_width, screen_height);
    plane.start();
    ravlo_test::profiler_screen screen(plane);
    plane.begin_flight();
    screen.step("message 102 0");
    screen.step("message 103");
    screen.frames(2);
    screen.show();
    screen.click("Run Profiler");  // samples calm from the next frame
    screen.click(calm_name);       // the module list, showing its selection
    screen.click(hot_name);        // calm stops, hot starts
    screen.frames(sampled_frames);
    screen.click("Dump to Log");
    screen.close();
    screen.frames(sampled_frames / 4);  // sampling goes on while the window is closed
    screen.show();
    screen.click("Dump to Log");
    screen.step("stop");
    return screen.scenario();
}

struct site_count {
    std::string site;
    int64_t inclusive;
};

// The call-site lines of every dump of the module in the log, one list per dump.
std::vector<std::vector<site_count>> dumps_of(const std::string& log, const std::string& name) {
    const std::string prefix = "T I/LUA: ";
    const std::string rule = prefix + "========================";
    std::vector<std::vector<site_count>> dumps;
    bool inside = false;
    for (const std::string& line : ravlo_test::split_lines(ravlo_test::without_times(log))) {
        if (line == prefix + "Profile for " + name) {
            dumps.emplace_back();
            inside = true;
        } else if (line == rule) {
            inside = false;
        } else if (inside && line.rfind(prefix, 0) == 0) {
            const size_t separator = line.rfind(" : ");
            if (separator == std::string::npos) continue;
            dumps.back().push_back({line.substr(prefix.size(), separator - prefix.size()),
                                    std::stoll(line.substr(separator + 3))});
        }
    }
    return dumps;
}

// Against every other call site, as a lower bound of its share of all samples: a sample
// counts once for each level of its stack.
void expect_hot_line_leads(const std::vector<site_count>& dump, int64_t& hot_count) {
    ASSERT_FALSE(dump.empty());
    const site_count* largest = &dump.front();
    int64_t sum = 0;
    for (const site_count& each : dump) {
        sum += each.inclusive;
        if (each.inclusive > largest->inclusive) largest = &each;
    }
    EXPECT_EQ(largest->site, hot_call_site);
    EXPECT_GT(2 * largest->inclusive, sum) << largest->inclusive << " of " << sum;
    hot_count = largest->inclusive;
}

TEST(ProfilerEndToEnd, TheWindowSamplesTheHotModuleAndItsDumpNamesTheHotLine) {
    const std::string steps = rehearse();
    temp_folder work;
    const std::filesystem::path aircraft = work.path() / "Plane";
    write_file(aircraft / "Plane.model", "Plane\n");
    write_file(aircraft / "plugins" / "ravlo" / "init.lua", ravlo_test::default_init_lua);
    for (const ravlo_test::script& each : ravlo_test::profiler_plane_scripts())
        write_file(aircraft / "plugins" / "ravlo" / "scripts" / each.name / (each.name + ".lua"), each.code);
    write_file(work.path() / "profiler.scenario", steps);

    const auto run = ravlo_test::run_skyvard(
        aircraft, "Plane.model",
        "--screen " + std::to_string(screen_width) + "x" + std::to_string(screen_height) + " --scenario '" +
            (work.path() / "profiler.scenario").string() + "'");
    ASSERT_EQ(run.exit_code, 0) << run.output << "\n" << steps << "\n" << run.log;
    EXPECT_EQ(count_of(run.log, "Lua profiler started in scripts/calm/calm.lua\n"), 1u) << run.log;
    EXPECT_EQ(count_of(run.log, "Lua profiler stopped in scripts/calm/calm.lua\n"), 1u) << run.log;
    EXPECT_EQ(count_of(run.log, "Lua profiler started in scripts/hot/hot.lua\n"), 1u) << run.log;
    // Only the plug-in's stop ends it; closing the window does not.
    EXPECT_EQ(count_of(run.log, "Lua profiler stopped in scripts/hot/hot.lua\n"), 1u) << run.log;

    const auto dumps = dumps_of(run.log, hot_name);
    ASSERT_EQ(dumps.size(), 2u) << run.log;
    int64_t first = 0, second = 0;
    expect_hot_line_leads(dumps[0], first);
    expect_hot_line_leads(dumps[1], second);
    EXPECT_GT(second, first);  // sampled on while the window was closed
}

}  // namespace
