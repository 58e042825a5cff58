#include "display.h"

#include <GL/osmesa.h>

#include <cstddef>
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
    const target* bound = nullptr;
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

// The buffer may move when resized, so the context is pointed at it again every time.
// Mesa copies what was drawn into our buffer only when it finishes, and forgets what it
// had not copied yet when it changes buffers.
bool bind(target& t, int width, int height) {
    display& d = the_display();
    if (!make_context(d)) return false;
    if (d.bound == &t && t.width == width && t.height == height) return true;
    if (d.bound != nullptr) glFinish();
    d.bound = nullptr;
    try {
        t.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    } catch (const std::bad_alloc&) {
        return false;  // a window asked for a size beyond the memory: it is not drawn
    }
    t.width = width;
    t.height = height;
    if (OSMesaMakeCurrent(d.context, t.pixels.data(), GL_UNSIGNED_BYTE, width, height) == 0) {
        OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);  // never left on a freed buffer
        return false;
    }
    d.bound = &t;
    return true;
}

bool valid_size(int width, int height) {
    return width >= 1 && height >= 1 && width <= k_max_target_size && height <= k_max_target_size;
}

}  // namespace

bool bind_desktop(int width, int height) {
    return valid_size(width, height) && bind(the_display().desktop, width, height);
}

bool bind_scratch(int width, int height) {
    return valid_size(width, height) && bind(the_display().scratch, width, height);
}

const unsigned char* desktop_pixels() {
    display& d = the_display();
    if (d.context == nullptr || d.desktop.pixels.empty()) return nullptr;
    if (!bind(d.desktop, d.desktop.width, d.desktop.height)) return nullptr;
    glFinish();
    return d.desktop.pixels.data();
}

}  // namespace skv_host::detail
