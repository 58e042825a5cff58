// Windows: creation from the host's record, handles, visibility, title, front order and
// the keyboard focus; and the control side's view of them.
#include <algorithm>
#include <cstddef>

#include "windows.h"

// The record's size and field offsets are pinned, and SKVCreateWindowEx also rejects any
// struct_size other than this size.
static_assert(sizeof(SKVCreateWindowRecord) == 88);
static_assert(offsetof(SKVCreateWindowRecord, visible) == 20);
static_assert(offsetof(SKVCreateWindowRecord, draw) == 24);
static_assert(offsetof(SKVCreateWindowRecord, wheel) == 56);
static_assert(offsetof(SKVCreateWindowRecord, ref) == 64);
static_assert(offsetof(SKVCreateWindowRecord, decoration) == 72);
static_assert(offsetof(SKVCreateWindowRecord, layer) == 76);
static_assert(offsetof(SKVCreateWindowRecord, right_click) == 80);

namespace skv_host::detail {

namespace {

bool in_front_order(const window_rec* a, const window_rec* b) {
    // Lower layers sort first, then earlier raises; sorting with this gives back to front.
    return a->layer != b->layer ? a->layer < b->layer : a->raised < b->raised;
}

// Set before the old window hears of it, so it sees itself without the keyboard.
void move_focus(window_rec* to) {
    host_state& s = state();
    window_rec* from = window_from_handle(s.focus);
    s.focus = to;
    // No loss of focus is reported when nothing had focus, the same window is focused again, or
    // the old window has no key callback.
    if (from == nullptr || from == to || from->key == nullptr) return;
    const SKVHandleKey_f key = from->key;
    void* const ref = from->ref;
    plugin_scope scope(from->owner);
    // Key, flags and virtual key are all zero; the last argument 1 tells the window it lost the
    // keyboard.
    key(from, 0, 0, 0, ref, 1);
}

bool is_in_front(const window_rec& w) {
    if (!w.visible) return false;
    for (const auto& other : state().windows) {
        // Only visible windows of the same layer count, so every layer has its own front window,
        // and a hidden window is never in front.
        if (other.get() != &w && other->visible && other->layer == w.layer && other->raised > w.raised) return false;
    }
    return true;
}

window_info describe(const window_rec& w) {
    window_info info;
    // The handle is the record's own address.
    info.id = const_cast<window_rec*>(&w);
    info.owner = w.owner;
    info.title = w.title;
    info.visible = w.visible;
    info.place = w.place;
    info.left = w.desktop.left;
    info.top = w.desktop.top;
    info.right = w.desktop.right;
    info.bottom = w.desktop.bottom;
    // OS and VR fields are filled only while the window is in that place; otherwise they keep
    // window_info's own values.
    if (w.place == window_place::popped_out) {
        info.os_left = w.os.left;
        info.os_top = w.os.top;
        info.os_right = w.os.right;
        info.os_bottom = w.os.bottom;
    }
    if (w.place == window_place::vr) {
        info.vr_width = w.vr_width;
        info.vr_height = w.vr_height;
    }
    info.decoration = w.decoration;
    info.layer = w.layer;
    info.positioning_mode = w.positioning_mode;
    info.monitor = w.monitor;
    std::copy(std::begin(w.gravity), std::end(w.gravity), info.gravity);
    std::copy(std::begin(w.limits), std::end(w.limits), info.limits);
    info.in_front = is_in_front(w);
    info.keyboard_focus = state().focus == &w;
    return info;
}

}  // namespace

window_rec* window_from_handle(SKVWindowID id) {
    // The set check comes first, so a stale or foreign pointer is never cast and handed back.
    if (id == nullptr || !state().window_handles.contains(id)) return nullptr;
    return static_cast<window_rec*>(id);
}

std::vector<window_rec*> windows_back_to_front() {
    std::vector<window_rec*> out;
    for (const auto& w : state().windows) out.push_back(w.get());
    // Every raise takes a fresh next_raise value, so no two windows tie and the unstable sort
    // still gives one order.
    std::sort(out.begin(), out.end(), in_front_order);
    return out;
}

std::vector<window_rec*> windows_front_to_back() {
    std::vector<window_rec*> out = windows_back_to_front();
    std::reverse(out.begin(), out.end());
    return out;
}

void raise_window(window_rec& w) { w.raised = state().next_raise++; }

void hide_window(window_rec& w) {
    host_state& s = state();
    w.visible = false;
    // The hidden window stops getting drags, and loses the keyboard with the usual loss notice.
    if (s.mouse_target == &w) s.mouse_target = nullptr;
    if (s.focus == &w) move_focus(nullptr);
}

}  // namespace skv_host::detail

using namespace skv_host::detail;

SKV_API SKVWindowID SKVCreateWindowEx(const SKVCreateWindowRecord* params) {
    // A null record or one of another size makes no window and returns null.
    if (params == nullptr || params->struct_size != static_cast<int>(sizeof(SKVCreateWindowRecord))) return nullptr;
    host_state& s = state();
    // The screen is opened before the first window exists.
    ensure_screen();
    auto w = std::make_unique<window_rec>();
    w->draw = params->draw;
    w->click = params->click;
    w->right_click = params->right_click;
    w->key = params->key;
    w->cursor = params->cursor;
    w->wheel = params->wheel;
    w->ref = params->ref;
    // The window belongs to whichever plug-in is current while it calls.
    w->owner = s.current;
    w->visible = params->visible != 0;
    w->decoration = params->decoration;
    w->layer = params->layer;
    w->desktop = window_rect{params->left, params->top, params->right, params->bottom};
    // A new window starts in front of its layer.
    raise_window(*w);
    window_rec* id = w.get();
    s.windows.push_back(std::move(w));
    // Registered last, so window_from_handle accepts the handle only once the window is complete.
    s.window_handles.insert(id);
    return id;
}

SKV_API void SKVDestroyWindow(SKVWindowID id) {
    window_rec* w = window_from_handle(id);
    if (w == nullptr) return;
    host_state& s = state();
    s.window_handles.erase(w);
    // Unlike hide_window, this drops the focus without calling the window's key callback.
    if (s.focus == w) s.focus = nullptr;
    if (s.mouse_target == w) s.mouse_target = nullptr;
    std::erase_if(s.windows, [w](const std::unique_ptr<window_rec>& p) { return p.get() == w; });
}

SKV_API void SKVSetWindowTitle(SKVWindowID id, const char* title) {
    // A null title becomes an empty one.
    if (window_rec* w = window_from_handle(id)) w->title = title != nullptr ? title : "";
}

SKV_API void SKVSetWindowIsVisible(SKVWindowID id, int visible) {
    window_rec* w = window_from_handle(id);
    if (w == nullptr) return;
    if (visible != 0) {
        // Showing neither raises the window nor gives it the keyboard.
        w->visible = true;
    } else {
        hide_window(*w);
    }
}

SKV_API int SKVGetWindowIsVisible(SKVWindowID id) {
    const window_rec* w = window_from_handle(id);
    return w != nullptr && w->visible ? 1 : 0;
}

SKV_API int SKVIsWindowInFront(SKVWindowID id) {
    const window_rec* w = window_from_handle(id);
    return w != nullptr && is_in_front(*w) ? 1 : 0;
}

SKV_API void SKVBringWindowToFront(SKVWindowID id) {
    if (window_rec* w = window_from_handle(id)) raise_window(*w);
}

SKV_API int SKVHasKeyboardFocus(SKVWindowID id) {
    const window_rec* w = window_from_handle(id);
    return w != nullptr && state().focus == w ? 1 : 0;
}

SKV_API void SKVTakeKeyboardFocus(SKVWindowID id) {
    // A null id only drops the focus; an unknown non-null id changes nothing.
    if (id == nullptr) return move_focus(nullptr);
    if (window_rec* w = window_from_handle(id)) move_focus(w);
}

namespace skv_host {

std::vector<window_info> windows() {
    std::vector<window_info> out;
    for (const window_rec* w : detail::windows_front_to_back()) out.push_back(describe(*w));
    return out;
}

SKVWindowID find_window(const std::string& title) {
    for (window_rec* w : detail::windows_front_to_back()) {
        // With duplicate titles the frontmost window wins.
        if (w->title == title) return w;
    }
    return nullptr;
}

bool close_window(SKVWindowID id) {
    window_rec* w = window_from_handle(id);
    if (w == nullptr) return false;
    // Closing from the control side hides the window; it is not destroyed and can be shown again.
    hide_window(*w);
    return true;
}

}  // namespace skv_host
