// The replacement print: a header line with the module's name, then the values by type.
#include <gtest/gtest.h>

#include "core/log.h"
#include "core/module.h"
#include "core/plugin.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;

// Starts a plug-in with one empty module "a" and puts the core print in that module's state. The
// log is cleared so each test sees only what print writes.
class Print : public testing::Test {
protected:
    Print() : plane{{{"a", ""}}} {
        plane.start();
        L = g_modules[0]->state();
        lua_register(L, "print", print);  // in place of the script API's registration
        plane.clear_log();
    }
    // Runs the code; gives the host log and the standard output it wrote.
    std::pair<std::string, std::string> run(const std::string& code) {
        // Print writes each line both to standard output and to the host log, so both are captured
        // around the run.
        testing::internal::CaptureStdout();
        int status = luaL_dostring(L, code.c_str());
        std::string out = testing::internal::GetCapturedStdout();
        // On failure, the Lua error text on top of the stack explains the status.
        EXPECT_EQ(status, 0) << (status ? lua_tostring(L, -1) : "");
        return {plane.log_without_times(), out};
    }

    plugin_fixture plane;
    lua_State* L = nullptr;
};

// The first print in a module first logs a line naming its script. Every log line starts with "T
// I/LUA: " once the times are stripped.
const char* const header = "T I/LUA: scripts/a/a.lua\n";

TEST_F(Print, EachTypeByItsOwnText) {
    auto [log, out] = run(R"(print(nil, true, false, 1.5, "text", {}, print, coroutine.create(print), newproxy()))");
    const std::string line = "(nil) true false 1.5 text (table) (?\?\?) (?\?\?) (?\?\?) \n";
    EXPECT_EQ(log, header + std::string("T I/LUA: ") + line);
    EXPECT_EQ(out, line);
}

TEST_F(Print, NumbersWithFourteenDigits) {
    auto [log, out] = run("print(1/3, 2^53, 0.1, -0, math.huge, 42)");
    // Numbers use 14 significant digits: 1/3 gives 0.33333333333333, and 2^53 = 9007199254740992
    // gives 9.007199254741e+15.
    EXPECT_EQ(out, "0.33333333333333 9.007199254741e+15 0.1 -0 inf 42 \n");
}

TEST_F(Print, StringEndsAtZeroByteAndIgnoresMetamethods) {
    auto [log, out] = run(R"(print("ab\0cd", setmetatable({}, {__tostring = function() return "x" end})))");
    // "ab\0cd" prints as "ab", and the table prints "(table)" because its __tostring is never
    // called.
    EXPECT_EQ(out, "ab (table) \n");
}

TEST_F(Print, NoArguments) {
    auto [log, out] = run("print()");
    EXPECT_EQ(log, header + std::string("T I/LUA: \n"));
    EXPECT_EQ(out, "\n");
}

// With __module_ptr cleared, print raises before it writes anything, the header line included.
TEST_F(Print, WithoutModuleRaisesAndWritesNothing) {
    lua_pushnil(L);
    lua_setglobal(L, "__module_ptr");
    ASSERT_NE(luaL_dostring(L, "print('x')"), 0);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("module* is missing"), std::string::npos);
    lua_pop(L, 1);
    EXPECT_EQ(plane.log(), "");
}

}  // namespace
