// The plug-in in the stand-in host, in-process, on a throw-away aircraft:
//   TMP/Plane/Plane.model
//   TMP/Plane/plugins/ravlo/init.lua
//   TMP/Plane/plugins/ravlo/scripts/<name>/<name>.lua
//   TMP/Plane/plugins/ravlo/64/ravlo.svp   (only the path: the plug-in is linked in)
// Also runs the built skyvard program on a copy of an aircraft, for end-to-end tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/plugin.h"
#include "skv/host.h"

namespace ravlo_test {

// Modules run straight in their state's globals; do_callout calls the global function named
// after the event, if there is one; setup_callback_var sets a global.
inline constexpr const char* default_init_lua = R"lua(
function run_module_in_namespace(chunk)
    chunk()
end

function do_callout(event)
    local handler = _G[event]
    if type(handler) == "function" then handler() end
end

function setup_callback_var(name, value)
    _G[name] = value
end
)lua";

struct script {
    std::string name;  // the module folder, and the file name without ".lua"
    std::string code;
};

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The log with every time stamp replaced by "T", e.g. "T I/LUA: Running scripts/a/a.lua".
inline std::string without_times(const std::string& log) {
    static const std::string tag = "/LUA: ";
    auto stamp_char = [](char c) { return (c >= '0' && c <= '9') || c == ':' || c == '.'; };
    std::string out;
    size_t pos = 0;
    for (size_t at = log.find(tag); at != std::string::npos; at = log.find(tag, at + tag.size())) {
        if (at < 3 || (log[at - 1] != 'I' && log[at - 1] != 'E') || log[at - 2] != ' ') continue;
        size_t start = at - 2;
        while (start > pos && stamp_char(log[start - 1])) --start;
        if (start == at - 2) continue;
        out.append(log, pos, start - pos);
        out += "T ";
        out += log[at - 1];
        pos = at;
    }
    out.append(log, pos, std::string::npos);
    return out;
}

inline size_t count_of(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size())) ++count;
    return count;
}

// A unique folder under the system's temp folder, removed with its contents.
class temp_folder {
public:
    temp_folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ravlo-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~temp_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A fresh temp folder is the working folder while this lives: for code that writes files named
// by script arguments (SaveIniSettingsToDisk, LogToFile).
class temp_working_folder {
public:
    temp_working_folder() : home_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
    ~temp_working_folder() { std::filesystem::current_path(home_); }
    temp_working_folder(const temp_working_folder&) = delete;
    temp_working_folder& operator=(const temp_working_folder&) = delete;

private:
    temp_folder folder_;
    std::filesystem::path home_;
};

class plugin_fixture {
public:
    // Construct with braces, plugin_fixture plane{{{"a", "code"}, {"b", ""}}}: with parentheses
    // {"a", "code"} would also read as a vector built from two character pointers.
    explicit plugin_fixture(const std::vector<script>& scripts = {}, const std::string& init = default_init_lua) {
        skv_host::reset();
        g_network_time_ref = nullptr;  // the reset dropped the host's datarefs
        write_file(aircraft_dir() / "Plane.model", "Plane\n");
        write("init.lua", init);
        for (const script& each : scripts) add_script(each.name, each.code);
    }
    ~plugin_fixture() { stop(); }
    plugin_fixture(const plugin_fixture&) = delete;
    plugin_fixture& operator=(const plugin_fixture&) = delete;

    std::filesystem::path root() const { return temp_.path(); }
    std::filesystem::path aircraft_dir() const { return root() / "Plane"; }
    std::filesystem::path plugin_dir() const { return aircraft_dir() / "plugins" / "ravlo"; }
    std::filesystem::path model_path() const { return aircraft_dir() / "Plane.model"; }
    std::filesystem::path plugin_file() const { return plugin_dir() / "64" / "ravlo.svp"; }

    // A file of the plug-in folder, e.g. write("scripts/a/lib.lua", "...").
    void write(const std::string& relative, const std::string& text) { write_file(plugin_dir() / relative, text); }
    void remove(const std::string& relative) { std::filesystem::remove_all(plugin_dir() / relative); }
    void add_script(const std::string& name, const std::string& code) {
        write("scripts/" + name + "/" + name + ".lua", code);
    }

    // Registers the linked-in plug-in under plugin_file(), makes Plane the user's aircraft and
    // starts the plug-ins. start_as places both elsewhere (the files need not exist).
    void start() { start_as(plugin_file().string(), model_path().string()); }
    void start_as(const std::string& plugin_path, const std::string& aircraft_model) {
        skv_host::entry_points entry;
        entry.start = SKVPluginStart;
        entry.enable = SKVPluginEnable;
        entry.disable = SKVPluginDisable;
        entry.stop = SKVPluginStop;
        entry.receive = SKVPluginReceiveMessage;
        skv_host::set_aircraft(aircraft_model);
        id_ = skv_host::add_plugin(entry, plugin_path);
        started_ = skv_host::start_plugins();
    }
    void stop() {
        if (started_) skv_host::stop_plugins();
        started_ = false;
    }
    SKVPluginID plugin_id() const { return id_; }

    std::string log() const { return skv_host::log_text(); }
    std::string log_without_times() const { return without_times(log()); }
    void clear_log() const { skv_host::clear_log(); }

    void send(int message, void* param = nullptr) const { skv_host::send_message(message, param); }
    void run_frames(int count) const {
        for (int i = 0; i < count; ++i) skv_host::run_frame();
    }
    // What the host sends when a flight with the user's aircraft begins.
    void begin_flight() const {
        send(SKV_MSG_PLANE_LOADED, nullptr);
        send(SKV_MSG_AIRPORT_LOADED, nullptr);
    }

    // An init.lua like the default one that also appends "<module>:<event>" to a file for
    // every event, read back by events(). Each module's name is its folder's name.
    std::string recording_init() const {
        return std::string(default_init_lua) + R"lua(
local events_file = ")lua" + events_path().string() + R"lua("
local module_name = "?"

local run_module = run_module_in_namespace
function run_module_in_namespace(chunk)
    module_name = debug.getinfo(chunk, "S").source:match("scripts/([^/]+)/") or "?"
    run_module(chunk)
end

local callout = do_callout
function do_callout(event)
    local out = io.open(events_file, "a")
    out:write(module_name, ":", event, "\n")
    out:close()
    callout(event)
end
)lua";
    }
    std::vector<std::string> events() const { return split_lines(read_file(events_path())); }
    void clear_events() const { std::filesystem::remove(events_path()); }

private:
    std::filesystem::path events_path() const { return root() / "events.txt"; }

    temp_folder temp_;
    SKVPluginID id_ = -1;
    bool started_ = false;
};

// One run of the built skyvard program.
struct skyvard_run {
    int exit_code = -1;
    std::string output;  // standard output and standard error
    std::string log;     // the host log file
};

// Copies an aircraft folder (its .model file at its top) to a temp folder, places the built
// ravlo.svp into plugins/ravlo/64/, and flies it with skyvard. `arguments` come after
// --aircraft and --log, e.g. a scenario.
// A built plug-in to place into the aircraft: its folder under plugins/ and its file.
struct built_plugin {
    std::string folder;
    std::filesystem::path file;
};

// Flies a copy of the aircraft in the built skyvard. Whatever plugins/*/64 the copy holds
// (say from an earlier run.sh) goes; the given plug-ins take its place.
inline skyvard_run run_skyvard(const std::filesystem::path& aircraft_folder, const std::string& model_file,
                               const std::string& arguments = "",
                               const std::vector<built_plugin>& plugins = {{"ravlo", RAVLO_SVP_PATH}}) {
    temp_folder temp;
    std::filesystem::path copy = temp.path() / aircraft_folder.filename();
    std::filesystem::copy(aircraft_folder, copy, std::filesystem::copy_options::recursive);
    if (std::filesystem::exists(copy / "plugins"))
        for (const auto& folder : std::filesystem::directory_iterator(copy / "plugins"))
            std::filesystem::remove_all(folder.path() / "64");
    for (const built_plugin& plugin : plugins) {
        std::filesystem::path plugin_64 = copy / "plugins" / plugin.folder / "64";
        std::filesystem::create_directories(plugin_64);
        std::filesystem::copy_file(plugin.file, plugin_64 / plugin.file.filename());
    }

    std::filesystem::path log_file = temp.path() / "Log.txt";
    std::filesystem::path output_file = temp.path() / "output.txt";
    std::string command = std::string("'") + SKYVARD_PATH + "' --aircraft '" + (copy / model_file).string() +
                          "' --log '" + log_file.string() + "' " + arguments + " > '" + output_file.string() +
                          "' 2>&1";
    skyvard_run run;
    int status = std::system(command.c_str());
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = read_file(output_file);
    run.log = read_file(log_file);
    return run;
}

// "Plane", its plug-in in its folder (so its menu exists), with the default init.lua and the
// given modules, flown by skyvard through the scenario's steps; `options` go before them.
inline skyvard_run fly_scenario(const std::vector<script>& modules, const std::string& steps,
                                const std::string& options = "") {
    temp_folder work;
    const std::filesystem::path aircraft = work.path() / "Plane";
    write_file(aircraft / "Plane.model", "Plane\n");
    write_file(aircraft / "plugins" / "ravlo" / "init.lua", default_init_lua);
    for (const script& each : modules)
        write_file(aircraft / "plugins" / "ravlo" / "scripts" / each.name / (each.name + ".lua"), each.code);
    const std::filesystem::path scenario = work.path() / "steps.scenario";
    write_file(scenario, steps);
    return run_skyvard(aircraft, "Plane.model", options + " --scenario '" + scenario.string() + "'");
}

}  // namespace ravlo_test
