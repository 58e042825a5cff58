// The float_wnd_ functions as scripts call them: what they do, the text each logs for wrong
// arguments, and handles that name no live window of the calling module.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/module_lua.h"
#include "tests/support/param_name.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/window_scripts.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::global_number;
using ravlo_test::module_state;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;
using ravlo_test::window_titled;

// Module a has a plain window `w` ("A", 300 x 200) and an ImGui window `g`; module b has a
// plain window `w` ("B") whose draw callback prints.
const char* const module_a = R"(
w = float_wnd_create(300, 200, 1, false)
float_wnd_set_title(w, "A")
g = float_wnd_create(200, 100, 1, true)
float_wnd_set_title(g, "G")
)";
const char* const module_b = R"(
w = float_wnd_create(300, 200, 1, false)
float_wnd_set_title(w, "B")
float_wnd_set_ondraw(w, function() print("b draws") end)
)";

class WindowFunctions : public testing::Test {
protected:
    WindowFunctions() {
        plane.add_script("a", module_a);
        plane.add_script("b", module_b);
        plane.start();
        plane.begin_flight();
        // One frame runs before the log is cleared, so whatever starting the flight and that first
        // frame log is gone before each test begins.
        plane.run_frames(1);
        plane.clear_log();
    }
    // Runs the Lua in module a; gives the number of results of `call`.
    double results_of(const std::string& call) {
        // select('#', ...) counts results including nils, so a call that returns nil is told apart
        // from one that returns nothing. The Lua itself must run without error, or the failure is
        // reported together with the call text.
        EXPECT_EQ(run_lua("n = select('#', " + call + ")"), "") << call;
        // The count comes back through module a's global n, read as a double.
        return global_number("n");
    }
    // Members are built before the constructor body runs, so plane already exists when the
    // constructor adds the scripts and starts it.
    plugin_fixture plane;
};

// Every global whose name starts with float_wnd_ is counted, so an extra registered function fails
// this test as surely as a missing one does.
TEST_F(WindowFunctions, RegistersTheTwentyTwoFunctionsAndTheFeatureFlag) {
    EXPECT_EQ(run_lua(R"(
        local names = {"create", "set_title", "set_position", "get_skv_handle", "get_dimensions",
            "load_image", "destroy", "get_visible", "set_visible", "is_popped", "is_front",
            "bring_to_front", "is_vr", "set_resizing_limits", "set_positioning_mode", "set_gravity",
            "set_geometry", "get_geometry", "set_imgui_builder", "set_ondraw", "set_onclick",
            "set_onclose"}
        local count = 0
        for name, value in pairs(_G) do
            if name:match("^float_wnd_") then count = count + 1 end
        end
        assert(count == 22, count)
        for _, name in ipairs(names) do assert(type(_G["float_wnd_" .. name]) == "function", name) end
        assert(SUPPORTS_FLOATING_WINDOWS == 1 and type(SUPPORTS_FLOATING_WINDOWS) == "number")
        assert(type(imgui) == "table" and type(imgui.Button) == "function")
    )"), "");
}

// The width arrives as the text '250' and the height as 100.9; the checks below show the text
// taken as 250 and the fraction cut down to 100.
TEST_F(WindowFunctions, CreateTakesNumericTextsAndCutsFractions) {
    EXPECT_EQ(run_lua("c = float_wnd_create('250', 100.9, 1, false) float_wnd_set_title(c, 'C')"), "");
    const auto made = window_titled("C");
    ASSERT_TRUE(made.has_value());
    // Height is top minus bottom, so top stands above bottom in these coordinates: 100.9 gives top
    // - bottom = 100.
    EXPECT_EQ(made->right - made->left, 250);
    EXPECT_EQ(made->top - made->bottom, 100);
    EXPECT_EQ(made->decoration, 1);
    EXPECT_EQ(made->layer, 1);
    // Each create gives a fresh userdata handle, distinct from module a's existing w.
    EXPECT_EQ(run_lua("assert(type(c) == 'userdata' and c ~= w)"), "");
}

// A size beyond the int range is narrowed to its end, not cut to its low bits: 2^31 and
// 2^32 + 5 are the largest sizes, not -2^31 and 5.
TEST_F(WindowFunctions, CreateNarrowsSizesBeyondTheIntRange) {
    // 2^31 is one past INT_MAX, and 2^32 + 5 would become 5 if only its low 32 bits were kept.
    EXPECT_EQ(run_lua("c = float_wnd_create(2^31, 2^32 + 5, 1, false) float_wnd_set_title(c, 'C')"), "");
    const auto made = window_titled("C");
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->right, INT_MAX);  // the left edge and the width, saturated
    // The subtraction is widened to 64 bits so that a top near INT_MAX minus a negative bottom
    // cannot overflow int.
    EXPECT_EQ(int64_t{made->top} - made->bottom, INT_MAX);
}

TEST_F(WindowFunctions, PlaceAndQueryAWindow) {
    // After set_position(0, 0) the 300 x 200 window reads as left 0, top 200, right 300, bottom 0.
    // set_geometry(10, 400, 510, 100) then gives 510 - 10 = 500 wide and 400 - 100 = 300 tall.
    EXPECT_EQ(run_lua(R"(
        float_wnd_set_position(w, 0, 0)
        local l, t, r, b = float_wnd_get_geometry(w)
        assert(l == 0 and t == 200 and r == 300 and b == 0, table.concat({l, t, r, b}, " "))
        float_wnd_set_geometry(w, 10, 400, 510, 100)
        local width, height = float_wnd_get_dimensions(w)
        assert(width == 500 and height == 300)
        assert(float_wnd_get_visible(w) == true and float_wnd_is_popped(w) == false)
        assert(float_wnd_is_vr(w) == false)
        float_wnd_set_resizing_limits(w, 50, 60, 700, 800)
        float_wnd_set_positioning_mode(w, 1, -1)
        float_wnd_set_gravity(w, 0.5, 1, 0.5, 0)
        id = float_wnd_get_skv_handle(w)
    )"), "");
    const auto a = window_titled("A");
    ASSERT_TRUE(a.has_value());
    // The number returned by get_skv_handle must equal the window's id pointer, converted to a
    // double.
    EXPECT_EQ(global_number("id"), static_cast<double>(reinterpret_cast<uintptr_t>(a->id)));
    // The resizing limits are kept in the order they were passed: 50, 60, 700, 800.
    EXPECT_EQ(std::vector<int>(a->limits, a->limits + 4), (std::vector<int>{50, 60, 700, 800}));
    EXPECT_EQ(a->positioning_mode, 1);
    EXPECT_EQ(std::vector<float>(a->gravity, a->gravity + 4), (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
    // No Error in the log means every call above was accepted.
    EXPECT_EQ(plane.log().find("Error"), std::string::npos) << plane.log();
}

TEST_F(WindowFunctions, BringToFrontAndAskWhichIsInFront) {
    // Module b's window was made last, so it stands in front of both.
    EXPECT_EQ(run_lua("assert(not float_wnd_is_front(w)) assert(not float_wnd_is_front(g))"), "");
    // Bringing w forward makes it the front window and leaves g behind it; the next call reverses
    // that, so only one of the two is ever reported as front.
    EXPECT_EQ(run_lua("float_wnd_bring_to_front(w) assert(float_wnd_is_front(w)) assert(not float_wnd_is_front(g))"),
              "");
    EXPECT_EQ(run_lua("float_wnd_bring_to_front(g) assert(float_wnd_is_front(g)) assert(not float_wnd_is_front(w))"),
              "");
}

TEST_F(WindowFunctions, PoppedOutWindowsAreMeasuredAndPlacedInTheirOSWindow) {
    // The window is popped out through the host rather than through Lua, so the script only
    // observes the change.
    ASSERT_TRUE(skv_host::pop_out_window(skv_host::find_window("A")));
    EXPECT_EQ(run_lua(R"(
        assert(float_wnd_is_popped(w))
        float_wnd_set_geometry(w, 20, 520, 420, 20)
        local l, t, r, b = float_wnd_get_geometry(w)
        assert(l == 20 and t == 520 and r == 420 and b == 20, table.concat({l, t, r, b}, " "))
    )"), "");
    // os_right of 420 shows that the geometry was applied to the OS window's own edges.
    EXPECT_EQ(window_titled("A")->os_right, 420);
}

TEST_F(WindowFunctions, WindowsInVRTakeAndGiveASizeOnly) {
    skv_host::set_vr(true);
    plane.run_frames(1);  // the sweep moves the windows into VR
    // In VR, set_geometry takes its first two numbers as width and height, and get_geometry
    // returns exactly two results, 400 and 300.
    EXPECT_EQ(run_lua(R"(
        float_wnd_set_geometry(w, 400, 300, 0, 0)
        local n = select('#', float_wnd_get_geometry(w))
        local width, height = float_wnd_get_geometry(w)
        assert(n == 2 and width == 400 and height == 300, n .. " " .. width .. " " .. height)
    )"), "");
    EXPECT_EQ(window_titled("A")->vr_width, 400);
}

// Each case pairs one wrongly formed call with the exact text it must log. A two-line text stands
// for two separate Error lines.
struct check_case {
    const char* call;
    const char* logged;
};

// With this overload, gtest prints a failing case as its Lua call rather than as the struct's
// bytes.
void PrintTo(const check_case& c, std::ostream* out) { *out << c.call; }

// Every call gives no result and logs its text once; w is a plain window of the module.
const check_case check_cases[] = {
    {"float_wnd_create(300, 200, 1)", "Error: wrong arguments given to float_wnd_create."},
    {"float_wnd_create('wide', 200, 1, false)", "Error: wrong arguments given to float_wnd_create."},
    {"float_wnd_create(300, 200, 1, nil)", "Error: wrong arguments given to float_wnd_create."},
    {"float_wnd_set_title(w, {})", "Error: Wrong parameters passed to float_wnd_set_title"},
    {"float_wnd_set_position(w, 1)", "Error: Wrong parameters passed to float_wnd_set_position"},
    {"float_wnd_load_image({})", "Error: Wrong parameters passed to float_wnd_load_image"},
    {"float_wnd_destroy('w')", "Error: wrong arguments given to float_wnd_destroy."},
    {"float_wnd_set_visible(w)", "Error: Wrong parameters passed to float_wnd_set_visible"},
    {"float_wnd_set_resizing_limits(w, 1, 2, 3)", "Error: Wrong parameters passed to float_wnd_set_resizing_limits"},
    {"float_wnd_set_positioning_mode(w, 0)", "Error: Wrong parameters passed to float_wnd_set_positioning_mode"},
    {"float_wnd_set_gravity(w, 0, 1, 0, 'x')", "Error: Wrong parameters passed to float_wnd_set_gravity"},
    {"float_wnd_set_geometry(w, 400, 300)", "Error: Wrong parameters passed to float_wnd_set_geometry"},
    {"float_wnd_set_imgui_builder(g, nil)",
     "Error: invalid or nil window builder passed to float_wnd_set_imgui_builder"},
    {"float_wnd_set_ondraw(w)", "Error: invalid or nil window builder passed to float_wnd_set_ondraw"},
    {"float_wnd_set_onclick(w, nil)",
     "Error: invalid or nil window builder passed to float_wnd_set_onclick\n"
     "Error: check to see if float_wnd_set_onclick function is defined"},
    {"float_wnd_set_onclose(w, nil)",
     "Error: invalid or nil window builder passed to float_wnd_set_onclose\n"
     "Error: check to see if float_wnd_set_onclose function is defined"},
    {"float_wnd_set_imgui_builder(w, function() end)",
     "Error: Wrong window type passed to float_wnd_set_imgui_builder"},
    {"float_wnd_set_imgui_builder(nil, function() end)",
     "Error: Wrong window type passed to float_wnd_set_imgui_builder"},
};

class WindowFunctionChecks : public WindowFunctions, public testing::WithParamInterface<check_case> {};

// Each check_case runs on top of the same two-module setup.
TEST_P(WindowFunctionChecks, LogTheirTextAndGiveNothing) {
    EXPECT_EQ(results_of(GetParam().call), 0);
    const std::string log = plane.log();
    // Appending a newline makes the expected text match whole lines, and requiring a count of 1
    // catches a message that is logged twice.
    EXPECT_EQ(count_of(log, std::string(GetParam().logged) + "\n"), 1u) << log;
    // The log must hold as many Error words as the expected text does, so any extra error line
    // fails the case.
    EXPECT_EQ(count_of(log, "Error"), count_of(GetParam().logged, "Error")) << log;
}

// Each case's test name is built from its call text by param_name.
INSTANTIATE_TEST_SUITE_P(Cases, WindowFunctionChecks, testing::ValuesIn(check_cases),
                         [](const auto& info) { return ravlo_test::param_name(info.param.call); });

// A nil function leaves the callback that was set before.
TEST_F(WindowFunctions, ANilCallbackKeepsTheOneBefore) {
    // The second set_ondraw passes nil, which must leave the first callback in place; one frame
    // then prints "a draws" exactly once.
    EXPECT_EQ(run_lua("float_wnd_set_ondraw(w, function() print('a draws') end) float_wnd_set_ondraw(w, nil)"), "");
    plane.run_frames(1);
    EXPECT_EQ(count_of(plane.log(), "a draws"), 1u) << plane.log();
}

// A value that cannot be called is taken; each call of it is a Lua error, logged.
TEST_F(WindowFunctions, ACallbackThatIsNoFunctionFailsWhenCalled) {
    // Out from under module b's window, which stands where w was made.
    EXPECT_EQ(run_lua("float_wnd_set_position(w, 1000, 100) float_wnd_set_onclick(w, 42)"), "");
    // The press at 1005, 105 falls inside w's new place at 1000, 100, and mouse_press must return
    // true.
    EXPECT_TRUE(skv_host::mouse_press(1005, 105));
    // The click calls 42 as a function; the Lua error that results is logged exactly once.
    EXPECT_EQ(count_of(plane.log(), "attempt to call a number value"), 1u) << plane.log();
}

// A handle the calling module cannot use: one the sweep has ended, another module's window,
// a light userdata that never was a window, a number, nil.
enum class handle_kind { stale, other_modules, never_a_window, number, none };

struct handle_case {
    const char* label;
    handle_kind kind;
};

void PrintTo(const handle_case& c, std::ostream* out) { *out << c.label; }

// There is one instantiation per kind, and each one runs every call in handle_calls.
const handle_case handle_cases[] = {
    {"stale", handle_kind::stale},
    {"other_modules", handle_kind::other_modules},
    {"never_a_window", handle_kind::never_a_window},
    {"number", handle_kind::number},
    {"nil", handle_kind::none},
};

struct handle_call {
    const char* call;    // H is the handle
    const char* logged;  // "" for nothing at all
};

const char* const builder_nil_text = "Error: invalid or nil window builder passed to float_wnd_set_imgui_builder";

// Every call passes H where a window is expected. The callbacks print "hijacked", which must never
// appear while module b's window draws.
const handle_call handle_calls[] = {
    {"float_wnd_set_title(H, 'x')", "Error: Wrong parameters passed to float_wnd_set_title"},
    {"float_wnd_set_position(H, 1, 2)", "Error: Wrong parameters passed to float_wnd_set_position"},
    {"float_wnd_get_skv_handle(H)", "Error: Can't execute float_wnd_get_skv_handle."},
    {"float_wnd_get_dimensions(H)", "Error: Wrong parameters passed to float_wnd_get_dimensions"},
    {"float_wnd_get_visible(H)", "Error: Can't execute float_wnd_get_visible"},
    {"float_wnd_set_visible(H, 0)", "Error: Wrong parameters passed to float_wnd_set_visible"},
    {"float_wnd_is_popped(H)", "Error: Can't execute float_wnd_is_popped"},
    {"float_wnd_is_front(H)", "Error: Can't execute float_wnd_is_front"},
    {"float_wnd_bring_to_front(H)", "Error: Can't execute float_wnd_bring_to_front"},
    {"float_wnd_is_vr(H)", "Error: Can't execute float_wnd_is_vr"},
    {"float_wnd_set_resizing_limits(H, 1, 1, 9, 9)", "Error: Wrong parameters passed to float_wnd_set_resizing_limits"},
    {"float_wnd_set_positioning_mode(H, 2, -1)", "Error: Wrong parameters passed to float_wnd_set_positioning_mode"},
    {"float_wnd_set_gravity(H, 1, 1, 1, 1)", "Error: Wrong parameters passed to float_wnd_set_gravity"},
    {"float_wnd_set_geometry(H, 0, 10, 10, 0)", "Error: Wrong parameters passed to float_wnd_set_geometry"},
    {"float_wnd_get_geometry(H)", "Error: Can't execute float_wnd_get_geometry"},
    {"float_wnd_set_ondraw(H, function() print('hijacked') end)",
     "Error: invalid or nil window builder passed to float_wnd_set_ondraw"},
    {"float_wnd_set_onclick(H, function() print('hijacked') end)",
     "Error: invalid or nil window builder passed to float_wnd_set_onclick"},
    {"float_wnd_set_onclose(H, function() print('hijacked') end)",
     "Error: invalid or nil window builder passed to float_wnd_set_onclose"},
    {"float_wnd_set_imgui_builder(H, function() print('hijacked') end)", builder_nil_text},
    {"float_wnd_destroy(H)", ""},
};

// Light userdata that is not a live window is looked up and not found; anything else fails
// the type test first. Only float_wnd_destroy and the builder's setter tell them apart.
std::string expected_text(const handle_call& call, handle_kind kind) {
    // Stale, other_modules and never_a_window are pushed as light userdata; number and nil are
    // not.
    const bool light = kind == handle_kind::stale || kind == handle_kind::other_modules ||
                       kind == handle_kind::never_a_window;
    const std::string text = call.logged;
    // Destroying a light userdata handle logs nothing, but a number or nil draws destroy's
    // wrong-arguments text.
    if (text.empty()) return light ? "" : "Error: wrong arguments given to float_wnd_destroy.";
    // For a handle that is not light userdata, the builder setter reports the wrong window type
    // instead of the nil-builder text.
    if (text == builder_nil_text && !light) return "Error: Wrong window type passed to float_wnd_set_imgui_builder";
    return text;
}

// Only the address matters here: it is a light userdata that was never a window.
int not_a_window = 0;

class WindowHandles : public WindowFunctions, public testing::WithParamInterface<handle_case> {
protected:
    void make_handle(handle_kind kind) {
        // H is set in state 0, the state whose globals the calls under test read.
        lua_State* a = module_state(0);
        switch (kind) {
            case handle_kind::stale:
                // The window is made and then destroyed, and one frame lets the sweep end it; H
                // still holds the old pointer.
                ASSERT_EQ(run_lua("H = float_wnd_create(50, 50, 1, false) float_wnd_destroy(H)"), "");
                plane.run_frames(1);
                break;
            case handle_kind::other_modules: {
                // Module b's w is copied into module a as light userdata with the same address.
                // The pop keeps b's stack as it was.
                lua_State* b = module_state(1);
                lua_getglobal(b, "w");
                ASSERT_EQ(lua_type(b, -1), LUA_TLIGHTUSERDATA);
                lua_pushlightuserdata(a, lua_touserdata(b, -1));
                lua_pop(b, 1);
                lua_setglobal(a, "H");
                break;
            }
            case handle_kind::never_a_window:
                lua_pushlightuserdata(a, &not_a_window);
                lua_setglobal(a, "H");
                break;
            case handle_kind::number: ASSERT_EQ(run_lua("H = 42"), ""); break;
            case handle_kind::none: ASSERT_EQ(run_lua("H = nil"), ""); break;
        }
        // Whatever making the handle logged is cleared, so only the texts from the calls under
        // test are checked.
        plane.clear_log();
    }
};

TEST_P(WindowHandles, AreRefusedByEveryFunctionWithItsText) {
    const handle_kind kind = GetParam().kind;
    make_handle(kind);
    for (const handle_call& call : handle_calls) {
        SCOPED_TRACE(call.call);
        // The log is cleared for each call, so every expectation stands on its own.
        plane.clear_log();
        const std::string code = call.call;
        // None of these functions may give any result, not even nil.
        EXPECT_EQ(results_of(code), 0);
        const std::string expected = expected_text(call, kind);
        const std::string log = plane.log();
        // An empty expectation means no Error line at all.
        if (expected.empty()) {
            EXPECT_EQ(log.find("Error"), std::string::npos) << log;
        } else {
            EXPECT_EQ(count_of(log, expected), 1u) << log;
        }
    }
    // Module b's window is as it was: shown, titled, placed, with its own draw callback.
    plane.clear_log();
    // Two frames must print "b draws" twice. This shows b's callback is still set and was not
    // replaced by any hijacked one.
    plane.run_frames(2);
    const auto b = window_titled("B");
    ASSERT_TRUE(b.has_value());
    EXPECT_TRUE(b->visible);
    // Window B is still 300 wide, despite the set_geometry and set_position calls made on H.
    EXPECT_EQ(b->right - b->left, 300);
    EXPECT_EQ(count_of(plane.log(), "b draws"), 2u) << plane.log();
    EXPECT_EQ(plane.log().find("hijacked"), std::string::npos) << plane.log();
}

// Each kind's test name is its label.
INSTANTIATE_TEST_SUITE_P(Kinds, WindowHandles, testing::ValuesIn(handle_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
