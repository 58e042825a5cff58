// Handles marked by kind, and finding the module of a state.
#include <gtest/gtest.h>

#include "core/module.h"
#include "core/plugin.h"
#include "core/ptr_userdata.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;

// Uses a bare Lua state with the standard libraries and no plug-in, closed when each test ends.
class HandleKinds : public testing::Test {
protected:
    HandleKinds() { luaL_openlibs(L); }
    ~HandleKinds() override { lua_close(L); }
    lua_State* L = luaL_newstate();
};

TEST_F(HandleKinds, EachKindOnlyAcceptsItself) {
    int entry = 0;
    auto* dataref = reinterpret_cast<dataref_entry*>(&entry);
    // The pushed pointer comes back unchanged, and the handle answers only to the kind tag it was
    // pushed with.
    push_ptr_userdata(L, dataref);
    EXPECT_TRUE(has_kind(L, -1, &handle_kind<dataref_entry>::tag));
    EXPECT_FALSE(has_kind(L, -1, &handle_kind<command_entry>::tag));
    EXPECT_EQ(get_ptr_userdata<dataref_entry>(L, -1, "expected dataref"), dataref);
    lua_pop(L, 1);

    // A null pointer pushed with a kind still carries that kind's mark and reads back as null.
    push_ptr_userdata<timer_entry>(L, nullptr);  // a handle to nothing is still a handle
    EXPECT_TRUE(has_kind(L, -1, &handle_kind<timer_entry>::tag));
    EXPECT_EQ(get_ptr_userdata<timer_entry>(L, -1, "expected timer"), nullptr);
    lua_pop(L, 1);
}

TEST_F(HandleKinds, OtherValuesAreNotHandles) {
    lua_pushlightuserdata(L, &L);
    lua_newuserdata(L, sizeof(void*));
    lua_pushnumber(L, 1);
    lua_newtable(L);
    lua_pushstring(L, "0123456789abcdef");  // as long as a handle block
    // A userdata of a handle's size whose second word is not the mark.
    *static_cast<handle_block*>(lua_newuserdata(L, sizeof(handle_block))) = {&L, &L};
    // Indices -6 to -1 cover the six values just pushed.
    for (int idx = -6; idx <= -1; ++idx) EXPECT_FALSE(has_kind(L, idx, &handle_kind<dataref_entry>::tag)) << idx;
    lua_pop(L, 6);
    // Nor what scripts can make: io files, proxies, buffers.
    ASSERT_EQ(luaL_dostring(L, "return io.stdout, newproxy(true), string"), 0);
    for (int idx = -3; idx <= -1; ++idx) EXPECT_FALSE(has_kind(L, idx, &handle_kind<dataref_entry>::tag)) << idx;
    lua_pop(L, 3);
}

// Reads argument 1 as a command handle; a value of another kind raises an argument error.
int read_command(lua_State* L) {
    get_ptr_userdata<command_entry>(L, 1, "expected command");
    return 0;
}

TEST_F(HandleKinds, WrongKindRaisesTheArgumentError) {
    lua_register(L, "read_command", read_command);
    push_ptr_userdata<dataref_entry>(L, nullptr);
    lua_setglobal(L, "dataref");
    ASSERT_NE(luaL_dostring(L, "read_command(dataref)"), 0);
    // The text given to get_ptr_userdata becomes the parenthesised note of Lua's standard argument
    // error.
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("bad argument #1 to 'read_command' (expected command)"),
              std::string::npos);
}

// Runs module_for_state as a Lua C function would, giving the module or the error text.
std::string module_lookup_result(lua_State* L, module** found) {
    // module_for_state raises a Lua error when it fails, so it runs inside pcall. On success, the
    // module comes back as a light userdata.
    lua_pushcfunction(L, [](lua_State* S) {
        lua_pushlightuserdata(S, module_for_state(S));
        return 1;
    });
    // On failure, the error text is returned and found is nulled; either way, the stack is left as
    // it was.
    if (lua_pcall(L, 0, 1, 0) != 0) {
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        *found = nullptr;
        return error;
    }
    *found = static_cast<module*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return "";
}

TEST(ModuleForState, KnowsTheModulesOwnValueByIdentity) {
    // The script keeps the original __module_ptr value in "saved" so it can be restored later.
    plugin_fixture plane{{{"a", "saved = __module_ptr"}}};
    plane.start();
    module* m = g_modules[0].get();
    lua_State* L = m->state();
    module* found = nullptr;
    EXPECT_EQ(module_lookup_result(L, &found), "");
    EXPECT_EQ(found, m);
    ASSERT_EQ(luaL_dostring(L, "return getmetatable(__module_ptr)"), 0);
    EXPECT_TRUE(lua_isnil(L, -1)) << "the value has no metatable";
    lua_pop(L, 1);

    struct clobber {
        const char* label;
        const char* code;
    };
    // Each clobber puts in a value other than the original: a handle of another kind, nil, or a
    // fresh userdata. The lookup rejects all three, so it matches by identity and not by type.
    const clobber clobbers[] = {
        {"a dataref handle", "__module_ptr = RavloCreateDataRef('x/y', 'number', 'no')"},
        {"nil", "__module_ptr = nil"},
        {"a new userdata", "__module_ptr = newproxy()"},
    };
    for (const clobber& each : clobbers) {
        ASSERT_EQ(luaL_dostring(L, each.code), 0) << each.label;
        EXPECT_NE(module_lookup_result(L, &found).find("module* is missing"), std::string::npos) << each.label;
        // Events still find the handler through the state itself.
        EXPECT_EQ(error_handler_index_for_state(L), 1) << each.label;
    }
    // Putting back the identical saved value makes the lookup find the module again.
    ASSERT_EQ(luaL_dostring(L, "__module_ptr = saved"), 0);
    EXPECT_EQ(module_lookup_result(L, &found), "");
    EXPECT_EQ(found, m);
}

}  // namespace
