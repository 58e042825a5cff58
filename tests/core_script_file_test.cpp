// Reading a script whose path names something other than a regular file: nothing is opened or
// read and no buffer is asked for; the module and RavloGetCode report it as a file that cannot
// be read. An empty file is a script like any other.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/file_buffer.h"
#include "core/module.h"
#include "core/plugin.h"
#include "tests/support/bounded_run.h"
#include "tests/support/module_lua.h"
#include "tests/support/open_watch.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::global_text;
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

TEST(ScriptFile, GetCodeOfAnEmptyFileGivesAFunctionThatDoesNothing) {
    plugin_fixture plane{{{"a", ""}}};
    plane.write("scripts/a/empty.lua", "");
    plane.start();
    ASSERT_NE(ravlo_test::module_state(), nullptr) << plane.log();
    ASSERT_EQ(run_lua("local chunk = RavloGetCode('empty.lua') r = type(chunk) .. ' ' .. select('#', chunk())"), "");
    EXPECT_EQ(global_text("r"), "function 0");
}

// What stands at a script's path in place of a file.
enum class stand_in { pipe, device };

struct unreadable_case {
    const char* label;
    const char* file;  // in the plug-in folder
    stand_in kind;
    const char* code;      // run in module a; null: module a itself fails to build
    const char* expected;  // in the Lua error or the log
};

void PrintTo(const unreadable_case& c, std::ostream* out) { *out << c.label; }

constexpr const char* module_fails = "T E/LUA: Error during load module 'scripts/a/a.lua'\nT I/LUA: (null)\n"
                                     "load module failed: -1\n";
constexpr const char* init_fails = "T E/LUA: Error during load init script 'scripts/a/a.lua'\nT I/LUA: (null)\n"
                                   "load init script failed: -1\n";

const unreadable_case unreadable_cases[] = {
    {"get_code_of_a_pipe", "scripts/a/pipe.lua", stand_in::pipe, "RavloGetCode('pipe.lua')",
     "Unable to load script file: pipe.lua"},
    {"get_code_of_a_device", "scripts/a/full.lua", stand_in::device, "RavloGetCode('full.lua')",
     "Unable to load script file: full.lua"},
    {"module_script_is_a_pipe", "scripts/a/a.lua", stand_in::pipe, nullptr, module_fails},
    {"module_script_is_a_device", "scripts/a/a.lua", stand_in::device, nullptr, module_fails},
    {"init_is_a_pipe", "init.lua", stand_in::pipe, nullptr, init_fails},
    {"init_is_a_device", "init.lua", stand_in::device, nullptr, init_fails},
};

class UnreadableScript : public testing::TestWithParam<unreadable_case> {};

// Not even opened: opening a pipe without a writer would hold the host for ever, so each case
// runs in a child process that must end within seconds.
TEST_P(UnreadableScript, IsRefusedWithoutBeingOpened) {
    const unreadable_case& c = GetParam();
    plugin_fixture plane{{{"a", ""}}};
    const std::filesystem::path path = plane.plugin_dir() / c.file;
    std::filesystem::remove(path);
    bool watchable = true;
    if (c.kind == stand_in::pipe) ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    else watchable = ravlo_test::make_device(path);
    ravlo_test::open_watch watch(path);
    const std::string found = ravlo_test::run_bounded(
        [&]() -> std::string {
            plane.start();
            const std::string said = (c.code ? run_lua(c.code) : "") + plane.log_without_times();
            if (said.find(c.expected) == std::string::npos) return "not refused as expected: " + said;
            if (watchable && watch.opened()) return "opened";
            return "";
        },
        10);
    EXPECT_EQ(found, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableScript, testing::ValuesIn(unreadable_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
