/*
 * Tests how commands reach plug-in handlers and the host's own action: the order of handlers
 * before and after the host, a handler that stops the rest, held commands across frames, lookup
 * and creation by name, unregistration, handlers that change the list while it runs, and the
 * plug-in a handler runs as. Handlers push what they see into the shared events list, and
 * skv_host::command_actions gives the host's own actions as name and phase. Each test compares one
 * or both against the order it expects.
 */
#include <vector>

#include "test_host.h"

namespace {

using test_host::events;

struct handler_case {
    const char* name;
    int stop_at;  // the handler that gives 0 (index into the registration order), or -1
    std::vector<std::string> expected;
};

// Lets gtest name a failing case by its name instead of printing its bytes.
void PrintTo(const handler_case& c, std::ostream* os) { *os << c.name; }

// Four handlers, registered in this order: before A, before B, after C, after D.
struct registered {
    const char* label;
    int before;
};
// before is 1 for a handler that runs before the host's action and 0 for one after it.
const registered order[] = {{"A", 1}, {"B", 1}, {"C", 0}, {"D", 0}};
int g_stop_at = -1;

int record(SKVCommandRef, int phase, void* ref) {
    // The ref carries the handler's index in order, not a pointer to anything.
    const auto index = reinterpret_cast<std::intptr_t>(ref);
    events.push_back(std::string(order[index].label) + ":" + std::to_string(phase));
    // Only the handler named by g_stop_at returns 0, which stops the run there.
    return index == g_stop_at ? 0 : 1;
}

std::vector<std::string> run_with_host_action(SKVCommandRef cmd) {
    events.clear();
    skv_host::clear_command_actions();
    SKVCommandBegin(cmd);
    // Host actions are appended after all handler events, so they always come last in the list.
    for (const auto& action : skv_host::command_actions()) events.push_back("host " + action);
    return events;
}

class handler_order : public test_host::fixture, public ::testing::WithParamInterface<handler_case> {};

// The host's action is listed last by the helper; its place among the handlers shows in
// whether the after-handlers ran.
TEST_P(handler_order, before_newest_first_then_host_then_after) {
    SKVCommandRef cmd = skv_host::create_host_command("sim/test", "Test");
    for (std::intptr_t i = 0; i < 4; ++i) {
        SKVRegisterCommandHandler(cmd, record, order[i].before, reinterpret_cast<void*>(i));
    }
    g_stop_at = GetParam().stop_at;
    EXPECT_EQ(run_with_host_action(cmd), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    commands, handler_order,
    ::testing::Values(handler_case{"all_pass", -1, {"B:0", "A:0", "C:0", "D:0", "host sim/test:0"}},
                      handler_case{"newest_before_stops", 1, {"B:0"}},
                      handler_case{"earliest_before_stops", 0, {"B:0", "A:0"}},
                      handler_case{"first_after_stops", 2, {"B:0", "A:0", "C:0", "host sim/test:0"}}),
    [](const auto& info) { return std::string(info.param.name); });

class commands : public test_host::fixture {};

int log_phase(SKVCommandRef, int phase, void*) {
    events.push_back(std::to_string(phase));
    return 1;
}

TEST_F(commands, held_command_continues_once_per_frame_until_end) {
    SKVCommandRef cmd = skv_host::create_host_command("sim/hold", "");
    SKVRegisterCommandHandler(cmd, log_phase, 1, nullptr);
    SKVCommandBegin(cmd);
    // Phases are 0 for begin, 1 for continue, 2 for end; three frames give three continues.
    SKVCommandBegin(cmd);  // already held: no second begin
    for (int i = 0; i < 3; ++i) skv_host::run_frame();
    SKVCommandEnd(cmd);
    skv_host::run_frame();
    SKVCommandEnd(cmd);  // not held: nothing
    EXPECT_EQ(events, (std::vector<std::string>{"0", "1", "1", "1", "2"}));
    EXPECT_EQ(skv_host::command_actions(),
              (std::vector<std::string>{"sim/hold:0", "sim/hold:1", "sim/hold:1", "sim/hold:1", "sim/hold:2"}));
}

TEST_F(commands, once_is_begin_then_end) {
    skv_host::create_host_command("sim/once", "");
    // command_once also reaches the host at once, giving begin and end in one call; an unknown
    // name gives false.
    EXPECT_TRUE(skv_host::command_once("sim/once"));
    skv_host::run_frame();
    EXPECT_EQ(skv_host::command_actions(), (std::vector<std::string>{"sim/once:0", "sim/once:2"}));
    EXPECT_FALSE(skv_host::command_once("sim/unknown"));
}

TEST_F(commands, find_and_create) {
    EXPECT_EQ(SKVFindCommand("sim/none"), nullptr);
    SKVCommandRef made = SKVCreateCommand("sim/made", "Made");
    ASSERT_NE(made, nullptr);
    // Creating an existing name again returns the command already made.
    EXPECT_EQ(SKVCreateCommand("sim/made", "Other"), made);
    EXPECT_EQ(SKVFindCommand("sim/made"), made);
}

TEST_F(commands, unregister_matches_all_four_arguments) {
    SKVCommandRef cmd = skv_host::create_host_command("sim/unreg", "");
    int first = 0, second = 0;
    auto count = [](SKVCommandRef, int, void* ref) {
        ++*static_cast<int*>(ref);
        return 1;
    };
    SKVRegisterCommandHandler(cmd, count, 1, &first);
    SKVRegisterCommandHandler(cmd, count, 1, &second);
    // Removal needs the same callback, side and ref; with first removed, SKVCommandOnce runs
    // second for begin and end, so it counts 2.
    SKVUnregisterCommandHandler(cmd, count, 0, &first);  // wrong side: stays
    SKVUnregisterCommandHandler(cmd, count, 1, &first);
    SKVCommandOnce(cmd);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

// A handler that moves itself behind a newly registered one, as a plug-in does when it
// reorders its handlers, and one that removes a handler that has yet to run.
SKVCommandRef g_cmd = nullptr;
int later(SKVCommandRef, int phase, void*) {
    events.push_back("later:" + std::to_string(phase));
    return 1;
}
int reorder(SKVCommandRef, int phase, void*) {
    events.push_back("reorder:" + std::to_string(phase));
    if (phase == skvCommand_Begin) {
        SKVUnregisterCommandHandler(g_cmd, reorder, 1, nullptr);
        SKVUnregisterCommandHandler(g_cmd, later, 1, nullptr);
        SKVRegisterCommandHandler(g_cmd, later, 1, nullptr);
        SKVRegisterCommandHandler(g_cmd, reorder, 1, nullptr);
    }
    return 1;
}

TEST_F(commands, handlers_may_change_the_list_while_it_runs) {
    g_cmd = skv_host::create_host_command("sim/change", "");
    SKVRegisterCommandHandler(g_cmd, later, 1, nullptr);
    SKVRegisterCommandHandler(g_cmd, reorder, 1, nullptr);
    SKVCommandOnce(g_cmd);
    // During begin, reorder (newest) runs and takes later out before it runs; the re-registered
    // later is not picked up until the end phase, where reorder, newest again, runs before later.
    EXPECT_EQ(events, (std::vector<std::string>{"reorder:0", "reorder:2", "later:2"}));
    EXPECT_EQ(skv_host::command_actions(), (std::vector<std::string>{"sim/change:0", "sim/change:2"}));
}

TEST_F(commands, handler_runs_as_the_plugin_that_registered_it) {
    SKVCommandRef cmd = skv_host::create_host_command("sim/owner", "");
    auto record_id = [](SKVCommandRef, int, void*) {
        events.push_back("as " + std::to_string(SKVGetMyID()));
        return 1;
    };
    // Slot 0 is added first, so the owner is slot 1's id and not simply the first plug-in.
    test_host::slots[1].on_start = [&] { SKVRegisterCommandHandler(cmd, record_id, 0, nullptr); };
    test_host::add<0>();
    const SKVPluginID owner = test_host::add<1>();
    skv_host::start_plugins();
    events.clear();
    skv_host::command_begin("sim/owner");
    EXPECT_EQ(events, (std::vector<std::string>{"as " + std::to_string(owner)}));
    // After the handler, the current plug-in is the host again.
    EXPECT_EQ(SKVGetMyID(), SKV_HOST_PLUGIN_ID);
}

}  // namespace
