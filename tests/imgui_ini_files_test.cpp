// The settings files a script loads: only a regular file is opened, an empty one too, and it is
// checked as it was opened: a path that names a settings file when it is checked and a pipe
// when it is opened must not hold the frame.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <optional>
#include <thread>

#include "imgui_bindings/ini_files.h"
#include "tests/support/armed_imgui.h"
#include "tests/support/bounded_run.h"
#include "tests/support/imgui_test_frame.h"
#include "tests/support/open_watch.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::ArmedImguiContext;
using ravlo_test::BoundLuaState;

constexpr int kSeconds = 60;
constexpr int kLoads = 20000;

// Makes `path` name `file` and `pipe` in turn until stopped; each change is one rename, so the
// path always names one of them.
class AlternatingPath {
public:
    AlternatingPath(std::filesystem::path path, std::filesystem::path file, std::filesystem::path pipe)
        : path_(std::move(path)), file_(std::move(file)), pipe_(std::move(pipe)), next_(path_.string() + ".next"),
          thread_([this] { Alternate(); }) {}
    ~AlternatingPath() {
        done_ = true;
        thread_.join();
    }
    AlternatingPath(const AlternatingPath&) = delete;
    AlternatingPath& operator=(const AlternatingPath&) = delete;

private:
    void Alternate() {
        while (!done_) {
            for (const std::filesystem::path* source : {&file_, &pipe_}) {
                unlink(next_.c_str());
                if (link(source->c_str(), next_.c_str()) == 0) std::rename(next_.c_str(), path_.c_str());
            }
        }
    }

    const std::filesystem::path path_, file_, pipe_, next_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// The loads while the path changes, in one frame: "" when they all returned. (Which of the two
// each load met is up to the scheduler, so no load is required to have read the file.)
std::string LoadWhileThePathChanges() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ravlo_ini_files_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "file", pipe = folder / "pipe", path = folder / "settings.ini";
    std::ofstream(file, std::ios::binary) << "[Window][w]\nPos=123,45\n";
    if (mkfifo(pipe.c_str(), 0600) != 0) return "no pipe";
    BoundLuaState lua;
    ArmedImguiContext imgui;
    ravlo_test::frame_outcome outcome;
    {
        const AlternatingPath alternating(path, file, pipe);
        outcome = imgui.frame(lua, "for i = 1, " + std::to_string(kLoads) + " do imgui.LoadIniSettingsFromDisk([[" +
                                       path.string() + "]]) end");
    }
    std::filesystem::remove_all(folder);
    return outcome.lua_error + outcome.assertion;
}

TEST(ImguiIniFiles, APathThatBecomesAPipeWhileLoadingHoldsNothing) {
    EXPECT_EQ(ravlo_test::run_bounded(LoadWhileThePathChanges, kSeconds), "");
}

enum class settings_path { empty_file, folder, pipe, device };

struct settings_case {
    const char* label;
    settings_path kind;
    std::optional<std::string> text;  // what the reader gives
};

void PrintTo(const settings_case& c, std::ostream* out) { *out << c.label; }

class SettingsFile : public testing::TestWithParam<settings_case> {};

// Only the empty file is opened (and read as no settings); the others are refused unopened, in
// a child process that must end within seconds, as a pipe would hold the reader for ever.
TEST_P(SettingsFile, IsReadOnlyWhenRegular) {
    const settings_case& c = GetParam();
    const ravlo_test::temp_folder folder;
    const std::filesystem::path path = folder.path() / "settings.ini";
    bool watchable = true;
    switch (c.kind) {
    case settings_path::empty_file: ravlo_test::write_file(path, ""); break;
    case settings_path::folder: std::filesystem::create_directory(path); break;
    case settings_path::pipe: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
    case settings_path::device: watchable = ravlo_test::make_device(path); break;
    }
    ravlo_test::open_watch watch(path);
    const std::string found = ravlo_test::run_bounded(
        [&]() -> std::string {
            if (imgui_bind::ReadIniFile(path.c_str()) != c.text) return "not read as expected";
            return watchable && c.kind != settings_path::empty_file && watch.opened() ? "opened" : "";
        },
        10);
    EXPECT_EQ(found, "");
}

INSTANTIATE_TEST_SUITE_P(Paths, SettingsFile,
                         testing::Values(settings_case{"empty_file", settings_path::empty_file, ""},
                                         settings_case{"folder", settings_path::folder, std::nullopt},
                                         settings_case{"pipe", settings_path::pipe, std::nullopt},
                                         settings_case{"device", settings_path::device, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
