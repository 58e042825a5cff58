// Publishing the binding table as the global `imgui`, and running chunks with RunString.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "imgui_bindings/imgui_bindings.h"
#include "tests/support/imgui_test_frame.h"

namespace {

using ravlo_test::BoundLuaState;

int TableRowCount() {
    int rows = 0;
    while (ImguiFunctionTable[rows].name != nullptr) ++rows;
    return rows;
}

// Each row must be reachable from the global `imgui` table under its own name and hold the same C
// function pointer, so a row installed under the wrong name or with a wrapped function fails here.
// After the rows, `constant` must also be a table.
TEST(ImguiLoader, PublishesEveryRowAndTheConstantsUnderImgui) {
    BoundLuaState lua;
    lua_State* L = lua.get();
    lua_getglobal(L, "imgui");
    ASSERT_TRUE(lua_istable(L, -1));
    for (const luaL_Reg* row = ImguiFunctionTable; row->name != nullptr; ++row) {
        lua_getfield(L, -1, row->name);
        EXPECT_EQ(lua_tocfunction(L, -1), row->func) << row->name;
        lua_pop(L, 1);
    }
    lua_getfield(L, -1, "constant");
    EXPECT_TRUE(lua_istable(L, -1));
    // This pops `constant` and the `imgui` table together, so the stack is back to what
    // BoundLuaState gave before lua.eval runs more Lua.
    lua_pop(L, 2);

    // Nothing else: the rows and `constant`.
    EXPECT_EQ(lua.eval("(function() local n = 0 for _ in pairs(imgui) do n = n + 1 end return n end)()"),
              std::to_string(TableRowCount() + 1));
    // The pairs count above must equal the rows plus one for `constant`. A nil metatable means no
    // __index can serve names beyond those, and the capitalised global ImGui must stay unset.
    EXPECT_EQ(lua.eval("getmetatable(imgui)"), "nil");
    EXPECT_EQ(lua.eval("ImGui"), "nil");
}

// The row after the last counted one must have a null func as well as a null name. Every earlier
// row needs a function and a name that no later row repeats; the names are compared pairwise.
TEST(ImguiLoader, TableRowsHaveDistinctNamesAndAnEndRow) {
    const int rows = TableRowCount();
    EXPECT_EQ(ImguiFunctionTable[rows].func, nullptr);
    for (int i = 0; i < rows; ++i) {
        ASSERT_NE(ImguiFunctionTable[i].func, nullptr) << ImguiFunctionTable[i].name;
        for (int j = i + 1; j < rows; ++j)
            EXPECT_STRNE(ImguiFunctionTable[i].name, ImguiFunctionTable[j].name);
    }
}

// A raw state gets a sentinel integer below the loader's work, so a top of 1 after each call means
// nothing was left behind and nothing was popped. The second call must bind a new table, seen as a
// different pointer, rather than reuse the first.
TEST(ImguiLoader, LeavesTheStackAsItFoundItAndASecondCallReplacesTheTable) {
    lua_State* L = luaL_newstate();
    lua_pushinteger(L, 7);
    LoadImguiBindings(L);
    EXPECT_EQ(lua_gettop(L), 1);
    lua_getglobal(L, "imgui");
    const void* first = lua_topointer(L, -1);
    lua_pop(L, 1);

    LoadImguiBindings(L);
    EXPECT_EQ(lua_gettop(L), 1);
    lua_getglobal(L, "imgui");
    EXPECT_NE(lua_topointer(L, -1), first);
    EXPECT_TRUE(lua_istable(L, -1));
    lua_close(L);
}

// The loader holds the collector back while it fills the table; the collector must be left
// as the caller had it, or every module's heap would grow without a collection.
TEST(ImguiLoader, LeavesTheCollectorAsItFoundIt) {
    // One round runs with the collector running and one after LUA_GCSTOP, so a loader that always
    // restarts it, or always leaves it stopped, fails one of the two rounds.
    for (const bool running : {true, false}) {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        if (!running) lua_gc(L, LUA_GCSTOP, 0);
        LoadImguiBindings(L);
        EXPECT_EQ(lua_gc(L, LUA_GCISRUNNING, 0) != 0, running);
        lua_close(L);
    }
}

// With a null state the loader writes one fixed line to stderr. The exact comparison also fails if
// the line is written twice.
TEST(ImguiLoader, WithoutAStateWritesItsMessageOnce) {
    testing::internal::CaptureStderr();
    LoadImguiBindings(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "You didn't assign the global lState, either assign that or refactor LoadImguiBindings and RunString\n");
}

// On success RunString returns null and restores the top; eval then reads the global that the
// chunk set.
TEST(ImguiRunString, GivesNullWhenTheChunkRunsAndLeavesTheStack) {
    BoundLuaState lua;
    lua_State* L = lua.get();
    const int top = lua_gettop(L);
    EXPECT_EQ(RunString(L, "answer = 42"), nullptr);
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_EQ(lua.eval("answer"), "42");
}

// `chunk` is the Lua source given to RunString, and `message_start` is the text the returned
// message must begin with.
struct failing_chunk {
    const char* label;
    const char* chunk;
    const char* message_start;
};

void PrintTo(const failing_chunk& c, std::ostream* out) { *out << c.label; }

class ImguiRunStringFailure : public testing::TestWithParam<failing_chunk> {};

// On failure the message is returned and also left as exactly one value above the old top. After
// popping it, the same state must still run chunks.
TEST_P(ImguiRunStringFailure, ReturnsTheMessageAndLeavesItOnTheStack) {
    BoundLuaState lua;
    lua_State* L = lua.get();
    const int top = lua_gettop(L);
    const char* message = RunString(L, GetParam().chunk);
    ASSERT_NE(message, nullptr);
    // rfind with position 0 can only match at the start, so this is a starts-with test.
    EXPECT_EQ(std::string(message).rfind(GetParam().message_start, 0), 0u) << message;
    EXPECT_EQ(lua_gettop(L), top + 1);
    lua_pop(L, 1);
    EXPECT_EQ(RunString(L, "still = 'usable'"), nullptr);
    EXPECT_EQ(lua.eval("still"), "usable");
}

// The cases cover a compile error, whose message begins with the chunk name Lua makes from the
// source text; an error raised at level 0, so no position is prefixed; and a table as the error
// object.
INSTANTIATE_TEST_SUITE_P(Cases, ImguiRunStringFailure,
                         testing::Values(failing_chunk{"DoesNotCompile", "x = = 1", "[string \"x = = 1\"]:1:"},
                                         failing_chunk{"RaisesAnError", "error('it broke', 0)", "it broke"},
                                         failing_chunk{"RaisesATable", "error({})", "(error object is not a string)"}),
                         [](const testing::TestParamInfo<failing_chunk>& info) { return info.param.label; });

// With a null state nothing runs and one fixed line goes to stderr. The result is still non-null,
// so a caller that treats null as success sees a failure.
TEST(ImguiRunString, WithoutAStateRunsNothingAndSaysSo) {
    testing::internal::CaptureStderr();
    const char* result = RunString(nullptr, "x = 1");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written,
              "You didn't pass a valid lState, either assign that or refactor LoadImguiBindings and RunString\n");
    ASSERT_NE(result, nullptr);
}

}  // namespace
