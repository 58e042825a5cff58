// Image files decoded into host textures for a script's windows.
#include <GL/gl.h>

#include <memory>
#include <stdexcept>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#include "windows/script_windows.h"

namespace flwnd {

namespace {

struct ImageFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

// The path goes to the decoder as it is; rows stay in file order.
int LoadImageTexture(lua_State* L, const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, ImageFree> pixels(stbi_load(path.c_str(), &width, &height, &channels, 4));
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        throw std::runtime_error(std::string("Couldn't load image: ") + (reason ? reason : "unknown reason"));
    }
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
