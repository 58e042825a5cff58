/*
 * Turns an image's header facts into refusal strings or a memory bound: CostRefusal checks sides,
 * pixel count and file length in that order, ScanCostRefusal checks a JPEG's scans, and
 * DecoderBlockLimit sizes the decoder's largest allocation. An empty string means no refusal.
 */
#include "windows/image_cost.h"

#include <GL/gl.h>

#include <algorithm>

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
    // Negative sides count as 0, so the product stays a small non-negative number.
    const uint64_t pixels = uint64_t(width > 0 ? width : 0) * uint64_t(height > 0 ? height : 0);
    if (pixels > kPixelBudget)
        return "too many pixels (" + Size(width, height) + ", at most " + std::to_string(kPixelBudget) + ")";
    // Rounded up: 8192 x 8192 = 67108864 pixels needs at least 16384 bytes. Skipped when the
    // format's own size was already checked.
    const uint64_t least_size = (pixels + kPixelsPerByte - 1) / kPixelsPerByte;
    if (!size_known && file_size < least_size)
        return "file too short for the pixels its header claims (" + std::to_string(file_size) + " bytes, " +
               std::to_string(least_size) + " needed)";
    return "";
}

std::string ScanCostRefusal(int scans, uint64_t blocks_walked, uint64_t file_size) {
    if (scans > kMostJpegScans)
        return "too many scans (" + std::to_string(scans) + ", at most " + std::to_string(kMostJpegScans) + ")";
    // A 10000-byte file may walk at most 640000 blocks.
    const uint64_t most = file_size * kBlocksWalkedPerByte;
    if (blocks_walked > most)
        return "scans walk too many blocks for the file (" + std::to_string(blocks_walked) + ", at most " +
               std::to_string(most) + " for " + std::to_string(file_size) + " bytes)";
    return "";
}

uint64_t DecoderBlockLimit(int width, int height, uint64_t file_size, uint64_t largest_block) {
    constexpr uint64_t kRoom = uint64_t{4} << 20;
    const uint64_t pixels = uint64_t(width > 0 ? width : 0) * uint64_t(height > 0 ? height : 0);
    const uint64_t block = largest_block != 0 ? largest_block : 16 * pixels;
    // For 1000 x 1000 with no told block and a 5000000-byte file: max(16000000, 10000000) +
    // 4194304 = 20194304.
    return std::max(block, 2 * file_size) + kRoom;
}

}  // namespace flwnd
