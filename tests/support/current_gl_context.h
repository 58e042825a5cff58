// Keeps the OpenGL context that is current, with its buffer, and makes it current again at
// the end. The stand-in host makes its context current again only when it changes buffers, so
// a test that left none would leave the host's later drawing reaching nothing.
#pragma once

#include <GL/osmesa.h>

namespace ravlo_test {

class kept_gl_context {
public:
    kept_gl_context() : context_(OSMesaGetCurrentContext()) {
        if (context_ == nullptr) return;
        GLint format = 0;
        OSMesaGetIntegerv(OSMESA_TYPE, &type_);
        OSMesaGetColorBuffer(context_, &width_, &height_, &format, &buffer_);
    }
    ~kept_gl_context() {
        if (context_ != nullptr) OSMesaMakeCurrent(context_, buffer_, static_cast<GLenum>(type_), width_, height_);
    }
    kept_gl_context(const kept_gl_context&) = delete;
    kept_gl_context& operator=(const kept_gl_context&) = delete;

private:
    OSMesaContext context_;
    void* buffer_ = nullptr;
    GLint type_ = GL_UNSIGNED_BYTE;
    GLint width_ = 0;
    GLint height_ = 0;
};

// No context is current while this lives.
class no_gl_context : kept_gl_context {
public:
    no_gl_context() { OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0); }
};

}  // namespace ravlo_test
