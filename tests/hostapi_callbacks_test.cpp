// Lua functions held for the host: making the records, pushing and firing them.
#include <gtest/gtest.h>

#include "core/module.h"
#include "core/plugin.h"
#include "hostapi/lua_callback.h"
#include "hostapi/timers.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

std::vector<ravlo_test::script> one_module(const std::string& code) { return {{"a", code}}; }

using ravlo_test::count_of;
using ravlo_test::global_number;
using ravlo_test::module_state;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;

// The last record made by the test functions below.
lua_callback* g_made = nullptr;

// Lua-callable wrapper: makes a record from argument 1 with callback_make, keeps it in g_made, and
// returns to Lua whether one was made. The cases below expect a Lua error for nil, a missing
// argument or a non-function.
int make_required(lua_State* L) {
    g_made = callback_make(L, 1);
    lua_pushboolean(L, g_made != nullptr);
    return 1;
}

// Same as make_required, but through callback_make_optional. The cases expect no record and no
// error for nil or a missing argument, and an error for any other non-function.
int make_optional(lua_State* L) {
    g_made = callback_make_optional(L, 1);
    lua_pushboolean(L, g_made != nullptr);
    return 1;
}

class Callbacks : public testing::Test {
protected:
    // The module defines f, which counts its calls in the global `calls`. Both makers are
    // registered in the module's state after start, so chunks given to run_lua can call them.
    Callbacks() : plane(one_module("calls = 0 function f() calls = calls + 1 end")) {
        plane.start();
        lua_register(module_state(), "make_required", make_required);
        lua_register(module_state(), "make_optional", make_optional);
    }
    plugin_fixture plane;
};

struct make_case {
    const char* call;
    const char* error;  // "" when a record is made or none is wanted
    bool made;
};

const make_case make_cases[] = {
    {"make_required(f)", "", true},
    {"make_required(nil)", "bad argument #1 to 'make_required' (nil not allowed for callback)", false},
    {"make_required()", "bad argument #1 to 'make_required' (nil not allowed for callback)", false},
    {"make_required(false)", "bad argument #1 to 'make_required' (function expected, got boolean)", false},
    {"make_required(1)", "bad argument #1 to 'make_required' (function expected, got number)", false},
    {"make_optional(f)", "", true},
    {"make_optional(nil)", "", false},
    {"make_optional()", "", false},
    {"make_optional(false)", "bad argument #1 to 'make_optional' (function expected, got boolean)", false},
    {"make_optional('f')", "bad argument #1 to 'make_optional' (function expected, got string)", false},
};

// g_made is reset for each case, so a record left by an earlier case cannot count as made. An
// empty expected error is found in any message, so for those cases it is the second check that
// requires no error at all.
TEST_F(Callbacks, MakeAcceptsOnlyFunctions) {
    for (const make_case& each : make_cases) {
        g_made = nullptr;
        const std::string error = run_lua(std::string("made = ") + each.call);
        EXPECT_NE(error.find(each.error), std::string::npos) << each.call << ": " << error;
        EXPECT_EQ(error.empty(), *each.error == '\0') << each.call << ": " << error;
        EXPECT_EQ(g_made != nullptr, each.made) << each.call;
    }
}

// Two records of one function get different refs, yet the values they push are raw-equal. The
// stack check shows that each push adds exactly one value.
TEST_F(Callbacks, TheSameFunctionTwiceGivesTwoRecords) {
    lua_State* L = module_state();
    ASSERT_EQ(run_lua("make_required(f)"), "");
    lua_callback* first = g_made;
    ASSERT_EQ(run_lua("make_required(f)"), "");
    ASSERT_NE(first, g_made);
    EXPECT_NE(first->ref, g_made->ref);
    const int top = lua_gettop(L);
    ASSERT_EQ(callback_push(first), L);
    ASSERT_EQ(callback_push(g_made), L);
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    lua_pop(L, 2);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(Callbacks, FiringCallsTheFunctionWithoutArguments) {
    // Both firing paths are tried: the timer one directly, and the notify one through a lambda
    // that passes a null first argument. The unary plus turns the lambda into a plain function
    // pointer, so both have the same type.
    for (void (*fire)(void*) : {callback_fire_timer, +[](void* ref) { callback_fire_notify(nullptr, ref); }}) {
        ASSERT_EQ(run_lua("calls, given = 0, nil make_required(function(...) calls = calls + 1 given = select('#', ...) end)"),
                  "");
        lua_State* L = module_state();
        const int top = lua_gettop(L);
        // g_made is the record made just above in this loop turn. Firing passes no arguments, so
        // `given` becomes 0, and it leaves the stack as it found it.
        fire(g_made);
        EXPECT_EQ(global_number("calls"), 1);
        EXPECT_EQ(global_number("given"), 0);
        EXPECT_EQ(lua_gettop(L), top);
    }
}

TEST_F(Callbacks, AnErrorMessageIsLoggedAsText) {
    // The message holds printf-style sequences. Finding them unchanged in the log shows that the
    // error is written as text and not used as a format.
    ASSERT_EQ(run_lua("make_required(function() error('%s%n', 0) end)"), "");
    plane.clear_log();
    callback_fire_timer(g_made);
    EXPECT_NE(plane.log().find("traceback: %s%n\n"), std::string::npos) << plane.log();
}

TEST_F(Callbacks, ASlotNoLongerHoldingAFunctionIsSkipped) {
    // Every registry slot holding f is overwritten with 42, so the record's ref now leads to a
    // number instead of a function.
    ASSERT_EQ(run_lua(R"(
        make_required(f)
        local registry = debug.getregistry()
        for key, value in pairs(registry) do
            if value == f then registry[key] = 42 end
        end
    )"),
              "");
    lua_State* L = module_state();
    const int top = lua_gettop(L);
    plane.clear_log();
    EXPECT_EQ(callback_push(g_made), nullptr);
    callback_fire_timer(g_made);
    // The push and the firing each log the message once, hence two. f is never called, and nothing
    // is left on the stack.
    EXPECT_EQ(count_of(plane.log(), "ERROR: we did not persist a closure?!?"), 2u);
    EXPECT_EQ(global_number("calls"), 0);
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_EQ(callback_push(nullptr), nullptr);
}

TEST_F(Callbacks, ARecordMadeInACoroutineOutlivesIt) {
    // The record holds the module's own state; the coroutine is collected before the firing.
    ASSERT_EQ(run_lua(R"(
        coroutine.wrap(function()
            timer = RavloCreateTimer(f)
            RavloRunTimer(timer, 0, -1)
        end)()
        collectgarbage()
        collectgarbage()
    )"),
              "");
    // The head of the timer list is the record made inside the coroutine. Its state must be the
    // module's main state, since the coroutine has been collected by now.
    ASSERT_NE(g_timer_list, nullptr);
    EXPECT_EQ(static_cast<lua_callback*>(g_timer_list->ref)->L, module_state());
    plane.run_frames(1);
    EXPECT_EQ(global_number("calls"), 1);
}

// The state knows its module without the global, so a script that clobbers it still gets
// its errors reported, and nothing raises into the host.
TEST_F(Callbacks, FiringAfterTheScriptClobberedItsModulePointer) {
    // __module_ptr is cleared in the same chunk, so the firing below must find its module without
    // that global; the error text still has to reach the log.
    ASSERT_EQ(run_lua("make_required(function() error('boom', 0) end) __module_ptr = nil"), "");
    plane.clear_log();
    callback_fire_timer(g_made);
    EXPECT_NE(plane.log().find("traceback: boom\n"), std::string::npos) << plane.log();
}

TEST(CallbackRecords, LiveInTheModulesBlocks) {
    // Nothing frees a record: it goes with its module. LeakSanitizer checks at exit that
    // reloading many modules full of records leaves nothing behind.
    plugin_fixture plane(one_module("for i = 1, 600 do RavloCreateTimer(function() end) end"));
    plane.start();
    plane.begin_flight();
    // Each reload must succeed. With the first start, 200 reloads give 201 "Running" lines, and
    // each load makes 600 records.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(skv_host::command_once("tarnel/ravlo/reload_all_scripts"));
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 201u);
}

}  // namespace
