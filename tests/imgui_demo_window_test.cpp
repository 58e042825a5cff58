// imgui.ShowDemoWindow() in a script's builder draws, through the stand-in host, the very
// pixels of the same window whose builder calls ImGui::ShowDemoWindow() from C++.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "imgui.h"
#include "skv/host.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/window_scripts.h"
#include "windows/imgui_window.h"

namespace {

using ravlo_test::window_titled;

// Room for the demo window where it first appears: at (650, 20), 550 x 680.
constexpr int kWidth = 1240;
constexpr int kHeight = 740;
constexpr int kFrames = 3;

struct screenshot {
    skv_host::window_info window;
    std::vector<unsigned char> rgb;  // the window's pixels, bottom row first

    // The colour at a point of the window's Dear ImGui frame (origin top left, y down).
    ravlo_test::rgb at(int x, int y) const {
        const size_t pixel = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 3;
        return {rgb[pixel], rgb[pixel + 1], rgb[pixel + 2]};
    }
};

std::optional<screenshot> ShotOf(const std::string& title) {
    const std::optional<skv_host::window_info> window = window_titled(title);
    if (!window) return std::nullopt;
    const std::vector<unsigned char> desktop = skv_host::read_pixels();
    const int stride = skv_host::screen_width() * 4;
    screenshot shot{*window, {}};
    for (int y = window->bottom; y < window->top; ++y)
        for (int x = window->left; x < window->right; ++x)
            for (int c = 0; c < 3; ++c) shot.rgb.push_back(desktop[static_cast<size_t>(y) * stride + x * 4 + c]);
    return shot;
}

TEST(ImguiDemoWindow, FromALuaBuilderMatchesTheSameFrameFromCpp) {
    std::optional<screenshot> from_lua;
    {
        ravlo_test::plugin_fixture plane{{{"a", R"(
g = float_wnd_create()" + std::to_string(kWidth) + ", " + std::to_string(kHeight) + R"(, 1, true)
float_wnd_set_title(g, "Demo")
float_wnd_set_imgui_builder(g, function() imgui.ShowDemoWindow() end)
)"}}};
        plane.start();
        plane.begin_flight();
        plane.run_frames(kFrames);
        EXPECT_EQ(plane.log().find("E/LUA"), std::string::npos) << plane.log();
        from_lua = ShotOf("Demo");
    }
    ASSERT_TRUE(from_lua.has_value());

    skv_host::reset();
    skv_host::open_screen();
    flwnd::ImGUIWindow window(kWidth, kHeight, 1);
    window.SetTitle("Demo");
    window.SetBuilder([](flwnd::ImGUIWindow*) { ImGui::ShowDemoWindow(); });
    for (int i = 0; i < kFrames; ++i) skv_host::run_frame();
    ASSERT_FALSE(window.HasFailed());
    const std::optional<screenshot> from_cpp = ShotOf("Demo");
    ASSERT_TRUE(from_cpp.has_value());

    ASSERT_EQ(from_lua->window.left, from_cpp->window.left);
    ASSERT_EQ(from_lua->window.top, from_cpp->window.top);
    ASSERT_EQ(from_lua->rgb.size(), static_cast<size_t>(kWidth) * kHeight * 3);
    ASSERT_EQ(from_lua->rgb.size(), from_cpp->rgb.size());
    // The demo is there: its title bar stands out from the frame's own background.
    EXPECT_FALSE(ravlo_test::near(from_lua->at(925, 29), from_lua->at(300, 300), 8))
        << from_lua->at(925, 29) << " " << from_lua->at(300, 300);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!ravlo_test::near(from_lua->at(x, y), from_cpp->at(x, y)))
                FAIL() << "first difference at (" << x << ", " << y << "): " << from_lua->at(x, y) << " from Lua, "
                       << from_cpp->at(x, y) << " from C++";
}

}  // namespace
