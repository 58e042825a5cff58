// A plain script window in the stand-in host: drawn by its Lua draw callback, clicked,
// closed by the user or its script, and hidden by its script.
#include <gtest/gtest.h>

#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/window_scripts.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::desktop_rgb;
using ravlo_test::near;
using ravlo_test::pixel_at;
using ravlo_test::rgb;
using ravlo_test::run_lua;
using ravlo_test::window_titled;

constexpr rgb red{255, 0, 0};

// A 300 x 200 window stands 100 units in from the desktop's left and top edges: on the
// 1920 x 1080 desktop from (100, 780) to (400, 980). It paints a red 40 x 30 patch at its
// lower-left corner. (print ends every argument with a space.)
std::string plain_window(const std::string& draw_extra = "") {
    return std::string(ravlo_test::gl_fill_lua) + R"(
w = float_wnd_create(300, 200, 1, false)
float_wnd_set_title(w, "Plain")
float_wnd_set_ondraw(w, function(win, left, bottom)
    fill(left, bottom, 40, 30, 1, 0, 0)
    )" + draw_extra + R"(
end)
float_wnd_set_onclick(w, function(win, x, y, status) print("click", win == w, x, y, status) end)
float_wnd_set_onclose(w, function(win) print("closed", win == w) end)
)";
}

class PlainWindow : public ravlo_test::flying_module {};

TEST_F(PlainWindow, DrawCallbackPaintsFromTheLowerLeftCorner) {
    fly(plain_window());
    const auto window = window_titled("Plain");
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->left, 100);
    EXPECT_EQ(window->top, 980);
    EXPECT_EQ(window->right, 400);
    EXPECT_EQ(window->bottom, 780);
    EXPECT_TRUE(near(pixel_at(100, 780), red)) << pixel_at(100, 780);
    EXPECT_TRUE(near(pixel_at(139, 809), red)) << pixel_at(139, 809);
    EXPECT_TRUE(near(pixel_at(140, 780), desktop_rgb)) << pixel_at(140, 780);
    EXPECT_TRUE(near(pixel_at(100, 810), desktop_rgb)) << pixel_at(100, 810);
}

TEST_F(PlainWindow, ClicksReachTheScriptRelativeToTheLowerLeftCorner) {
    fly(plain_window());
    EXPECT_TRUE(skv_host::mouse_press(110, 785));
    EXPECT_TRUE(skv_host::mouse_drag(120, 790));
    EXPECT_TRUE(skv_host::mouse_release(130, 795));
    const std::string log = plane.log();
    EXPECT_EQ(count_of(log, "click true 10 5 1 \n"), 1u) << log;
    EXPECT_EQ(count_of(log, "click true 20 10 2 \n"), 1u) << log;
    EXPECT_EQ(count_of(log, "click true 30 15 3 \n"), 1u) << log;
}

TEST_F(PlainWindow, CloseBoxGivesTheCloseCallbackOnceAtTheNextSweepAndEndsTheHandle) {
    fly(plain_window());
    ASSERT_TRUE(skv_host::close_window(skv_host::find_window("Plain")));
    EXPECT_EQ(plane.log().find("closed"), std::string::npos);
    plane.run_frames(3);
    EXPECT_EQ(count_of(plane.log(), "closed true \n"), 1u) << plane.log();
    EXPECT_FALSE(window_titled("Plain").has_value());
    EXPECT_TRUE(near(pixel_at(100, 780), desktop_rgb));

    plane.clear_log();
    EXPECT_EQ(run_lua("float_wnd_set_title(w, 'again')"), "");
    EXPECT_EQ(count_of(plane.log(), "Error: Wrong parameters passed to float_wnd_set_title\n"), 1u) << plane.log();
}

// As a failing event is: one traceback, and the repeats counted at 10, 100, ... and at the
// reload.
TEST_F(PlainWindow, AFailingDrawCallbackIsReportedAsEventsAreAndTheWindowGoesOn) {
    fly(plain_window("error('paint failed')"));
    plane.run_frames(10);
    EXPECT_EQ(count_of(plane.log(), "traceback: [string \"scripts/a/a.lua\"]:16: paint failed\nstack traceback:\n"),
              1u)
        << plane.log();
    EXPECT_EQ(count_of(plane.log(), "traceback: 10 more errors followed, the latest '[string \"scripts/a/a.lua\"]:16: "
                                    "paint failed'\n"),
              1u)
        << plane.log();
    EXPECT_TRUE(near(pixel_at(100, 780), red));
    EXPECT_TRUE(window_titled("Plain")->visible);
}

TEST_F(PlainWindow, DestroyHidesAtOnceAndTheNextSweepClosesIt) {
    fly(plain_window());
    EXPECT_EQ(run_lua("float_wnd_destroy(w)"), "");
    ASSERT_TRUE(window_titled("Plain").has_value());
    EXPECT_FALSE(window_titled("Plain")->visible);
    EXPECT_EQ(plane.log().find("closed"), std::string::npos);
    plane.run_frames(2);
    EXPECT_EQ(count_of(plane.log(), "closed true \n"), 1u) << plane.log();
    EXPECT_FALSE(window_titled("Plain").has_value());
}

TEST_F(PlainWindow, AWindowItsScriptHidItNeverClosedByTheSweep) {
    fly(plain_window());
    EXPECT_EQ(run_lua("float_wnd_set_visible(w, 0)"), "");
    plane.run_frames(3);
    ASSERT_TRUE(window_titled("Plain").has_value());
    EXPECT_FALSE(window_titled("Plain")->visible);
    EXPECT_TRUE(near(pixel_at(100, 780), desktop_rgb));
    EXPECT_EQ(run_lua("float_wnd_destroy(w)"), "");  // marked: destroying changes nothing
    plane.run_frames(2);
    EXPECT_EQ(plane.log().find("closed"), std::string::npos) << plane.log();

    EXPECT_EQ(run_lua("float_wnd_set_visible(w, 1)"), "");
    plane.run_frames(1);
    EXPECT_TRUE(window_titled("Plain")->visible);
    EXPECT_TRUE(near(pixel_at(100, 780), red));
}

// 0.5 shows the window (it is not 0) and marks it hidden by its script (it truncates to 0),
// so the user's close box goes unnoticed.
TEST_F(PlainWindow, AFractionShowsTheWindowButMarksItHidden) {
    fly(plain_window());
    EXPECT_EQ(run_lua("float_wnd_set_visible(w, 0.5)"), "");
    EXPECT_TRUE(window_titled("Plain")->visible);
    ASSERT_TRUE(skv_host::close_window(skv_host::find_window("Plain")));
    plane.run_frames(3);
    EXPECT_EQ(plane.log().find("closed"), std::string::npos) << plane.log();
    EXPECT_TRUE(window_titled("Plain").has_value());
}

// While the host runs in VR the mark cannot be set: the hidden window is closed.
TEST_F(PlainWindow, HiddenWhileInVRIsClosedByTheSweep) {
    fly(plain_window());
    skv_host::set_vr(true);
    EXPECT_EQ(run_lua("float_wnd_set_visible(w, 0)"), "");
    plane.run_frames(1);
    EXPECT_EQ(count_of(plane.log(), "closed true \n"), 1u) << plane.log();
    EXPECT_FALSE(window_titled("Plain").has_value());
}

TEST_F(PlainWindow, FollowsTheVRSwitchAtEverySweep) {
    fly(plain_window());
    EXPECT_EQ(run_lua("float_wnd_set_position(w, 500, 300)"), "");
    skv_host::set_vr(true);
    plane.run_frames(1);
    EXPECT_EQ(window_titled("Plain")->place, skv_host::window_place::vr);
    EXPECT_EQ(window_titled("Plain")->positioning_mode, 5);
    EXPECT_EQ(run_lua("assert(float_wnd_is_vr(w) == true) assert(select('#', float_wnd_get_geometry(w)) == 2)"), "");

    skv_host::set_vr(false);
    plane.run_frames(1);
    const auto back = window_titled("Plain");
    EXPECT_EQ(back->place, skv_host::window_place::desktop);
    EXPECT_EQ(back->positioning_mode, 0);
    // Back 100 units in from the left and up from the bottom, at the size it was made with.
    EXPECT_EQ(back->left, 100);
    EXPECT_EQ(back->bottom, 100);
    EXPECT_EQ(back->right, 400);
    EXPECT_EQ(back->top, 300);
}

}  // namespace
