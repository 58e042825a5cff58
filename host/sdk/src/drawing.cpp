// Drawing: the screen, the host's 2-D state, the frame's window drawing, textures and the
// graphics-state switches.
#include <GL/gl.h>

#include "display.h"
#include "windows.h"

namespace skv_host::detail {

namespace {

// The desktop behind the windows.
constexpr float k_desktop_rgb[3] = {32.0f / 255.0f, 48.0f / 255.0f, 64.0f / 255.0f};

void set_switch(GLenum capability, int on) {
    if (on != 0) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void clear_target() {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(k_desktop_rgb[0], k_desktop_rgb[1], k_desktop_rgb[2], 1.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

template <int N>
void read_floats(const dataref_rec& d, float (&out)[N]) {
    for (int i = 0; i < N; ++i) out[i] = static_cast<float>(d.elements[i]);
}

// What the view datarefs say, and the state a host leaves for its windows' drawing:
// blending of straight alpha, textures modulated by the colour, nothing else on.
void host_2d_state() {
    const host_state& s = state();
    float matrix[16];
    glViewport(static_cast<GLint>(s.viewport->elements[0]), static_cast<GLint>(s.viewport->elements[1]),
               static_cast<GLsizei>(s.viewport->elements[2]), static_cast<GLsizei>(s.viewport->elements[3]));
    glMatrixMode(GL_PROJECTION);
    read_floats(*s.projection, matrix);
    glLoadMatrixf(matrix);
    glMatrixMode(GL_MODELVIEW);
    read_floats(*s.modelview, matrix);
    glLoadMatrixf(matrix);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    apply_graphics_state(0, 0, 0, 0, 1, 0, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GREATER, 0.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// Copied out first: the callback may destroy its own window.
void call_draw(window_rec* w) {
    if (w->draw == nullptr) return;
    const SKVDrawWindow_f draw = w->draw;
    void* const ref = w->ref;
    plugin_scope scope(w->owner);
    draw(w, ref);
}

// A callback may hide, destroy or move any window, so each is looked at again just
// before its turn.
window_rec* still_drawn(window_rec* w, bool on_desktop) {
    w = window_from_handle(w);
    if (w == nullptr || !w->visible || (w->place == window_place::desktop) != on_desktop) return nullptr;
    return w;
}

void draw_desktop_windows(const std::vector<window_rec*>& order) {
    for (window_rec* w : order) {
        if ((w = still_drawn(w, true)) == nullptr) continue;
        host_2d_state();
        call_draw(w);
    }
}

// Popped-out and VR windows draw into a buffer of their own, which nobody looks at, from its
// bottom-left corner. It has the desktop's size, or a window's that is larger: Mesa would
// make its buffers anew at every change of size (display.h).
void draw_away_windows(const std::vector<window_rec*>& order) {
    host_state& s = state();
    for (window_rec* w : order) {
        if ((w = still_drawn(w, false)) == nullptr) continue;
        const window_rect space = plain_geometry(*w);
        if (space.width() < 1 || space.height() < 1) continue;  // nothing to draw into
        if (!cover_size(space.width(), space.height()) || !bind_scratch()) continue;
        set_view_datarefs(s, space.width(), space.height());
        clear_target();
        host_2d_state();
        call_draw(w);
    }
    set_view_datarefs(s, s.screen_width, s.screen_height);
    bind_desktop();
}

}  // namespace

void set_view_datarefs(host_state& s, int width, int height) {
    // Column-major: x from [0, width] and y from [0, height] onto [-1, 1].
    const double projection[16] = {2.0 / width, 0, 0, 0, 0, 2.0 / height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    for (int i = 0; i < 16; ++i) {
        s.projection->elements[i] = static_cast<float>(projection[i]);
        s.modelview->elements[i] = i % 5 == 0 ? 1.0 : 0.0;
    }
    const double viewport[4] = {0, 0, static_cast<double>(width), static_cast<double>(height)};
    for (int i = 0; i < 4; ++i) s.viewport->elements[i] = viewport[i];
}

// Once open, the context stays on whatever it draws into: the SDK calls of a window that
// draws into a buffer of its own land there.
bool ensure_screen() {
    host_state& s = state();
    if (s.screen_open) return true;
    if (!open_desktop(s.screen_width, s.screen_height)) return false;
    s.screen_open = true;
    clear_target();
    host_2d_state();
    return true;
}

void apply_graphics_state(int fog, int texture_units, int lighting, int alpha_testing, int alpha_blending,
                          int depth_testing, int depth_writing) {
    set_switch(GL_FOG, fog);
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    for (GLint unit = 0; unit < units; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        set_switch(GL_TEXTURE_2D, unit < texture_units ? 1 : 0);
    }
    glActiveTexture(GL_TEXTURE0);
    set_switch(GL_LIGHTING, lighting);
    set_switch(GL_ALPHA_TEST, alpha_testing);
    set_switch(GL_BLEND, alpha_blending);
    set_switch(GL_DEPTH_TEST, depth_testing);
    glDepthMask(depth_writing != 0 ? GL_TRUE : GL_FALSE);
}

}  // namespace skv_host::detail

using namespace skv_host::detail;

SKV_API void SKVGenerateTextureNumbers(int* out_numbers, int count) {
    if (out_numbers == nullptr || count <= 0 || !ensure_screen()) return;
    glGenTextures(count, reinterpret_cast<GLuint*>(out_numbers));
}

// The unit stays the active one, as after glActiveTexture.
SKV_API void SKVBindTexture2d(int texture_number, int texture_unit) {
    if (!ensure_screen()) return;
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    if (texture_unit < 0 || texture_unit >= units) return;
    glActiveTexture(GL_TEXTURE0 + texture_unit);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_number));
}

SKV_API void SKVSetGraphicsState(int fog, int texture_units, int lighting, int alpha_testing, int alpha_blending,
                                 int depth_testing, int depth_writing) {
    if (!ensure_screen()) return;
    apply_graphics_state(fog, texture_units, lighting, alpha_testing, alpha_blending, depth_testing, depth_writing);
}

namespace skv_host {

void open_screen() { detail::ensure_screen(); }

bool screen_open() { return detail::state().screen_open; }

void draw_frame() {
    detail::host_state& s = detail::state();
    if (!detail::ensure_screen()) return;
    detail::follow_vr_switch();
    detail::set_view_datarefs(s, s.screen_width, s.screen_height);
    clear_target();
    const std::vector<window_rec*> order = detail::windows_back_to_front();
    draw_desktop_windows(order);
    draw_away_windows(order);
    // The frame goes out, as a host's buffer swap sends it: Mesa holds every texture and
    // buffer that unsent drawing used, deleted or not, until then.
    glFlush();
}

}  // namespace skv_host
