// Script code that recurses through the host: each level costs native stack, so the nesting is
// bounded, with one log line, and the host goes on. Run on a 1 MB stack.
#include <gtest/gtest.h>

#include <ostream>

#include "core/script_guard.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/small_stack.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::plugin_fixture;
using ravlo_test::run_with_stack;

constexpr size_t host_thread_stack = 1 << 20;

struct nesting_case {
    const char* label;
    const char* script;
    void (*trigger)();
    const char* expected;  // in the log, once
};

const nesting_case nesting_cases[] = {
    {"handler_runs_its_own_command", R"(
        local cmd = RavloCreateCommand("t/self", "")
        RavloReplaceCommand(cmd, function(phase)
            if phase == 0 then RavloCommandOnce(cmd) RavloCommandOnce(cmd) end
        end)
     )",
     [] { skv_host::command_once("t/self"); }, "script calls nested"},
    {"notifier_writes_its_own_element", R"(
        local n = 0
        RavloCreateDataRef("t/arr", "array[2]", "yes", function()
            n = n + 1
            local element = RavloFindDataRef("t/arr[0]")
            RavloSetNumber(element, n)
            RavloSetArray(element, 1, n)
        end)
     )",
     [] { skv_host::write_array("t/arr", {1, 2}, 0); }, "script calls nested"},
    {"namespace_is_its_own_parent", R"(
        local ns = {values = {}, functions = {}}
        ns.parent = ns
        setmetatable(ns, {__index = namespace_read_native})
        function flight_start() local x = ns.missing end
     )",
     [] { skv_host::send_message(SKV_MSG_AIRPORT_LOADED, nullptr); }, "namespace parents nested"},
};

void PrintTo(const nesting_case& c, std::ostream* out) { *out << c.label; }

class Nesting : public testing::TestWithParam<nesting_case> {};

TEST_P(Nesting, IsBoundedWithOneLogLine) {
    const nesting_case& c = GetParam();
    std::string log;
    ASSERT_TRUE(run_with_stack(host_thread_stack, [&] {
        plugin_fixture plane{{{"a", c.script}, {"b", "function flight_start() print('bystander b') end"}}};
        plane.start();
        plane.begin_flight();
        c.trigger();
        plane.run_frames(2);
        c.trigger();  // a second time: the bound holds again
        plane.send(SKV_MSG_AIRPORT_LOADED);
        log = plane.log();
    }));
    // Said once each time, or for a repeated traceback once with its count.
    EXPECT_GE(count_of(log, c.expected), 1u) << log.substr(0, 4000);
    EXPECT_LE(count_of(log, c.expected), 2u) << log.substr(0, 4000);
    EXPECT_LT(log.size(), 200000u);
    EXPECT_GE(count_of(log, "bystander b"), 2u) << log.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(Cases, Nesting, testing::ValuesIn(nesting_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// Within the bound, nesting works as written: a handler may run another command, and so on.
TEST(Nesting, CallsWithinTheBoundRun) {
    plugin_fixture plane{{{"a", R"(
        local depth = 0
        local cmd = RavloCreateCommand("t/down", "")
        RavloReplaceCommand(cmd, function(phase)
            if phase ~= 2 then return end  -- by its end the command is no longer held
            depth = depth + 1
            if depth == 20 then print("reached 20") else RavloCommandOnce(cmd) end
        end)
    )"}}};
    plane.start();
    skv_host::command_once("t/down");
    EXPECT_EQ(count_of(plane.log(), "reached 20"), 1u) << plane.log();
    EXPECT_EQ(count_of(plane.log(), "nested"), 0u);
}

// An error that unwinds out of a deep namespace chain leaves the count as it was.
TEST(Nesting, NamespaceChainsWorkAfterAnErrorUnwoundOne) {
    plugin_fixture plane{{{"a", R"(
        local function namespace(parent, values)
            return setmetatable({values = values or {}, functions = {}, parent = parent},
                                {__index = namespace_read_native})
        end
        local broken = namespace(nil, nil)
        broken.functions = nil
        local chain = broken
        for i = 1, 40 do chain = namespace(chain) end
        for i = 1, 10 do pcall(function() return chain.missing end) end
        local good = namespace(nil, {found = 42})
        for i = 1, 60 do good = namespace(good) end
        print("found", good.found)
    )"}}};
    plane.start();
    EXPECT_NE(plane.log().find("found 42"), std::string::npos) << plane.log();
}

}  // namespace
