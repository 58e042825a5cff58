// The host's OpenGL context: Mesa's off-screen renderer, made once per process and current
// on the main thread from then on. It renders into pixel buffers of ours: the desktop, and
// a scratch buffer for windows that are popped out or in VR.
#ifndef SKV_DISPLAY_H
#define SKV_DISPLAY_H

namespace skv_host::detail {

inline constexpr int k_max_target_size = 16384;

// Each makes the context when there is none yet and renders into that buffer from then
// on, grown or shrunk to the size. False when no context can be made (nothing is drawn).
bool bind_desktop(int width, int height);
bool bind_scratch(int width, int height);

// Finishes the drawing and gives the desktop's RGBA pixels, bottom row first; null
// before the first bind_desktop.
const unsigned char* desktop_pixels();

}  // namespace skv_host::detail

#endif
