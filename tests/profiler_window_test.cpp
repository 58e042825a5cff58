// The profiler window in the stand-in host, worked through its widgets: starting and
// stopping, picking a module, the Mode list, the buttons, the table, closing and reopening,
// and sampling across a reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/module.h"
#include "core/plugin.h"
#include "core/window_hooks.h"
#include "profiler/profiler_settings.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/profiler_plane.h"
#include "tests/support/profiler_screen.h"
#include "tests/support/window_scripts.h"

namespace {

using ravlo_test::calm_name;
using ravlo_test::hot_call_site;
using ravlo_test::hot_name;
using ravlo_test::plugin_fixture;
using ravlo_test::profiler_screen;
using ravlo_test::profiler_title;
using ravlo_test::script;
using ravlo_test::window_titled;

// Sums the self count over every call site of the module, 0 when it has none. A rise in this total
// shows that a new sample landed at some site, whichever line it was.
int64_t total_self(const module& m) {
    int64_t total = 0;
    for (const auto& [site, counts] : m.samples) total += counts.self;
    return total;
}

class ProfilerWindow : public testing::Test {
protected:
    // Scripts are added before start so they load with the plane. An empty list flies with no
    // modules at all. One frame has run before the test's first step.
    void fly(const std::vector<script>& scripts = ravlo_test::profiler_plane_scripts()) {
        for (const script& each : scripts) plane.add_script(each.name, each.code);
        skv_host::set_screen_size(1024, 600);  // smaller frames, quicker to draw
        plane.start();
        plane.begin_flight();
        plane.run_frames(1);
    }
    size_t logged(const std::string& text) const { return ravlo_test::count_of(plane.log(), text); }
    // hot is the module at index 1 of g_modules and calm the one at index 0. Both are looked up
    // anew on each call, so after a reload they return the new module. at throws when fewer
    // modules are loaded.
    static module& hot() { return *g_modules.at(1); }
    static module& calm() { return *g_modules.at(0); }
    // Sampling counts CPU time, not frames: fly until the module's total grows.
    bool fly_until_sampled(const module& m) {
        const int64_t before = total_self(m);
        // At most 2000 frames run, so a module that gets no samples yields false and a failed
        // assertion instead of a test that never ends.
        for (int frame = 0; frame < 2000; ++frame) {
            plane.run_frames(1);
            if (total_self(m) > before) return true;
        }
        return false;
    }
    // A first sample may land on another line of the module: fly until one lands on the site.
    bool fly_until_sampled_at(const module& m, const std::string& site) {
        // When the site already has counts, no frame runs and the answer is true at once.
        // Otherwise frames run until the site appears or 2000 have passed.
        for (int frame = 0; frame < 2000 && !m.samples.count(site); ++frame) plane.run_frames(1);
        return m.samples.count(site) != 0;
    }
    void pick_hot() {
        screen.click(calm_name);  // the module list shows the selected module
        screen.click(hot_name);
    }

    // plane must stay declared before screen: members are built in declaration order, and screen
    // is built from plane.
    plugin_fixture plane;
    profiler_screen screen{plane};
};

// With no modules the table's headers still show but no module path does, Dump logs nothing and
// Run Profiler starts nothing. The request is kept, though, so the first module a reload brings is
// sampled.
TEST_F(ProfilerWindow, WithoutModulesTheListIsEmptyAndRunProfilerWaitsForOne) {
    fly({});
    screen.show();
    for (const char* header : {"Call Site", "Inclusive", "Self"}) EXPECT_TRUE(screen.shows(header)) << header;
    EXPECT_FALSE(screen.shows("scripts"));
    screen.click("Dump to Log");
    EXPECT_EQ(logged("Profile for"), 0u);
    screen.click("Run Profiler");
    screen.frames(2);
    EXPECT_EQ(logged("Lua profiler"), 0u);

    // Even an empty script makes a module, at scripts/a/a.lua.
    plane.add_script("a", "");
    screen.menu("Reload Scripts");
    EXPECT_EQ(logged("Lua profiler started in scripts/a/a.lua\n"), 1u) << plane.log();
}

TEST_F(ProfilerWindow, RunProfilerStartsTheSelectedModuleInTheNextFrameAndStopsIt) {
    fly();
    screen.show();
    EXPECT_TRUE(screen.shows(calm_name));
    screen.click("Run Profiler");
    // The click only asks for a start; it comes in the next frame, so nothing is logged yet.
    EXPECT_EQ(logged("Lua profiler started"), 0u);
    screen.frames(1);
    EXPECT_EQ(logged("Lua profiler started in scripts/calm/calm.lua\n"), 1u);
    screen.frames(3);
    // Further frames keep the profiler running without starting it again.
    EXPECT_EQ(logged("Lua profiler started"), 1u);
    screen.click("Run Profiler");
    screen.frames(1);
    EXPECT_EQ(logged("Lua profiler stopped in scripts/calm/calm.lua\n"), 1u);
    // Two profiler lines in all: one start and one stop.
    EXPECT_EQ(logged("Lua profiler"), 2u) << plane.log();
}

TEST_F(ProfilerWindow, PickingAnotherModuleWhileSamplingMovesTheSamplingToIt) {
    fly();
    screen.show();
    screen.click("Run Profiler");
    screen.frames(1);
    // The move happens in the frame after the pick: calm is stopped and hot is started in it.
    pick_hot();
    screen.frames(1);
    EXPECT_EQ(s_profiled_index, 1);
    EXPECT_EQ(logged("Lua profiler stopped in scripts/calm/calm.lua\n"), 1u) << plane.log();
    EXPECT_EQ(logged("Lua profiler started in scripts/hot/hot.lua\n"), 1u) << plane.log();
    // Until the move calm was sampled too, and a loaded machine may have caught it in its
    // few instructions; from the move on it gains nothing.
    calm().samples.clear();
    // On failure the message gives how many sites hot has counts for.
    ASSERT_TRUE(fly_until_sampled_at(hot(), hot_call_site)) << testing::PrintToString(hot().samples.size());
    EXPECT_TRUE(calm().samples.empty());
    screen.frames(1);
    EXPECT_TRUE(screen.shows(hot_call_site));
}

TEST_F(ProfilerWindow, ChoosingAModeClearsTheCountsOfEveryModuleAlsoWhileSampling) {
    fly();
    screen.show();
    screen.click("Run Profiler");
    screen.frames(1);
    ASSERT_TRUE(s_profiler_running);
    EXPECT_TRUE(screen.shows("Line"));  // the mode at load
    // Each pass fills both modules with counts, opens the Mode list by clicking the mode it shows
    // (0 shows Function, 1 Line), then picks the other mode. Starting from Line, the passes go
    // Line to Function, then Function to Line.
    for (const char* mode : {"Function", "Line"}) {
        calm().samples["p.lua:1"] = {1, 1};
        hot().samples["y.lua:2"] = {2, 2};
        screen.click(s_profiler_mode == 0 ? "Function" : "Line");  // the list shows the mode
        screen.click(mode);
        EXPECT_TRUE(calm().samples.empty()) << mode;
        EXPECT_TRUE(hot().samples.empty()) << mode;
        // Line is mode 1 and Function mode 0, and calm's line_mode follows the choice.
        EXPECT_EQ(s_profiler_mode, std::string(mode) == "Line" ? 1 : 0);
        EXPECT_EQ(calm().line_mode, std::string(mode) == "Line");
        EXPECT_TRUE(screen.shows(mode));
    }
}

TEST_F(ProfilerWindow, DumpAndClearWaitForCountsThenDumpAndClearThem) {
    fly();
    screen.show();
    screen.click("Dump to Log");
    screen.click("Clear");
    EXPECT_EQ(logged("Profile for"), 0u);

    // The pair is inclusive then self, as the table tests show: here 5 and 2.
    calm().samples["p.lua:3"] = {5, 2};
    // One frame lets the window see the new counts before its buttons are clicked.
    screen.frames(1);
    screen.click("Dump to Log");
    EXPECT_EQ(logged("Profile for scripts/calm/calm.lua\n"), 1u);
    // The dump line holds the inclusive count, 5, not the self count 2.
    EXPECT_EQ(logged("p.lua:3 : 5\n"), 1u);
    screen.click("Clear");
    EXPECT_TRUE(calm().samples.empty());
    EXPECT_FALSE(screen.shows("p.lua:3"));
}

// Three sites on calm whose counts order differently in each column: inclusive a 1, b 3, c 2, and
// self a 1, b 0, c 2.
class ProfilerTable : public ProfilerWindow {
protected:
    void show_three_sites() {
        fly();
        screen.show();
        calm().samples = {{"a.lua:1", {1, 1}}, {"b.lua:2", {3, 0}}, {"c.lua:3", {2, 2}}};
        screen.frames(1);
    }
    // The first letters of the call sites, top row first.
    std::string order() const {
        std::vector<std::pair<float, std::string>> rows;
        // row_of gives each site's place on screen. Sorting the pairs puts the smallest place
        // first, the top row, and the first letters then read e.g. "cba".
        for (const char* site : {"a.lua:1", "b.lua:2", "c.lua:3"}) rows.emplace_back(screen.row_of(site), site);
        std::sort(rows.begin(), rows.end());
        std::string text;
        for (const auto& row : rows) text += row.second.substr(0, 1);
        return text;
    }
};

TEST_F(ProfilerTable, TheTableSortsByTheColumnClickedInBothDirections) {
    show_three_sites();
    EXPECT_EQ(order(), "cba");  // no header clicked: the call sites, later texts first
    screen.click("Inclusive");
    // Inclusive 3, 2, 1 for b, c, a.
    EXPECT_EQ(order(), "bca");  // largest first
    screen.click("Inclusive");
    // A second click on the same header turns the order round: 1, 2, 3.
    EXPECT_EQ(order(), "acb");
    screen.click("Self");
    // A new column starts at largest first again: self 2, 1, 0 for c, a, b.
    EXPECT_EQ(order(), "cab");
}

// The call sites stand sorted already, so the first click on their header turns them round.
TEST_F(ProfilerTable, TheFirstClickOnCallSiteListsTheTextsInIncreasingOrder) {
    show_three_sites();
    EXPECT_EQ(order(), "cba");
    screen.click("Call Site");
    EXPECT_EQ(order(), "abc");
    screen.click("Call Site");
    EXPECT_EQ(order(), "cba");
}

TEST_F(ProfilerWindow, ShowAsPercentShowsSharesOfAllSamples) {
    fly();
    screen.show();
    // Shares are taken of all self samples, 1 here. So the inclusive 2 shows as 200.000% and the
    // self 1 as 100.000%.
    calm().samples["a.lua:1"] = {2, 1};  // on every stack twice: recursion
    screen.frames(1);
    EXPECT_FALSE(screen.shows("200.000%"));
    screen.click("Show as %");
    EXPECT_TRUE(screen.shows("200.000%"));
    EXPECT_TRUE(screen.shows("100.000%"));
    // A second click turns the shares off again.
    screen.click("Show as %");
    EXPECT_FALSE(screen.shows("200.000%"));
}

TEST_F(ProfilerWindow, ClosedAndReopenedItKeepsItsSettingsAndSamplingGoesOn) {
    fly();
    screen.show();
    pick_hot();
    screen.click("Show as %");
    screen.click("Run Profiler");
    screen.frames(1);
    ASSERT_TRUE(fly_until_sampled(hot()));

    // Closing sets g_profiler_window to null and removes the window, yet the sampled module keeps
    // gaining counts.
    screen.close();
    EXPECT_EQ(g_profiler_window, nullptr);
    EXPECT_FALSE(window_titled(profiler_title).has_value());
    ASSERT_TRUE(fly_until_sampled(hot()));

    // Reopened, the window shows the same module, the shares and the running profiler. One start
    // and no stop in the log show that closing did not stop sampling.
    screen.show();
    ASSERT_NE(g_profiler_window, nullptr);
    EXPECT_TRUE(screen.shows(hot_name));
    EXPECT_GE(screen.places("%").size(), 3u) << "no shares shown";  // the label and a row's two cells
    EXPECT_EQ(s_profiled_index, 1);
    EXPECT_TRUE(s_run_profiler);
    EXPECT_TRUE(s_show_percent);
    EXPECT_EQ(logged("Lua profiler started in scripts/hot/hot.lua\n"), 1u) << plane.log();
    EXPECT_EQ(logged("Lua profiler stopped"), 0u) << plane.log();
}

// The parameter says whether the window stays open across the reload (true) or is closed before
// it.
class ProfilerReload : public ProfilerWindow, public testing::WithParamInterface<bool> {};

// The module at the selected index is built anew and sampled from the start; the one that
// went is never touched again (the sanitizers would see it).
TEST_P(ProfilerReload, SamplingMovesToTheNewModuleAtTheSameIndex) {
    const bool window_open = GetParam();
    fly();
    screen.show();
    pick_hot();
    screen.click("Run Profiler");
    screen.frames(1);
    ASSERT_TRUE(fly_until_sampled(hot()));
    if (!window_open) screen.close();

    // The reload stops the profiler in the old hot module and starts it in the new one, so two
    // starts are logged in all.
    screen.menu("Reload Scripts");
    EXPECT_EQ(logged("Lua profiler stopped in scripts/hot/hot.lua\n"), 1u) << plane.log();
    EXPECT_EQ(logged("Lua profiler started in scripts/hot/hot.lua\n"), 2u) << plane.log();
    // s_profiled_module points to the module now at index 1, and that module's counts begin empty.
    EXPECT_EQ(s_profiled_module, &hot());
    EXPECT_TRUE(hot().samples.empty());
    ASSERT_TRUE(fly_until_sampled_at(hot(), hot_call_site));
    // Flying on to the first sample starts nothing more.
    EXPECT_EQ(logged("Lua profiler started"), 2u) << plane.log();
    if (window_open) {
        screen.frames(1);
        EXPECT_TRUE(screen.shows(hot_call_site));
    }
}

// Names the two instances Open and Closed after the parameter.
INSTANTIATE_TEST_SUITE_P(Window, ProfilerReload, testing::Bool(),
                         [](const auto& info) { return info.param ? "Open" : "Closed"; });

TEST_F(ProfilerWindow, AModuleWithoutAStateCanBeSelectedAndIsNeverSampled) {
    // The code does not parse, so the module has no state; it is still listed by its path.
    fly({{"broken", "this is not Lua"}});
    screen.show();
    EXPECT_TRUE(screen.shows("scripts/broken/broken.lua"));
    screen.click("Run Profiler");
    screen.frames(2);
    // The profiler counts as running, yet no start is logged for that module.
    EXPECT_TRUE(s_profiler_running);
    EXPECT_EQ(logged("Lua profiler"), 0u) << plane.log();
}

TEST_F(ProfilerWindow, StoppingThePluginStopsSamplingAndClosesTheWindow) {
    fly();
    screen.show();
    screen.click("Run Profiler");
    screen.frames(1);
    // Stopping the plugin logs the stop in calm, destroys the window and clears the Run Profiler
    // setting.
    plane.stop();
    EXPECT_EQ(logged("Lua profiler stopped in scripts/calm/calm.lua\n"), 1u) << plane.log();
    EXPECT_EQ(g_profiler_window, nullptr);
    EXPECT_FALSE(window_titled(profiler_title).has_value());
    EXPECT_FALSE(s_run_profiler);
}

}  // namespace
