// A module's staged set-up: the two log lines of a failing stage, and what survives it.
#include <gtest/gtest.h>

#include "core/lua_call.h"
#include "core/module.h"
#include "core/plugin.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::default_init_lua;
using ravlo_test::plugin_fixture;

// Describes one failing set-up stage: which files exist, the stage's name, its code and the start
// of the message logged between the two lines.
struct stage_case {
    const char* label;
    const char* init;    // null: no init.lua
    const char* script;  // null: no script file
    const char* stage;
    int code;
    const char* message;  // the start of the message line
};

void PrintTo(const stage_case& c, std::ostream* out) { *out << c.label; }

// Code -1 appears where a file is missing and its message is "(null)"; 3 is a syntax error and 2 a
// runtime error. An empty or partial init.lua defines no run_module_in_namespace, so "run module"
// fails calling nil.
const stage_case stage_cases[] = {
    {"init_missing", nullptr, "", "load init script", -1, "(null)"},
    {"init_syntax", "function (", "", "load init script", 3, "[string \"init.lua\"]:1:"},
    {"init_empty", "", "", "run module", 2, "attempt to call a nil value"},
    {"init_raises", "error('init broke')", "", "run init script", 2,
     "[string \"init.lua\"]:1: init broke\nstack traceback:"},
    {"script_missing", default_init_lua, nullptr, "load module", -1, "(null)"},
    {"script_syntax", default_init_lua, "x = = 1", "load module", 3, "[string \"scripts/a/a.lua\"]:1:"},
    {"script_raises", default_init_lua, "\nerror('module broke')", "run module", 2,
     "[string \"scripts/a/a.lua\"]:2: module broke\nstack traceback:"},
    {"no_run_module_in_namespace", "function do_callout() end", "", "run module", 2,
     "attempt to call a nil value"},
};

class StageFailure : public testing::TestWithParam<stage_case> {};

TEST_P(StageFailure, LogsTwoLinesAndLeavesNoState) {
    const stage_case& c = GetParam();
    // Module b is a bystander; it can only fail when init.lua, which all modules share, is at
    // fault.
    plugin_fixture plane{{{"b", "ok = true"}}};
    if (c.init) plane.write("init.lua", c.init);
    else plane.remove("init.lua");
    if (c.script) plane.add_script("a", c.script);
    else plane.write("scripts/a/readme.txt", "");
    plane.start();

    std::string log = plane.log_without_times();
    std::string error_line = std::string("T E/LUA: Error during ") + c.stage + " 'scripts/a/a.lua'\n";
    std::string message_line = std::string("T I/LUA: ") + c.message;
    std::string code_line = std::string("\n") + c.stage + " failed: " + std::to_string(c.code) + "\n";
    size_t error_at = log.find(error_line);
    ASSERT_NE(error_at, std::string::npos) << log;
    size_t message_at = error_at + error_line.size();
    EXPECT_EQ(log.compare(message_at, message_line.size(), message_line), 0) << log;
    EXPECT_NE(log.find(code_line, message_at), std::string::npos) << log;

    ASSERT_EQ(g_modules.size(), 2u);
    // The failed module stays in the list under its name, but with no state.
    EXPECT_EQ(g_modules[0]->state(), nullptr);
    EXPECT_EQ(g_modules[0]->name(), "scripts/a/a.lua");
    // Module b fails as well when the shared init.lua is at fault.
    EXPECT_EQ(g_modules[1]->state() != nullptr, c.init == default_init_lua);

    // Running frames afterwards checks that events skip the module left without a state.
    plane.begin_flight();  // events pass the failed module by
    plane.run_frames(1);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageFailure, testing::ValuesIn(stage_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// The E line goes only to the host log, while the line with the code also reaches standard output.
TEST(StageFailure, ErrorLineHasNoStandardOutputCopy) {
    plugin_fixture plane;
    plane.add_script("a", "x = = 1");
    testing::internal::CaptureStdout();
    plane.start();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Error during"), std::string::npos) << out;
    EXPECT_NE(out.find("load module failed: 3"), std::string::npos) << out;
}

TEST(ModuleSetUp, WithoutDoCalloutEventsAreSkippedSilently) {
    // The second fixture argument is the init.lua text. This one runs the chunk but defines no
    // do_callout, so set-up succeeds and events have nowhere to go.
    plugin_fixture plane{{{"a", ""}}, "function run_module_in_namespace(chunk) chunk() end"};
    plane.start();
    ASSERT_NE(g_modules[0]->state(), nullptr);
    plane.clear_log();
    plane.begin_flight();
    plane.run_frames(2);
    // SIM_PERIOD and IN_REPLAY are only set for events that reach do_callout.
    EXPECT_EQ(plane.log(), "");
}

TEST(ModuleSetUp, EmptyScriptRunsAndLeavesOnlyTheHandler) {
    plugin_fixture plane{{{"a", ""}}};
    plane.start();
    lua_State* L = g_modules[0]->state();
    ASSERT_NE(L, nullptr);
    // After an empty script, the traceback handler at index 1 is the only value left on the
    // module's stack.
    EXPECT_EQ(g_modules[0]->handler_index(), 1);
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(lua_tocfunction(L, 1), traceback_handler);
}

// A loop with 400 distinct number constants needs more IR constants than LuaJIT's own limit
// (maxirconst=500) allows and fewer than the module's 1500: it compiles only with the defaults.
TEST(ModuleSetUp, AppliesTheJitDefaults) {
    // The watch callback sets jit_ok when a trace for loop stops. jit.attach with one argument
    // then detaches it.
    plugin_fixture plane{{{"a", R"(
        local sums = {}
        for i = 1, 400 do sums[i] = ("x = x + %d.5"):format(i) end
        local loop = loadstring("local x = 0 for i = 1, 200 do " .. table.concat(sums, " ") .. " end")
        jit_ok = false
        local function watch(what, _, fn) if fn == loop and what == "stop" then jit_ok = true end end
        jit.attach(watch, "trace")
        loop()
        jit.attach(watch)
    )"}}};
    plane.start();
    ASSERT_NE(g_modules[0]->state(), nullptr) << plane.log();
    EXPECT_EQ(plane.log_without_times().find("traceback"), std::string::npos) << plane.log();
    EXPECT_EQ(ravlo_test::run_lua("assert(jit_ok == true, 'the loop did not compile')"), "");
}

// A module whose set-up fails is inert: the timers, command handlers and notifiers its script
// set up before the failure never run, and the commands behave as if it never touched them.
TEST(ModuleSetUp, FailedModuleLeavesNothingRunning) {
    // The script sets up a timer, a replaced command, a wrapped and filtered host command and an
    // array dataref with a notifier, and then raises, so set-up fails after all of them exist.
    plugin_fixture plane{{{"a", R"(
        local timer = RavloCreateTimer(function() print("timer ran") end)
        RavloRunTimer(timer, 0, 0.01)
        RavloReplaceCommand(RavloCreateCommand("t/replaced", ""), function() print("handler ran") end)
        RavloWrapCommand(RavloFindCommand("t/wrapped"), function() print("before ran") end,
                         function() print("after ran") end)
        RavloFilterCommand(RavloFindCommand("t/wrapped"), function() print("filter ran") return false end)
        RavloCreateDataRef("t/arr", "array[2]", "yes", function() print("notifier ran") end)
        error("late failure")
    )"},
                          {"b", "function flight_start() print('bystander works') end"}}};
    // t/wrapped is created by the host before start so RavloFindCommand in the script can find it.
    skv_host::create_host_command("t/wrapped", "");
    plane.start();
    ASSERT_EQ(g_modules[0]->state(), nullptr);
    plane.begin_flight();
    plane.run_frames(3);
    // Recorded actions are cleared so only the two commands run below are compared.
    skv_host::clear_command_actions();
    skv_host::command_once("t/replaced");
    skv_host::command_once("t/wrapped");
    skv_host::write_array("t/arr", {1, 2}, 0);
    plane.run_frames(1);

    for (const char* never : {"timer ran", "handler ran", "before ran", "after ran", "filter ran", "notifier ran"})
        EXPECT_EQ(plane.log().find(never), std::string::npos) << never;
    // Each command records phases 0 and 2 from the host's own handling, with none of the script's
    // handlers or filter in between.
    EXPECT_EQ(skv_host::command_actions(),
              (std::vector<std::string>{"t/replaced:0", "t/replaced:2", "t/wrapped:0", "t/wrapped:2"}));
    // Module b's flight_start still runs while a is inert.
    EXPECT_NE(plane.log().find("bystander works"), std::string::npos);
}

}  // namespace
