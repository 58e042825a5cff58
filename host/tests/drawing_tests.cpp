// The screen: window drawing back to front in a real OpenGL context, the host's 2-D state
// and view datarefs, the graphics-state switches, textures and screenshots.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "window_probe.h"

namespace {

using test_host::desktop_rgb;
using test_host::open_probe;
using test_host::probe_window;
using test_host::rect;
using test_host::rgb_at;

// Only names the suite; setup comes from test_host::fixture.
class drawing : public test_host::fixture {};

// The screen opens lazily. A frame without windows leaves it closed, the first window opens it,
// and reset closes it.
TEST_F(drawing, screen_opens_with_the_first_window) {
    EXPECT_FALSE(skv_host::screen_open());
    skv_host::run_frame();
    EXPECT_FALSE(skv_host::screen_open());
    probe_window a{"a"};
    open_probe(a, 0, 10, 10, 0);
    EXPECT_TRUE(skv_host::screen_open());
    skv_host::reset();
    EXPECT_FALSE(skv_host::screen_open());
}

// Geometry is left, top, right, bottom in desktop units, one unit per pixel. The right and top
// edges fall outside the window, and later windows paint over earlier ones.
TEST_F(drawing, windows_draw_back_to_front_one_unit_per_pixel) {
    probe_window red{"red", {255, 0, 0}}, blue{"blue", {0, 0, 255}}, hidden{"hidden", {0, 255, 0}};
    open_probe(red, 100, 300, 300, 100);
    open_probe(blue, 200, 400, 400, 200);
    open_probe(hidden, 0, 1080, 1920, 0);
    // A hidden window is skipped entirely, so its draw callback never runs.
    SKVSetWindowIsVisible(hidden.id, 0);
    skv_host::run_frame();
    EXPECT_EQ(rgb_at(100, 100), "255 0 0");  // a window's bottom-left pixel is its own
    EXPECT_EQ(rgb_at(99, 100), desktop_rgb);
    EXPECT_EQ(rgb_at(250, 250), "0 0 255");  // blue came last, so it is in front
    EXPECT_EQ(rgb_at(399, 399), "0 0 255");
    EXPECT_EQ(rgb_at(400, 399), desktop_rgb);  // right and top edges are outside
    EXPECT_EQ(rgb_at(399, 400), desktop_rgb);
    EXPECT_EQ(hidden.draws, 0);

    // Raising red changes the order from the next frame on; red.draws counts both frames.
    SKVBringWindowToFront(red.id);
    skv_host::run_frame();
    EXPECT_EQ(rgb_at(250, 250), "255 0 0");
    EXPECT_EQ(red.draws, 2);
}

// A moved window must leave nothing at its old place, which shows each frame clears to the desktop
// first.
TEST_F(drawing, every_frame_starts_from_a_clear_desktop) {
    probe_window red{"red", {255, 0, 0}};
    open_probe(red, 100, 300, 300, 100);
    skv_host::run_frame();
    SKVSetWindowGeometry(red.id, 500, 700, 700, 500);
    skv_host::run_frame();
    EXPECT_EQ(rgb_at(150, 150), desktop_rgb);
    EXPECT_EQ(rgb_at(550, 550), "255 0 0");
    SKVDestroyWindow(red.id);
    // The repaint after destroying shows only the desktop where the window was.
    skv_host::draw_frame();
    EXPECT_EQ(rgb_at(550, 550), desktop_rgb);
}

// A screen size for one run of view_datarefs; name only labels the case.
struct screen_case {
    const char* name;
    int width, height;
};

void PrintTo(const screen_case& c, std::ostream* os) { *os << c.name; }

class view_datarefs : public drawing, public ::testing::WithParamInterface<screen_case> {};

// What a plug-in makes of the three datarefs: a desktop point to a pixel.
std::pair<int, int> to_pixel(const float (&mv)[16], const float (&proj)[16], const int (&vp)[4], float x, float y) {
    // Matrices are column-major as OpenGL returns them, so mv[i], mv[4+i], mv[8+i] and mv[12+i]
    // form row i. The point goes through modelview, then projection, then the divide by w.
    float eye[4], clip[4];
    const float v[4] = {x, y, 0, 1};
    for (int i = 0; i < 4; ++i) eye[i] = v[0] * mv[i] + v[1] * mv[4 + i] + v[2] * mv[8 + i] + v[3] * mv[12 + i];
    for (int i = 0; i < 4; ++i)
        clip[i] = eye[0] * proj[i] + eye[1] * proj[4 + i] + eye[2] * proj[8 + i] + eye[3] * proj[12 + i];
    // Normalised -1..1 maps to vp[0]..vp[0]+vp[2] across and likewise up. lround picks the nearest
    // pixel, so desktop (w, h) must land on pixel (w, h).
    return {static_cast<int>(std::lround((clip[0] / clip[3] * 0.5f + 0.5f) * vp[2] + vp[0])),
            static_cast<int>(std::lround((clip[1] / clip[3] * 0.5f + 0.5f) * vp[3] + vp[1]))};
}

// The three datarefs, read inside a draw callback, must equal OpenGL's own state at that moment,
// and mapping through them must hit the pixels actually drawn.
TEST_P(view_datarefs, map_desktop_units_to_the_pixels_drawn) {
    const int w = GetParam().width, h = GetParam().height;
    skv_host::set_screen_size(w, h);
    probe_window p{"p", {255, 255, 0}};
    float mv[16] = {}, proj[16] = {}, mv_gl[16] = {}, proj_gl[16] = {};
    int vp[4] = {}, vp_gl[4] = {};
    p.on_draw = [&](probe_window&) {
        EXPECT_EQ(SKVGetDatavf(SKVFindDataRef("sim/graphics/view/modelview_matrix"), mv, 0, 16), 16);
        EXPECT_EQ(SKVGetDatavf(SKVFindDataRef("sim/graphics/view/projection_matrix"), proj, 0, 16), 16);
        EXPECT_EQ(SKVGetDatavi(SKVFindDataRef("sim/graphics/view/viewport"), vp, 0, 4), 4);
        glGetFloatv(GL_MODELVIEW_MATRIX, mv_gl);
        glGetFloatv(GL_PROJECTION_MATRIX, proj_gl);
        glGetIntegerv(GL_VIEWPORT, vp_gl);
    };
    // For 800x600 this gives left 200, top 300, right 400, bottom 150, so the bottom-left corner
    // is (200, 150).
    open_probe(p, w / 4, h / 2, w / 2, h / 4);
    skv_host::run_frame();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(mv[i], mv_gl[i]) << i;
        EXPECT_EQ(proj[i], proj_gl[i]) << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(vp[i], vp_gl[i]) << i;
    EXPECT_EQ(to_pixel(mv, proj, vp, 0, 0), std::make_pair(0, 0));
    EXPECT_EQ(to_pixel(mv, proj, vp, static_cast<float>(w), static_cast<float>(h)), std::make_pair(w, h));
    // The mapped bottom-left corner must be the window's colour and the pixel to its left the
    // desktop's.
    const auto corner = to_pixel(mv, proj, vp, static_cast<float>(w / 4), static_cast<float>(h / 4));
    EXPECT_EQ(rgb_at(corner.first, corner.second), "255 255 0");
    EXPECT_EQ(rgb_at(corner.first - 1, corner.second), desktop_rgb);
}

INSTANTIATE_TEST_SUITE_P(drawing, view_datarefs,
                         ::testing::Values(screen_case{"full_hd", 1920, 1080}, screen_case{"small", 800, 600},
                                           screen_case{"tall", 300, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each window starts from the host's state, whatever the one before left behind.
TEST_F(drawing, each_window_starts_from_the_host_2d_state) {
    // messy turns on fog, three texture units, lighting, alpha testing, depth testing and depth
    // writing. It also changes the blend function and texture environment and loads an identity
    // projection. tidy, drawn next, records what it inherits.
    probe_window messy{"messy"}, tidy{"tidy"};
    messy.on_draw = [](probe_window&) {
        SKVSetGraphicsState(1, 3, 1, 1, 0, 1, 1);
        glBlendFunc(GL_ONE, GL_ONE);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
    };
    std::vector<int> seen;
    tidy.on_draw = [&](probe_window&) {
        GLint value = 0;
        for (GLenum cap : {GL_FOG, GL_TEXTURE_2D, GL_LIGHTING, GL_ALPHA_TEST, GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST})
            seen.push_back(glIsEnabled(cap));
        glGetIntegerv(GL_DEPTH_WRITEMASK, &value);
        seen.push_back(value);
        glGetIntegerv(GL_BLEND_SRC, &value);
        seen.push_back(value == GL_SRC_ALPHA);
        glGetIntegerv(GL_BLEND_DST, &value);
        seen.push_back(value == GL_ONE_MINUS_SRC_ALPHA);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
        seen.push_back(value == GL_MODULATE);
    };
    open_probe(messy, 0, 100, 100, 0);
    open_probe(tidy, 200, 300, 300, 200);
    skv_host::run_frame();
    // The 2-D state expected: of the seven caps, only blend is on, and depth writes are off.
    // Blending is source-alpha by one-minus-source-alpha, with texture environment modulate.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(rgb_at(250, 250), "255 255 255");  // the projection is the host's again
}

// args are SKVSetGraphicsState's seven values in order: fog, texture unit count, lighting, alpha
// testing, alpha blending, depth testing, depth writing.
struct switch_case {
    const char* name;
    int args[7];
    std::vector<GLenum> enabled;  // of fog, texture 2-D on units 0 to 2, lighting, alpha test, blend, depth test
    // Whether the depth write mask should end up on.
    bool depth_writes;
};

void PrintTo(const switch_case& c, std::ostream* os) { *os << c.name; }

class graphics_state : public drawing, public ::testing::WithParamInterface<switch_case> {};

TEST_P(graphics_state, each_switch_reaches_opengl) {
    const int* a = GetParam().args;
    // Switches everything on first, with eight units, so each case also shows the call turning off
    // what it does not ask for.
    SKVSetGraphicsState(1, 8, 1, 1, 1, 1, 1);
    SKVSetGraphicsState(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
    std::vector<GLenum> enabled;
    for (GLenum cap : {GL_FOG, GL_LIGHTING, GL_ALPHA_TEST, GL_BLEND, GL_DEPTH_TEST})
        if (glIsEnabled(cap)) enabled.push_back(cap);
    // A texture count n must enable GL_TEXTURE_2D on units 0 to n-1, recorded as GL_TEXTURE0 plus
    // the unit. Unit 0 is made active again afterwards so later GL calls act on it.
    for (int unit = 0; unit < 3; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        if (glIsEnabled(GL_TEXTURE_2D)) enabled.push_back(GL_TEXTURE0 + unit);
    }
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(enabled, GetParam().enabled);
    GLboolean writes = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
    EXPECT_EQ(writes == GL_TRUE, GetParam().depth_writes);
}

INSTANTIATE_TEST_SUITE_P(
    drawing, graphics_state,
    ::testing::Values(switch_case{"none", {0, 0, 0, 0, 0, 0, 0}, {}, false},
                      switch_case{"fog", {1, 0, 0, 0, 0, 0, 0}, {GL_FOG}, false},
                      switch_case{"one_texture_unit", {0, 1, 0, 0, 0, 0, 0}, {GL_TEXTURE0}, false},
                      switch_case{"two_texture_units", {0, 2, 0, 0, 0, 0, 0}, {GL_TEXTURE0, GL_TEXTURE1}, false},
                      switch_case{"lighting", {0, 0, 1, 0, 0, 0, 0}, {GL_LIGHTING}, false},
                      switch_case{"alpha_testing", {0, 0, 0, 1, 0, 0, 0}, {GL_ALPHA_TEST}, false},
                      switch_case{"alpha_blending", {0, 0, 0, 0, 1, 0, 0}, {GL_BLEND}, false},
                      switch_case{"depth_testing", {0, 0, 0, 0, 0, 1, 0}, {GL_DEPTH_TEST}, false},
                      switch_case{"depth_writing", {0, 0, 0, 0, 0, 0, 1}, {}, true},
                      switch_case{"a_script_window", {0, 0, 0, 1, 1, 0, 0}, {GL_ALPHA_TEST, GL_BLEND}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers come out nonzero and distinct. SKVBindTexture2d makes the given unit active and binds
// the texture there, while a unit out of range leaves the binding as it was.
TEST_F(drawing, texture_numbers_are_fresh_names_bound_on_the_unit_asked_for) {
    int numbers[3] = {0, 0, 0};
    SKVGenerateTextureNumbers(numbers, 3);
    EXPECT_NE(numbers[0], 0);
    EXPECT_NE(numbers[0], numbers[1]);
    EXPECT_NE(numbers[1], numbers[2]);
    SKVGenerateTextureNumbers(numbers, 0);  // nothing asked, nothing given
    // A null array with a nonzero count is called too, and the test must go on.
    SKVGenerateTextureNumbers(nullptr, 2);

    SKVBindTexture2d(numbers[1], 1);
    GLint bound = 0, active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, static_cast<GLint>(GL_TEXTURE1));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, numbers[1]);
    SKVBindTexture2d(numbers[2], 0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, numbers[2]);
    SKVBindTexture2d(numbers[0], 99);  // no such unit
    SKVBindTexture2d(numbers[0], -1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, numbers[2]);
}

// Popped-out and VR windows draw each frame into a space of their own, not onto the desktop.
TEST_F(drawing, windows_away_from_the_desktop_draw_in_their_own_space) {
    probe_window popped{"popped", {255, 0, 0}}, vr{"vr", {0, 255, 0}};
    std::vector<std::string> seen;
    // Logs the window's geometry and the viewport seen inside its own callback. It then calls into
    // the SDK before filling the window.
    const auto note_space = [&](probe_window& p) {
        test_host::rect r = test_host::geometry(p.id);
        int vp[4] = {};
        SKVGetDatavi(SKVFindDataRef("sim/graphics/view/viewport"), vp, 0, 4);
        std::ostringstream text;
        text << p.name << " " << r << " viewport " << vp[2] << "x" << vp[3];
        seen.push_back(text.str());
        SKVSetGraphicsState(0, 0, 0, 0, 1, 0, 0);  // an SDK call must not move the drawing to the desktop
        test_host::fill_window(p);
    };
    popped.on_draw = note_space;
    vr.on_draw = note_space;
    open_probe(popped, 100, 300, 300, 100);
    open_probe(vr, 500, 700, 700, 500);
    // popped keeps its 200x200 size but draws from origin 0. vr takes the 640x480 given by
    // SKVSetWindowGeometryVR.
    skv_host::pop_out_window(popped.id);
    skv_host::set_vr(true);
    SKVSetWindowPositioningMode(vr.id, skvWindowPosition_VR, -1);
    SKVSetWindowGeometryVR(vr.id, 640, 480);
    skv_host::run_frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"popped (0, 200, 200, 0) viewport 200x200",
                                              "vr (0, 480, 640, 0) viewport 640x480"}));
    // Neither window painted the desktop pixels its desktop geometry would have covered.
    EXPECT_EQ(rgb_at(150, 150), desktop_rgb);
    EXPECT_EQ(rgb_at(550, 550), desktop_rgb);
    int vp[4] = {};
    SKVGetDatavi(SKVFindDataRef("sim/graphics/view/viewport"), vp, 0, 4);
    EXPECT_EQ(vp[2], 1920);  // the desktop's again after the frame
}

// The desktop then sits in the bottom-left corner of buffers as large as the window; it
// reads the same, also in the frame in which the buffers grew.
TEST_F(drawing, the_desktop_reads_the_same_while_a_larger_window_is_away) {
    // A 64x32 desktop whose popped-out window is larger both ways, so its buffers outgrow the
    // desktop's.
    skv_host::set_screen_size(64, 32);
    probe_window red{"red", {255, 0, 0}}, green{"green", {0, 255, 0}}, away{"away", {0, 0, 255}};
    open_probe(red, 0, 8, 16, 0);
    open_probe(green, 48, 32, 64, 24);
    open_probe(away, 0, 100, 100, 0);
    skv_host::pop_out_window(away.id);
    for (int frame = 1; frame <= 2; ++frame) {
        skv_host::run_frame();
        EXPECT_EQ(rgb_at(5, 5), "255 0 0") << "frame " << frame;
        EXPECT_EQ(rgb_at(60, 30), "0 255 0") << "frame " << frame;
        EXPECT_EQ(rgb_at(30, 15), desktop_rgb) << "frame " << frame;
        const std::vector<unsigned char> pixels = skv_host::read_pixels();
        ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
        // read_pixels is RGBA, bottom row first, 64 wide. (60, 30) starts at byte (30*64+60)*4,
        // and +1 is its green byte.
        EXPECT_EQ(pixels[(30 * 64 + 60) * 4 + 1], 255) << "frame " << frame;  // green's
        EXPECT_EQ(pixels[(5 * 64 + 5) * 4], 255) << "frame " << frame;         // red's
    }
    // away still drew in both frames.
    EXPECT_EQ(away.draws, 2);
}

// A VR size of 0 by -5 leaves nothing to draw into, so the window is skipped while the one after
// still draws.
TEST_F(drawing, a_window_without_a_drawable_size_is_skipped) {
    probe_window empty{"empty"}, next{"next", {0, 255, 0}};
    open_probe(empty, 0, 100, 100, 0);
    open_probe(next, 300, 400, 400, 300);
    skv_host::set_vr(true);
    SKVSetWindowPositioningMode(empty.id, skvWindowPosition_VR, -1);
    SKVSetWindowGeometryVR(empty.id, 0, -5);
    skv_host::run_frame();
    EXPECT_EQ(empty.draws, 0);
    EXPECT_EQ(rgb_at(350, 350), "0 255 0");
}

// first removes both windows inside its own callback. second must not be called afterwards, and
// the frame must still finish.
TEST_F(drawing, callbacks_may_destroy_windows_during_the_frame) {
    probe_window first{"first", {255, 0, 0}}, second{"second", {0, 0, 255}};
    first.on_draw = [&](probe_window& p) {
        SKVDestroyWindow(second.id);
        SKVDestroyWindow(p.id);
    };
    open_probe(first, 0, 100, 100, 0);  // behind, so it draws first
    open_probe(second, 0, 100, 100, 0);
    skv_host::run_frame();
    EXPECT_EQ(first.draws, 1);
    EXPECT_EQ(second.draws, 0);
    EXPECT_TRUE(skv_host::windows().empty());
}

// The PNG is top row first and read_pixels bottom row first, so row y of the pixels is row 31-y of
// the picture.
TEST_F(drawing, screenshot_is_the_desktop_top_row_first) {
    skv_host::set_screen_size(64, 32);
    probe_window red{"red", {255, 0, 0}};
    open_probe(red, 0, 8, 16, 0);  // bottom-left corner
    skv_host::run_frame();
    const std::string path = test_host::make_temp_folder() + "/shot.png";
    ASSERT_TRUE(skv_host::save_screenshot(path));
    int width = 0, height = 0, channels = 0;
    unsigned char* png = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(channels, 3);
    const std::vector<unsigned char> pixels = skv_host::read_pixels();
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    bool same = true;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            for (int c = 0; c < 3; ++c) same = same && png[((31 - y) * 64 + x) * 3 + c] == pixels[(y * 64 + x) * 4 + c];
        }
    }
    EXPECT_TRUE(same);
    EXPECT_EQ(png[(31 * 64) * 3], 255);  // red at the bottom-left of the picture
    stbi_image_free(png);
    std::remove(path.c_str());
    // A path that cannot be written gives false.
    EXPECT_FALSE(skv_host::save_screenshot("/nonexistent-folder/shot.png"));
}

// Reads outside the 1920x1080 screen give all-zero RGBA, and reading alone leaves the screen open.
TEST_F(drawing, pixels_off_the_screen_are_zero) {
    const skv_host::rgba off = skv_host::read_pixel(1920, 0);
    EXPECT_EQ(off.r + off.g + off.b + off.a, 0);
    EXPECT_EQ(rgb_at(1919, 1079), desktop_rgb);
    EXPECT_TRUE(skv_host::screen_open());
}

}  // namespace
