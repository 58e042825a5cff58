// Image files decoded into host textures for a script's windows.
#include <GL/gl.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#include "windows/hdr_runs.h"
#include "windows/image_cost.h"
#include "windows/image_file.h"
#include "windows/image_layout.h"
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
bool CheckClaimedPixelData(const ImageFile& image) {
    std::rewind(image.file.get());
    const std::optional<PixelDataClaim> claim = ReadPixelDataClaim(image.file.get());
    if (!claim) return false;
    if (claim->refusal) Refuse(claim->refusal);
    if (image.size < claim->bytes_needed)
        Refuse("file too short for the pixels its header claims (" + std::to_string(image.size) + " bytes, " +
               std::to_string(claim->bytes_needed) + " needed)");
    return true;
}

void RefuseCostlyImage(const ImageFile& image, bool size_known) {
    std::rewind(image.file.get());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_file(image.file.get(), &width, &height, &channels)) RefuseWithDecodersReason();
    const std::string refusal = CostRefusal(width, height, TextureSideLimit(), image.size, size_known);
    if (!refusal.empty()) Refuse(refusal);
}

}  // namespace

// The path goes to the C runtime as it is; rows stay in file order.
int LoadImageTexture(lua_State* L, const std::string& path) {
    const ImageFile image = OpenImageFile(path);
    if (!image.file) Refuse(image.refusal);
    const bool size_known = CheckClaimedPixelData(image);
    RefuseCostlyImage(image, size_known);
    if (!HdrRunsEndInTheFile(image.file.get())) Refuse("file ends inside the run-length pixel data of its HDR image");
    std::FILE* file = image.file.get();
    std::rewind(file);
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, ImageFree> pixels(stbi_load_from_file(file, &width, &height, &channels, 4));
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
