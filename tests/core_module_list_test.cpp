// Building the module list from the "scripts" folder.
#include <gtest/gtest.h>

#include "core/module.h"
#include "core/plugin.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;

TEST(ModuleList, OneModulePerFolderSkippingDsStore) {
    // The folders are given b first, yet the modules come out ordered a then b, and each module is
    // named folder/folder.lua.
    plugin_fixture plane{{{"b", ""}, {"a", ""}}};
    // A .DS_Store entry in scripts makes no module and is not mentioned in the log.
    plane.write("scripts/.DS_Store", "finder data");
    plane.start();

    ASSERT_EQ(g_modules.size(), 2u);
    EXPECT_EQ(g_modules[0]->name(), "scripts/a/a.lua");
    EXPECT_EQ(g_modules[1]->name(), "scripts/b/b.lua");
    std::string log = plane.log_without_times();
    EXPECT_NE(log.find("T I/LUA: Running scripts/a/a.lua\n"), std::string::npos) << log;
    EXPECT_LT(log.find("Running scripts/a/a.lua"), log.find("Running scripts/b/b.lua"));
    EXPECT_EQ(log.find(".DS_Store"), std::string::npos);
}

TEST(ModuleList, PlainFileGivesModuleWithoutState) {
    plugin_fixture plane{{{"a", ""}}};
    plane.write("scripts/notes.txt", "not a module");
    plane.start();

    ASSERT_EQ(g_modules.size(), 2u);
    EXPECT_NE(g_modules[0]->state(), nullptr);
    // A plain file still yields a module, named as though it were a folder, but it has no script
    // to load and so no state.
    EXPECT_EQ(g_modules[1]->name(), "scripts/notes.txt/notes.txt.lua");
    EXPECT_EQ(g_modules[1]->state(), nullptr);
}

TEST(ModuleList, MissingScriptsFolderGivesNoModules) {
    plugin_fixture plane;
    plane.start();
    EXPECT_TRUE(g_modules.empty());
    plane.begin_flight();
    // With an empty module list, running frames only has to pass without any module to deliver to.
    plane.run_frames(2);  // events go nowhere
}

TEST(ModuleList, ModulesDoNotShareGlobals) {
    // Each module runs in its own lua_State, so a global set by a is nil in b.
    plugin_fixture plane{{{"a", "shared = 'from a'"}, {"b", "seen = shared"}}};
    plane.start();
    ASSERT_EQ(g_modules.size(), 2u);
    lua_State* b = g_modules[1]->state();
    lua_getglobal(b, "seen");
    EXPECT_TRUE(lua_isnil(b, -1));
    lua_pop(b, 1);
}

TEST(ModuleList, StopDestroysEveryModule) {
    plugin_fixture plane{{{"a", ""}}};
    plane.start();
    plane.stop();
    EXPECT_TRUE(g_modules.empty());
    // Stopping also clears both flight loop callback handles.
    EXPECT_EQ(g_flight_loop_before, nullptr);
    EXPECT_EQ(g_flight_loop_after, nullptr);
}

}  // namespace
