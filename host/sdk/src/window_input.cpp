// The user's mouse and keyboard, routed to the windows' callbacks.
#include "windows.h"

namespace skv_host::detail {

namespace {

// Visible desktop windows under the point, front to back.
std::vector<window_rec*> windows_under(int x, int y) {
    // Only visible windows on the desktop take the user's mouse; popped-out and VR windows never
    // appear here.
    std::vector<window_rec*> out;
    for (window_rec* w : windows_front_to_back()) {
        if (w->visible && w->place == window_place::desktop && w->desktop.contains(x, y)) out.push_back(w);
    }
    return out;
}

// A callback may hide or destroy any window, also one further down the list.
bool still_under(window_rec* w, int x, int y) {
    // window_from_handle checks the pointer against the live handles before any field of a
    // possibly destroyed window is read.
    return window_from_handle(w) != nullptr && w->visible && w->place == window_place::desktop &&
           w->desktop.contains(x, y);
}

// The callbacks are copied out first: each may destroy its own window.
bool click(window_rec* w, SKVHandleMouseClick_f window_rec::*which, int x, int y, int status) {
    // The member pointer lets one function serve both the click and the right_click callbacks.
    const SKVHandleMouseClick_f fn = w->*which;
    if (fn == nullptr) return false;
    void* const ref = w->ref;
    plugin_scope scope(w->owner);
    return fn(w, x, y, status, ref) != 0;
}

bool wheel(window_rec* w, int x, int y, int axis, int clicks) {
    const SKVHandleMouseWheel_f fn = w->wheel;
    if (fn == nullptr) return false;
    void* const ref = w->ref;
    plugin_scope scope(w->owner);
    return fn(w, x, y, axis, clicks, ref) != 0;
}

int cursor(window_rec* w, int x, int y) {
    const SKVHandleCursor_f fn = w->cursor;
    // A window without a cursor callback asks for the default cursor.
    if (fn == nullptr) return skvCursor_Default;
    void* const ref = w->ref;
    plugin_scope scope(w->owner);
    return fn(w, x, y, ref);
}

// The first window under the point whose callback consumes the event, or null.
template <class Offer>
window_rec* offer_down(int x, int y, Offer offer) {
    for (window_rec* w : windows_under(x, y)) {
        // Rechecked before each offer, because an earlier callback may have hidden, moved or
        // destroyed this window.
        if (still_under(w, x, y) && offer(w)) return w;
    }
    return nullptr;
}

}  // namespace

}  // namespace skv_host::detail

namespace skv_host {

using detail::window_rec;

bool mouse_press(int x, int y) {
    detail::host_state& s = detail::state();
    // Cleared first so a press that no window takes leaves nothing to drag or release.
    s.mouse_target = nullptr;
    window_rec* taker = detail::offer_down(x, y, [&](window_rec* w) {
        return detail::click(w, &window_rec::click, x, y, skvMouse_Down);
    });
    if (taker == nullptr) return false;
    // The taker's own callback may have destroyed it; the press still counts as taken, but nothing
    // is raised or targeted.
    if ((taker = detail::window_from_handle(taker)) != nullptr) {
        s.mouse_target = taker;
        detail::raise_window(*taker);
    }
    return true;
}

bool mouse_drag(int x, int y) {
    // Drags go to the window that took the press, wherever the mouse is now, and to nothing once
    // hide_window or destroy has cleared the target.
    window_rec* w = detail::window_from_handle(detail::state().mouse_target);
    return w != nullptr && detail::click(w, &window_rec::click, x, y, skvMouse_Drag);
}

bool mouse_release(int x, int y) {
    window_rec* w = detail::window_from_handle(detail::state().mouse_target);
    // Cleared before the callback runs, so the drag ends even if the callback presses again or
    // destroys the window.
    detail::state().mouse_target = nullptr;
    return w != nullptr && detail::click(w, &window_rec::click, x, y, skvMouse_Up);
}

bool right_click(int x, int y) {
    window_rec* taker = detail::offer_down(x, y, [&](window_rec* w) {
        return detail::click(w, &window_rec::right_click, x, y, skvMouse_Down);
    });
    if (taker == nullptr) return false;
    if ((taker = detail::window_from_handle(taker)) != nullptr) {
        // The up half follows at once, to the same window only, without waiting for the user's
        // release.
        detail::click(taker, &window_rec::right_click, x, y, skvMouse_Up);
    }
    return true;
}

bool mouse_wheel(int x, int y, int axis, int clicks) {
    return detail::offer_down(x, y, [&](window_rec* w) { return detail::wheel(w, x, y, axis, clicks); }) != nullptr;
}

int mouse_move(int x, int y) {
    const std::vector<window_rec*> under = detail::windows_under(x, y);
    // The frontmost window under the point decides the cursor even without a cursor callback; -1
    // only when no window is under it.
    return under.empty() ? -1 : detail::cursor(under.front(), x, y);
}

bool key_press(char key, int flags, char virtual_key) {
    window_rec* w = detail::window_from_handle(detail::state().focus);
    // Keys go only to the focused window, and count as taken even when that window has no key
    // callback.
    if (w == nullptr) return false;
    if (w->key != nullptr) {
        const SKVHandleKey_f fn = w->key;
        void* const ref = w->ref;
        detail::plugin_scope scope(w->owner);
        // The last argument 0 marks a key press; move_focus sends 1 for the loss of focus.
        fn(w, key, flags, virtual_key, ref, 0);
    }
    return true;
}

}  // namespace skv_host
