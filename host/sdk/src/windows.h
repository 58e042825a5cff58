// What the window, drawing and input parts of the host share.
#ifndef SKV_WINDOWS_H
#define SKV_WINDOWS_H

#include <vector>

#include "host_state.h"

namespace skv_host::detail {

// Opens the screen when it is not open yet: the context, the desktop cleared, the host's
// 2-D state (drawing.cpp). False when there is no OpenGL.
bool ensure_screen();
// Each switch applied to OpenGL as it comes, nothing cached (drawing.cpp).
void apply_graphics_state(int fog, int texture_units, int lighting, int alpha_testing, int alpha_blending,
                          int depth_testing, int depth_writing);

// Windows by layer, then front order: back to front, or front to back.
std::vector<window_rec*> windows_back_to_front();
std::vector<window_rec*> windows_front_to_back();
void raise_window(window_rec& w);

// The geometry the window reports and draws in: its desktop place, or while it is popped
// out or in VR a space of its own, one unit per pixel from (0, 0) (window_geometry.cpp).
window_rect plain_geometry(const window_rec& w);
// Windows in VR come back to the desktop while the VR switch is off.
void follow_vr_switch();

// Hides the window; it loses the keyboard and the mouse (windows.cpp).
void hide_window(window_rec& w);

}  // namespace skv_host::detail

#endif
