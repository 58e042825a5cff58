/*
 * Trampolines from the host's C callbacks into a FloatingWindow: each casts the reference value
 * back to the window, runs the matching handler inside Guarded, and turns a bool result into 1 or
 * 0 for the host.
 */
#include "windows/host_window_callbacks.h"

#include <cstdio>
#include <exception>

#include "windows/floating_window.h"

namespace flwnd {

namespace {

FloatingWindow* WindowOf(void* ref) { return static_cast<FloatingWindow*>(ref); }

// What escapes a handler is reported as the draw callback reports it, for every callback:
// an exception must never unwind into the host.
template <class F>
auto Guarded(F&& handler, decltype(handler()) otherwise) -> decltype(handler()) {
    // On a throw the message goes to stderr and `otherwise` is returned instead; the click,
    // right-click and wheel callbacks pass 1, the cursor callback passes 0.
    try {
        return handler();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Caught error: %s", error.what());
    } catch (...) {
        std::fputs("Caught error: unknown exception", stderr);
    }
    return otherwise;
}

}  // namespace

void HostDrawCallback(SKVWindowID, void* ref) {
    Guarded(
        [&] {
            // Draw returns nothing, so the lambda returns 0 only to give Guarded a return type;
            // the key callback does the same.
            WindowOf(ref)->Draw();
            return 0;
        },
        0);
}

int HostMouseClickCallback(SKVWindowID, int x, int y, int status, void* ref) {
    return Guarded([&] { return WindowOf(ref)->HandleMouseClick(x, y, status) ? 1 : 0; }, 1);
}

int HostRightClickCallback(SKVWindowID, int x, int y, int status, void* ref) {
    return Guarded([&] { return WindowOf(ref)->HandleRightClick(x, y, status) ? 1 : 0; }, 1);
}

void HostKeyCallback(SKVWindowID, char key, int flags, char virtual_key, void* ref, int losing_focus) {
    Guarded(
        [&] {
            WindowOf(ref)->HandleKey(key, flags, virtual_key, losing_focus != 0);
            return 0;
        },
        0);
}

int HostCursorCallback(SKVWindowID, int x, int y, void* ref) {
    return Guarded([&] { return WindowOf(ref)->HandleCursor(x, y); }, 0);
}

int HostMouseWheelCallback(SKVWindowID, int x, int y, int wheel, int clicks, void* ref) {
    return Guarded([&] { return WindowOf(ref)->HandleMouseWheel(x, y, wheel, clicks) ? 1 : 0; }, 1);
}

}  // namespace flwnd
