// The user's mouse and keyboard: which window's callback hears of them, and with what.
#include "window_probe.h"

namespace {

using test_host::events;
using test_host::open_probe;
using test_host::probe_window;

// Both windows sit in the same layer. front is opened second, so it starts in front of back.
class window_input : public test_host::fixture {
protected:
    // back (0..200) and front (100..300) overlap in 100..200.
    void SetUp() override {
        fixture::SetUp();
        // The arguments are left, top, right, bottom, with y growing upward, so top is greater
        // than bottom.
        open_probe(back, 0, 200, 200, 0);
        open_probe(front, 100, 300, 300, 100);
    }
    probe_window back{"back"};
    probe_window front{"front"};
};

// The status passed to the click callback is 1 for the press, 2 for a drag and 3 for the release.
// The window that took the press hears the drag and release wherever they land, even outside it.
TEST_F(window_input, press_drag_and_release_stay_with_the_window_that_took_the_press) {
    EXPECT_TRUE(skv_host::mouse_press(150, 150));
    EXPECT_TRUE(skv_host::mouse_drag(20, 20));  // over the back window and still the front's
    EXPECT_TRUE(skv_host::mouse_release(-5, 400));
    EXPECT_FALSE(skv_host::mouse_drag(150, 150));  // released: nobody holds the mouse
    EXPECT_EQ(events, (std::vector<std::string>{"front click 150 150 1", "front click 20 20 2",
                                                "front click -5 400 3"}));
}

// front declines by returning 0, so the press passes to back, which takes it and comes forward.
// When both decline, back is asked first because it now stands in front.
TEST_F(window_input, a_window_that_declines_a_press_passes_it_down_and_the_taker_comes_forward) {
    front.click_result = 0;
    EXPECT_TRUE(skv_host::mouse_press(150, 150));
    skv_host::mouse_release(150, 150);
    EXPECT_EQ(events, (std::vector<std::string>{"front click 150 150 1", "back click 150 150 1",
                                                "back click 150 150 3"}));
    EXPECT_EQ(SKVIsWindowInFront(back.id), 1);
    back.click_result = 0;
    events.clear();
    EXPECT_FALSE(skv_host::mouse_press(150, 150));  // nobody took it: the simulator's
    EXPECT_FALSE(skv_host::mouse_release(150, 150));
    EXPECT_EQ(events, (std::vector<std::string>{"back click 150 150 1", "front click 150 150 1"}));
}

// A window covers left <= x < right and bottom <= y < top, so (300, 300) is outside front and (0,
// 0) is inside back. mouse_move gives -1 when no window is under the point.
TEST_F(window_input, points_off_every_window_reach_none) {
    EXPECT_FALSE(skv_host::mouse_press(300, 300));  // right and top edges are outside
    EXPECT_FALSE(skv_host::right_click(-1, 50));
    EXPECT_FALSE(skv_host::mouse_wheel(500, 500, 0, 1));
    EXPECT_EQ(skv_host::mouse_move(1000, 1000), -1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(skv_host::mouse_press(0, 0));  // the bottom-left corner is inside
}

// One right_click sends both status 1 and status 3 to the same window. front declines the wheel,
// so back hears it as well.
TEST_F(window_input, right_clicks_and_wheels_go_to_the_first_window_that_takes_them) {
    EXPECT_TRUE(skv_host::right_click(150, 120));
    front.wheel_result = 0;
    EXPECT_TRUE(skv_host::mouse_wheel(150, 120, 1, -3));
    EXPECT_EQ(events, (std::vector<std::string>{"front right 150 120 1", "front right 150 120 3",
                                                "front wheel 150 120 1 -3", "back wheel 150 120 1 -3"}));
}

// The cursor comes from the front-most window under the point. back keeps the probe's default
// cursor_result.
TEST_F(window_input, moving_asks_the_front_window_under_the_point_for_the_cursor) {
    front.cursor_result = skvCursor_Hidden;
    EXPECT_EQ(skv_host::mouse_move(150, 150), skvCursor_Hidden);
    EXPECT_EQ(skv_host::mouse_move(50, 50), skvCursor_Default);
    EXPECT_EQ(events, (std::vector<std::string>{"front cursor 150 150", "back cursor 50 50"}));
}

// Without a focused window, key_press reports false. The flags reach the callback unchanged: 8 for
// a plain down, and 17 for up with shift.
TEST_F(window_input, keys_go_to_the_window_with_the_keyboard) {
    EXPECT_FALSE(skv_host::key_press('a', skvKey_Down, skvVK_A));
    SKVTakeKeyboardFocus(back.id);
    EXPECT_TRUE(skv_host::key_press('a', skvKey_Down, skvVK_A));
    EXPECT_TRUE(skv_host::key_press('A', skvKey_Up | skvKey_Shift, skvVK_A));
    EXPECT_TRUE(skv_host::key_press(0, skvKey_Down, skvVK_Return));
    EXPECT_EQ(events, (std::vector<std::string>{"back key 97 8 65 0", "back key 65 17 65 0", "back key 0 8 13 0"}));
}

// Neither a hidden window nor a popped-out one can be hit on the desktop, and neither hears
// anything.
TEST_F(window_input, hidden_and_popped_out_windows_are_not_under_the_mouse) {
    SKVSetWindowIsVisible(front.id, 0);
    skv_host::pop_out_window(back.id);
    EXPECT_FALSE(skv_host::mouse_press(150, 150));
    EXPECT_EQ(skv_host::mouse_move(150, 150), -1);
    EXPECT_TRUE(events.empty());
}

// Once the window that took the press is hidden, later drags and releases find no holder.
TEST_F(window_input, hiding_the_window_that_holds_the_mouse_ends_the_drag) {
    ASSERT_TRUE(skv_host::mouse_press(150, 150));
    SKVSetWindowIsVisible(front.id, 0);
    EXPECT_FALSE(skv_host::mouse_drag(160, 160));
    EXPECT_FALSE(skv_host::mouse_release(160, 160));
}

// on_click runs before the probe returns its click_result, so the window is destroyed during the
// press. The release then finds nobody, and only back is left.
TEST_F(window_input, a_window_may_destroy_itself_while_it_takes_a_press) {
    front.on_click = [](probe_window& p) { SKVDestroyWindow(p.id); };
    EXPECT_TRUE(skv_host::mouse_press(150, 150));
    EXPECT_FALSE(skv_host::mouse_release(150, 150));
    EXPECT_EQ(skv_host::windows().size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"front click 150 150 1"}));
}

// owned is static so the capture-free lambdas can reach it. It must also outlive the window, whose
// ref points at it.
TEST_F(window_input, callbacks_run_as_the_plugin_that_made_the_window) {
    static probe_window owned{"owned"};
    owned.on_click = [](probe_window&) { events.push_back("as " + std::to_string(SKVGetMyID())); };
    test_host::slots[0].on_start = [] { open_probe(owned, 500, 600, 600, 500); };
    const SKVPluginID owner = test_host::add<0>();
    skv_host::start_plugins();
    events.clear();
    skv_host::mouse_press(550, 550);
    EXPECT_EQ(events, (std::vector<std::string>{"owned click 550 550 1", "as " + std::to_string(owner)}));
}

}  // namespace
