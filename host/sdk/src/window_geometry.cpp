// Where windows stand: the desktop geometry, the OS window of a popped-out window, the
// size of a window in VR, positioning modes, gravity and resizing limits, and the screen
// size that the last two answer to.
#include <algorithm>
#include <cmath>

#include "display.h"
#include "windows.h"

namespace skv_host::detail {

namespace {

// Writes only when the caller passed a pointer, so every getter below lets the caller pass null
// for any output it does not want.
void put(int* out, int value) {
    if (out != nullptr) *out = value;
}

void put_rect(const window_rect& r, int* left, int* top, int* right, int* bottom) {
    put(left, r.left);
    put(top, r.top);
    put(right, r.right);
    put(bottom, r.bottom);
}

// Any nonzero number in the shared vr_enabled value counts as on.
bool vr_on() { return state().vr_enabled->number != 0.0; }

// The OS screen of this host is the desktop, pixel for pixel: the OS window opens where
// the window stood.
void pop_out(window_rec& w) {
    // Only the first pop-out copies the desktop rectangle into the OS rectangle; popping out again
    // keeps whatever OS rectangle the window has.
    if (w.place == window_place::popped_out) return;
    w.os = w.desktop;
    w.place = window_place::popped_out;
}

void enter_vr(window_rec& w) {
    // Only the first entry takes the VR size from the desktop rectangle; entering again keeps a
    // size set since through SKVSetWindowGeometryVR.
    if (w.place == window_place::vr) return;
    w.vr_width = w.desktop.width();
    w.vr_height = w.desktop.height();
    w.place = window_place::vr;
}

void to_desktop(window_rec& w, int mode) {
    host_state& s = state();
    // The desktop rectangle is kept while the window is away, so Free mode just brings the window
    // back to it unchanged.
    w.place = window_place::desktop;
    // Widths and heights are taken as long long so the centring arithmetic below cannot overflow
    // int before the results pass through saturate.
    const long long width = w.desktop.width();
    const long long height = w.desktop.height();
    // Y grows upward here, so top is bottom plus height; on a 1920 x 1080 screen a 300 x 200
    // window gets left 810, bottom 440, right 1110, top 640.
    if (mode == skvWindowPosition_CenterOnScreen) {
        w.desktop.left = saturate((s.screen_width - width) / 2);
        w.desktop.bottom = saturate((s.screen_height - height) / 2);
        w.desktop.right = saturate(w.desktop.left + width);
        w.desktop.top = saturate(w.desktop.bottom + height);
    } else if (mode == skvWindowPosition_FullScreen) {
        // The whole screen, with the top edge at the screen height and the bottom at 0.
        w.desktop = window_rect{0, s.screen_height, s.screen_width, 0};
    }
}

// Gives false for a mode that does not apply, which then is not recorded.
bool place_window(window_rec& w, int mode) {
    switch (mode) {
        case skvWindowPosition_Free:
        case skvWindowPosition_CenterOnScreen:
        case skvWindowPosition_FullScreen: to_desktop(w, mode); return true;
        case skvWindowPosition_PopOut: pop_out(w); return true;
        case skvWindowPosition_VR:
            // With the switch off the window stays where it is, and the caller then does not
            // record VR as its mode.
            if (!vr_on()) return false;
            enter_vr(w);
            return true;
        default: return false;
    }
}

// When low exceeds high, low wins: limits 100 and 50 with value 70 give min(50, 70) = 50, then
// max(100, 50) = 100.
int limit(int value, int low, int high) { return std::max(low, std::min(high, value)); }

int moved(int edge, float gravity, int change) {
    // Gravity is the share of the change this edge takes: gravity 0.5 and a change of 101 give
    // 50.5, which std::round takes away from zero to 51.
    const double shift = std::round(static_cast<double>(gravity) * change);
    // A NaN gravity, or an infinite one times a zero change, gives NaN; the edge then stays put.
    if (std::isnan(shift)) return edge;
    // The clamp keeps an infinite or huge product within long long before saturate brings the sum
    // back to int.
    return saturate(edge + static_cast<long long>(std::clamp(shift, -1e10, 1e10)));
}

// Each edge moves by its share of the change; then the size keeps to the limits, the
// left and top edges staying where they are.
void follow_screen(window_rec& w, int d_width, int d_height) {
    // Example: the screen widens by 100 with left gravity 0 and right gravity 1, so the left edge
    // stays and the right edge moves 100, widening the window by 100 before the limits apply.
    window_rect& r = w.desktop;
    r.left = moved(r.left, w.gravity[0], d_width);
    r.top = moved(r.top, w.gravity[1], d_height);
    r.right = moved(r.right, w.gravity[2], d_width);
    r.bottom = moved(r.bottom, w.gravity[3], d_height);
    // Right is rebuilt from left and bottom from top (downward, as y grows upward), so a size past
    // the limits changes at the right and bottom edges.
    r.right = saturate(static_cast<long long>(r.left) + limit(r.width(), w.limits[0], w.limits[2]));
    r.bottom = saturate(static_cast<long long>(r.top) - limit(r.height(), w.limits[1], w.limits[3]));
}

}  // namespace

window_rect plain_geometry(const window_rec& w) {
    switch (w.place) {
        case window_place::popped_out: return window_rect{0, w.os.height(), w.os.width(), 0};
        case window_place::vr: return window_rect{0, w.vr_height, w.vr_width, 0};
        // The desktop case breaks out so the desktop rectangle is also what any other place value
        // reports.
        case window_place::desktop: break;
    }
    return w.desktop;
}

void follow_vr_switch() {
    // Turning VR on moves nothing; only the switch being off brings windows back.
    if (vr_on()) return;
    for (const auto& w : state().windows) {
        if (w->place != window_place::vr) continue;
        // The window returns to its kept desktop rectangle and records Free, as if Free had been
        // set through SKVSetWindowPositioningMode.
        to_desktop(*w, skvWindowPosition_Free);
        w->positioning_mode = skvWindowPosition_Free;
    }
}

}  // namespace skv_host::detail

using namespace skv_host::detail;

SKV_API void SKVGetScreenBoundsGlobal(int* out_left, int* out_top, int* out_right, int* out_bottom) {
    // The screen's origin is its bottom-left corner, so top is the screen height.
    put_rect(window_rect{0, state().screen_height, state().screen_width, 0}, out_left, out_top, out_right,
             out_bottom);
}

SKV_API void SKVGetWindowGeometry(SKVWindowID id, int* out_left, int* out_top, int* out_right, int* out_bottom) {
    const window_rec* w = window_from_handle(id);
    // An unknown or destroyed handle reports an empty window_rect instead of failing.
    put_rect(w != nullptr ? plain_geometry(*w) : window_rect{}, out_left, out_top, out_right, out_bottom);
}

// While the window is away from the desktop this sets the place it comes back to.
SKV_API void SKVSetWindowGeometry(SKVWindowID id, int left, int top, int right, int bottom) {
    // The rectangle is stored as given, without checking edge order or size.
    if (window_rec* w = window_from_handle(id)) w->desktop = window_rect{left, top, right, bottom};
}

SKV_API void SKVGetWindowGeometryOS(SKVWindowID id, int* out_left, int* out_top, int* out_right, int* out_bottom) {
    const window_rec* w = window_from_handle(id);
    const bool popped = w != nullptr && w->place == window_place::popped_out;
    // The OS rectangle is reported only while popped out; in any other place the caller gets an
    // empty rectangle.
    put_rect(popped ? w->os : window_rect{}, out_left, out_top, out_right, out_bottom);
}

SKV_API void SKVSetWindowGeometryOS(SKVWindowID id, int left, int top, int right, int bottom) {
    window_rec* w = window_from_handle(id);
    // Ignored unless the window is popped out, so a caller must pop the window out before placing
    // its OS window.
    if (w != nullptr && w->place == window_place::popped_out) w->os = window_rect{left, top, right, bottom};
}

SKV_API void SKVGetWindowGeometryVR(SKVWindowID id, int* out_width, int* out_height) {
    const window_rec* w = window_from_handle(id);
    const bool in_vr = w != nullptr && w->place == window_place::vr;
    put(out_width, in_vr ? w->vr_width : 0);
    put(out_height, in_vr ? w->vr_height : 0);
}

SKV_API void SKVSetWindowGeometryVR(SKVWindowID id, int width, int height) {
    window_rec* w = window_from_handle(id);
    // Ignored unless the window is in VR, so the VR size can only be set after the VR mode was
    // accepted.
    if (w == nullptr || w->place != window_place::vr) return;
    w->vr_width = width;
    w->vr_height = height;
}

// One screen: the monitor index is recorded and otherwise not looked at.
SKV_API void SKVSetWindowPositioningMode(SKVWindowID id, int mode, int monitor_index) {
    window_rec* w = window_from_handle(id);
    // Mode and monitor are recorded only when place_window accepted the mode.
    if (w == nullptr || !place_window(*w, mode)) return;
    w->positioning_mode = mode;
    w->monitor = monitor_index;
}

SKV_API void SKVSetWindowGravity(SKVWindowID id, float left, float top, float right, float bottom) {
    window_rec* w = window_from_handle(id);
    if (w == nullptr) return;
    // Index 0 is left, 1 top, 2 right, 3 bottom, the order follow_screen reads them in.
    w->gravity[0] = left;
    w->gravity[1] = top;
    w->gravity[2] = right;
    w->gravity[3] = bottom;
}

SKV_API void SKVSetWindowResizingLimits(SKVWindowID id, int min_width, int min_height, int max_width,
                                        int max_height) {
    window_rec* w = window_from_handle(id);
    if (w == nullptr) return;
    // limit() takes the width from limits[0] and [2] and the height from limits[1] and [3].
    w->limits[0] = min_width;
    w->limits[1] = min_height;
    w->limits[2] = max_width;
    w->limits[3] = max_height;
}

SKV_API int SKVWindowIsPoppedOut(SKVWindowID id) {
    const window_rec* w = window_from_handle(id);
    return w != nullptr && w->place == window_place::popped_out ? 1 : 0;
}

SKV_API int SKVWindowIsInVR(SKVWindowID id) {
    const window_rec* w = window_from_handle(id);
    return w != nullptr && w->place == window_place::vr ? 1 : 0;
}

namespace skv_host {

bool pop_out_window(SKVWindowID id) {
    window_rec* w = window_from_handle(id);
    // Unlike the mode call this tells the control side whether the handle was known.
    if (w == nullptr) return false;
    pop_out(*w);
    w->positioning_mode = skvWindowPosition_PopOut;
    return true;
}

void set_vr(bool on) {
    // The value is set first because follow_vr_switch reads it back through vr_on.
    detail::state().vr_enabled->number = on ? 1.0 : 0.0;
    follow_vr_switch();
}

void set_screen_size(int width, int height) {
    detail::host_state& s = detail::state();
    // Sizes outside 1 to k_max_target_size are ignored, leaving the screen and every window as
    // they were.
    if (width < 1 || height < 1 || width > k_max_target_size || height > k_max_target_size) return;
    // An unchanged size returns early, so the limits are not re-applied to windows that nothing
    // moved.
    if (width == s.screen_width && height == s.screen_height) return;
    // The change is taken against the old size, so the windows must follow before the new size is
    // stored.
    for (const auto& w : s.windows) follow_screen(*w, width - s.screen_width, height - s.screen_height);
    s.screen_width = width;
    s.screen_height = height;
    detail::set_view_datarefs(s, width, height);
    // An open screen is marked closed so ensure_screen opens it again, now at the new size.
    if (s.screen_open) {
        s.screen_open = false;
        detail::ensure_screen();
    }
}

int screen_width() { return detail::state().screen_width; }

int screen_height() { return detail::state().screen_height; }

}  // namespace skv_host
