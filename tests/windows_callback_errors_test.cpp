// A window callback that fails with any error value, not only a string, is reported as the
// core reports a failed event (one traceback line, repeats counted), leaves the state's stack
// as it was, and the window goes on; the host never stops.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/window_scripts.h"
#include "windows/floating_window.h"
#include "windows/script_windows.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::global_number;
using ravlo_test::module_state;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;
using ravlo_test::window_titled;

enum class callback_kind { draw, click, close, builder };

struct kind_case {
    const char* label;
    callback_kind kind;
};

const kind_case kinds[] = {
    {"draw", callback_kind::draw},
    {"click", callback_kind::click},
    {"close", callback_kind::close},
    {"builder", callback_kind::builder},
};

struct value_case {
    const char* label;
    const char* raise;   // the callback's last statement
    const char* logged;  // the line that reports it
    bool every_time;     // logged at every failure, not once with the repeats counted
};

const value_case values[] = {
    {"text", "error('plain words')", "traceback: [string \"scripts/a/a.lua\"]:6: plain words\nstack traceback:\n", false},
    {"table", "error({})", "traceback: (error object is a table value)\nstack traceback:\n", false},
    {"nil", "error()", "traceback: (error object is a nil value)\nstack traceback:\n", false},
    {"false", "error(false)", "traceback: (error object is a boolean value)\nstack traceback:\n", false},
    {"tostring", "error(setmetatable({}, {__tostring = function() return 'told as text' end}))",
     "traceback: told as text\nstack traceback:\n", false},
    {"failing_tostring", "error(setmetatable({}, {__tostring = function() error({}) end}))",
     "traceback: (error object is a table value)\nstack traceback:\n", false},
    {"tostring_without_text", "error(setmetatable({}, {__tostring = function() return {} end}))",
     "traceback: (error object is a table value)\nstack traceback:\n", false},
    // The traceback handler itself fails.
    {"failing_handler", "debug.traceback = function() error({}) end error('unseen')",
     "lua call failed code: 5, msg: error in error handling\n", true},
};

// A 300 x 200 window of the kind, from (100, 780) to (400, 980) on the desktop, whose
// callback counts its calls and then raises.
std::string window_code(callback_kind kind, const std::string& raise) {
    const bool imgui = kind == callback_kind::builder;
    const char* setter = kind == callback_kind::draw    ? "float_wnd_set_ondraw"
                         : kind == callback_kind::click ? "float_wnd_set_onclick"
                         : kind == callback_kind::close ? "float_wnd_set_onclose"
                                                        : "float_wnd_set_imgui_builder";
    return std::string("calls = 0\nw = float_wnd_create(300, 200, 1, ") + (imgui ? "true" : "false") +
           ")\nfloat_wnd_set_title(w, 'W')\n" + setter + "(w, function(win)\n    calls = calls + 1 seen = win == w and 1 or 0\n    " +
           raise + "\nend)\n";
}

// Makes the callback run `times` times (the close callback once).
void run_callback(const plugin_fixture& plane, callback_kind kind, int times) {
    for (int i = 0; i < times; ++i) {
        switch (kind) {
            case callback_kind::draw:
            case callback_kind::builder: plane.run_frames(1); break;
            case callback_kind::click: EXPECT_TRUE(skv_host::mouse_press(150, 800)); break;
            case callback_kind::close:
                if (i == 0) {
                    EXPECT_EQ(run_lua("float_wnd_destroy(w)"), "");
                }
                plane.run_frames(1);
                break;
        }
    }
}

using callback_case = std::tuple<kind_case, value_case>;

class CallbackErrors : public testing::TestWithParam<callback_case> {};

TEST_P(CallbackErrors, AreLoggedAsEventsAreAndTheWindowGoesOn) {
    const callback_kind kind = std::get<0>(GetParam()).kind;
    const value_case& value = std::get<1>(GetParam());
    plugin_fixture plane{{{"a", window_code(kind, value.raise)}}};
    plane.start();
    plane.begin_flight();
    lua_State* L = module_state();
    const int top = lua_gettop(L);
    plane.clear_log();

    run_callback(plane, kind, 3);

    const std::string log = plane.log_without_times();
    const double calls = global_number("calls");
    const size_t lines = value.every_time ? static_cast<size_t>(calls) : 1u;
    EXPECT_EQ(count_of(log, value.logged), lines) << log;
    EXPECT_EQ(count_of(log, "/LUA: "), lines) << log;
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_EQ(global_number("seen"), 1) << "the callback's window is the script's handle";
    if (kind == callback_kind::close) {
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(window_titled("W").has_value());
    } else {
        EXPECT_EQ(calls, 3);
        ASSERT_TRUE(window_titled("W").has_value());
        EXPECT_TRUE(window_titled("W")->visible);
    }
    EXPECT_EQ(log.find("Lua imgui error"), std::string::npos) << log;
    plane.clear_log();
    EXPECT_EQ(run_lua("print('still running')"), "");
    EXPECT_EQ(count_of(plane.log(), "still running"), 1u);
}

INSTANTIATE_TEST_SUITE_P(KindsAndValues, CallbackErrors,
                         testing::Combine(testing::ValuesIn(kinds), testing::ValuesIn(values)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" +
                                    std::get<1>(info.param).label;
                         });

// Thousands of failures in a row cost nothing on the stack: each call takes away all it put.
TEST(CallbackErrorsInARow, LeaveTheStackFlatForFiveThousandDraws) {
    plugin_fixture plane{{{"a", window_code(callback_kind::draw, "error({})")}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(1);
    lua_State* L = module_state();
    lua_getglobal(L, "w");
    flwnd::FloatingWindow* window = flwnd::FindScriptWindow(L, lua_touserdata(L, -1));
    lua_pop(L, 1);
    ASSERT_NE(window, nullptr);
    const int top = lua_gettop(L);
    for (int i = 0; i < 5000; ++i) window->Draw();
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_EQ(global_number("calls"), 5001);
    const std::string log = plane.log_without_times();
    EXPECT_EQ(count_of(log, "traceback: (error object is a table value)\n"), 1u) << log;
    EXPECT_EQ(count_of(log, "traceback: 1000 more errors followed on line 6 of '[string \"scripts/a/a.lua\"]', the "
                            "latest '(error object is a table value)'\n"),
              1u)
        << log;
}

// The module's teardown sweeps once before it releases: a window its user closed just before
// the reload hears of it, and its close callback's failure is reported like any other.
TEST(CallbackErrorsAtReload, ACloseCallbackThatFailsDuringTheTeardownIsReported) {
    plugin_fixture plane{{{"a", window_code(callback_kind::close, "error(setmetatable({}, {}))")}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(1);
    ASSERT_TRUE(skv_host::close_window(skv_host::find_window("W")));
    plane.clear_log();
    ASSERT_TRUE(skv_host::click_menu("Plugins/Plane/Reload Scripts"));
    plane.run_frames(1);
    const std::string log = plane.log_without_times();
    EXPECT_EQ(count_of(log, "traceback: (error object is a table value)\nstack traceback:\n"), 1u) << log;
    // The new module's window stands; the old one is gone.
    EXPECT_EQ(global_number("calls"), 0);
    ASSERT_TRUE(window_titled("W").has_value());
    EXPECT_TRUE(window_titled("W")->visible);
}

}  // namespace
