// The control side of the stand-in host: what the skyvard program and the tests use to
// play the host. Plug-ins never include this.
#ifndef SKV_HOST_H
#define SKV_HOST_H

#include <string>
#include <vector>

#include "skv/skv.h"

// The control side has C++ linkage: with C linkage its short names (reset, now, ...)
// would become process-wide C symbols.
#define SKV_HOST_API __attribute__((visibility("default")))

namespace skv_host {

struct entry_points {
    SKVPluginStart_f start = nullptr;
    SKVPluginEnable_f enable = nullptr;
    SKVPluginDisable_f disable = nullptr;
    SKVPluginStop_f stop = nullptr;
    SKVPluginReceiveMessage_f receive = nullptr;
};

// Forgets every plug-in, dataref, command, flight loop, menu, window and log line, closes
// the screen, and sets the clock, the frame period (1/60 s), replay (off), VR (off), the
// screen size (1920 x 1080) and the browser (enabled) back. The host's built-in datarefs
// keep their handles, since plug-ins may look them up only once.
SKV_HOST_API void reset();

// The host log: every SKVDebugString text, in order. With a file set, each text is also
// appended to it as it comes.
SKV_HOST_API void set_log_file(const std::string& path);
SKV_HOST_API const std::string& log_text();
SKV_HOST_API void clear_log();

// The user's aircraft, as SKVGetNthAircraftModel(0) reports it.
SKV_HOST_API void set_aircraft(const std::string& model_path);

// Plug-ins. Both give the plug-in's id (1 and up), or -1 with a log line on failure.
SKV_HOST_API SKVPluginID load_plugin(const std::string& svp_path);  // dlopen and resolve
SKV_HOST_API SKVPluginID add_plugin(const entry_points& entry, const std::string& file_path);
SKV_HOST_API bool start_plugins();  // SKVPluginStart and SKVPluginEnable on every plug-in
SKV_HOST_API void stop_plugins();   // SKVPluginStop on every plug-in, newest first
SKV_HOST_API void send_message(int message, void* param);  // from the host to every plug-in

// The dataref-browsing plug-in ("skyvardsdk.examples.RefBrowser"): present and enabled
// by default. It records the name of every dataref announced to it.
enum class browser_state { enabled, disabled, absent };
SKV_HOST_API void set_browser(browser_state state);
SKV_HOST_API const std::vector<std::string>& browser_received();

// Time and frames. A frame advances the clock by the frame period, then runs the due
// flight loops of phase 0 and then those of phase 1.
SKV_HOST_API void set_frame_period(float seconds);  // also "sim/operation/misc/frame_rate_period"
SKV_HOST_API void set_replay(bool on);              // "sim/time/is_in_replay"
SKV_HOST_API void run_frame();
SKV_HOST_API double now();  // "sim/time/total_running_time_sec"

// Menus: clicks the item at a path of names such as "Plugins/Plane/Reload Scripts".
SKV_HOST_API bool click_menu(const std::string& path);
SKV_HOST_API std::vector<std::string> menu_paths();

// Commands by name, as the user would work them. The host's own action of every
// command appends "NAME:PHASE" to the action log when it runs.
SKV_HOST_API bool command_begin(const std::string& name);
SKV_HOST_API bool command_end(const std::string& name);
SKV_HOST_API bool command_once(const std::string& name);
SKV_HOST_API SKVCommandRef create_host_command(const std::string& name, const std::string& description);
SKV_HOST_API const std::vector<std::string>& command_actions();
SKV_HOST_API void clear_command_actions();

// Host datarefs with storage of their own: `types` is a mix of the skvType bits.
// Arrays are sized by `size`; byte data starts empty and grows with writes, up to `size`
// bytes when `size` is above 0. A name that is already a dataref gives null.
SKV_HOST_API SKVDataRef create_dataref(const std::string& name, int types, bool writable, int size = 0);
// Writes or reads a dataref as another plug-in would, through SKVSetData*/SKVGetData*,
// so a script's accessors and notifiers run. Gives false when no such dataref exists.
SKV_HOST_API bool write_number(const std::string& name, double value);
SKV_HOST_API bool write_array(const std::string& name, const std::vector<double>& values, int offset);
SKV_HOST_API bool write_bytes(const std::string& name, const std::string& bytes, int offset);
SKV_HOST_API bool read_number(const std::string& name, double& value);
SKV_HOST_API bool read_array(const std::string& name, std::vector<double>& values);
SKV_HOST_API bool read_bytes(const std::string& name, std::string& bytes);
// Writes a dataref as its owner would (the host for its own datarefs): the read-only flag
// does not hold the write back. A plug-in's accessors still run.
SKV_HOST_API bool set_number(const std::string& name, double value);
SKV_HOST_API bool set_array(const std::string& name, const std::vector<double>& values, int offset);
SKV_HOST_API bool set_bytes(const std::string& name, const std::string& bytes, int offset);

// Features that plug-ins switched with SKVEnableFeature.
SKV_HOST_API bool feature_enabled(const std::string& name);

// The screen: one desktop of width x height pixels (1920 x 1080 by default), drawn with a
// real OpenGL context (Mesa's off-screen renderer, compatibility profile). The context is
// made when the screen opens: at the first window, texture or graphics-state call, or at
// open_screen(). It stays current on the main thread and lives as long as the process;
// reset() closes the screen but keeps the context (and whatever OpenGL objects it holds).
// Desktop units are pixels, origin at the bottom left, y upward.
SKV_HOST_API void open_screen();
SKV_HOST_API bool screen_open();
// Desktop windows follow their gravity and resizing limits. Sizes below 1 are ignored.
SKV_HOST_API void set_screen_size(int width, int height);
SKV_HOST_API int screen_width();
SKV_HOST_API int screen_height();
// The drawing of a frame, which run_frame does after the flight loops once the screen is
// open: clear, the host's 2-D state, then every visible window's draw callback, back to
// front; windows that are popped out or in VR draw into a buffer of their own.
SKV_HOST_API void draw_frame();
// The desktop as last drawn (opening the screen if needed). Pixels outside are all zero.
struct rgba {
    unsigned char r = 0, g = 0, b = 0, a = 0;
};
SKV_HOST_API rgba read_pixel(int x, int y);
SKV_HOST_API std::vector<unsigned char> read_pixels();  // RGBA, bottom row first
SKV_HOST_API bool save_screenshot(const std::string& png_path);  // top row first

// Windows, as the host sees them.
enum class window_place { desktop, popped_out, vr };
struct window_info {
    SKVWindowID id = nullptr;
    SKVPluginID owner = SKV_NO_PLUGIN_ID;
    std::string title;
    bool visible = false;
    window_place place = window_place::desktop;
    int left = 0, top = 0, right = 0, bottom = 0;  // on the desktop, also while away from it
    int os_left = 0, os_top = 0, os_right = 0, os_bottom = 0;
    int vr_width = 0, vr_height = 0;
    int decoration = 0;
    int layer = 0;
    int positioning_mode = 0;
    int monitor = -1;
    float gravity[4] = {0, 1, 0, 1};                 // left, top, right, bottom
    int limits[4] = {0, 0, 0x7fffffff, 0x7fffffff};  // minimum width, height, maximum width, height
    bool in_front = false;
    bool keyboard_focus = false;
};
SKV_HOST_API std::vector<window_info> windows();  // front to back, hidden ones too
// The front-most window with the title, or null.
SKV_HOST_API SKVWindowID find_window(const std::string& title);

// The user's mouse at a desktop point. Press, right click and wheel go to the visible
// desktop windows under the point, front to back, until one consumes the event; the window
// that consumed a press comes to the front of its layer and gets the drags and the release
// (wherever they are). Each gives whether a window consumed the event.
SKV_HOST_API bool mouse_press(int x, int y);
SKV_HOST_API bool mouse_drag(int x, int y);
SKV_HOST_API bool mouse_release(int x, int y);
SKV_HOST_API bool right_click(int x, int y);  // press and release of the right button
SKV_HOST_API bool mouse_wheel(int x, int y, int axis, int clicks);
// The front-most window under the point chooses the cursor: its status, or -1 when no
// window is there.
SKV_HOST_API int mouse_move(int x, int y);
// A key to the window with the keyboard focus; false when the host has the keyboard.
SKV_HOST_API bool key_press(char key, int flags, char virtual_key);
// The user's close box (the window is hidden) and pop-out button. False for an unknown id.
SKV_HOST_API bool close_window(SKVWindowID id);
SKV_HOST_API bool pop_out_window(SKVWindowID id);
// "sim/graphics/VR/enabled". Switched off, every window in VR comes back to its place on
// the desktop.
SKV_HOST_API void set_vr(bool on);

}  // namespace skv_host

#endif
