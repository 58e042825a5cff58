// The log prefix and log_message with its location lines.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "core/log.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;

class Log : public testing::Test {
protected:
    // log_prefix reads its stamp through g_network_time_ref, so each test gets a float dataref
    // that set_time can write.
    Log() {
        skv_host::create_dataref("test/network_time", skvType_Float, true);
        g_network_time_ref = SKVFindDataRef("test/network_time");
    }
    ~Log() override {
        // This runs before the member plane is destroyed, so the global does not keep a handle
        // past the host reset.
        g_network_time_ref = nullptr;
        if (L) lua_close(L);
    }
    void set_time(double seconds) { skv_host::write_number("test/network_time", seconds); }

    plugin_fixture plane;  // resets the host
    lua_State* L = nullptr;
};

struct prefix_case {
    double time;
    const char* prefix;
};

TEST_F(Log, PrefixFieldsAreComputedSeparately) {
    // Worked case: 3725.5 s is 1 h (3600) plus 2 min (120) plus 5.5 s. 100000.125 s is 27 h
    // (97200), 46 min (2760) and 40.125 s. For 59.9999 s the minutes stay 0, and the seconds field
    // alone rounds to 60.000 when printed with three decimals.
    const prefix_case cases[] = {
        {3725.5, "1:02:05.500 I/LUA: "},
        {59.9999, "0:00:60.000 I/LUA: "},  // rounded only by the format
        {100000.125, "27:46:40.125 I/LUA: "},
        {0, "0:00:00.000 I/LUA: "},
    };
    for (const prefix_case& c : cases) {
        set_time(c.time);
        EXPECT_EQ(log_prefix('I'), c.prefix) << c.time;
    }
    EXPECT_EQ(log_prefix('E'), "0:00:00.000 E/LUA: ");
}

// Past what an int of hours holds the stamp shows its last (or first) time; NaN reads as 0.
TEST_F(Log, PrefixFieldsSaturate) {
    // 7730941132800 s is 2^31 × 3600 s, one hour past the largest int of hours, so it saturates to
    // the top stamp. Its negative is the least int of hours exactly, so its minutes and seconds
    // are 0. A negative time below that range puts a sign on each field, as in -1:-2:-5.500.
    const prefix_case cases[] = {
        {1e308, "2147483647:59:59.999 I/LUA: "},
        {-1e308, "-2147483648:-59:-59.999 I/LUA: "},
        {1e13, "2147483647:59:59.999 I/LUA: "},
        // Exactly 2^31 hours, one past the largest an int holds; exactly -2^31, the least it holds.
        {7730941132800.0, "2147483647:59:59.999 I/LUA: "},
        {-7730941132800.0, "-2147483648:00:00.000 I/LUA: "},
        {std::numeric_limits<double>::infinity(), "2147483647:59:59.999 I/LUA: "},
        {std::numeric_limits<double>::quiet_NaN(), "0:00:00.000 I/LUA: "},
        {-3725.5, "-1:-2:-5.500 I/LUA: "},
    };
    for (const prefix_case& c : cases) {
        set_time(c.time);
        EXPECT_EQ(log_prefix('I'), c.prefix) << c.time;
    }
    // Minutes past what an int holds, hours within: no field overflows.
    set_time(137438953472.0);  // 2^37 s
    EXPECT_EQ(log_prefix('I').substr(0, 9), "38177488:") << log_prefix('I');
}

TEST_F(Log, NoNetworkTimeHandleReadsZero) {
    set_time(3725.5);
    g_network_time_ref = nullptr;
    // Without a handle the stored 3725.5 s is not read at all, and the stamp shows zero.
    EXPECT_EQ(log_prefix('I'), "0:00:00.000 I/LUA: ");
}

TEST_F(Log, MessageWithoutState) {
    set_time(3725.5);
    testing::internal::CaptureStdout();
    int length = log_message(nullptr, "WARNING: dataref %s is used but not defined.\n", "a/b");
    std::string out = testing::internal::GetCapturedStdout();
    const std::string line = "1:02:05.500 I/LUA: WARNING: dataref a/b is used but not defined.\n";
    // 46 counts only the formatted message with its newline ("WARNING: dataref a/b is used but not
    // defined.\n"); the 19-character prefix is not included.
    EXPECT_EQ(length, 46);
    EXPECT_EQ(skv_host::log_text(), line);
    EXPECT_EQ(out, line);
}

TEST_F(Log, LongMessageIsCutButReportsItsLength) {
    std::string text(3000, 'x');
    int length = log_message(nullptr, "%s", text.c_str());
    EXPECT_EQ(length, 3000);
    // The message has no line end of its own, so the cut keeps 2047 characters and adds no
    // newline, while the return value still reports all 3000.
    EXPECT_EQ(skv_host::log_text(), "0:00:00.000 I/LUA: " + std::string(2047, 'x'));
}

TEST_F(Log, StateWithNothingRunningWritesNoLocation) {
    L = luaL_newstate();
    log_message(L, "idle\n");
    EXPECT_EQ(skv_host::log_text(), "0:00:00.000 I/LUA: idle\n");
}

int log_here(lua_State* L) {
    log_message(L, "from %s\n", "C");
    return 0;
}

TEST_F(Log, LocationLinesFromInnermostLevelOutward) {
    L = luaL_newstate();
    lua_register(L, "log_here", log_here);
    const char* chunk =
        "local function f()\n\n\n\n\n\n\n\n\n\n\n"
        "  log_here()\n"  // line 12
        "end\n"
        "f()\n";
    ASSERT_EQ(luaL_loadbuffer(L, chunk, std::strlen(chunk), "@scripts/a/a.lua"), 0);
    ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
    EXPECT_EQ(skv_host::log_text(),
              "0:00:00.000 E/LUA: In log_here on line -1 of '[C]':\n"
              "0:00:00.000 E/LUA:  -> In f on line 12 of 'scripts/a/a.lua':\n"
              "0:00:00.000 E/LUA:  -> On line 14 of 'scripts/a/a.lua':\n"
              "0:00:00.000 E/LUA: from C\n");
}

TEST_F(Log, SourceOfNamedAndStringChunks) {
    L = luaL_newstate();
    lua_register(L, "log_here", log_here);
    ASSERT_EQ(luaL_loadbuffer(L, "log_here()", 10, "=console"), 0);
    ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
    ASSERT_EQ(luaL_loadbuffer(L, "log_here()", 10, "init.lua"), 0);
    ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
    std::string log = skv_host::log_text();
    // A chunk name beginning with '=' is shown without that sign.
    EXPECT_NE(log.find(" -> On line 1 of 'console':\n"), std::string::npos) << log;
    // A chunk name with neither '@' nor '=' is shown in Lua's [string "..."] form.
    EXPECT_NE(log.find(" -> On line 1 of '[string \"init.lua\"]':\n"), std::string::npos) << log;
}

}  // namespace
