#include "display.h"

#include <GL/osmesa.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

#include "host_state.h"

namespace skv_host::detail {

namespace {

struct target {
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
};

// Never destroyed: Mesa keeps its own allocations for the context's buffers until exit, and
// a plug-in may still make OpenGL calls from its static destructors.
struct display {
    OSMesaContext context = nullptr;
    bool failed = false;
    target desktop;
    target scratch;
    target* bound = nullptr;
    int width = 0;  // the size every buffer is bound at
    int height = 0;
};

display& the_display() {
    static display* const instance = new display();
    return *instance;
}

bool make_context(display& d) {
    if (d.context != nullptr) return true;
    if (d.failed) return false;
    const int attributes[] = {OSMESA_FORMAT,  OSMESA_RGBA, OSMESA_DEPTH_BITS,          24, OSMESA_STENCIL_BITS, 8,
                              OSMESA_PROFILE, OSMESA_COMPAT_PROFILE, 0};
    d.context = OSMesaCreateContextAttribs(attributes, nullptr);
    if (d.context == nullptr) {
        d.failed = true;
        host_log_line("cannot make an OpenGL context: nothing will be drawn");
    }
    return d.context != nullptr;
}

bool valid_size(int width, int height) {
    return width >= 1 && height >= 1 && width <= k_max_target_size && height <= k_max_target_size;
}

// Drawing is bottom-up from the bottom-left corner, so a buffer that changes size keeps its
// rows there. Nothing changes when the memory is not there.
bool fit(target& t, int width, int height) {
    if (t.width == width && t.height == height) return true;
    std::vector<unsigned char> pixels;
    try {
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const std::size_t row_bytes = static_cast<std::size_t>(std::min(t.width, width)) * 4;
    for (int y = 0; y < std::min(t.height, height); ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4],
                    &t.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) * 4], row_bytes);
    }
    t.pixels.swap(pixels);
    t.width = width;
    t.height = height;
    return true;
}

// Mesa copies what was drawn into our buffer only when it finishes, and forgets what it had
// not copied yet when it changes buffers.
void let_go(display& d) {
    if (d.bound != nullptr) glFinish();
    d.bound = nullptr;
}

// The buffer may have moved, so the context is pointed at it again every time.
bool bind(target& t) {
    display& d = the_display();
    if (d.context == nullptr || d.width < 1) return false;
    if (d.bound == &t) return true;
    let_go(d);
    if (!fit(t, d.width, d.height)) return false;  // a size beyond the memory: nothing is drawn into it
    if (OSMesaMakeCurrent(d.context, t.pixels.data(), GL_UNSIGNED_BYTE, d.width, d.height) == 0) {
        OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);  // never left on a freed buffer
        return false;
    }
    d.bound = &t;
    return true;
}

}  // namespace

bool open_desktop(int width, int height) {
    display& d = the_display();
    if (!valid_size(width, height) || !make_context(d)) return false;
    let_go(d);
    d.scratch = target{};  // made again at the size of its time, when a window needs it
    d.width = width;
    d.height = height;
    return bind(d.desktop);
}

bool cover_size(int width, int height) {
    display& d = the_display();
    if (!valid_size(width, height) || d.context == nullptr) return false;
    const int new_width = std::max(d.width, width);
    const int new_height = std::max(d.height, height);
    if (new_width == d.width && new_height == d.height) return true;
    target* const was = d.bound;
    let_go(d);
    if (fit(d.desktop, new_width, new_height)) {
        d.width = new_width;
        d.height = new_height;
    }
    const bool covered = d.width == new_width && d.height == new_height;
    if (was != nullptr) bind(*was);
    return covered;
}

bool bind_desktop() { return bind(the_display().desktop); }

bool bind_scratch() { return bind(the_display().scratch); }

desktop_view desktop_pixels() {
    display& d = the_display();
    if (d.desktop.pixels.empty() || !bind(d.desktop)) return {nullptr, 0};
    glFinish();
    return {d.desktop.pixels.data(), d.width};
}

}  // namespace skv_host::detail
