// The script API as a module's state sees it: its globals, handle and argument reading,
// RavloGetCode and RavloReloadOnFlightChange.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/log.h"
#include "core/plugin.h"
#include "core/ptr_userdata.h"
#include "hostapi/script_args.h"
#include "hostapi/timers.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

// Builds a single script module named "a" with the given code.
std::vector<ravlo_test::script> one_module(const std::string& code) { return {{"a", code}}; }

using ravlo_test::count_of;
using ravlo_test::global_number;
using ravlo_test::global_text;
using ravlo_test::module_state;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;

class ScriptApi : public testing::Test {
protected:
    // The plug-in is started in the constructor, so the module state exists before each test body
    // and before derived constructors such as TimerHandles'.
    ScriptApi() : plane(one_module("")) { plane.start(); }
    plugin_fixture plane;
};

TEST_F(ScriptApi, RegistersEveryGlobalAndReplacesPrint) {
    const char* const names[] = {
        "RavloGetCode",          "RavloFindDataRef",      "RavloCreateDataRef",     "RavloGetDataRefType",
        "RavloGetNumber",        "RavloSetNumber",        "RavloGetArray",          "RavloSetArray",
        "RavloSetArrayFromArray", "RavloGetString",       "RavloSetString",         "RavloFindCommand",
        "RavloCreateCommand",    "RavloReplaceCommand",   "RavloWrapCommand",       "RavloFilterCommand",
        "RavloCommandStart",     "RavloCommandStop",      "RavloCommandOnce",       "RavloCreateTimer",
        "RavloRunTimer",         "RavloIsTimerScheduled", "RavloGetTimerRemaining", "RavloReloadOnFlightChange",
        "namespace_read_native",
    };
    // Each name must be a C function in the module's globals, and print must be the plug-in's own
    // print.
    lua_State* L = module_state();
    for (const char* name : names) {
        lua_getglobal(L, name);
        EXPECT_TRUE(lua_iscfunction(L, -1)) << name;
        lua_pop(L, 1);
    }
    lua_getglobal(L, "print");
    EXPECT_EQ(lua_tocfunction(L, -1), &print);
    lua_pop(L, 1);
    // The network-time dataref is looked up at start and must equal the handle that the same name
    // gives now.
    EXPECT_EQ(g_network_time_ref, SKVFindDataRef("sim/network/misc/network_time_sec"));
}

// The pointer is to a static, so it stays valid for as long as the script keeps it.
int push_light_userdata(lua_State* L) {
    static int somewhere = 0;
    lua_pushlightuserdata(L, &somewhere);
    return 1;
}

// A full userdata that push_ptr_userdata did not make, so it lacks whatever marks a timer handle.
int push_plain_userdata(lua_State* L) {
    *static_cast<void**>(lua_newuserdata(L, sizeof(void*))) = &L;
    return 1;
}

// A real timer handle whose pointer is null.
int push_timer_to_nothing(lua_State* L) {
    push_ptr_userdata<timer_entry>(L, nullptr);
    return 1;
}

class TimerHandles : public ScriptApi {
protected:
    TimerHandles() {
        lua_State* L = module_state();
        lua_register(L, "light", push_light_userdata);
        lua_register(L, "plain", push_plain_userdata);
        lua_register(L, "nothing", push_timer_to_nothing);
    }
};

// Each non-timer value, including other handle kinds such as a dataref or the module pointer, must
// give the same argument-#1 error from all three timer functions.
TEST_F(TimerHandles, OnlyATimerHandleIsATimer) {
    const char* const values[] = {
        "RavloFindDataRef('sim/time/is_in_replay')",
        "light()",
        "__module_ptr",
        "plain()",
        "42",
        "'timer'",
        "{}",
        "nil",
    };
    const char* const functions[] = {"RavloRunTimer", "RavloIsTimerScheduled", "RavloGetTimerRemaining"};
    for (const char* function : functions) {
        for (const char* value : values) {
            // The trailing 0 and -1 fill the number arguments, so only the first argument can
            // fail.
            const std::string code = std::string(function) + "(" + value + ", 0, -1)";
            EXPECT_EQ(run_lua(code), std::string("test:1: bad argument #1 to '") + function + "' (expected timer)")
                << code;
        }
    }
}

TEST_F(TimerHandles, AHandleToNothingIsAccepted) {
    ASSERT_EQ(run_lua("local t = nothing() RavloRunTimer(t, 0, 1)"
                      "scheduled = RavloIsTimerScheduled(t) remaining = RavloGetTimerRemaining(t)"),
              "");
    // global_text shows a boolean only as "<boolean>", so its value is checked with assert inside
    // Lua.
    EXPECT_EQ(global_text("scheduled"), "<boolean>");
    EXPECT_EQ(run_lua("assert(not scheduled)"), "");
    EXPECT_EQ(global_number("remaining"), -1);
    EXPECT_EQ(g_timer_list, nullptr);
}

TEST_F(ScriptApi, NumberAndTextArgumentsFollowTheEngineRules) {
    struct argument_case {
        const char* code;
        const char* error;  // "" for none
    };
    // The delay and period are read from the end of the argument list. With fewer than three
    // arguments, the timer handle itself lands in a number slot, and the error names argument #1.
    const argument_case cases[] = {
        {"RavloRunTimer(RavloCreateTimer(print), '2', '-1')", ""},  // numeric strings convert
        {"RavloRunTimer(RavloCreateTimer(print), {}, -1)",
         "bad argument #2 to 'RavloRunTimer' (number expected, got table)"},
        {"RavloRunTimer(RavloCreateTimer(print), 0)",  // the delay is the first argument here
         "bad argument #1 to 'RavloRunTimer' (number expected, got userdata)"},
        {"RavloRunTimer(RavloCreateTimer(print))",
         "bad argument #1 to 'RavloRunTimer' (number expected, got userdata)"},
        {"RavloGetCode({})", "bad argument #1 to 'RavloGetCode' (string expected, got table)"},
        {"RavloGetCode()", "bad argument #1 to 'RavloGetCode' (string expected, got no value)"},
        {"RavloGetCode(5)", "Unable to load script file: 5"},  // a number is its text
    };
    for (const argument_case& each : cases) {
        const std::string error = run_lua(each.code);
        if (*each.error == '\0') {
            EXPECT_EQ(error, "") << each.code;
        } else {
            EXPECT_NE(error.find(each.error), std::string::npos) << each.code << ": " << error;
        }
    }
}

TEST(ScriptArgs, NegativeSlotsCountFromTheLastArgument) {
    // A bare Lua state is enough, because arg_slot looks only at the stack.
    lua_State* L = luaL_newstate();
    struct slot_case {
        int arguments;
        int slot;
        int expected;
    };
    // -k maps to top+1-k. A result below 1 maps to top+1, the empty slot after the last argument.
    // For example, 3 arguments with -2 give 2, and 1 argument with -2 gives 0, which becomes 2.
    const slot_case cases[] = {
        {3, 1, 1}, {3, -1, 3}, {3, -2, 2}, {1, -1, 1},
        {1, -2, 2},  // before the first argument: the missing one after the last
        {0, -1, 1},
    };
    for (const slot_case& each : cases) {
        lua_settop(L, 0);
        for (int i = 0; i < each.arguments; ++i) lua_pushinteger(L, i);
        EXPECT_EQ(arg_slot(L, each.slot), each.expected) << each.arguments << " " << each.slot;
    }
    lua_close(L);
}

TEST(ScriptArgs, AnIndexIsTruncatedTowardZeroAndNeverOverflows) {
    const double inf = std::numeric_limits<double>::infinity();
    struct index_case {
        double value;
        int32_t index;
    };
    // The number is truncated toward zero and kept if it fits in int32; otherwise, and for
    // infinities and NaN, the result is INT32_MIN. For example, 2147483647.5 truncates to
    // INT32_MAX, which fits, while 2147483648.0 does not fit.
    const index_case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {2147483647.5, INT32_MAX},
        {-2147483648.9, INT32_MIN},
        {2147483648.0, INT32_MIN},
        {-2147483649.0, INT32_MIN},
        {1e300, INT32_MIN},
        {inf, INT32_MIN},
        {-inf, INT32_MIN},
        {std::nan(""), INT32_MIN},
    };
    for (const index_case& each : cases) EXPECT_EQ(index_from_number(each.value), each.index) << each.value;
}

TEST_F(ScriptApi, ReloadOnFlightChangePrintsItsArgumentsAndTheNotice) {
    const std::string notice = "Aircraft scripts will be fully reloaded when flight details change.";
    for (int call = 1; call <= 2; ++call) {
        // The flag is cleared before each call, so the check below shows that this call set it.
        g_reload_on_flight_change = false;
        ASSERT_EQ(run_lua("results = select('#', RavloReloadOnFlightChange('a', 1))"), "");
        EXPECT_EQ(global_number("results"), 0);
        EXPECT_TRUE(g_reload_on_flight_change);
        // Both calls log a line, so the notice is printed on every call, not only the first. print
        // joins the arguments with spaces and ends with a space.
        EXPECT_EQ(count_of(plane.log(), "I/LUA: a 1 " + notice + " \n"), static_cast<size_t>(call))
            << plane.log();
    }
}

// RavloGetCode, relative to the module's folder scripts/a/.
struct code_case {
    const char* label;
    const char* file;  // written under scripts/a/ unless null
    const char* text;
    const char* code;  // run in the module; sets `got`
    const char* got;   // global_text("got") afterwards
    const char* log;   // a part of the log, or ""
    const char* error; // a part of the error, or ""
};

// RavloGetCode compiles a file without running it: ran is still nil until chunk() returns 7. A
// syntax error returns no values and logs the error under E/LUA with the file name as the chunk
// name. Format characters in the name appear literally, and an extra argument changes nothing. A
// missing file raises an error.
const code_case code_cases[] = {
    {"Valid", "lib.lua", "ran = true return 7", "local chunk = RavloGetCode('lib.lua') got = tostring(ran) .. ' ' .. chunk()",
     "nil 7", "", ""},
    {"Subfolder", "sub/dir/deep.lua", "return 'deep'", "got = RavloGetCode('sub/dir/deep.lua')()", "deep", "", ""},
    {"NonAscii", "çödé.lua", "return 'utf8'", "got = RavloGetCode('çödé.lua')()",
     "utf8", "", ""},
    {"SyntaxError", "bad.lua", "return +", "got = tostring(select('#', RavloGetCode('bad.lua')))", "0",
     "E/LUA: bad.lua: [string \"bad.lua\"]:1: unexpected symbol near '+'\n", ""},
    {"SyntaxErrorWithAnExtraArgument", "bad.lua", "return +", "got = tostring(select('#', RavloGetCode('bad.lua', 'extra')))",
     "0", "E/LUA: bad.lua: [string \"bad.lua\"]:1: unexpected symbol near '+'\n", ""},
    {"NameWithFormatCharacters", "%s%n.lua", "return +", "got = tostring(select('#', RavloGetCode('%s%n.lua')))", "0",
     "E/LUA: %s%n.lua: [string \"%s%n.lua\"]:1: unexpected symbol near '+'\n", ""},
    {"MissingFile", nullptr, "", "got = RavloGetCode('missing.lua')", "<nil>", "",
     "Unable to load script file: missing.lua"},
};

void PrintTo(const code_case& c, std::ostream* out) { *out << c.label; }

class GetCode : public testing::TestWithParam<code_case> {};

TEST_P(GetCode, LoadsRelativeToTheModule) {
    const code_case& c = GetParam();
    // Each case builds its own plug-in, because the file must be written before start.
    plugin_fixture plane(one_module(""));
    if (c.file) plane.write(std::string("scripts/a/") + c.file, c.text);
    plane.start();
    // Clearing the log leaves only what the run_lua call writes.
    plane.clear_log();
    const std::string error = run_lua(c.code);
    if (*c.error == '\0') {
        EXPECT_EQ(error, "");
    } else {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_EQ(global_text("got"), c.got);
    if (*c.log) {
        // The script's location comes first, then the file name and the compile error.
        EXPECT_NE(plane.log().find(c.log), std::string::npos) << plane.log();
        // The log must name the script's location before the file name and compile error.
        EXPECT_LT(plane.log().find("On line 1 of 'test'"), plane.log().find(c.log));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GetCode, testing::ValuesIn(code_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
