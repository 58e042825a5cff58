// The formatted protected call, the callback variables and the traceback handler.
#include <gtest/gtest.h>

#include "core/lua_call.h"
#include "core/script_guard.h"
#include "core/module.h"
#include "core/plugin.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::plugin_fixture;

class LuaCall : public testing::Test {
protected:
    // The single module a defines record, which stores its arguments and their count in the global
    // got, plus two functions that raise a string and a table. After start, L is that module's
    // state and handler the stack index of its traceback handler. The log is cleared so each test
    // sees only its own lines.
    LuaCall() : plane{{{"a", R"(
        function record(...) got = {n = select("#", ...), ...} end
        function fail_text() error("it broke") end
        function fail_table() error({}) end
    )"}}} {
        plane.start();
        L = g_modules[0]->state();
        handler = g_modules[0]->handler_index();
        plane.clear_log();
    }
    // Evaluates a Lua expression through tostring and pops the result, so the state's stack is
    // back where it was after each check.
    std::string got(const char* expression) {
        luaL_dostring(L, (std::string("return tostring(") + expression + ")").c_str());
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }

    plugin_fixture plane;
    lua_State* L = nullptr;
    int handler = 0;
};

TEST_F(LuaCall, PushesArgumentsByFormat) {
    lua_getglobal(L, "record");
    // Each format character pushes one argument after the function already on the stack, here an
    // int and a double. 0 is the status of a call that succeeded.
    EXPECT_EQ(call_lua_fmt(L, handler, "if", 2, 0.25), 0);
    EXPECT_EQ(got("got.n"), "2");
    EXPECT_EQ(got("got[1] .. ' ' .. got[2]"), "2 0.25");

    lua_getglobal(L, "record");
    EXPECT_EQ(call_lua_fmt(L, handler, "sdi", "after_physics", 1.5, -3), 0);
    EXPECT_EQ(got("got[1] .. ' ' .. got[2] .. ' ' .. got[3]"), "after_physics 1.5 -3");

    lua_getglobal(L, "record");
    // An empty format calls the function with no arguments, so got.n is 0.
    EXPECT_EQ(call_lua_fmt(L, handler, ""), 0);
    EXPECT_EQ(got("got.n"), "0");
}

struct failure_case {
    const char* label;
    const char* function;
    bool with_handler;
    // In this text the stamp is written as T, the form log_without_times gives.
    const char* logged;  // the start of the one log line
};

// gtest prints the label in place of the struct's bytes.
void PrintTo(const failure_case& c, std::ostream* out) { *out << c.label; }

// With a handler the logged message is the traceback text. Without one, the line gives the pcall
// code 2 and the raw message, which for the table error object reads "(null)".
const failure_case failure_cases[] = {
    {"text_with_handler", "fail_text", true,
     "T I/LUA: traceback: [string \"scripts/a/a.lua\"]:3: it broke\nstack traceback:"},
    {"text_without_handler", "fail_text", false,
     "T I/LUA: lua call failed code: 2, msg: [string \"scripts/a/a.lua\"]:3: it broke\n"},
    {"table_with_handler", "fail_table", true,
     "T I/LUA: traceback: (error object is a table value)\nstack traceback:"},
    {"table_without_handler", "fail_table", false, "T I/LUA: lua call failed code: 2, msg: (null)\n"},
};

class LuaCallFailure : public LuaCall, public testing::WithParamInterface<failure_case> {};

TEST_P(LuaCallFailure, LogsOnceAndKeepsTheStack) {
    const failure_case& c = GetParam();
    int top = lua_gettop(L);
    lua_getglobal(L, c.function);
    // Both a string and a table error give status 2 from this call, with or without a handler.
    EXPECT_EQ(call_lua_fmt(L, c.with_handler ? handler : 0, "s", "ignored"), 2);
    // The function, its argument and the error value are all gone, so the stack top is what it was
    // before the call.
    EXPECT_EQ(lua_gettop(L), top);
    std::string log = plane.log_without_times();
    EXPECT_EQ(log.rfind(c.logged, 0), 0u) << log;
    // Each failure is logged as exactly one line.
    EXPECT_EQ(count_of(log, "/LUA: "), 1u) << log;
}

INSTANTIATE_TEST_SUITE_P(Errors, LuaCallFailure, testing::ValuesIn(failure_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LuaCall, SuccessKeepsTheStack) {
    int top = lua_gettop(L);
    lua_getglobal(L, "record");
    // The variable-refreshing form also leaves the stack balanced and logs nothing when every call
    // succeeds.
    EXPECT_EQ(call_lua_fmt_with_vars(L, handler, "s", "x"), 0);
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_EQ(plane.log(), "");
}

// The handler never got to report: the call says that it failed.
TEST_F(LuaCall, BrokenTracebackGivesErrorInHandler) {
    // With the global debug removed the traceback handler itself raises, so the call returns
    // LUA_ERRERR (5). The generic failure line is logged in place of a traceback.
    luaL_dostring(L, "debug = nil");
    lua_getglobal(L, "fail_text");
    EXPECT_EQ(call_lua_fmt(L, handler, ""), LUA_ERRERR);
    EXPECT_EQ(plane.log_without_times(), "T I/LUA: lua call failed code: 5, msg: error in error handling\n");
}

TEST_F(LuaCall, WithVarsRefreshesReplayAndPeriod) {
    for (bool replay : {true, false}) {
        // Both replay states are checked, so IN_REPLAY is shown to follow the host each call and
        // not just keep its first value.
        skv_host::set_replay(replay);
        skv_host::set_frame_period(0.5f);
        lua_getglobal(L, "record");
        EXPECT_EQ(call_lua_fmt_with_vars(L, handler, ""), 0);
        EXPECT_EQ(got("IN_REPLAY"), replay ? "1" : "0");
        EXPECT_EQ(got("SIM_PERIOD"), "0.5");
    }
}

// Called from a script, where the module's handler index names the script's argument: the
// calls get a traceback handler of their own, and the C function's stack stays as it was.
int call_with_vars_from_script(lua_State* L) {
    // The top is recorded first so the returned boolean can show the stack ended where it began.
    const int top = lua_gettop(L);
    lua_getglobal(L, "record");
    call_lua_fmt_with_vars(L, g_modules[0]->handler_index(), "s", "inner");
    lua_pushboolean(L, lua_gettop(L) == top);
    return 1;
}

TEST_F(LuaCall, WithVarsInsideAScriptCallReportsEveryFailure) {
    lua_register(L, "call_with_vars", call_with_vars_from_script);
    // Each on a line of its own: a second failure at one place would only be counted.
    luaL_dostring(L,
                  "function setup_callback_var(name)\n"
                  "  if name == 'SIM_PERIOD' then error('no ' .. name) end\n"
                  "  error('no ' .. name)\n"
                  "end");
    // The string argument occupies stack index 1, the slot handler_index points at inside this C
    // call.
    ASSERT_EQ(luaL_dostring(L, "balanced = call_with_vars('not a handler')"), 0);
    EXPECT_EQ(got("balanced"), "true");
    EXPECT_EQ(got("got[1]"), "inner");
    const std::string log = plane.log();
    // Two tracebacks mean each failed variable call was reported through a handler set up for it,
    // though index 1 held a string.
    EXPECT_EQ(count_of(log, "traceback: "), 2u) << log;
    EXPECT_NE(log.find("no SIM_PERIOD"), std::string::npos) << log;
    EXPECT_NE(log.find("no IN_REPLAY"), std::string::npos) << log;
}

TEST_F(LuaCall, WithVarsWithoutSetupCallbackVarLogsBothCalls) {
    // Without setup_callback_var, both variable calls fail calling nil with code 2. Handler 0
    // gives the plain failure line twice, yet record still runs.
    luaL_dostring(L, "setup_callback_var = nil");
    lua_getglobal(L, "record");
    EXPECT_EQ(call_lua_fmt_with_vars(L, 0, "s", "still runs"), 0);
    EXPECT_EQ(got("got[1]"), "still runs");
    EXPECT_EQ(count_of(plane.log(), "lua call failed code: 2, msg: attempt to call a nil value"), 2u)
        << plane.log();
}

TEST_F(LuaCall, CodeRunsInsideAScriptCallScope) {
    // The lambda has no captures, so it converts to the plain C function pointer lua_register
    // takes.
    lua_register(L, "running", [](lua_State* S) {
        lua_pushboolean(S, script_code_running());
        return 1;
    });
    luaL_dostring(L, "function check() was_running = running() end");
    lua_getglobal(L, "check");
    call_lua_fmt(L, handler, "");
    EXPECT_EQ(got("was_running"), "true");
    // Once the call has returned, the scope has ended and the flag reads false again.
    EXPECT_FALSE(script_code_running());
}

}  // namespace
