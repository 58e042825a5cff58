// Path functions, UTF-8 paths, whole-file reads and loads relative to a module.
#include <gtest/gtest.h>

#include <cstring>

#include "core/file_buffer.h"
#include "core/module.h"
#include "core/platform_file.h"
#include "core/plugin.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;

// Each path's file name starts right after its last separator, either '/' or '\\', and that offset
// is also the folder length. "a/b\\c.lua" gives 4, and "C:\\x\\init.lua" gives 5. "dir/" gives 4
// with an empty name, and a path without a separator gives 0.
TEST(Paths, FileNameAndFolderLength) {
    struct {
        const char* path;
        size_t file_name;
    } cases[] = {{"a/b\\c.lua", 4}, {"c.lua", 0}, {"dir/", 4}, {"", 0}, {"C:\\x\\init.lua", 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(path_file_name(c.path), c.file_name) << c.path;
        EXPECT_EQ(path_dir_length(c.path), c.file_name) << c.path;
    }
}

TEST(Paths, Utf8ToWide) {
    EXPECT_EQ(utf8_to_wide(""), L"");
    EXPECT_EQ(utf8_to_wide("scripts/größe/größe.lua"), L"scripts/gr\u00f6\u00dfe/gr\u00f6\u00dfe.lua");
    // A three-byte sequence gives U+20AC, and a four-byte one gives a code point above U+FFFF.
    EXPECT_EQ(utf8_to_wide("\xe2\x82\xac \xf0\x9f\x9b\xa9"), L"\u20ac \U0001F6E9");
    // Malformed: a stray continuation byte, a cut sequence, an overlong form.
    EXPECT_EQ(utf8_to_wide("a\x80" "b"), L"a\uFFFDb");
    // A sequence cut off at the end of the text gives one U+FFFD for all of its bytes.
    EXPECT_EQ(utf8_to_wide("a\xe2\x82"), L"a\uFFFD");
    // An overlong two-byte form gives a single U+FFFD, not one per byte.
    EXPECT_EQ(utf8_to_wide("\xc0\xaf"), L"\uFFFD");
}

TEST(FileBuffer, ReadsWholeFilesAndTellsMissingOnes) {
    ravlo_test::temp_folder temp;
    // The embedded NUL shows the file is read by its size, not up to a terminator.
    ravlo_test::write_file(temp.path() / "größe.lua", std::string("x\0y", 3));
    ravlo_test::write_file(temp.path() / "empty.lua", "");

    file_buffer whole((temp.path() / "größe.lua").string());
    ASSERT_TRUE(whole.valid());
    EXPECT_EQ(std::string(whole.data(), static_cast<size_t>(whole.size())), std::string("x\0y", 3));
    file_buffer empty((temp.path() / "empty.lua").string());
    EXPECT_TRUE(empty.valid());
    EXPECT_EQ(empty.size(), 0);
    // valid() is what tells the missing file from the empty one, since both report size 0.
    file_buffer missing((temp.path() / "missing.lua").string());
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(missing.size(), 0);
}

TEST(ModuleFiles, NonAsciiModuleRuns) {
    // The folder name is non-ASCII, so both the module's path and its log line carry UTF-8.
    plugin_fixture plane{{{"größe", "ran = true"}}};
    plane.start();
    ASSERT_EQ(g_modules.size(), 1u);
    lua_State* L = g_modules[0]->state();
    ASSERT_NE(L, nullptr) << plane.log();
    lua_getglobal(L, "ran");
    EXPECT_TRUE(lua_toboolean(L, -1));
    lua_pop(L, 1);
    EXPECT_NE(plane.log().find("Running scripts/größe/größe.lua\n"), std::string::npos);
}

int load_relative(lua_State* L) {
    // Finds the module from the calling state and loads the path relative to its folder. On
    // failure the error value on the stack is raised; on success the loaded chunk is returned.
    module* m = module_for_state(L);
    if (m->load_relative_script(L, luaL_checkstring(L, 1)) != 0) return lua_error(L);
    return 1;
}

TEST(ModuleFiles, LoadRelativeScript) {
    plugin_fixture plane{{{"größe", ""}}};
    plane.write("scripts/größe/lib/ö.lua", "return 'from ö', ...");
    plane.write("scripts/größe/lib/bad.lua", "return return");
    plane.start();
    lua_State* L = g_modules[0]->state();
    ASSERT_NE(L, nullptr);
    lua_register(L, "load_relative", load_relative);

    // The chunk returns its string and then its vararg 1, so the string sits at -2.
    ASSERT_EQ(luaL_dostring(L, "return load_relative('lib/ö.lua')(1)"), 0);
    EXPECT_STREQ(lua_tostring(L, -2), "from ö");
    lua_pop(L, 2);

    struct {
        const char* call;
        const char* error;
    } failures[] = {
        {"load_relative('lib/bad.lua')", "[string \"lib/bad.lua\"]:1:"},
        {"load_relative('lib/none.lua')", "[string \"test\"]:1: Unable to load script file: lib/none.lua"},
    };
    for (const auto& f : failures) {
        // The chunk name "test" is what places the missing-file error at [string "test"]:1:, while
        // the syntax error names the relative path of the file itself.
        ASSERT_EQ(luaL_loadbuffer(L, f.call, std::strlen(f.call), "test"), 0) << f.call;
        ASSERT_NE(lua_pcall(L, 0, 0, 0), 0) << f.call;
        EXPECT_EQ(std::string(lua_tostring(L, -1)).rfind(f.error, 0), 0u) << lua_tostring(L, -1);
        lua_pop(L, 1);
    }
}

TEST(ModuleFiles, LoadRelativeScriptFromACoroutine) {
    plugin_fixture plane{{{"a", ""}}};
    plane.write("scripts/a/lib.lua", "return 7");
    plane.start();
    lua_State* L = g_modules[0]->state();
    lua_register(L, "load_relative", load_relative);
    int top = lua_gettop(L);
    // The load runs inside a coroutine, so module_for_state must resolve the module from a thread
    // other than the main state.
    ASSERT_EQ(luaL_dostring(L, "return coroutine.wrap(function() return load_relative('lib.lua')() end)()"), 0);
    EXPECT_EQ(lua_tonumber(L, -1), 7);
    lua_pop(L, 1);
    // Nothing is left behind on the main state's stack by the coroutine's load.
    EXPECT_EQ(lua_gettop(L), top);
}

TEST(ModuleFiles, GetCodeLoadsRelativeToTheModule) {
    // RavloGetCode also resolves the path against the module's own folder, here one with a
    // non-ASCII name.
    plugin_fixture plane{{{"größe", "value = RavloGetCode('lib/ö.lua')()"}}};
    plane.write("scripts/größe/lib/ö.lua", "return 'from ö'");
    plane.start();
    lua_State* L = g_modules[0]->state();
    ASSERT_NE(L, nullptr) << plane.log();
    lua_getglobal(L, "value");
    EXPECT_STREQ(lua_tostring(L, -1), "from ö");
    lua_pop(L, 1);
}

}  // namespace
