// Windows of the tests: their callbacks note what reaches them in test_host::events, and
// the draw callback fills the window's plain geometry with one colour.
#ifndef SKV_WINDOW_PROBE_H
#define SKV_WINDOW_PROBE_H

#include <GL/gl.h>

#include <array>
#include <functional>
#include <utility>
#include <string>

#include "test_host.h"

namespace test_host {

// The window's ref points at this object, so it must stay at the same address for as long as its
// window exists.
struct probe_window {
    explicit probe_window(std::string window_name, std::array<unsigned char, 3> colour = {255, 255, 255})
        : name(std::move(window_name)), rgb(colour) {}
    std::string name;
    std::array<unsigned char, 3> rgb;
    int click_result = 1;  // for presses, drags, releases and right clicks
    int wheel_result = 1;
    // Returned by probe_cursor for the point under the mouse.
    int cursor_result = skvCursor_Default;
    std::function<void(probe_window&)> on_draw;  // after the fill
    std::function<void(probe_window&)> on_click;
    // Set by open_probe. who compares it with the handle the host passes in.
    SKVWindowID id = nullptr;
    // Counts the calls to probe_draw.
    int draws = 0;
};

// A callback that arrives with a handle other than the one recorded for this probe gets "(wrong
// id)" added, which shows up in the compared events.
inline std::string who(SKVWindowID id, void* ref) {
    auto* p = static_cast<probe_window*>(ref);
    return p->name + (id == p->id ? "" : " (wrong id)");
}

// The geometry is read from the host at every draw, so moves, pop-out and VR all change what gets
// filled. The quad goes from bottom-left, counter-clockwise, in immediate-mode GL.
inline void fill_window(const probe_window& p) {
    int left = 0, top = 0, right = 0, bottom = 0;
    SKVGetWindowGeometry(p.id, &left, &top, &right, &bottom);
    glColor4ub(p.rgb[0], p.rgb[1], p.rgb[2], 255);
    glBegin(GL_QUADS);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glVertex2i(left, top);
    glEnd();
}

inline void probe_draw(SKVWindowID, void* ref) {
    auto* p = static_cast<probe_window*>(ref);
    ++p->draws;
    fill_window(*p);
    // on_draw runs after the fill, so whatever it draws lies on top of the window's colour.
    if (p->on_draw) p->on_draw(*p);
}

inline int probe_click(SKVWindowID id, int x, int y, int status, void* ref) {
    events.push_back(who(id, ref) + " click " + std::to_string(x) + " " + std::to_string(y) + " " +
                     std::to_string(status));
    auto* p = static_cast<probe_window*>(ref);
    // on_click runs before the result is read, so it may change click_result or destroy the
    // window.
    if (p->on_click) p->on_click(*p);
    return p->click_result;
}

inline int probe_right_click(SKVWindowID id, int x, int y, int status, void* ref) {
    events.push_back(who(id, ref) + " right " + std::to_string(x) + " " + std::to_string(y) + " " +
                     std::to_string(status));
    // Right clicks share click_result with left clicks.
    return static_cast<probe_window*>(ref)->click_result;
}

// A focus loss arrives here with key, flags and virtual_key at 0 and losing_focus at 1, logged as
// "NAME key 0 0 0 1".
inline void probe_key(SKVWindowID id, char key, int flags, char virtual_key, void* ref, int losing_focus) {
    events.push_back(who(id, ref) + " key " + std::to_string(key) + " " + std::to_string(flags) + " " +
                     std::to_string(virtual_key) + " " + std::to_string(losing_focus));
}

inline int probe_cursor(SKVWindowID id, int x, int y, void* ref) {
    events.push_back(who(id, ref) + " cursor " + std::to_string(x) + " " + std::to_string(y));
    return static_cast<probe_window*>(ref)->cursor_result;
}

inline int probe_wheel(SKVWindowID id, int x, int y, int axis, int clicks, void* ref) {
    events.push_back(who(id, ref) + " wheel " + std::to_string(x) + " " + std::to_string(y) + " " +
                     std::to_string(axis) + " " + std::to_string(clicks));
    return static_cast<probe_window*>(ref)->wheel_result;
}

// The record is zeroed first, so every field not set here stays 0. struct_size must match what the
// host accepts, or no window is made. The default layer of 1 reads back as
// skvWindowLayer_FloatingWindows.
inline SKVCreateWindowRecord probe_record(probe_window& p, int left, int top, int right, int bottom, int layer = 1) {
    SKVCreateWindowRecord r{};
    r.struct_size = sizeof r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    r.visible = 1;
    r.draw = probe_draw;
    r.click = probe_click;
    r.key = probe_key;
    r.cursor = probe_cursor;
    r.wheel = probe_wheel;
    r.ref = &p;
    r.decoration = skvWindowDecoration_RoundRectangle;
    r.layer = layer;
    r.right_click = probe_right_click;
    return r;
}

// The handle is stored in p.id before any event can reach who. It is null when the host refuses
// the record.
inline SKVWindowID open_probe(probe_window& p, int left, int top, int right, int bottom, int layer = 1) {
    const SKVCreateWindowRecord r = probe_record(p, left, top, right, bottom, layer);
    p.id = SKVCreateWindowEx(&r);
    return p.id;
}

struct rect {
    int left, top, right, bottom;
    bool operator==(const rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const rect& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

inline rect geometry(SKVWindowID id) {
    // The -7 values show whether the host wrote the outputs. For an unknown handle the tests
    // expect zeros, not -7.
    rect r{-7, -7, -7, -7};
    SKVGetWindowGeometry(id, &r.left, &r.top, &r.right, &r.bottom);
    return r;
}

inline rect geometry_os(SKVWindowID id) {
    rect r{-7, -7, -7, -7};
    SKVGetWindowGeometryOS(id, &r.left, &r.top, &r.right, &r.bottom);
    return r;
}

inline std::pair<int, int> geometry_vr(SKVWindowID id) {
    std::pair<int, int> size{-7, -7};
    SKVGetWindowGeometryVR(id, &size.first, &size.second);
    return size;
}

// Formatted like picture::at, so a pixel can be compared with desktop_rgb or with a colour written
// as "R G B".
inline std::string rgb_at(int x, int y) {
    const skv_host::rgba p = skv_host::read_pixel(x, y);
    return std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b);
}

// The desktop behind the windows.
inline const std::string desktop_rgb = "32 48 64";

}  // namespace test_host

#endif
