// Image files loaded into textures for a module's windows: drawn in an ImGui window, the
// texts of the files that cannot be loaded, and the textures deleted with the module.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/window_scripts.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::global_number;
using ravlo_test::near;
using ravlo_test::pixel_at;
using ravlo_test::rgb;
using ravlo_test::run_lua;

// A 4 x 4 image, red in its top two rows and blue in the bottom two, in file order.
void write_red_over_blue(const std::filesystem::path& path) {
    std::vector<unsigned char> pixels;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const bool top = row < 2;
            pixels.insert(pixels.end(), {static_cast<unsigned char>(top ? 255 : 0), 0,
                                         static_cast<unsigned char>(top ? 0 : 255), 255});
        }
    std::filesystem::create_directories(path.parent_path());
    ASSERT_NE(stbi_write_png(path.c_str(), 4, 4, 4, pixels.data(), 16), 0);
}

void write_grey(const std::filesystem::path& path) {
    const unsigned char pixels[4] = {0, 85, 170, 255};
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 1, pixels, 2), 0);
}

std::string lua_text(const std::filesystem::path& path) { return "[==[" + path.string() + "]==]"; }

class ImageTextures : public ravlo_test::flying_module {
protected:
    std::filesystem::path image() const { return plane.plugin_dir() / "scripts" / "a" / "gauge.png"; }
};

// The 200 x 150 ImGui window stands from (100, 830) to (300, 980); the 64 x 64 image sits at
// the window padding, desktop x 108 to 172 and y 908 to 972.
TEST_F(ImageTextures, AnImageShowsInAnImguiWindowTheRightWayUp) {
    write_red_over_blue(image());
    fly("tex = float_wnd_load_image(" + lua_text(image()) + R"()
g = float_wnd_create(200, 150, 1, true)
float_wnd_set_imgui_builder(g, function() imgui.Image(tex, 64, 64) end)
)");
    plane.run_frames(1);
    EXPECT_GT(global_number("tex"), 0);
    // A quarter and three quarters down the image, where linear filtering meets no edge.
    EXPECT_TRUE(near(pixel_at(140, 956), rgb{255, 0, 0}, 2)) << pixel_at(140, 956);
    EXPECT_TRUE(near(pixel_at(140, 924), rgb{0, 0, 255}, 2)) << pixel_at(140, 924);
    EXPECT_EQ(plane.log().find("Error"), std::string::npos) << plane.log();
}

TEST_F(ImageTextures, GreyImagesLoadAndEachLoadMakesItsOwnTexture) {
    write_red_over_blue(image());
    write_grey(image().parent_path() / "grey.png");
    fly("first = float_wnd_load_image(" + lua_text(image()) + ")\nsecond = float_wnd_load_image(" +
        lua_text(image()) + ")\ngrey = float_wnd_load_image(" + lua_text(image().parent_path() / "grey.png") + ")\n");
    const auto first = static_cast<GLuint>(global_number("first"));
    const auto second = static_cast<GLuint>(global_number("second"));
    const auto grey = static_cast<GLuint>(global_number("grey"));
    EXPECT_NE(first, second);
    EXPECT_NE(grey, 0u);
    for (GLuint texture : {first, second, grey}) EXPECT_TRUE(glIsTexture(texture)) << texture;

    ASSERT_TRUE(skv_host::click_menu("Plugins/Plane/Reload Scripts"));
    for (GLuint texture : {first, second, grey}) EXPECT_FALSE(glIsTexture(texture)) << texture;
}

struct unloadable_case {
    const char* label;
    const char* file_name;  // in the module's folder
    const char* contents;   // null: the file does not exist
    const char* reason;     // the decoder's
};

void PrintTo(const unloadable_case& c, std::ostream* out) { *out << c.label; }

const unloadable_case unloadable_cases[] = {
    {"missing", "missing.png", nullptr, "can't fopen"},
    {"percent_signs_in_the_path", "100%s%n%d.png", nullptr, "can't fopen"},
    {"not_an_image", "notes.png", "these are notes", "unknown image type"},
};

class UnloadableImages : public ImageTextures, public testing::WithParamInterface<unloadable_case> {};

// One line, as data: the function's words, the exception's (which repeat them), a separator
// and the path as given. The script gets nothing.
TEST_P(UnloadableImages, AreReportedWithTheirPathAndGiveNothing) {
    const unloadable_case& c = GetParam();
    const std::filesystem::path path = image().parent_path() / c.file_name;
    if (c.contents) ravlo_test::write_file(path, c.contents);
    fly("n = select('#', float_wnd_load_image(" + lua_text(path) + "))\n");
    EXPECT_EQ(global_number("n"), 0);
    const std::string line =
        std::string("Error: Couldn't load image: Couldn't load image: ") + c.reason + " -- " + path.string() + "\n";
    EXPECT_EQ(count_of(plane.log(), line), 1u) << plane.log();
}

INSTANTIATE_TEST_SUITE_P(Cases, UnloadableImages, testing::ValuesIn(unloadable_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
