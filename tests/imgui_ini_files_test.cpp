// The settings files a script loads are checked as they were opened: a path that names a
// settings file when it is checked and a pipe when it is opened must not hold the frame.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/armed_imgui.h"
#include "tests/support/bounded_run.h"
#include "tests/support/imgui_test_frame.h"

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

}  // namespace
