// Handles marked by kind, and finding the module of a state.
#include <gtest/gtest.h>

#include "core/module.h"
#include "core/plugin.h"
#include "core/ptr_userdata.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;

class HandleKinds : public testing::Test {
protected:
    HandleKinds() { luaL_openlibs(L); }
    ~HandleKinds() override { lua_close(L); }
    lua_State* L = luaL_newstate();
};

TEST_F(HandleKinds, EachKindOnlyAcceptsItself) {
    int entry = 0;
    auto* dataref = reinterpret_cast<dataref_entry*>(&entry);
    push_ptr_userdata(L, dataref);
    EXPECT_TRUE(has_kind(L, -1, &handle_kind<dataref_entry>::tag));
    EXPECT_FALSE(has_kind(L, -1, &handle_kind<command_entry>::tag));
    EXPECT_FALSE(has_kind(L, -1, &handle_kind<module>::tag));
    EXPECT_EQ(get_ptr_userdata<dataref_entry>(L, -1, "expected dataref"), dataref);
    lua_pop(L, 1);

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
    // A userdata whose own metatable holds some other light userdata where the mark goes.
    lua_newuserdata(L, sizeof(void*));
    lua_newtable(L);
    lua_pushlightuserdata(L, &L);
    lua_rawseti(L, -2, 1);
    lua_setmetatable(L, -2);
    for (int idx = -5; idx <= -1; ++idx) EXPECT_FALSE(has_kind(L, idx, &handle_kind<dataref_entry>::tag)) << idx;
    lua_pop(L, 5);
}

int read_command(lua_State* L) {
    get_ptr_userdata<command_entry>(L, 1, "expected command");
    return 0;
}

TEST_F(HandleKinds, WrongKindRaisesTheArgumentError) {
    lua_register(L, "read_command", read_command);
    push_ptr_userdata<dataref_entry>(L, nullptr);
    lua_setglobal(L, "dataref");
    ASSERT_NE(luaL_dostring(L, "read_command(dataref)"), 0);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("bad argument #1 to 'read_command' (expected command)"),
              std::string::npos);
}

TEST_F(HandleKinds, ScriptsCannotReadOrReplaceTheMetatable) {
    push_ptr_userdata<dataref_entry>(L, nullptr);
    lua_setglobal(L, "dataref");
    ASSERT_EQ(luaL_dostring(L, "return getmetatable(dataref)"), 0);
    EXPECT_TRUE(lua_isboolean(L, -1) && !lua_toboolean(L, -1));
    lua_pop(L, 1);
    EXPECT_NE(luaL_dostring(L, "setmetatable(dataref, {})"), 0);
    lua_pop(L, 1);
}

TEST(ModuleForState, FindsTheModuleOnlyThroughItsOwnKind) {
    plugin_fixture plane{{{"a", ""}}};
    plane.start();
    module* m = g_modules[0].get();
    lua_State* L = m->state();
    EXPECT_EQ(module_for_state(L), m);
    EXPECT_EQ(module_for_state_soft(L), m);
    EXPECT_EQ(error_handler_index_for_state(L), 1);

    // A dataref handle stored into __module_ptr is refused, as is a plain value.
    push_ptr_userdata<dataref_entry>(L, nullptr);
    lua_setglobal(L, "__module_ptr");
    EXPECT_EQ(module_for_state_soft(L), nullptr);
    EXPECT_EQ(error_handler_index_for_state(L), 0);
    luaL_dostring(L, "__module_ptr = nil");
    EXPECT_EQ(module_for_state_soft(L), nullptr);
    lua_pushcfunction(L, [](lua_State* S) {
        module_for_state(S);
        return 0;
    });
    ASSERT_NE(lua_pcall(L, 0, 0, 0), 0);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("module* is missing"), std::string::npos);
    lua_pop(L, 1);
}

}  // namespace
