// Reading the desktop back: single pixels, the whole of it, and PNG screenshots.
#include <cstddef>
#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "display.h"
#include "windows.h"

namespace skv_host {

// The buffer is sized from the screen and zero-filled. It comes back all zero when the screen
// cannot be made ready or has no pixels. The rows are copied one at a time because the view's rows
// are `row_pixels` wide, not `screen_width`.
std::vector<unsigned char> read_pixels() {
    const detail::host_state& s = detail::state();
    const std::size_t size = static_cast<std::size_t>(s.screen_width) * static_cast<std::size_t>(s.screen_height) * 4;
    std::vector<unsigned char> out(size, 0);
    if (!detail::ensure_screen()) return out;
    const detail::desktop_view view = detail::desktop_pixels();
    if (view.pixels == nullptr) return out;
    const std::size_t row_bytes = static_cast<std::size_t>(s.screen_width) * 4;
    for (int y = 0; y < s.screen_height; ++y) {
        std::memcpy(&out[static_cast<std::size_t>(y) * row_bytes],
                    view.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(view.row_pixels) * 4,
                    row_bytes);
    }
    return out;
}

// Out-of-range coordinates or an unavailable screen give a default `rgba`. The byte offset is `(y
// * row_pixels + x) * 4`.
rgba read_pixel(int x, int y) {
    const detail::host_state& s = detail::state();
    if (x < 0 || y < 0 || x >= s.screen_width || y >= s.screen_height || !detail::ensure_screen()) return rgba{};
    const detail::desktop_view view = detail::desktop_pixels();
    if (view.pixels == nullptr) return rgba{};
    const unsigned char* p =
        view.pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(view.row_pixels) + x) * 4;
    return rgba{p[0], p[1], p[2], p[3]};
}

// RGB without the alpha, which blending leaves meaningless on the desktop.
bool save_screenshot(const std::string& png_path) {
    // Rows are written in reverse to `read_pixels` order: with a height of 1080, PNG row 0 comes
    // from source row 1079. Only the first three bytes of each pixel are copied.
    const std::vector<unsigned char> pixels = read_pixels();
    const int width = screen_width();
    const int height = screen_height();
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = &pixels[static_cast<std::size_t>(height - 1 - y) * width * 4];
        unsigned char* to = &rows[static_cast<std::size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) std::memcpy(to + x * 3, from + x * 4, 3);
    }
    return stbi_write_png(png_path.c_str(), width, height, 3, rows.data(), width * 3) != 0;
}

}  // namespace skv_host
