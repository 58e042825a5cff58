// flwnd::FloatingWindow against the stand-in host, without scripts: where its host window
// stands, the VR rules, the host's events and ToNativePixels.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "skv/host.h"
#include "tests/support/window_scripts.h"
#include "windows/floating_window.h"

namespace {

using flwnd::FloatingWindow;
using ravlo_test::window_titled;

// Each test starts from a reset host with its screen open, so windows left by other tests are not
// counted.
class FloatingWindowTest : public testing::Test {
protected:
    FloatingWindowTest() {
        skv_host::reset();
        skv_host::open_screen();
    }
    // The window's host record, found by its title.
    skv_host::window_info host_view(FloatingWindow& window) {
        // Retitles the window as a side effect so that window_titled can find it. When no host
        // window matches, it records a failure and returns a default record.
        window.SetTitle("under test");
        const auto found = window_titled("under test");
        EXPECT_TRUE(found.has_value());
        return found.value_or(skv_host::window_info{});
    }
};

// Edges in the order left, top, right, bottom. Top is greater than bottom in the expectations, so
// y grows upward.
std::vector<int> edges(const skv_host::window_info& w) { return {w.left, w.top, w.right, w.bottom}; }

TEST_F(FloatingWindowTest, StandsHundredUnitsInFromTheTopLeftAtItsSize) {
    // At 300 x 200 the window's left edge is at 100 and its right at 400, with top 980 and bottom
    // 200 lower at 780.
    FloatingWindow window(300, 200, 1);
    const skv_host::window_info w = host_view(window);
    EXPECT_EQ(edges(w), (std::vector<int>{100, 980, 400, 780}));
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.decoration, 1);
    EXPECT_EQ(w.layer, 1);
    EXPECT_EQ(w.place, skv_host::window_place::desktop);
}

TEST_F(FloatingWindowTest, DestroyingItDestroysTheHostWindow) {
    { FloatingWindow window(300, 200, 1); }
    EXPECT_TRUE(skv_host::windows().empty());
}

TEST_F(FloatingWindowTest, MadeWhileInVRItGoesStraightIntoVR) {
    // The VR switch is on before construction, so the window never stands on the desktop.
    skv_host::set_vr(true);
    FloatingWindow window(300, 200, 1);
    const skv_host::window_info w = host_view(window);
    EXPECT_EQ(w.positioning_mode, 5);
    EXPECT_EQ(w.monitor, -1);
    EXPECT_EQ(w.place, skv_host::window_place::vr);
}

TEST_F(FloatingWindowTest, BackFromVRItStandsBottomLeftAtItsOwnSize) {
    FloatingWindow window(300, 200, 1);
    // Left 500, top 700, right 1100, bottom 300: a 600 x 400 window.
    window.SetGeometry(500, 700, 1100, 300);  // moved and resized by the user
    skv_host::set_vr(true);
    window.UpdateVRMode();
    EXPECT_EQ(host_view(window).place, skv_host::window_place::vr);
    skv_host::set_vr(false);
    // Back from VR the window stands at left 100 and bottom 100 at its created 300 x 200, giving
    // right 400 and top 300. The user's 600 x 400 is dropped.
    window.UpdateVRMode();
    const skv_host::window_info w = host_view(window);
    EXPECT_EQ(w.positioning_mode, 0);
    EXPECT_EQ(edges(w), (std::vector<int>{100, 300, 400, 100}));
    // No change of the switch, no placement: the user's geometry stays.
    window.SetGeometry(10, 510, 210, 310);
    window.UpdateVRMode();
    EXPECT_EQ(edges(host_view(window)), (std::vector<int>{10, 510, 210, 310}));
}

TEST_F(FloatingWindowTest, SetPositionPlacesTheLowerLeftCornerAtItsOwnSize) {
    FloatingWindow window(300, 200, 1);
    // The lower-left corner goes to (0, 0) and the 300 x 200 size gives {0, 200, 300, 0}. After
    // the resize to 900 x 500, SetPosition(50, 60) still uses 300 x 200, not the current size.
    window.SetPosition(0, 0);
    EXPECT_EQ(edges(host_view(window)), (std::vector<int>{0, 200, 300, 0}));
    window.SetGeometry(0, 500, 900, 0);
    window.SetPosition(50, 60);
    EXPECT_EQ(edges(host_view(window)), (std::vector<int>{50, 260, 350, 60}));
}

struct vr_case {
    const char* label;
    std::function<void(FloatingWindow&)> act;
};

// Lets gtest print a case by its label instead of the bytes of its std::function.
void PrintTo(const vr_case& c, std::ostream* out) { *out << c.label; }

// While the host runs in VR, none of these touches the window.
const vr_case vr_cases[] = {
    {"BringToFront", [](FloatingWindow& w) { w.BringToFront(); }},
    {"SetScriptVisible", [](FloatingWindow& w) { w.SetScriptVisible(0); }},
    {"SetPosition", [](FloatingWindow& w) { w.SetPosition(5, 5); }},
    {"SetGeometry", [](FloatingWindow& w) { w.SetGeometry(1, 400, 400, 1); }},
    {"SetGravity", [](FloatingWindow& w) { w.SetGravity(1, 0, 1, 0); }},
    {"SetGeometryOS", [](FloatingWindow& w) { w.SetGeometryOS(1, 400, 400, 1); }},
};

class WhileInVR : public FloatingWindowTest, public testing::WithParamInterface<vr_case> {};

TEST_P(WhileInVR, ChangesNothing) {
    FloatingWindow window(300, 200, 1);
    FloatingWindow front(100, 100, 1);  // in front of `window`
    // VR goes on only after both windows exist, so both were placed on the desktop first.
    skv_host::set_vr(true);
    const skv_host::window_info before = host_view(window);
    GetParam().act(window);
    const skv_host::window_info after = host_view(window);
    EXPECT_EQ(edges(after), edges(before));
    EXPECT_EQ(after.in_front, before.in_front);
    // All four gravity values are compared as one list.
    EXPECT_EQ(std::vector<float>(after.gravity, after.gravity + 4), std::vector<float>(before.gravity, before.gravity + 4));
    // Even SetScriptVisible(0) leaves the script's hidden flag unset while in VR.
    EXPECT_FALSE(window.IsHiddenByScript());
}

INSTANTIATE_TEST_SUITE_P(Operations, WhileInVR, testing::ValuesIn(vr_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FloatingWindowTest, GeometryForVRAndOSWindowsOnlyWhereTheyApply) {
    FloatingWindow window(300, 200, 1);
    window.SetGeometryVR(640, 480);  // VR is off
    window.SetGeometryOS(0, 100, 100, 0);  // not popped out
    skv_host::window_info w = host_view(window);
    EXPECT_EQ(w.vr_width, 0);
    EXPECT_EQ(edges(w), (std::vector<int>{100, 980, 400, 780}));

    // Once the window is popped out, SetGeometryOS applies, and its edges come back in the os_
    // fields.
    ASSERT_TRUE(skv_host::pop_out_window(w.id));
    window.SetGeometryOS(20, 420, 520, 20);
    w = host_view(window);
    EXPECT_EQ((std::vector<int>{w.os_left, w.os_top, w.os_right, w.os_bottom}), (std::vector<int>{20, 420, 520, 20}));
}

TEST_F(FloatingWindowTest, OnlyZeroHidesByScript) {
    FloatingWindow window(300, 200, 1);
    for (int visible : {1, -1, 7}) {
        // Each pass hides the window first, so the next value has to show it again. 1, -1 and 7
        // all do.
        window.SetScriptVisible(0);
        window.SetScriptVisible(visible);
        EXPECT_FALSE(window.IsHiddenByScript()) << visible;
    }
    window.SetScriptVisible(0);
    EXPECT_TRUE(window.IsHiddenByScript());
    EXPECT_TRUE(window.IsVisible());  // the host is not told
}

TEST_F(FloatingWindowTest, ClicksGoToTheCallbackAsTheHostGaveThem) {
    FloatingWindow window(300, 200, 1);
    std::vector<std::vector<int>> clicks;
    // The callback gets the window, the host's own coordinates and a status: 1 for the press and 3
    // for the release here.
    window.SetClickCallback([&](FloatingWindow* w, int x, int y, int status) {
        EXPECT_EQ(w, &window);
        clicks.push_back({x, y, status});
    });
    EXPECT_TRUE(skv_host::mouse_press(150, 800));
    EXPECT_TRUE(skv_host::mouse_release(160, 810));
    EXPECT_EQ(clicks, (std::vector<std::vector<int>>{{150, 800, 1}, {160, 810, 3}}));
}

TEST_F(FloatingWindowTest, TheHostIsToldEveryEventWasHandled) {
    FloatingWindow window(300, 200, 1);  // no callbacks at all
    EXPECT_TRUE(skv_host::mouse_press(150, 800));
    EXPECT_TRUE(skv_host::mouse_release(150, 800));
    EXPECT_TRUE(skv_host::right_click(150, 800));
    EXPECT_TRUE(skv_host::mouse_wheel(150, 800, 0, 2));
    EXPECT_EQ(skv_host::mouse_move(150, 800), 0);
}

TEST_F(FloatingWindowTest, KeysWhileLosingFocusReachNoCallback) {
    FloatingWindow window(300, 200, 1);
    std::vector<std::vector<int>> keys;
    window.SetKeyCallback([&](FloatingWindow*, char key, char virtual_key, int flags) {
        keys.push_back({key, virtual_key, flags});
    });
    // The last argument marks focus being lost, so 'a' never arrives. 'b' arrives as key, virtual
    // key, flags: {'b', 'B', 8}.
    window.HandleKey('a', 8, 'A', true);
    window.HandleKey('b', 8, 'B', false);
    EXPECT_EQ(keys, (std::vector<std::vector<int>>{{'b', 'B', 8}}));
}

TEST_F(FloatingWindowTest, ADrawExceptionIsReportedAndTheHostGoesOn) {
    FloatingWindow window(300, 200, 1);
    window.SetDrawCallback([](FloatingWindow*) { throw std::runtime_error("paint bucket empty"); });
    // Stderr is captured so the report can be compared whole, with no trailing newline.
    testing::internal::CaptureStderr();
    skv_host::draw_frame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caught error: paint bucket empty");
}

TEST_F(FloatingWindowTest, NativePixelsThroughTheHostsMatrices) {
    FloatingWindow window(300, 200, 1);
    int x = -1, y = -1;
    window.ToNativePixels(10, 10, x, y);  // before UpdateMatrices: all zero
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    const std::vector<double> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ASSERT_TRUE(skv_host::set_array("sim/graphics/view/modelview_matrix", identity, 0));
    ASSERT_TRUE(skv_host::set_array("sim/graphics/view/projection_matrix", identity, 0));
    ASSERT_TRUE(skv_host::set_array("sim/graphics/view/viewport", {0, 0, 1920, 1080}, 0));
    // With identity matrices, clip point (0, 0) maps to the viewport's centre. Then x = (0 + 1) /
    // 2 x 1920 = 960 and y = 540, while (1, 1) maps to the far corner at 1920, 1080.
    window.UpdateMatrices();
    window.ToNativePixels(0, 0, x, y);
    EXPECT_EQ(x, 960);
    EXPECT_EQ(y, 540);
    window.ToNativePixels(1, 1, x, y);
    EXPECT_EQ(x, 1920);
    EXPECT_EQ(y, 1080);

    // The host's own 2-D matrices map desktop units one to one.
    skv_host::draw_frame();
    // The frame drawn just before sets the host's 2-D matrices, which UpdateMatrices now reads.
    window.UpdateMatrices();
    window.ToNativePixels(123, 456, x, y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
}

TEST(MultiplyMatrixVec4, SumsColumnMajor) {
    // Column j is m[4j] to m[4j+3]. So out[0] = 1 x 1 + 5 x 0.5 + 9 x 0.25 + 13 x 2, and out[3] =
    // 4 x 1 + 8 x 0.5 + 12 x 0.25 + 16 x 2.
    const float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const float v[4] = {1, 0.5f, 0.25f, 2};
    float out[4];
    flwnd::MultiplyMatrixVec4(out, m, v);
    EXPECT_FLOAT_EQ(out[0], 1 + 2.5f + 2.25f + 26);
    EXPECT_FLOAT_EQ(out[3], 4 + 4 + 3 + 32);
}

}  // namespace
