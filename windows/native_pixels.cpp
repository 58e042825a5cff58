// Window coordinates to native framebuffer pixels, through the host's matrices and viewport.
#include "windows/floating_window.h"
#include "windows/saturated_int.h"

namespace flwnd {

void MultiplyMatrixVec4(float out[4], const float m[16], const float v[4]) {
    for (int i = 0; i < 4; ++i) out[i] = v[0] * m[i] + v[1] * m[4 + i] + v[2] * m[8 + i] + v[3] * m[12 + i];
}

void FloatingWindow::UpdateMatrices() {
    SKVGetDatavf(modelviewRef, modelview, 0, 16);
    SKVGetDatavf(projectionRef, projection, 0, 16);
    SKVGetDatavi(viewportRef, viewport, 0, 4);
}

// With w = 0 (all-zero matrices, before the first UpdateMatrices) the division gives
// infinities or NaN, which TruncatedInt saturates or makes 0.
void FloatingWindow::ToNativePixels(int x, int y, int& out_x, int& out_y) const {
    const float point[4] = {static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f};
    float eye[4];
    float clip[4];
    MultiplyMatrixVec4(eye, modelview, point);
    MultiplyMatrixVec4(clip, projection, eye);
    const float r = 1.0f / clip[3];
    clip[0] = clip[0] * r;
    clip[1] = clip[1] * r;
    out_x = TruncatedInt((clip[0] * 0.5f + 0.5f) * static_cast<float>(viewport[2]) + static_cast<float>(viewport[0]));
    out_y = TruncatedInt((clip[1] * 0.5f + 0.5f) * static_cast<float>(viewport[3]) + static_cast<float>(viewport[1]));
}

}  // namespace flwnd
