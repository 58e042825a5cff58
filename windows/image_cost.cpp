#include "windows/image_cost.h"

#include <GL/gl.h>

namespace flwnd {

namespace {

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

// Without a context the query leaves 0.
int TextureSideLimit() {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side > 0 ? side : kTextureSideWithoutContext;
}

std::string CostRefusal(int width, int height, int side_limit, uint64_t file_size, bool size_known) {
    if (width > side_limit || height > side_limit)
        return "too large for a texture (" + Size(width, height) + " pixels, at most " + std::to_string(side_limit) +
               " a side)";
    const uint64_t pixels = uint64_t(width > 0 ? width : 0) * uint64_t(height > 0 ? height : 0);
    if (pixels > kPixelBudget)
        return "too many pixels (" + Size(width, height) + ", at most " + std::to_string(kPixelBudget) + ")";
    const uint64_t least_size = (pixels + kPixelsPerByte - 1) / kPixelsPerByte;
    if (!size_known && file_size < least_size)
        return "file too short for the pixels its header claims (" + std::to_string(file_size) + " bytes, " +
               std::to_string(least_size) + " needed)";
    return "";
}

}  // namespace flwnd
