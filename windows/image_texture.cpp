// Image files decoded into host textures for a script's windows.
#include <GL/gl.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#include "windows/image_layout.h"
#include "windows/script_windows.h"

namespace flwnd {

namespace {

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ImageFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

[[noreturn]] void Refuse(const std::string& reason) { throw std::runtime_error("Couldn't load image: " + reason); }

[[noreturn]] void RefuseWithDecodersReason() {
    const char* reason = stbi_failure_reason();
    Refuse(reason ? reason : "unknown reason");
}

uint64_t FileSize(std::FILE* file) {
#if defined(_WIN32)
    const int64_t size = _fseeki64(file, 0, SEEK_END) == 0 ? _ftelli64(file) : -1;
#else
    const int64_t size = fseeko(file, 0, SEEK_END) == 0 ? ftello(file) : -1;
#endif
    return size > 0 ? static_cast<uint64_t>(size) : 0;
}

// The decoder allocates the whole image before it reads a pixel, and fills what a short file
// lacks: a header alone must not claim the memory.
void RefuseByHeader(std::FILE* file) {
    std::rewind(file);
    const std::optional<PixelDataClaim> claim = ReadPixelDataClaim(file);
    if (!claim) return;
    if (claim->refusal) Refuse(claim->refusal);
    const uint64_t size = FileSize(file);
    if (size < claim->bytes_needed)
        Refuse("file too short for the pixels its header claims (" + std::to_string(size) + " bytes, " +
               std::to_string(claim->bytes_needed) + " needed)");
}

// The current context's limit; 0 without a context, when there is nothing to upload to.
int MaxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

void RefuseOversizedImage(std::FILE* file) {
    std::rewind(file);
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_file(file, &width, &height, &channels)) RefuseWithDecodersReason();
    const int limit = MaxTextureSize();
    if (limit > 0 && (width > limit || height > limit))
        Refuse("too large for a texture (" + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, at most " + std::to_string(limit) + " a side)");
}

}  // namespace

// The path goes to the C runtime as it is; rows stay in file order.
int LoadImageTexture(lua_State* L, const std::string& path) {
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file) Refuse("can't fopen");  // the decoder's own words
    RefuseByHeader(file.get());
    RefuseOversizedImage(file.get());
    std::rewind(file.get());
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, ImageFree> pixels(stbi_load_from_file(file.get(), &width, &height, &channels, 4));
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
