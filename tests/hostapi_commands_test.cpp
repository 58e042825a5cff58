// Scripts finding, creating, replacing, wrapping, filtering and triggering host commands,
// with the plug-in running in the stand-in host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostapi/commands.h"
#include "skv/host.h"
#include "tests/support/command_timeline.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::command_timeline;
using ravlo_test::count_of;
using ravlo_test::global_text;
using ravlo_test::module_state;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;

// The expected durations in the main-handler test are multiples of this period: after three frames
// a held press has lasted 3 * frame.
constexpr double frame = 1.0 / 60.0;  // the host's default frame period
// The reload tests trigger this from the host and from inside a main function. Each run of the
// script logs "Running scripts/a/a.lua" once, so the tests count reloads by counting that line.
constexpr const char* reload_command = "tarnel/ravlo/reload_all_scripts";

// recorder(tag) makes a slot function that notes "TAG:PHASE" and the duration. `note` is
// looked up when called, so the test can set it after the script has run.
constexpr const char* prelude = R"lua(
function recorder(tag)
    return function(phase, duration) note(tag .. ":" .. phase, duration) end
end
)lua";

// A started plug-in with module "a" running the prelude and the given code, and the host
// command "t/cmd".
class Commands : public testing::Test {
protected:
    // The script and "t/cmd" are added before plane.start(), because the script's RavloFindCommand
    // runs at start. An unknown name gives nil there. The timeline can only be installed once the
    // module state exists, which is why the ASSERT comes first.
    void start(const std::string& code = "") {
        plane.add_script("a", std::string(prelude) + code);
        skv_host::create_host_command("t/cmd", "Test command");
        plane.start();
        ASSERT_NE(module_state(), nullptr) << plane.log();
        timeline.install(module_state());
    }
    // The expectations include "host:PHASE" entries, so the host's own action is noted in this
    // same ordered list alongside the recorder slots.
    std::vector<std::string> seen() { return timeline.entries(); }
    // Walks the global singly linked list of command entries. Tests use the count to show that a
    // create on a found name adds no second entry, and that a reload leaves only the new script's
    // entries.
    static size_t entry_count() {
        size_t count = 0;
        for (command_entry* e = g_command_list; e; e = e->next) ++count;
        return count;
    }

    plugin_fixture plane;
    // Collects the notes and their durations in call order. seen() and durations() read it back.
    command_timeline timeline;
};

using strings = std::vector<std::string>;

// A held press gives phase 0 once, then phase 1 on each of the three frames, then phase 2 on
// release. The duration grows by one frame per frame and phase 2 repeats 3 * frame. No "host"
// entry appears, so the main handler replaces the host action. The unchanged stack top shows that
// dispatch leaves nothing pushed on the Lua stack.
TEST_F(Commands, MainSeesOnePressWithGrowingDurationsAndHostActionNeverRuns) {
    start(R"(RavloReplaceCommand(RavloFindCommand("t/cmd"), recorder("main")))");
    const int stack_top = lua_gettop(module_state());

    skv_host::command_begin("t/cmd");
    plane.run_frames(3);
    skv_host::command_end("t/cmd");

    EXPECT_EQ(seen(), (strings{"main:0", "main:1", "main:1", "main:1", "main:2"}));
    const std::vector<double> expected{0, frame, 2 * frame, 3 * frame, 3 * frame};
    ASSERT_EQ(timeline.durations().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(timeline.durations()[i], expected[i], 1e-4) << i;
    EXPECT_EQ(lua_gettop(module_state()), stack_top);
}

// command_once gives a begin and an end with no frame between, so there is no phase 1. Each phase
// runs pre, then the host's action, then post.
TEST_F(Commands, WrapRunsBeforeAndAfterTheHostAction) {
    start(R"(RavloWrapCommand(RavloFindCommand("t/cmd"), recorder("pre"), recorder("post")))");
    skv_host::command_once("t/cmd");
    EXPECT_EQ(seen(), (strings{"pre:0", "host:0", "post:0", "pre:2", "host:2", "post:2"}));
}

TEST_F(Commands, CommandFunctionsSeeFreshCallbackVariables) {
    start(R"(RavloReplaceCommand(RavloFindCommand("t/cmd"), function(phase)
        note("vars:" .. SIM_PERIOD .. ":" .. IN_REPLAY)
    end))");
    // These are set after the script has run. The handler still sees 0.25 and a true replay flag
    // (shown as 1) in both phases, so the variables reflect the host at the time of each call.
    skv_host::set_frame_period(0.25f);
    skv_host::set_replay(true);
    skv_host::command_once("t/cmd");
    EXPECT_EQ(seen(), (strings{"vars:0.25:1", "vars:0.25:1"}));
}

// filter_body becomes the body of function(...) ... end. passes says whether the whole press
// reaches the main handler or nothing is noted at all.
struct verdict_case {
    const char* name;
    const char* filter_body;
    bool passes;
};

void PrintTo(const verdict_case& c, std::ostream* out) { *out << c.name; }

class CommandLuaFilter : public Commands, public testing::WithParamInterface<verdict_case> {};

// Only the Lua truth of the filter's first result counts. 0 and a string pass. false, nil, no
// result and a nil followed by true block every phase. The filter receives no arguments, and a
// filter that raises lets every phase through.
TEST_P(CommandLuaFilter, VerdictIsTheTruthOfTheFirstResult) {
    start(std::string(R"(
        local cmd = RavloFindCommand("t/cmd")
        RavloReplaceCommand(cmd, recorder("main"))
        RavloFilterCommand(cmd, function(...) )") +
          GetParam().filter_body + " end)");
    skv_host::command_begin("t/cmd");
    plane.run_frames(2);
    skv_host::command_end("t/cmd");

    const strings whole_press{"main:0", "main:1", "main:1", "main:2"};
    EXPECT_EQ(seen(), GetParam().passes ? whole_press : strings{});
}

INSTANTIATE_TEST_SUITE_P(
    Results, CommandLuaFilter,
    testing::Values(verdict_case{"True", "return true", true}, verdict_case{"Zero", "return 0", true},
                    verdict_case{"Text", "return 'no'", true}, verdict_case{"False", "return false", false},
                    verdict_case{"Nil", "return nil", false}, verdict_case{"NoResult", "", false},
                    verdict_case{"OnlyFirstResultCounts", "return nil, true", false},
                    verdict_case{"GetsNoArguments", "return select('#', ...) == 0", true},
                    verdict_case{"RaisingPassesEveryPhase", "error('filter broke')", true}),
    [](const testing::TestParamInfo<verdict_case>& info) { return std::string(info.param.name); });

// With no main handler the host action runs in both phases. The raising filter leaves exactly one
// traceback in the log, carrying its message.
TEST_F(Commands, RaisingFilterIsReported) {
    start(R"(RavloFilterCommand(RavloFindCommand("t/cmd"), function() error("filter broke") end))");
    skv_host::command_once("t/cmd");
    EXPECT_EQ(seen(), (strings{"host:0", "host:2"}));
    EXPECT_EQ(count_of(plane.log(), "traceback: "), 1u);
    EXPECT_NE(plane.log().find("filter broke"), std::string::npos);
}

// A script that clobbers its module pointer still has its filter's failure reported once.
TEST_F(Commands, FilterFailureAfterTheModulePointerIsGoneIsStillReported) {
    // After __module_ptr is cleared from Lua, the failure is still reported through the same
    // single traceback. No "lua call failed" line appears.
    start(R"(
        RavloFilterCommand(RavloFindCommand("t/cmd"), function() error("filter broke") end)
        __module_ptr = nil
    )");
    skv_host::command_once("t/cmd");
    EXPECT_EQ(seen(), (strings{"host:0", "host:2"}));
    EXPECT_EQ(count_of(plane.log(), "traceback: "), 1u);
    EXPECT_EQ(count_of(plane.log(), "lua call failed"), 0u);
    EXPECT_NE(plane.log().find("filter broke"), std::string::npos);
}

// A script's own RavloCommandOnce reaches the handlers while a script function runs; errors
// in the functions it fires are still reported, and go no further.
TEST_F(Commands, ErrorsOfFunctionsFiredFromAScriptCallAreReported) {
    start(R"(
        local cmd = RavloFindCommand("t/cmd")
        RavloReplaceCommand(cmd, function(phase)
            if phase == 0 then error("main broke 0") end  -- a place of its own: not only counted
            error("main broke " .. phase)
        end)
        RavloFilterCommand(cmd, function() error("filter broke") end)
    )");
    // run_lua returns an empty string when the chunk completes. Since "after" is set, the errors
    // raised inside the fired functions did not propagate into the calling script.
    EXPECT_EQ(run_lua(R"(RavloCommandOnce(RavloFindCommand("t/cmd")) after = "reached")"), "");
    EXPECT_EQ(global_text("after"), "reached");
    // There are three tracebacks: the filter's, and main's raises in phases 0 and 2. These come
    // from two different error calls, so phase 0 is not merged with phase 2.
    EXPECT_EQ(count_of(plane.log(), "traceback: "), 3u);
    EXPECT_NE(plane.log().find("filter broke"), std::string::npos);
    EXPECT_NE(plane.log().find("main broke 0"), std::string::npos);
    EXPECT_NE(plane.log().find("main broke 2"), std::string::npos);
    EXPECT_EQ(seen(), strings{});  // the main handler still keeps the host's action from running
}

TEST_F(Commands, CreateAdoptsAFoundEntry) {
    start(R"(
        local found = RavloFindCommand("t/cmd")
        local created = RavloCreateCommand("t/cmd", "Another description")
        RavloReplaceCommand(found, recorder("first"))
        RavloReplaceCommand(created, recorder("second"))
    )");
    // Creating a name that Find already returned adopts that entry. No "already exists" error is
    // logged, the list keeps one entry, now owned, and the second Replace is refused as a
    // duplicate main handler, so "first" keeps the slot.
    EXPECT_EQ(count_of(plane.log(), "ERROR: command already exists"), 0u);
    EXPECT_EQ(count_of(plane.log(), "E/LUA: ERROR: there is already a main handler installed: t/cmd.\n"), 1u);
    ASSERT_EQ(entry_count(), 1u);
    EXPECT_EQ(g_command_list->owned, 1);
    skv_host::command_once("t/cmd");
    EXPECT_EQ(seen(), (strings{"first:0", "first:2"}));
}

TEST_F(Commands, RefusedCreateGivesAHandleToNothingThatEveryFunctionIgnores) {
    start(R"(
        RavloCreateCommand("t/new", "New command")
        local nothing = RavloCreateCommand("t/new", "New command")
        nothing_type = type(nothing)
        RavloReplaceCommand(nothing, recorder("main"))
        RavloWrapCommand(nothing, recorder("pre"), recorder("post"))
        RavloFilterCommand(nothing, function() return false end)
        RavloCommandStart(nothing)
        RavloCommandStop(nothing)
        RavloCommandOnce(nothing)
    )");
    // The second create is refused but still returns a userdata. Every function accepts it without
    // raising and without installing or firing anything. The entry from the first create keeps all
    // four slots empty, so a press runs only the host action.
    EXPECT_EQ(count_of(plane.log(), "E/LUA: ERROR: command already exists: t/new\n"), 1u);
    EXPECT_EQ(global_text("nothing_type"), "userdata");
    EXPECT_EQ(seen(), strings{});

    ASSERT_EQ(entry_count(), 1u);
    const command_entry& entry = *g_command_list;
    EXPECT_EQ(entry.name, "t/new");
    EXPECT_EQ(entry.main_fn, nullptr);
    EXPECT_EQ(entry.pre_fn, nullptr);
    EXPECT_EQ(entry.post_fn, nullptr);
    EXPECT_EQ(entry.filter_fn, nullptr);
    skv_host::command_once("t/new");
    EXPECT_EQ(seen(), (strings{"host:0", "host:2"}));
}

// Each refusal writes its own line, with the name as data, and leaves the first function.
struct refusal_case {
    const char* name;
    // Run through run_lua after all slots are filled, so it must complete without raising.
    const char* second_call;
    // Every ERROR line the second call must write, each exactly once. Wrap writes two, one for
    // each of its slots.
    strings lines;
};

void PrintTo(const refusal_case& c, std::ostream* out) { *out << c.name; }

class CommandRefusal : public Commands, public testing::WithParamInterface<refusal_case> {};

TEST_P(CommandRefusal, SecondRequestIsLoggedAndChangesNothing) {
    // The name holds printf conversions. Each refusal line must show it literally as "t/%s%n", so
    // the name is written as data.
    start(R"(
        cmd = RavloCreateCommand("t/%s%n", "Odd name")
        RavloReplaceCommand(cmd, recorder("main"))
        RavloWrapCommand(cmd, recorder("pre"), recorder("post"))
        RavloFilterCommand(cmd, function() return true end)
    )");
    // The first installs must log no ERROR, so every ERROR counted afterwards belongs to the
    // second call.
    ASSERT_EQ(count_of(plane.log(), "ERROR"), 0u) << plane.log();
    EXPECT_EQ(run_lua(GetParam().second_call), "");
    for (const std::string& line : GetParam().lines) EXPECT_EQ(count_of(plane.log(), line), 1u) << line;
    EXPECT_EQ(count_of(plane.log(), "ERROR"), GetParam().lines.size());

    skv_host::command_once("t/%s%n");
    // The filter passes, and the first pre and main functions still run. With a main handler
    // installed, post is not called, as the reload test also shows.
    EXPECT_EQ(seen(), (strings{"pre:0", "main:0", "pre:2", "main:2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Slots, CommandRefusal,
    testing::Values(
        refusal_case{"Create", R"(RavloCreateCommand("t/%s%n", "Again"))",
                     {"ERROR: command already exists: t/%s%n\n"}},
        refusal_case{"Replace", R"(RavloReplaceCommand(cmd, recorder("x")))",
                     {"ERROR: there is already a main handler installed: t/%s%n.\n"}},
        refusal_case{"Filter", R"(RavloFilterCommand(cmd, function() return false end))",
                     {"ERROR: there is already a filter handler installed: t/%s%n.\n"}},
        refusal_case{"Wrap", R"(RavloWrapCommand(cmd, recorder("x"), recorder("y")))",
                     {"ERROR: there is already a pre handler installed: t/%s%n.\n",
                      "ERROR: there is already a post handler installed: t/%s%n.\n"}}),
    [](const testing::TestParamInfo<refusal_case>& info) { return std::string(info.param.name); });

// A C pre handler whose ref is the timeline passed at install. It returns 1, and in the test below
// the host action and post still run after it.
int native_pre(command_entry*, int phase, float, void* ref) {
    static_cast<command_timeline*>(ref)->add("native:" + std::to_string(phase));
    return 1;
}

// The pre slot is filled from C before the script wraps. Wrap logs one refusal for pre yet still
// installs post, so each phase runs native pre, host, then the script's post.
TEST_F(Commands, WrapWithAFilledPreStillInstallsThePost) {
    start();
    command_entry* entry = cmd_find("t/cmd");
    ASSERT_NE(entry, nullptr);
    cmd_install_pre(nullptr, entry, native_pre, &timeline);

    EXPECT_EQ(run_lua(R"(RavloWrapCommand(RavloFindCommand("t/cmd"), recorder("pre"), recorder("post")))"), "");
    EXPECT_EQ(count_of(plane.log(), "ERROR: there is already a pre handler installed: t/cmd.\n"), 1u);
    EXPECT_EQ(count_of(plane.log(), "ERROR"), 1u);
    skv_host::command_once("t/cmd");
    EXPECT_EQ(seen(), (strings{"native:0", "host:0", "post:0", "native:2", "host:2", "post:2"}));
}

// A nil function raises "nil not allowed for callback" before any slot is filled. Wrap with a nil
// post installs no pre either, and a press still runs only the host action.
TEST_F(Commands, MissingFunctionsAreRefusedBeforeAnythingIsInstalled) {
    start();
    EXPECT_EQ(run_lua(R"(
        local cmd = RavloFindCommand("t/cmd")
        local ok, message = pcall(RavloWrapCommand, cmd, recorder("pre"), nil)
        wrap_error = message
        ok, message = pcall(RavloReplaceCommand, cmd)
        replace_error = message
    )"),
              "");
    EXPECT_NE(global_text("wrap_error").find("nil not allowed for callback"), std::string::npos);
    EXPECT_NE(global_text("replace_error").find("nil not allowed for callback"), std::string::npos);
    skv_host::command_once("t/cmd");
    EXPECT_EQ(seen(), (strings{"host:0", "host:2"}));
}

TEST_F(Commands, FindOfAnUnknownNameGivesNilAndNoEntry) {
    start();
    // An unknown name gives nil and adds nothing to the command list.
    EXPECT_EQ(run_lua(R"(found = RavloFindCommand("t/none"))"), "");
    EXPECT_EQ(global_text("found"), "<nil>");
    EXPECT_EQ(g_command_list, nullptr);
}

TEST_F(Commands, ValuesThatAreNoCommandHandleAreRefused) {
    start();
    // Each of the six functions is given each of these values, plus nil as the last, in the handle
    // position. Every call must raise an error containing "(expected command)", and "wrong"
    // collects any call that returned or raised anything else. The values include several
    // userdata, such as a proxy, a file handle and a dataref handle, so a userdata that is not a
    // command handle is refused too.
    EXPECT_EQ(run_lua(R"lua(
        local functions = { "RavloReplaceCommand", "RavloWrapCommand", "RavloFilterCommand",
                            "RavloCommandStart", "RavloCommandStop", "RavloCommandOnce" }
        local others = { __module_ptr, newproxy(), io.stdout,
                         RavloFindDataRef("sim/time/total_running_time_sec"), 42, "t/cmd", {} }
        local f = function() end
        wrong = ""
        for _, name in ipairs(functions) do
            for i = 1, #others + 1 do  -- the last is nil
                local ok, message = pcall(_G[name], others[i], f, f)
                if ok or not tostring(message):find("(expected command)", 1, true) then
                    wrong = wrong .. name .. " " .. tostring(others[i]) .. ": " .. tostring(message) .. "\n"
                end
            end
        end
    )lua"),
              "");
    EXPECT_EQ(global_text("wrong"), "");
    EXPECT_EQ(g_command_list, nullptr);
    EXPECT_EQ(seen(), strings{});
}

TEST_F(Commands, ReloadUnregistersEveryHandlerOfTheOldScripts) {
    start(R"(
        local cmd = RavloFindCommand("t/cmd")
        RavloWrapCommand(cmd, recorder("pre"), recorder("post"))
        RavloReplaceCommand(cmd, recorder("main"))
        RavloFilterCommand(cmd, function() note("filter") return true end)
    )");
    // Before the reload every slot fires, with the filter first.
    plane.begin_flight();
    skv_host::command_once("t/cmd");
    ASSERT_EQ(seen(), (strings{"filter", "pre:0", "main:0", "pre:2", "main:2"}));

    // The module is replaced by an empty script, so the reload leaves no handlers. The command
    // list ends up empty and the next press reaches only the host's action.
    plane.add_script("a", "");
    ASSERT_TRUE(skv_host::command_once(reload_command));
    // Two runs of the script show that the reload happened.
    ASSERT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 2u);
    EXPECT_EQ(g_command_list, nullptr);

    skv_host::command_once("t/cmd");
    EXPECT_EQ(seen(), (strings{"filter", "pre:0", "main:0", "pre:2", "main:2", "host:0", "host:2"}));
}

TEST_F(Commands, ReloadAskedForByAMainFunctionWaitsForTheNextFrame) {
    // A reload requested inside a main function does not run at once. The handler carries on and
    // sets "returned", the script has still run only once, and the reload happens on the next
    // frame.
    start(R"(
        RavloReplaceCommand(RavloFindCommand("t/cmd"), function(phase)
            if phase == 0 then RavloCommandOnce(RavloFindCommand(")" +
          std::string(reload_command) + R"(")) end
            returned = "yes"
        end)
    )");
    plane.begin_flight();
    skv_host::command_once("t/cmd");
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 1u);
    EXPECT_EQ(global_text("returned"), "yes");

    plane.run_frames(1);
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 2u);
    EXPECT_EQ(entry_count(), 1u);  // the new script's own find
}

}  // namespace
