// Texts longer than the log's line buffer: cut, but a line that ended still ends, so the
// next line of the host log starts on a line of its own.
#include <gtest/gtest.h>

#include <string>

#include "core/log.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;

constexpr const char* prefix_i = "0:00:00.000 I/LUA: ";
// E is the level used for the location lines, and for the message after them, when log_message is
// given a state with a running function.
constexpr const char* prefix_e = "0:00:00.000 E/LUA: ";

class LogCut : public testing::Test {
protected:
    // The Lua state is closed only if the test created one; tests that log without a state leave L
    // null.
    ~LogCut() override {
        if (L) lua_close(L);
    }
    plugin_fixture plane;  // resets the host
    lua_State* L = nullptr;
};

TEST_F(LogCut, CutMessageStillEndsItsLine) {
    const std::string text(3000, 'x');
    testing::internal::CaptureStdout();
    // 3001 is the full formatted length, not what was written. The message keeps 2046 of the x
    // characters plus its newline, which is the 2047 characters an uncut message of that length
    // would fill.
    EXPECT_EQ(log_message(nullptr, "%s\n", text.c_str()), 3001);
    log_message(nullptr, "next\n");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string expected = prefix_i + std::string(2046, 'x') + "\n" + prefix_i + "next\n";
    EXPECT_EQ(skv_host::log_text(), expected);
    EXPECT_EQ(out, expected);
}

TEST_F(LogCut, LineEndFromAnArgumentIsKeptToo) {
    const std::string text = std::string(2500, 'y') + "\n";
    EXPECT_EQ(log_message(nullptr, "%s", text.c_str()), 2501);
    EXPECT_EQ(skv_host::log_text(), prefix_i + std::string(2046, 'y') + "\n");
}

// 2046 characters plus the newline make exactly 2047, so nothing is cut and the line reads as
// formatted.
TEST_F(LogCut, MessageJustFittingIsNotTouched) {
    const std::string text(2046, 'z');
    EXPECT_EQ(log_message(nullptr, "%s\n", text.c_str()), 2047);
    EXPECT_EQ(skv_host::log_text(), prefix_i + text + "\n");
}

int log_here(lua_State* L) {
    log_message(L, "after\n");
    return 0;
}

TEST_F(LogCut, CutLocationLineStillEndsItsLine) {
    L = luaL_newstate();
    lua_register(L, "log_here", log_here);
    const std::string chunk_name = "=" + std::string(3000, 'c');
    ASSERT_EQ(luaL_loadbuffer(L, "log_here()", 10, chunk_name.c_str()), 0);
    ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
    const std::string location = " -> On line 1 of '" + std::string(3000, 'c') + "':\n";
    // The location line built from the 3000-character chunk name is cut to its first 2046
    // characters, and its newline is still written, so "after" starts a fresh line with its own
    // prefix.
    EXPECT_EQ(skv_host::log_text(), std::string(prefix_e) + "In log_here on line -1 of '[C]':\n" + prefix_e +
                                        location.substr(0, 2046) + "\n" + prefix_e + "after\n");
}

}  // namespace
