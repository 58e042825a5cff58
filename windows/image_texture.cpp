// Image files decoded into host textures for a script's windows.
#include <GL/gl.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "windows/decoder_memory.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_MALLOC(size) flwnd::DecoderAllocate(size)
#define STBI_REALLOC(block, size) flwnd::DecoderReallocate(block, size)
#define STBI_FREE(block) flwnd::DecoderFree(block)
#include "stb_image.h"
#include "windows/gif_canvas.h"
#include "windows/image_cost.h"
#include "windows/image_file.h"
#include "windows/image_layout.h"
#include "windows/jpeg_scans.h"
#include "windows/script_windows.h"

namespace flwnd {

namespace {

struct ImageFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

[[noreturn]] void Refuse(const std::string& reason) { throw std::runtime_error("Couldn't load image: " + reason); }

[[noreturn]] void RefuseWithDecodersReason() {
    const char* reason = stbi_failure_reason();
    Refuse(reason ? reason : "unknown reason");
}

// The decoder allocates the whole image before it reads a pixel, and fills what a short file
// lacks: a header alone must not claim the memory. True when the header told the size of its
// pixel data (and the file holds it).
std::optional<PixelDataClaim> CheckClaimedPixelData(const ImageFile& image) {
    std::rewind(image.file.get());
    const std::optional<PixelDataClaim> claim = ReadPixelDataClaim(image.file.get());
    if (!claim) return claim;
    if (claim->refusal) Refuse(claim->refusal);
    if (image.size < claim->bytes_needed)
        Refuse("file too short for the pixels its header claims (" + std::to_string(image.size) + " bytes, " +
               std::to_string(claim->bytes_needed) + " needed)");
    return claim;
}

struct Size {
    int width = 0;
    int height = 0;
};

Size RefuseCostlyImage(const ImageFile& image, bool size_known) {
    std::rewind(image.file.get());
    Size size;
    int channels = 0;
    if (!stbi_info_from_file(image.file.get(), &size.width, &size.height, &channels)) RefuseWithDecodersReason();
    const std::string refusal = CostRefusal(size.width, size.height, TextureSideLimit(), image.size, size_known);
    if (!refusal.empty()) Refuse(refusal);
    return size;
}

// Work that grows with the layout rather than the pixels: a JPEG's scans, a GIF's canvas.
void RefuseCostlyLayout(const ImageFile& image) {
    const JpegScans scans = CountJpegScans(image.file.get());
    std::string refusal = ScanCostRefusal(scans.scans, scans.blocks_walked, image.size);
    if (refusal.empty()) refusal = GifCanvasRefusal(image.file.get());
    if (!refusal.empty()) Refuse(refusal);
}

}  // namespace

// The path goes to the C runtime as it is; rows stay in file order.
int LoadImageTexture(lua_State* L, const std::string& path) {
    const ImageFile image = OpenImageFile(path);
    if (!image.file) Refuse(image.refusal);
    const std::optional<PixelDataClaim> claim = CheckClaimedPixelData(image);
    const Size size = RefuseCostlyImage(image, claim.has_value());
    RefuseCostlyLayout(image);
    std::FILE* file = image.file.get();
    std::rewind(file);
    int width = 0;
    int height = 0;
    int channels = 0;
    const DecoderMemoryLimit limit(
        DecoderBlockLimit(size.width, size.height, image.size, claim ? claim->largest_block : 0));
    const std::unique_ptr<stbi_uc, ImageFree> pixels(stbi_load_from_file(file, &width, &height, &channels, 4));
    if (!pixels && limit.Reached()) Refuse("pixel data larger than its header claims");
    if (!pixels) RefuseWithDecodersReason();
    std::vector<int>& textures = ScriptTexturesOf(L);
    int texture = 0;
    SKVGenerateTextureNumbers(&texture, 1);
    SKVBindTexture2d(texture, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    textures.push_back(texture);
    return texture;
}

}  // namespace flwnd
