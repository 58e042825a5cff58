// An event handler that recurses without end: once the JIT has compiled the recursion, every
// stack overflow is still reported (repeats counted), and the flight goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;
using lines = std::vector<std::string>;

// Enough frames for the recursion to overflow from compiled code again and again.
constexpr int frames = 60;

// The first line of every log entry, its time stamp as "T". Found by its tag rather than by
// line: a long traceback is cut, and the entry after it may not start a line of its own.
lines entry_heads(const std::string& log) {
    static const std::string tag = "/LUA: ";
    const std::string text = ravlo_test::without_times(log);
    lines heads;
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + tag.size())) {
        const size_t start = at - 3;  // "T I"
        heads.push_back(text.substr(start, text.find('\n', at) - start));
    }
    return heads;
}

TEST(DeepRecursion, EachOverflowIsReportedAndTheBystanderFliesOn) {
    plugin_fixture plane{{{"a", R"(
        local function f(n) return f(n + 1) + 1 end
        function before_physics() f(1) end
    )"},
                          {"b", ""}}};
    plane.write("init.lua", plane.recording_init());
    plane.start();
    plane.begin_flight();
    ASSERT_EQ(ravlo_test::run_lua("assert(jit.status())"), "") << "the recursion must run compiled";
    plane.clear_events();
    plane.clear_log();

    plane.run_frames(frames);

    // One traceback, then the repeats counted. On an overflow LuaJIT can end the call with
    // status 5 before any message handler runs; that call says so itself.
    const std::string traceback = "T I/LUA: traceback: [string \"scripts/a/a.lua\"]:2: stack overflow";
    const std::string counted = " more errors followed, the latest '[string \"scripts/a/a.lua\"]:2: stack overflow'";
    const std::string failed = "T I/LUA: lua call failed code: 5, msg: ";
    const lines heads = entry_heads(plane.log());
    ASSERT_FALSE(heads.empty());
    EXPECT_LE(heads.size(), 8u) << plane.log();
    for (const std::string& head : heads)
        EXPECT_TRUE(head == traceback || (head.starts_with("T I/LUA: traceback: ") && head.ends_with(counted)) ||
                    head.starts_with(failed))
            << head;
    EXPECT_NE(plane.log().find("stack overflow"), std::string::npos);
    lines every_event;
    for (int i = 0; i < frames; ++i)
        every_event.insert(every_event.end(),
                           {"a:before_physics", "b:before_physics", "a:after_physics", "b:after_physics"});
    EXPECT_EQ(plane.events(), every_event);
}

}  // namespace
