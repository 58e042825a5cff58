// skyvard as a program, run in a fresh aircraft folder that holds the probe plug-in.
#ifndef SKV_SKYVARD_RUN_H
#define SKV_SKYVARD_RUN_H

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_host.h"

namespace test_host {

namespace fs = std::filesystem;

struct run_result {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string read_file(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class skyvard : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test_host::make_temp_folder();
        fs::create_directories(folder_ + "/Probe/plugins/probe/64");
        fs::copy_file(PROBE_SVP_PATH, folder_ + "/Probe/plugins/probe/64/probe.svp");
        std::ofstream(folder_ + "/Probe/Probe.model") << "model";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs skyvard in the test folder with the arguments (already quoted where needed).
    run_result run(const std::string& args) {
        const std::string command = "cd '" + folder_ + "' && '" SKYVARD_PATH "' " + args + " 2>err.txt";
        run_result r;
        std::FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return r;
        char buffer[256];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
        const int raw = pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read_file(folder_ + "/err.txt");
        return r;
    }

    void write_scenario(const std::string& text) { std::ofstream(folder_ + "/s.txt") << text; }

    // Adds a plug-in to the aircraft, as plugins/NAME/64/NAME.svp.
    void add_plugin(const std::string& svp, const std::string& name) {
        fs::create_directories(folder_ + "/Probe/plugins/" + name + "/64");
        fs::copy_file(svp, folder_ + "/Probe/plugins/" + name + "/64/" + name + ".svp");
    }

    std::string folder_;
};

}  // namespace test_host

#endif
