// Reading a script whose path names something other than a regular file: nothing is read and
// no buffer is asked for; the module and RavloGetCode report it as a file that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file_buffer.h"
#include "core/module.h"
#include "core/plugin.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;
using ravlo_test::temp_folder;

TEST(ScriptFile, FolderReadsAsNoFile) {
    temp_folder folder;
    const file_buffer buffer(folder.path().string());
    EXPECT_FALSE(buffer.valid());
    EXPECT_EQ(buffer.size(), 0);
}

TEST(ScriptFile, EmptyFileReadsAsEmptyContent) {
    temp_folder folder;
    ravlo_test::write_file(folder.path() / "empty.lua", "");
    const file_buffer buffer((folder.path() / "empty.lua").string());
    EXPECT_TRUE(buffer.valid());
    EXPECT_EQ(buffer.size(), 0);
}

TEST(ScriptFile, ModuleWhoseScriptIsAFolderFailsToLoad) {
    plugin_fixture plane{{{"b", "ok = true"}}};
    std::filesystem::create_directories(plane.plugin_dir() / "scripts" / "a" / "a.lua");
    plane.start();
    const std::string log = plane.log_without_times();
    EXPECT_NE(log.find("T E/LUA: Error during load module 'scripts/a/a.lua'\nT I/LUA: (null)\nload module failed: -1\n"),
              std::string::npos)
        << log;
    ASSERT_EQ(g_modules.size(), 2u);
    EXPECT_EQ(g_modules[0]->state(), nullptr);
    EXPECT_NE(g_modules[1]->state(), nullptr);
}

struct folder_case {
    const char* label;
    const char* name;  // relative to the module folder
};

void PrintTo(const folder_case& c, std::ostream* out) { *out << c.label; }

class GetCodeOfFolder : public testing::TestWithParam<folder_case> {};

TEST_P(GetCodeOfFolder, RaisesUnableToLoad) {
    plugin_fixture plane{{{"a", ""}}};
    std::filesystem::create_directories(plane.plugin_dir() / "scripts" / "a" / "sub");
    plane.start();
    const std::string error = run_lua(std::string("RavloGetCode('") + GetParam().name + "')");
    EXPECT_NE(error.find(std::string("Unable to load script file: ") + GetParam().name), std::string::npos)
        << error;
}

INSTANTIATE_TEST_SUITE_P(Names, GetCodeOfFolder,
                         testing::Values(folder_case{"empty_name", ""}, folder_case{"subfolder", "sub"},
                                         folder_case{"subfolder_with_separator", "sub/"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
