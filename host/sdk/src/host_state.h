// The stand-in host's whole state: one object, reachable from every SDK call.
// Records that plug-ins hold handles to (datarefs, commands) live until reset(), so a
// handle never dangles; flight loops and menus are looked up by id.
#ifndef SKV_HOST_STATE_H
#define SKV_HOST_STATE_H

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "handle_set.h"
#include "skv/host.h"
#include "skv/skv.h"

namespace skv_host::detail {

using skv_host::browser_state;
using skv_host::entry_points;
using skv_host::window_place;

// The writer of host::write_* calls: a plug-in that owns nothing.
inline constexpr SKVPluginID k_other_plugin_id = -2;
inline constexpr SKVPluginID k_browser_id = 1000;
inline constexpr int k_browser_add_dataref = 0x01000000;

struct accessor_set {
    SKVGetDatai_f read_i = nullptr;
    SKVSetDatai_f write_i = nullptr;
    SKVGetDataf_f read_f = nullptr;
    SKVSetDataf_f write_f = nullptr;
    SKVGetDatad_f read_d = nullptr;
    SKVSetDatad_f write_d = nullptr;
    SKVGetDatavi_f read_vi = nullptr;
    SKVSetDatavi_f write_vi = nullptr;
    SKVGetDatavf_f read_vf = nullptr;
    SKVSetDatavf_f write_vf = nullptr;
    SKVGetDatab_f read_b = nullptr;
    SKVSetDatab_f write_b = nullptr;
    void* read_ref = nullptr;
    void* write_ref = nullptr;
};

// A dataref either has storage of the host's own or is served by its owner's accessors.
// Unregistering leaves the record in place (not good), so handles stay valid.
struct dataref_rec {
    std::string name;
    int types = 0;
    bool writable = false;
    bool good = false;
    bool host_storage = false;
    SKVPluginID owner = SKV_HOST_PLUGIN_ID;
    double number = 0.0;
    std::vector<double> elements;
    std::string bytes;
    int byte_limit = 0;  // 0: byte data grows without bound
    accessor_set access;
};

struct handler_rec {
    SKVCommandCallback_f fn = nullptr;
    int before = 0;
    void* ref = nullptr;
    SKVPluginID owner = SKV_HOST_PLUGIN_ID;
    bool removed = false;  // set when unregistered while a dispatch holds it
};

struct command_rec {
    std::string name;
    std::string description;
    std::vector<std::shared_ptr<handler_rec>> handlers;  // in registration order
    bool held = false;
};

struct flight_loop_rec {
    int phase = 0;
    SKVFlightLoop_f callback = nullptr;
    void* ref = nullptr;
    SKVPluginID owner = SKV_HOST_PLUGIN_ID;
    bool scheduled = false;
    bool by_frames = false;
    long due_frame = 0;
    double due_time = 0.0;
    long last_call_frame = 0;
    double last_call_time = 0.0;
};

struct menu_item {
    std::string name;
    void* item_ref = nullptr;
    std::intptr_t submenu = 0;
};

struct menu_rec {
    std::string name;
    std::intptr_t parent = 0;  // 0 for a top-level menu
    int parent_item = -1;
    SKVMenuHandler_f handler = nullptr;
    void* menu_ref = nullptr;
    SKVPluginID owner = SKV_HOST_PLUGIN_ID;
    std::vector<menu_item> items;
};

struct plugin_rec {
    SKVPluginID id = SKV_NO_PLUGIN_ID;
    std::string path;
    entry_points entry;
    void* library = nullptr;
    std::string name;
    std::string signature;
    std::string description;
    bool started = false;
    bool failed = false;  // SKVPluginStart gave 0
    bool enabled = false;
    bool stopped = false;
};

// The names of one folder, sorted; `listed` is false when the folder could not be read.
struct folder_listing {
    std::string path;
    std::vector<std::string> names;
    bool listed = false;
};

// Plug-ins may hand in any ints; sums and differences of them saturate.
inline int saturate(long long v) {
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

struct window_rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return saturate(static_cast<long long>(right) - left); }
    int height() const { return saturate(static_cast<long long>(top) - bottom); }
    bool contains(int x, int y) const { return x >= left && x < right && y >= bottom && y < top; }
};

// A window. Its place on the desktop is kept while it is popped out or in VR, so it can
// come back there.
struct window_rec {
    SKVDrawWindow_f draw = nullptr;
    SKVHandleMouseClick_f click = nullptr;
    SKVHandleMouseClick_f right_click = nullptr;
    SKVHandleKey_f key = nullptr;
    SKVHandleCursor_f cursor = nullptr;
    SKVHandleMouseWheel_f wheel = nullptr;
    void* ref = nullptr;
    SKVPluginID owner = SKV_HOST_PLUGIN_ID;
    std::string title;
    bool visible = false;
    int decoration = 0;
    int layer = 0;
    window_place place = window_place::desktop;
    window_rect desktop;
    window_rect os;
    int vr_width = 0;
    int vr_height = 0;
    int positioning_mode = skvWindowPosition_Free;
    int monitor = -1;
    float gravity[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    int limits[4] = {0, 0, 0x7fffffff, 0x7fffffff};
    long raised = 0;  // front order within the layer: higher is nearer the front
};

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct host_state {
    host_state();

    // Host log.
    std::string log;
    std::unique_ptr<std::FILE, file_closer> log_file;

    // Datarefs, by name; the four built-ins are kept at hand.
    std::unordered_map<std::string, std::unique_ptr<dataref_rec>> datarefs;
    handle_set dataref_handles;
    dataref_rec* running_time = nullptr;
    dataref_rec* network_time = nullptr;
    dataref_rec* replay = nullptr;
    dataref_rec* frame_period = nullptr;

    // Commands, by name; `held` in the order they were begun.
    std::unordered_map<std::string, std::unique_ptr<command_rec>> commands;
    handle_set command_handles;
    std::vector<command_rec*> held;
    std::vector<std::string> actions;

    // Flight loops and frames.
    std::map<std::intptr_t, std::unique_ptr<flight_loop_rec>> loops;
    std::intptr_t next_loop_id = 1;
    long frame = 0;

    // Menus; id 1 is the plug-ins menu.
    std::map<std::intptr_t, menu_rec> menus;
    std::intptr_t next_menu_id = 1;
    std::intptr_t plugins_menu = 0;

    // Plug-ins, in load order.
    std::vector<std::unique_ptr<plugin_rec>> plugins;
    SKVPluginID current = SKV_HOST_PLUGIN_ID;
    browser_state browser = browser_state::enabled;
    std::vector<std::string> browser_names;

    // Utilities.
    std::string aircraft_path;
    std::map<std::string, bool> features;
    std::optional<folder_listing> last_listing;  // the folder a plug-in is walking

    // Screen and windows (windows.cpp, drawing.cpp, window_input.cpp). Windows in
    // creation order; `focus` and `mouse_target` are checked against the handles before use.
    int screen_width = 1920;
    int screen_height = 1080;
    bool screen_open = false;
    std::vector<std::unique_ptr<window_rec>> windows;
    handle_set window_handles;
    long next_raise = 1;
    window_rec* focus = nullptr;
    window_rec* mouse_target = nullptr;
    dataref_rec* vr_enabled = nullptr;
    dataref_rec* modelview = nullptr;
    dataref_rec* projection = nullptr;
    dataref_rec* viewport = nullptr;
};

host_state& state();

// Makes `id` the current plug-in (SKVGetMyID) for the scope: wraps every call into a plug-in.
class plugin_scope {
public:
    explicit plugin_scope(SKVPluginID id) : saved_(state().current) { state().current = id; }
    ~plugin_scope() { state().current = saved_; }
    plugin_scope(const plugin_scope&) = delete;
    plugin_scope& operator=(const plugin_scope&) = delete;

private:
    SKVPluginID saved_;
};

// Handle checks: null for anything the host did not hand out.
dataref_rec* dataref_from_handle(SKVDataRef ref);
command_rec* command_from_handle(SKVCommandRef ref);
dataref_rec* find_dataref(const std::string& name);
// A fresh, good record for the name (reusing an unregistered one), or null when taken.
dataref_rec* new_dataref(const std::string& name);

window_rec* window_from_handle(SKVWindowID id);

// Sends the continue phase to the held commands (commands.cpp).
void continue_held_commands();
// Creates the built-in datarefs (datarefs.cpp).
void add_builtin_datarefs(host_state& s);
// Sets the three view datarefs to the host's 2-D mapping of a target of width x height
// pixels: one unit per pixel, origin at the bottom left (drawing.cpp).
void set_view_datarefs(host_state& s, int width, int height);
// Moves the built-in records of `old` into `fresh` in place of its own, with the fresh
// values: plug-ins look these handles up once per process, so a reset must keep them.
void keep_builtin_datarefs(host_state& old, host_state& fresh);
// Appends a line of the host's own to the log (host_log.cpp).
void host_log_line(const std::string& text);
// Copies into a host buffer of `size` bytes, always zero-terminated.
void copy_out(char* out, std::size_t size, const std::string& text);

}  // namespace skv_host::detail

#endif
