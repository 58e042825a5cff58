// Image files loaded into textures for a module's windows: drawn in an ImGui window, the
// texts of the files that cannot be loaded, and the textures deleted with the module.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/bounded_run.h"
#include "tests/support/module_lua.h"
#include "tests/support/current_gl_context.h"
#include "tests/support/image_files.h"
#include "tests/support/open_watch.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/window_scripts.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace {

using ravlo_test::bmp;
using ravlo_test::count_of;
using ravlo_test::gif;
using ravlo_test::global_number;
using ravlo_test::hdr;
using ravlo_test::hdr_header;
using ravlo_test::hdr_row;
using ravlo_test::near;
using ravlo_test::one_pixel_gif;
using ravlo_test::pic;
using ravlo_test::pixel_at;
using ravlo_test::png;
using ravlo_test::progressive_jpeg;
using ravlo_test::psd;
using ravlo_test::rgb;
using ravlo_test::run_lua;
using ravlo_test::tga;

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

// A file made by the test, and the refusal it meets.
struct image_case {
    const char* label;
    std::string contents;
    std::string reason;  // empty: the image loads
};

void PrintTo(const image_case& c, std::ostream* out) { *out << c.label; }

class ImageTextures : public ravlo_test::flying_module {
protected:
    std::filesystem::path image() const { return plane.plugin_dir() / "scripts" / "a" / "gauge.png"; }

    // One line, as data: the function's words, the exception's (which repeat them), a
    // separator and the path as given.
    static std::string refusal(const std::string& reason, const std::filesystem::path& path) {
        return "Error: Couldn't load image: Couldn't load image: " + reason + " -- " + path.string() + "\n";
    }

    // "" when the file of the case, loaded by the flying module in a child process, gives a
    // texture (no reason) or that one refusal; otherwise what it gave. The child's CPU time is
    // capped, so a load that would hang or work for long fails within seconds.
    std::string load_in_a_bounded_child(const image_case& c);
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
    {"empty", "empty.png", "", "unknown image type"},
};

class UnloadableImages : public ImageTextures, public testing::WithParamInterface<unloadable_case> {};

// One line, and the script gets nothing.
TEST_P(UnloadableImages, AreReportedWithTheirPathAndGiveNothing) {
    const unloadable_case& c = GetParam();
    const std::filesystem::path path = image().parent_path() / c.file_name;
    if (c.contents) ravlo_test::write_file(path, c.contents);
    fly("n = select('#', float_wnd_load_image(" + lua_text(path) + "))\n");
    EXPECT_EQ(global_number("n"), 0);
    EXPECT_EQ(count_of(plane.log(), refusal(c.reason, path)), 1u) << plane.log();
}

INSTANTIATE_TEST_SUITE_P(Cases, UnloadableImages, testing::ValuesIn(unloadable_cases),
                         [](const auto& info) { return std::string(info.param.label); });


std::string ImageTextures::load_in_a_bounded_child(const image_case& c) {
    const std::filesystem::path path = image().parent_path() / c.label;
    ravlo_test::write_file(path, c.contents);
    plane.clear_log();
    return ravlo_test::run_bounded(
        [&]() -> std::string {
            ravlo_test::limit_cpu_seconds(5);
            if (!run_lua("n = select('#', float_wnd_load_image(" + lua_text(path) + "))").empty()) return "Lua failed";
            const bool loads = c.reason.empty();
            if (global_number("n") != (loads ? 1 : 0)) return loads ? "not loaded" : "a texture was made";
            if (loads) return plane.log().find("Error") == std::string::npos ? "" : "an error was logged: " + plane.log();
            return count_of(plane.log(), refusal(c.reason, path)) == 1 ? "" : "not refused: " + plane.log();
        },
        20);
}

const std::string too_short = "file too short for the pixels its header claims ";

const image_case image_bomb_cases[] = {
    {"bmp_header_claiming_16000_square", bmp(16000, 16000, 24, 0), too_short + "(54 bytes, 768000054 needed)"},
    {"top_down_bmp_header_claiming_16000_square", bmp(16000, -16000, 32, 0),
     too_short + "(54 bytes, 1024000054 needed)"},
    // Rows of 9 bytes padded to 12; the last row's padding is never read.
    {"bmp_one_byte_short", bmp(3, 2, 24, 20), too_short + "(74 bytes, 75 needed)"},
    {"bmp_without_its_last_rows_padding", bmp(3, 2, 24, 21), ""},
    {"tga_header_claiming_16000_square", tga(2, 16000, 16000, 32, ""), too_short + "(18 bytes, 1024000018 needed)"},
    {"tga_one_byte_short", tga(2, 2, 2, 24, std::string(11, '\x7f')), too_short + "(29 bytes, 30 needed)"},
    {"complete_tga", tga(2, 2, 2, 24, std::string(12, '\x7f')), ""},
    // Each run of at most 128 pixels takes a count byte and a pixel.
    {"run_length_tga_header_claiming_16000_square", tga(10, 16000, 16000, 24, ""),
     too_short + "(18 bytes, 8000018 needed)"},
    {"run_length_tga_of_one_run", tga(10, 128, 1, 24, "\xff\x10\x20\x30"), ""},
    {"pgm_header_claiming_16000_square", "P5\n16000 16000\n255\n", too_short + "(19 bytes, 256000019 needed)"},
    // The decoder would copy an empty first IDAT from a null buffer: one made here, and one the
    // image fuzzer found.
    {"png_of_an_empty_first_idat",
     png(1, 1).insert(33, ravlo_test::be(0, 4) + "IDAT" + ravlo_test::be(0, 4)), "PNG with an empty first IDAT chunk not supported"},
    {"png_of_an_empty_first_idat_from_the_fuzzer",
     std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x10\x00\x00\x00\x0c\x08\x06\x00\x00\x00\xff\xe7\xff"
                 "\x81\x00\x00\x00\x00IDATx^cd`p8\xa1\xca\xc0", 51),
     "PNG with an empty first IDAT chunk not supported"},
    // Another the fuzzer found: 2-bit RGB, which the format has not but the decoder takes.
    {"png_of_2_bit_rgb_and_an_empty_first_idat",
     png(7, 69, std::string("\x02\x02", 2)).insert(33, ravlo_test::be(0, 4) + "IDAT" + ravlo_test::be(0, 4)),
     "PNG with an empty first IDAT chunk not supported"},
    {"png_of_2_bit_rgb_header_claiming_16000_square", png(16000, 16000, std::string("\x02\x02", 2)),
     too_short + "(63 bytes, 186079 needed)"},
    // A Huffman table of more codes than a table holds, which decoders before stb_image 2.28
    // wrote past its end; the size query already refuses it, and then names no format.
    {"jpeg_of_huffman_code_counts_past_256",
     "\xff\xd8\xff\xc4" + ravlo_test::be(2 + 17 + 272, 2) + std::string(1, '\0') + std::string(16, '\x11') +
         std::string(272, '\0') + ravlo_test::grey_jpeg_of_empty_scans(false, 8, 8, 1).substr(2),
     "unknown image type"},
    // The decoder would read them past the end of its own buffer.
    {"ppm_of_16_bit_samples", "P6 1 1 65535\n" + std::string(6, '\0'), "PNM of 16-bit samples not supported"},
    {"ppm_wider_than_an_int", "P6\n99999999999 1\n255\n", too_short + "(21 bytes, 18446744073709551615 needed)"},
    // Deflate packs at most 1032 bytes into one.
    {"png_header_claiming_16000_square", png(16000, 16000), too_short + "(63 bytes, 992281 needed)"},
    {"complete_ppm_with_a_comment", "P6 # two pixels\n2 1 255\n" + std::string(6, '\x7f'), ""},
    // Other formats hold at most 4096 pixels a byte: 4096 x 4096 needs 4096 bytes.
    {"gif_header_claiming_4096_square", gif(4096, 4096), too_short + "(13 bytes, 4096 needed)"},
    {"progressive_jpeg_header_claiming_4096_square", progressive_jpeg(4096, 4096),
     too_short + "(23 bytes, 4096 needed)"},
    // Its first scanline is no run, so the decoder reads every pixel flat, 4 bytes each.
    {"hdr_header_claiming_4096_square", hdr(4096, 4096), too_short + "(51 bytes, 67108915 needed)"},
    // A PSD stores each of its first 4 channels whole, or in runs of at most 128 pixels after a
    // table of 2 bytes a row and channel.
    {"psd_header_claiming_4096_square", psd(4096, 4096), too_short + "(40 bytes, 50331688 needed)"},
    {"psd_one_byte_short", psd(2, 2) + std::string(11, '\x7f'), too_short + "(51 bytes, 52 needed)"},
    {"complete_psd", psd(2, 2) + std::string(12, '\x7f'), ""},
    {"run_length_psd_header_claiming_4096_square", psd(4096, 4096).substr(0, 38) + ravlo_test::be(1, 2),
     too_short + "(40 bytes, 811048 needed)"},
    {"pic_header_claiming_4096_square", pic(4096, 4096), too_short + "(109 bytes, 4096 needed)"},
    {"gif_of_4096_pixels_a_byte", one_pixel_gif(4096, 43), ""},
    // The decoder makes up the canvas around the first frame: a megapixel of it at most, or as
    // many pixels as the frame holds.
    {"gif_of_a_megapixel_around_one_pixel", one_pixel_gif(1024, 1024) + std::string(213, '\0'), ""},
    {"gif_of_more_than_a_megapixel_around_one_pixel", one_pixel_gif(1025, 1024) + std::string(214, '\0'),
     "canvas too large for its first frame (1025 x 1024 around 1 x 1)"},
    {"gif_of_one_row_more", one_pixel_gif(4096, 44), too_short + "(43 bytes, 44 needed)"},
    // Past OpenGL 4.1's largest texture, the least a context gives and the limit without one.
    {"gif_wider_than_any_texture", gif(16385, 1), "too large for a texture (16385 x 1 pixels, at most 16384 a side)"},
    // Past the pixel budget: a 1-bit PNG whose file could hold them.
    {"png_of_more_pixels_than_the_budget", png(16384, 4097, std::string("\x01\x00", 2), 8200),
     "too many pixels (16384 x 4097, at most 67108864)"},
};

class ImageBombs : public ImageTextures, public testing::WithParamInterface<image_case> {};

// A header that claims more pixels than its file holds is refused before anything is
// decoded: the decoder would allocate them all and make up those it cannot read. So is a
// layout the decoder mishandles.
TEST_P(ImageBombs, AreRefusedWhenTheFileCannotHoldThePixelsTheirHeaderClaims) {
    const image_case& c = GetParam();
    const std::filesystem::path path = image().parent_path() / c.label;
    ravlo_test::write_file(path, c.contents);
    fly("n = select('#', float_wnd_load_image(" + lua_text(path) + "))\n");
    if (c.reason.empty()) {
        EXPECT_EQ(global_number("n"), 1);
        EXPECT_EQ(plane.log().find("Error"), std::string::npos) << plane.log();
        return;
    }
    EXPECT_EQ(global_number("n"), 0);
    EXPECT_EQ(count_of(plane.log(), refusal(c.reason, path)), 1u) << plane.log();
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageBombs, testing::ValuesIn(image_bomb_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// The decoder reads zero counts past the end of a file and refuses them; a file that ends
// inside its runs is refused before that, with its own reason. The size line is read as the
// decoder reads it, each number cut to an int. Each case runs in a child with a time limit,
// so a regression fails instead of hanging.
TEST_F(ImageTextures, AnHdrFileThatEndsInsideItsRunsIsRefused) {
    const std::string ends_inside = "file ends inside the run-length pixel data of its HDR image";
    const image_case cases[] = {
        {"whole", hdr(8, 2) + hdr_row() + hdr_row(), ""},
        {"with_zero_counts", hdr(8, 1) + std::string("\x02\x02\x00\x08\x00\x88\x40\x00\x88\x40\x88\x40\x88\x40", 14),
         "corrupt"},
        {"ending_after_one_component", hdr(8, 2) + hdr_row() + std::string("\x02\x02\x00\x08\x88\x40", 6), ends_inside},
        {"ending_inside_a_literal_run", hdr(8, 1) + std::string("\x02\x02\x00\x08\x08\x01\x02", 7), ends_inside},
        {"ending_at_its_last_component", hdr(8, 1) + hdr_row().substr(0, 10), ends_inside},
        // 4294967304 is 8 as an int, -4294967295 is 1.
        {"width_beyond_an_int", hdr_header("-Y 1 +X 4294967304") + hdr_row().substr(0, 6), ends_inside},
        {"height_beyond_an_int", hdr_header("-Y -4294967295 +X 8") + hdr_row().substr(0, 6), ends_inside},
    };
    fly("");
    for (const image_case& c : cases) EXPECT_EQ(load_in_a_bounded_child(c), "") << c.label;
}

// A JPEG made `size` bytes long by a comment after its start.
std::string padded_with_a_comment(const std::string& jpeg, size_t size) {
    const size_t text = size - jpeg.size() - 4;
    return jpeg.substr(0, 2) + "\xff\xfe" + ravlo_test::be(static_cast<uint32_t>(text + 2), 2) + std::string(text, 'c') +
           jpeg.substr(2);
}

// One frame of one pixel in 16,400 bytes: enough for 8192 x 8192 at 4096 pixels a byte.
std::string gif_of_one_pixel_on_8192_square() {
    const std::string gif = one_pixel_gif(8192, 8192);
    return gif + std::string(16400 - gif.size(), '\0');
}

// 16 kB claiming 8192 x 8192, its first scanline no run: all flat, 4 bytes a pixel.
std::string flat_hdr_of_16_kb() {
    const std::string header = hdr(8192, 8192);
    return header + std::string(16384 - header.size(), '\x80');
}

const image_case costly_image_cases[] = {
    {"baseline_jpeg_of_60_empty_scans",
     padded_with_a_comment(ravlo_test::grey_jpeg_of_empty_scans(false, 1024, 1024, 60), 1000),
     "scans walk too many blocks for the file (983040, at most 64000 for 1000 bytes)"},
    {"progressive_jpeg_of_396_empty_scans",
     padded_with_a_comment(ravlo_test::grey_jpeg_of_empty_scans(true, 4096, 4096, 396), 4096),
     "too many scans (396, at most 64)"},
    {"png_of_one_pixel_inflating_to_64_mib", ravlo_test::png_of(1, 1, "\x08\x06", ravlo_test::zeros_deflated(64 << 20)),
     "pixel data larger than its header claims"},
    {"gif_of_one_pixel_on_an_8192_square_canvas", gif_of_one_pixel_on_8192_square(),
     "canvas too large for its first frame (8192 x 8192 around 1 x 1)"},
    {"flat_hdr_of_16_kb_claiming_8192_square", flat_hdr_of_16_kb(),
     "file too short for the pixels its header claims (16384 bytes, 268435507 needed)"},
};

class CostlyImages : public ImageTextures, public testing::WithParamInterface<image_case> {};

// Files that would make the decoder work far beyond what they hold are refused before it
// does. Each load runs in a child whose CPU time is capped, so a regression fails within
// seconds instead of decoding for a minute.
TEST_P(CostlyImages, AreRefusedBeforeTheDecoderWorks) {
    fly("");
    EXPECT_EQ(load_in_a_bounded_child(GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CostlyImages, testing::ValuesIn(costly_image_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// One side past the context's largest texture is refused, the file complete; one at the
// limit loads, either way.
TEST_F(ImageTextures, ImagesWiderOrTallerThanATextureCanBeAreRefused) {
    fly("");
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    ASSERT_GT(limit, 0);
    const std::filesystem::path folder = image().parent_path();
    const size_t side = static_cast<size_t>(limit);
    ravlo_test::write_file(folder / "wide.bmp", bmp(limit + 1, 1, 32, 4 * (side + 1)));
    ravlo_test::write_file(folder / "tall.tga", tga(2, 1, limit + 1, 8, std::string(side + 1, '\x7f')));
    ravlo_test::write_file(folder / "widest.bmp", bmp(limit, 1, 32, 4 * side));
    ravlo_test::write_file(folder / "tallest.tga", tga(2, 1, limit, 8, std::string(side, '\x7f')));
    auto loaded = [&](const char* name) {
        return "select('#', float_wnd_load_image(" + lua_text(folder / name) + "))";
    };
    // One line each: a refusal repeated from one line is counted, not written again.
    ASSERT_EQ(run_lua("wide = " + loaded("wide.bmp") + "\ntall = " + loaded("tall.tga") + "\nwidest = " +
                      loaded("widest.bmp") + "\ntallest = " + loaded("tallest.tga")),
              "");
    EXPECT_EQ(global_number("wide"), 0);
    EXPECT_EQ(global_number("tall"), 0);
    EXPECT_EQ(global_number("widest"), 1);
    EXPECT_EQ(global_number("tallest"), 1);
    const std::string most = " pixels, at most " + std::to_string(limit) + " a side)";
    const std::string refused = "too large for a texture (";
    EXPECT_EQ(count_of(plane.log(), refusal(refused + std::to_string(limit + 1) + " x 1" + most, folder / "wide.bmp")), 1u)
        << plane.log();
    EXPECT_EQ(count_of(plane.log(), refusal(refused + "1 x " + std::to_string(limit + 1) + most, folder / "tall.tga")), 1u)
        << plane.log();
}

// Without a current OpenGL context there is no driver to ask (the stand-in host makes its
// context at its first draw): the limit is then 16384, what OpenGL 4.1 and later promise.
TEST_F(ImageTextures, WithoutAGraphicsContextTexturesAreLimitedAllTheSame) {
    fly("");
    const std::filesystem::path folder = image().parent_path();
    ravlo_test::write_file(folder / "wide.bmp", bmp(16385, 1, 32, 4 * 16385));
    ravlo_test::write_file(folder / "widest.bmp", bmp(16384, 1, 32, 4 * 16384));
    {
        ravlo_test::no_gl_context none;
        ASSERT_EQ(run_lua("wide = select('#', float_wnd_load_image(" + lua_text(folder / "wide.bmp") +
                          "))\nwidest = select('#', float_wnd_load_image(" + lua_text(folder / "widest.bmp") + "))\n"),
                  "");
    }
    EXPECT_EQ(global_number("wide"), 0);
    EXPECT_EQ(global_number("widest"), 1);
    EXPECT_EQ(count_of(plane.log(), refusal("too large for a texture (16385 x 1 pixels, at most 16384 a side)",
                                            folder / "wide.bmp")),
              1u)
        << plane.log();
}

// An image of the whole pixel budget whose file holds its pixels: 8192 x 8192 in runs of
// 128 grey pixels, 2 MiB.
TEST_F(ImageTextures, AnImageOfTheWholePixelBudgetLoads) {
    const std::filesystem::path path = image().parent_path() / "budget.tga";
    std::string runs;
    for (int run = 0; run < 8192 * 8192 / 128; ++run) runs += "\xff\x60";
    ravlo_test::write_file(path, tga(11, 8192, 8192, 8, runs));
    fly("n = select('#', float_wnd_load_image(" + lua_text(path) + "))\n");
    EXPECT_EQ(global_number("n"), 1);
    EXPECT_EQ(plane.log().find("Error"), std::string::npos) << plane.log();
}

// Anything but a regular file is refused without being opened: a named pipe without a writer
// would hold the host waiting for ever, so each load runs in a child process; opening a
// device may do something of its own.
TEST_F(ImageTextures, OnlyRegularFilesAreRead) {
    fly("");
    const std::filesystem::path folder = image().parent_path();
    const std::filesystem::path pipe = folder / "pipe.png";
    const std::filesystem::path device = folder / "full.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const bool watchable_device = ravlo_test::make_device(device);
    for (const std::filesystem::path& path : {pipe, folder, device}) {
        plane.clear_log();
        ravlo_test::open_watch watch(path);
        const std::string found = ravlo_test::run_bounded(
            [&] {
                if (!run_lua("n = select('#', float_wnd_load_image(" + lua_text(path) + "))").empty()) return "Lua failed";
                if (global_number("n") != 0) return "a texture was made";
                if (count_of(plane.log(), refusal("not a regular file", path)) != 1) return "not refused";
                return (path != device || watchable_device) && watch.opened() ? "opened" : "";
            },
            20);
        EXPECT_EQ(found, "") << path;
    }
}

}  // namespace
