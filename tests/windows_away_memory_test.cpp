// A Dear ImGui window larger than the desktop, popped out or in VR, runs its frame every
// host frame; the host's memory stays flat.
#include <gtest/gtest.h>

#include <string>

#include "host/tests/resident_memory.h"
#include "skv/host.h"
#include "tests/support/plugin_fixture.h"

namespace {

struct away_case {
    const char* name;
    bool vr;
    int positioning_mode;
    skv_host::window_place place;
};

class ImguiWindowAway : public testing::TestWithParam<away_case> {};

// The fault took some 30 MB a frame: gigabytes over these frames.
TEST_P(ImguiWindowAway, FramesAwayKeepTheResidentMemoryFlat) {
    ravlo_test::plugin_fixture plane{{{"wide", R"lua(
local w = float_wnd_create(2000, 2000, 1, true)
float_wnd_set_title(w, "wide")
builds = 0
float_wnd_set_imgui_builder(w, function()
    builds = builds + 1
    imgui.TextUnformatted("wider and taller than the desktop")
end)
float_wnd_set_positioning_mode(w, )lua" + std::to_string(GetParam().positioning_mode) + R"lua(, -1)
function aircraft_unload() print("builds: " .. builds) end
)lua"}}};
    skv_host::set_vr(GetParam().vr);
    plane.start();
    plane.begin_flight();
    const test_host::memory_growth memory = test_host::growth_over_frames(30, 60);
    ASSERT_GT(memory.before_mb, 0);
    EXPECT_LT(memory.after_mb - memory.before_mb, 200)
        << memory.before_mb << " MB at frame 30, " << memory.after_mb << " MB at frame 90";
    const auto windows = skv_host::windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].place, GetParam().place);
    plane.send(SKV_MSG_PLANE_UNLOADED);
    EXPECT_NE(plane.log().find("builds: 90"), std::string::npos) << plane.log();
}

INSTANTIATE_TEST_SUITE_P(
    windows, ImguiWindowAway,
    testing::Values(away_case{"popped_out", false, skvWindowPosition_PopOut, skv_host::window_place::popped_out},
                    away_case{"in_vr", true, skvWindowPosition_VR, skv_host::window_place::vr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
