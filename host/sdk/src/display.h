// The host's OpenGL context: Mesa's off-screen renderer, made once per process and current
// on the main thread from then on. It renders into pixel buffers of ours: the desktop, and
// a scratch buffer for windows that are popped out or in VR.
//
// Both are bound at one size, the largest asked for since the screen opened: Mesa makes the
// buffers of its context anew whenever the size changes and lets go of the old ones only
// much later, so buffers that changed size within a frame would cost a new set every frame.
#ifndef SKV_DISPLAY_H
#define SKV_DISPLAY_H

namespace skv_host::detail {

inline constexpr int k_max_target_size = 16384;

// Makes the context when there is none yet and renders into the desktop, the size starting
// afresh from the desktop's. False when no context can be made (nothing is drawn).
bool open_desktop(int width, int height);
// Grows the size to hold a drawing of width x height, keeping what the desktop holds. False
// when the size is beyond the limit or the memory: nothing changes.
bool cover_size(int width, int height);
// Renders into that buffer from then on, at the size kept.
bool bind_desktop();
bool bind_scratch();

struct desktop_view {
    const unsigned char* pixels;  // RGBA, bottom row first: the desktop is the bottom-left corner
    int row_pixels;
};
// Finishes the drawing and gives the desktop's pixels; null pixels before the screen opens.
desktop_view desktop_pixels();

}  // namespace skv_host::detail

#endif
