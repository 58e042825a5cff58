// Windows through the SDK: creation from the record, handles, front order, keyboard focus,
// the close box, pop-out, VR, positioning modes, gravity and resizing limits.
#include <climits>
#include <functional>
#include <limits>

#include "window_probe.h"

namespace {

using test_host::events;
using test_host::geometry;
using test_host::geometry_os;
using test_host::geometry_vr;
using test_host::open_probe;
using test_host::probe_window;
using test_host::rect;

class windows : public test_host::fixture {};

struct size_case {
    const char* name;
    int size;
};

void PrintTo(const size_case& c, std::ostream* os) { *os << c.name; }

class record_sizes : public windows, public ::testing::WithParamInterface<size_case> {};

// Any struct_size other than the one the host accepts gives a null handle and leaves the window
// list empty. The cases are one below, one above, a smaller record, zero and negative.
TEST_P(record_sizes, wrong_size_gives_no_window) {
    probe_window p{"p"};
    SKVCreateWindowRecord r = test_host::probe_record(p, 0, 100, 100, 0);
    r.struct_size = GetParam().size;
    EXPECT_EQ(SKVCreateWindowEx(&r), nullptr);
    EXPECT_TRUE(skv_host::windows().empty());
}

INSTANTIATE_TEST_SUITE_P(windows, record_sizes,
                         ::testing::Values(size_case{"zero", 0}, size_case{"one_short", 87}, size_case{"one_over", 89},
                                           size_case{"older_record", 80}, size_case{"negative", -88}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(windows, null_record_gives_no_window) { EXPECT_EQ(SKVCreateWindowEx(nullptr), nullptr); }

// The first window is made inside plug-in 0's start, so that plug-in owns it. The hidden one is
// made from the test itself and belongs to SKV_HOST_PLUGIN_ID.
TEST_F(windows, new_window_stands_where_its_record_puts_it) {
    test_host::slots[0].on_start = [] {
        static probe_window p{"first"};
        open_probe(p, 100, 980, 400, 780);
    };
    const SKVPluginID owner = test_host::add<0>();
    skv_host::start_plugins();
    probe_window hidden{"hidden"};
    SKVCreateWindowRecord r = test_host::probe_record(hidden, -50, 20, 10, -30, skvWindowLayer_Modal);
    r.visible = 0;
    r.decoration = skvWindowDecoration_SelfDecorated;
    hidden.id = SKVCreateWindowEx(&r);
    ASSERT_NE(hidden.id, nullptr);

    const auto all = skv_host::windows();
    ASSERT_EQ(all.size(), 2u);
    // windows() lists front to back with the layer first. So the modal window is at index 0 even
    // while hidden.
    const skv_host::window_info& w = all[1];  // the modal layer stands in front
    EXPECT_EQ(geometry(w.id), (rect{100, 980, 400, 780}));
    EXPECT_EQ(w.owner, owner);
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.place, skv_host::window_place::desktop);
    EXPECT_EQ(w.decoration, skvWindowDecoration_RoundRectangle);
    EXPECT_EQ(w.layer, skvWindowLayer_FloatingWindows);
    EXPECT_EQ(w.title, "");
    EXPECT_EQ(SKVGetWindowIsVisible(w.id), 1);
    EXPECT_EQ(SKVWindowIsPoppedOut(w.id), 0);
    EXPECT_EQ(SKVWindowIsInVR(w.id), 0);
    // The hidden modal window does not count, so the floating window is still reported in front.
    EXPECT_EQ(SKVIsWindowInFront(w.id), 1);
    EXPECT_EQ(SKVHasKeyboardFocus(w.id), 0);
    // A window that is neither popped out nor in VR reports zeros for its OS and VR geometry.
    EXPECT_EQ(geometry_os(w.id), (rect{0, 0, 0, 0}));
    EXPECT_EQ(geometry_vr(w.id), std::make_pair(0, 0));

    EXPECT_EQ(all[0].id, hidden.id);
    EXPECT_EQ(geometry(hidden.id), (rect{-50, 20, 10, -30}));
    EXPECT_EQ(SKVGetWindowIsVisible(hidden.id), 0);
    EXPECT_EQ(SKVIsWindowInFront(hidden.id), 0);
    EXPECT_EQ(all[0].decoration, skvWindowDecoration_SelfDecorated);
    EXPECT_EQ(all[0].owner, SKV_HOST_PLUGIN_ID);
}

TEST_F(windows, screen_bounds_are_the_desktop) {
    int b[4] = {-1, -1, -1, -1};
    SKVGetScreenBoundsGlobal(&b[0], &b[1], &b[2], &b[3]);
    // The default screen is 1920 x 1080. Top is the height, since y grows upward from 0 at the
    // bottom.
    EXPECT_EQ((rect{b[0], b[1], b[2], b[3]}), (rect{0, 1080, 1920, 0}));
    skv_host::set_screen_size(800, 600);
    SKVGetScreenBoundsGlobal(&b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ((rect{b[0], b[1], b[2], b[3]}), (rect{0, 600, 800, 0}));
    // Null outputs are accepted without a crash.
    SKVGetScreenBoundsGlobal(nullptr, nullptr, nullptr, nullptr);
    // A width of 0 is ignored, so the earlier 800 stays.
    skv_host::set_screen_size(0, 600);
    EXPECT_EQ(skv_host::screen_width(), 800);
}

// Ids the host never gave out or has taken back: every call leaves the live window as it
// was, and the queries give 0.
struct bad_id_case {
    // Becomes the test name.
    const char* name;
    // Called inside the test, after the live window has been opened and given the keyboard.
    std::function<SKVWindowID()> make;
};

void PrintTo(const bad_id_case& c, std::ostream* os) { *os << c.name; }

class bad_ids : public windows, public ::testing::WithParamInterface<bad_id_case> {};

TEST_P(bad_ids, are_ignored) {
    probe_window live{"live"};
    open_probe(live, 10, 110, 110, 10);
    SKVTakeKeyboardFocus(live.id);
    SKVWindowID bad = GetParam().make();
    // Clearing after make means only the calls made with the bad handle are checked for events.
    events.clear();

    SKVSetWindowGeometry(bad, 0, 1, 1, 0);
    SKVSetWindowGeometryOS(bad, 0, 1, 1, 0);
    SKVSetWindowGeometryVR(bad, 1, 1);
    SKVSetWindowPositioningMode(bad, skvWindowPosition_PopOut, 0);
    SKVSetWindowGravity(bad, 1, 1, 1, 1);
    SKVSetWindowResizingLimits(bad, 1, 1, 2, 2);
    SKVSetWindowTitle(bad, "bad");
    SKVSetWindowIsVisible(bad, 0);
    SKVBringWindowToFront(bad);
    SKVTakeKeyboardFocus(bad);
    SKVDestroyWindow(bad);

    // Each query writes 0 over the -7 sentinels rather than leaving them as they were.
    EXPECT_EQ(geometry(bad), (rect{0, 0, 0, 0}));
    EXPECT_EQ(geometry_os(bad), (rect{0, 0, 0, 0}));
    EXPECT_EQ(geometry_vr(bad), std::make_pair(0, 0));
    EXPECT_EQ(SKVGetWindowIsVisible(bad), 0);
    EXPECT_EQ(SKVWindowIsPoppedOut(bad), 0);
    EXPECT_EQ(SKVWindowIsInVR(bad), 0);
    EXPECT_EQ(SKVIsWindowInFront(bad), 0);
    EXPECT_EQ(SKVHasKeyboardFocus(bad), 0);

    ASSERT_EQ(skv_host::windows().size(), 1u);
    EXPECT_EQ(geometry(live.id), (rect{10, 110, 110, 10}));
    EXPECT_EQ(SKVGetWindowIsVisible(live.id), 1);
    EXPECT_EQ(SKVIsWindowInFront(live.id), 1);
    EXPECT_EQ(SKVHasKeyboardFocus(live.id), 1);
    EXPECT_EQ(skv_host::windows()[0].title, "");
    // No callback ran. In particular, SKVTakeKeyboardFocus(bad) did not pull the keyboard from
    // live, which would have logged "live key 0 0 0 1".
    EXPECT_TRUE(events.empty());
}

// A global, so its address is usable by capture-free lambdas and stays valid for the
// never_a_handle case.
probe_window g_gone{"gone"};

INSTANTIATE_TEST_SUITE_P(
    windows, bad_ids,
    ::testing::Values(bad_id_case{"destroyed",
                                  [] {
                                      SKVWindowID id = open_probe(g_gone, 0, 50, 50, 0);
                                      SKVDestroyWindow(id);
                                      return id;
                                  }},
                      bad_id_case{"a_dataref_handle", [] { return SKVFindDataRef("sim/graphics/VR/enabled"); }},
                      bad_id_case{"never_a_handle", [] { return static_cast<SKVWindowID>(&g_gone); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The result is modal first, then a (after it is brought forward), then b. SKVIsWindowInFront is 1
// for the front-most visible window of each layer, so modal and b are both in front at first.
TEST_F(windows, front_order_goes_by_layer_then_by_who_came_forward_last) {
    probe_window a{"a"}, b{"b"}, modal{"modal"};
    open_probe(a, 0, 100, 100, 0);
    open_probe(modal, 500, 600, 600, 500, skvWindowLayer_Modal);
    open_probe(b, 50, 150, 150, 50);
    EXPECT_EQ(SKVIsWindowInFront(b.id), 1);
    EXPECT_EQ(SKVIsWindowInFront(a.id), 0);
    EXPECT_EQ(SKVIsWindowInFront(modal.id), 1);
    SKVBringWindowToFront(a.id);
    EXPECT_EQ(SKVIsWindowInFront(a.id), 1);
    EXPECT_EQ(SKVIsWindowInFront(b.id), 0);
    const auto all = skv_host::windows();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].id, modal.id);
    EXPECT_EQ(all[1].id, a.id);
    EXPECT_EQ(all[2].id, b.id);
    SKVSetWindowIsVisible(a.id, 0);  // a hidden window stands in front of nothing
    EXPECT_EQ(SKVIsWindowInFront(a.id), 0);
    EXPECT_EQ(SKVIsWindowInFront(b.id), 1);
}

TEST_F(windows, title_names_the_window) {
    probe_window a{"a"}, b{"b"};
    open_probe(a, 0, 100, 100, 0);
    open_probe(b, 0, 100, 100, 0);
    SKVSetWindowTitle(a.id, "Radio");
    SKVSetWindowTitle(b.id, "Radio");
    // Both windows share the title. find_window gives the front-most, and b was opened last.
    EXPECT_EQ(skv_host::find_window("Radio"), b.id);  // the front-most of the two
    // A null title clears it, leaving a as the only match.
    SKVSetWindowTitle(b.id, nullptr);
    EXPECT_EQ(skv_host::find_window("Radio"), a.id);
    EXPECT_EQ(skv_host::find_window("Map"), nullptr);
}

// Taking the keyboard sends nothing to the taker. Only the window losing it hears, through its key
// callback with losing_focus 1.
TEST_F(windows, keyboard_focus_moves_and_the_window_that_loses_it_hears_so) {
    probe_window a{"a"}, b{"b"};
    open_probe(a, 0, 100, 100, 0);
    open_probe(b, 200, 300, 300, 200);
    SKVTakeKeyboardFocus(a.id);
    EXPECT_EQ(SKVHasKeyboardFocus(a.id), 1);
    EXPECT_TRUE(events.empty());
    SKVTakeKeyboardFocus(a.id);  // already there: nobody loses it
    SKVTakeKeyboardFocus(b.id);
    EXPECT_EQ(SKVHasKeyboardFocus(a.id), 0);
    EXPECT_EQ(SKVHasKeyboardFocus(b.id), 1);
    // A null handle drops the keyboard from every window, so the next key_press reports false.
    SKVTakeKeyboardFocus(nullptr);
    EXPECT_EQ(SKVHasKeyboardFocus(b.id), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"a key 0 0 0 1", "b key 0 0 0 1"}));
    EXPECT_FALSE(skv_host::key_press('x', 0, 'X'));
}

// close_window is the user clicking the close box. The window is hidden and loses the keyboard,
// but is not destroyed. After SKVDestroyWindow, close_window reports false.
TEST_F(windows, close_box_hides_the_window_and_takes_its_keyboard) {
    probe_window a{"a"};
    open_probe(a, 0, 100, 100, 0);
    SKVTakeKeyboardFocus(a.id);
    EXPECT_TRUE(skv_host::close_window(a.id));
    EXPECT_EQ(SKVGetWindowIsVisible(a.id), 0);
    EXPECT_EQ(SKVHasKeyboardFocus(a.id), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"a key 0 0 0 1"}));
    EXPECT_EQ(skv_host::windows().size(), 1u);  // hidden, not gone
    SKVSetWindowIsVisible(a.id, 1);
    EXPECT_EQ(SKVGetWindowIsVisible(a.id), 1);
    SKVDestroyWindow(a.id);
    EXPECT_FALSE(skv_host::close_window(a.id));
    EXPECT_TRUE(skv_host::windows().empty());
}

// Once popped out, the OS geometry takes the old desktop rectangle. The window geometry becomes a
// local one from 0: 300 x 200 gives (0, 200, 300, 0), and an OS window of 500 x 600 gives (0, 600,
// 500, 0).
TEST_F(windows, popped_out_window_has_an_os_window_and_a_space_of_its_own) {
    probe_window a{"a"};
    open_probe(a, 100, 500, 400, 300);
    EXPECT_TRUE(skv_host::pop_out_window(a.id));
    EXPECT_EQ(SKVWindowIsPoppedOut(a.id), 1);
    EXPECT_EQ(geometry_os(a.id), (rect{100, 500, 400, 300}));
    EXPECT_EQ(geometry(a.id), (rect{0, 200, 300, 0}));
    SKVSetWindowGeometryOS(a.id, 10, 610, 510, 10);
    EXPECT_EQ(geometry_os(a.id), (rect{10, 610, 510, 10}));
    EXPECT_EQ(geometry(a.id), (rect{0, 600, 500, 0}));
    // While popped out, this call does not change the reported geometry. It sets where the window
    // lands when it returns to free mode.
    SKVSetWindowGeometry(a.id, 0, 250, 200, 50);  // where it comes back to
    EXPECT_EQ(geometry(a.id), (rect{0, 600, 500, 0}));
    EXPECT_EQ(skv_host::windows()[0].positioning_mode, skvWindowPosition_PopOut);

    SKVSetWindowPositioningMode(a.id, skvWindowPosition_Free, -1);
    EXPECT_EQ(SKVWindowIsPoppedOut(a.id), 0);
    EXPECT_EQ(geometry(a.id), (rect{0, 250, 200, 50}));
    EXPECT_EQ(geometry_os(a.id), (rect{0, 0, 0, 0}));
    // Ignored while the window is not popped out. Popping out again takes the desktop rectangle
    // (0, 250, 200, 50) as its OS geometry.
    SKVSetWindowGeometryOS(a.id, 1, 2, 3, 0);  // not popped out: nothing
    SKVSetWindowPositioningMode(a.id, skvWindowPosition_PopOut, 0);
    EXPECT_EQ(geometry_os(a.id), (rect{0, 250, 200, 50}));
}

// Moving into VR needs both the VR switch and the owner's request. The VR size starts as the
// window's 300 x 200 and then becomes its local geometry. Switching VR off puts it back at its
// desktop rectangle in free mode.
TEST_F(windows, vr_placement_follows_the_vr_switch) {
    probe_window a{"a"};
    open_probe(a, 100, 500, 400, 300);
    SKVDataRef vr = SKVFindDataRef("sim/graphics/VR/enabled");
    ASSERT_NE(vr, nullptr);
    EXPECT_EQ(SKVGetDatai(vr), 0);
    SKVSetWindowPositioningMode(a.id, skvWindowPosition_VR, -1);  // no headset: nothing
    EXPECT_EQ(SKVWindowIsInVR(a.id), 0);
    SKVSetWindowGeometryVR(a.id, 640, 480);
    EXPECT_EQ(geometry_vr(a.id), std::make_pair(0, 0));

    skv_host::set_vr(true);
    EXPECT_EQ(SKVGetDatai(vr), 1);
    EXPECT_EQ(SKVWindowIsInVR(a.id), 0);  // until its owner moves it there
    SKVSetWindowPositioningMode(a.id, skvWindowPosition_VR, -1);
    EXPECT_EQ(SKVWindowIsInVR(a.id), 1);
    EXPECT_EQ(geometry_vr(a.id), std::make_pair(300, 200));
    SKVSetWindowGeometryVR(a.id, 640, 480);
    EXPECT_EQ(geometry_vr(a.id), std::make_pair(640, 480));
    EXPECT_EQ(geometry(a.id), (rect{0, 480, 640, 0}));

    skv_host::set_vr(false);
    EXPECT_EQ(SKVWindowIsInVR(a.id), 0);
    EXPECT_EQ(geometry(a.id), (rect{100, 500, 400, 300}));
    EXPECT_EQ(skv_host::windows()[0].positioning_mode, skvWindowPosition_Free);
}

// SKVSetDatai from the plug-in side has no effect. set_number from the host side does, but windows
// leave VR only when the next frame runs.
TEST_F(windows, vr_switched_off_through_the_dataref_is_noticed_at_the_next_frame) {
    probe_window a{"a"};
    open_probe(a, 100, 500, 400, 300);
    skv_host::set_vr(true);
    SKVSetWindowPositioningMode(a.id, skvWindowPosition_VR, -1);
    SKVSetDatai(SKVFindDataRef("sim/graphics/VR/enabled"), 0);  // read-only for plug-ins
    EXPECT_EQ(SKVWindowIsInVR(a.id), 1);
    ASSERT_TRUE(skv_host::set_number("sim/graphics/VR/enabled", 0));
    skv_host::run_frame();
    EXPECT_EQ(SKVWindowIsInVR(a.id), 0);
}

// recorded is the positioning_mode expected afterwards. Unknown modes are stored as free.
struct mode_case {
    const char* name;
    int mode;
    rect geometry;
    int recorded;
};

void PrintTo(const mode_case& c, std::ostream* os) { *os << c.name; }

class positioning_modes : public windows, public ::testing::WithParamInterface<mode_case> {};

TEST_P(positioning_modes, place_the_window_on_the_desktop) {
    probe_window a{"a"};
    open_probe(a, 100, 500, 400, 300);
    SKVSetWindowPositioningMode(a.id, GetParam().mode, 0);
    EXPECT_EQ(geometry(a.id), GetParam().geometry);
    EXPECT_EQ(skv_host::windows()[0].positioning_mode, GetParam().recorded);
    EXPECT_EQ(skv_host::windows()[0].place, skv_host::window_place::desktop);
}

// Centring a 300 x 200 window on 1920 x 1080 gives left (1920 - 300) / 2 = 810 and bottom (1080 -
// 200) / 2 = 440, so top is 640 and right is 1110. Full screen takes the whole screen, and modes 4
// and -1 leave the window where it was.
INSTANTIATE_TEST_SUITE_P(
    windows, positioning_modes,
    ::testing::Values(mode_case{"free", skvWindowPosition_Free, {100, 500, 400, 300}, skvWindowPosition_Free},
                      mode_case{"centre", skvWindowPosition_CenterOnScreen, {810, 640, 1110, 440},
                                skvWindowPosition_CenterOnScreen},
                      mode_case{"full_screen", skvWindowPosition_FullScreen, {0, 1080, 1920, 0},
                                skvWindowPosition_FullScreen},
                      mode_case{"unknown", 4, {100, 500, 400, 300}, skvWindowPosition_Free},
                      mode_case{"negative", -1, {100, 500, 400, 300}, skvWindowPosition_Free}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen grows by 640 in width and 360 in height. Sides with gravity 1 move by that much and
// sides with 0 stay. The default gravity moves top and bottom only, so top_left goes from 980 to
// 1340 and 780 to 1140.
TEST_F(windows, screen_resize_moves_windows_by_their_gravity_within_their_limits) {
    probe_window top_left{"top_left"}, stretched{"stretched"}, bottom_right{"bottom_right"};
    open_probe(top_left, 100, 980, 400, 780);
    open_probe(stretched, 0, 1080, 1000, 1000);
    open_probe(bottom_right, 1820, 100, 1920, 0);
    // The gravity arguments are left, top, right, bottom. The right side of stretched would move
    // from 1000 to 1640, but the limit of 1500 as the third value caps its width.
    SKVSetWindowGravity(stretched.id, 0, 1, 1, 1);
    SKVSetWindowResizingLimits(stretched.id, 100, 10, 1500, 200);
    // Only left and right move, so bottom_right keeps y 0..100 and slides from 1820 to 2460.
    SKVSetWindowGravity(bottom_right.id, 1, 0, 1, 0);
    skv_host::set_screen_size(2560, 1440);
    EXPECT_EQ(geometry(top_left.id), (rect{100, 1340, 400, 1140}));
    EXPECT_EQ(geometry(stretched.id), (rect{0, 1440, 1500, 1360}));  // 1640 wide but for the limit
    EXPECT_EQ(geometry(bottom_right.id), (rect{2460, 100, 2560, 0}));
    // Listed front first, so bottom_right, opened last, is index 0 and stretched is index 1.
    const auto all = skv_host::windows();
    EXPECT_EQ(all[1].gravity[2], 1.0f);
    EXPECT_EQ(all[1].limits[2], 1500);
}

// A width or height that would overflow int, such as INT_MAX - INT_MIN, is clamped to INT_MAX.
// Huge and NaN gravity, centring on a tiny screen and popping out must all end in that clamped
// local geometry.
TEST_F(windows, extreme_geometry_saturates_instead_of_overflowing) {
    probe_window a{"a"};
    open_probe(a, INT_MIN, INT_MAX, INT_MAX, INT_MIN);
    SKVSetWindowGravity(a.id, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(), 0);
    SKVSetWindowPositioningMode(a.id, skvWindowPosition_CenterOnScreen, 0);
    skv_host::set_screen_size(100, 100);
    skv_host::pop_out_window(a.id);
    EXPECT_EQ(geometry(a.id), (rect{0, INT_MAX, INT_MAX, 0}));
}

}  // namespace
