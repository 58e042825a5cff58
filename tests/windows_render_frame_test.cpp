// RenderFrame with the stand-in host's OpenGL: what it saves comes back as it was, clip
// rectangles become scissor boxes in the host's pixels, and draw-list callbacks are called in
// place of drawing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "imgui.h"
#include "skv/host.h"
#include "tests/support/window_scripts.h"
#include "windows/imgui_window.h"

namespace {

using flwnd::ImGUIWindow;
using ravlo_test::desktop_rgb;
using ravlo_test::near;
using ravlo_test::pixel_at;
using ravlo_test::rgb;

// What RenderFrame saves and gives back, read from OpenGL: the transform, enable and
// colour-buffer state and the client arrays. (The scissor box is not among them.)
struct gl_state {
    GLint matrix_mode = 0;
    std::array<GLfloat, 16> projection{};
    std::array<GLfloat, 16> modelview{};
    std::vector<GLboolean> enabled;
    std::array<GLint, 2> blend{};

    bool operator==(const gl_state&) const = default;
};

void PrintTo(const gl_state& s, std::ostream* out) {
    *out << "matrix mode " << s.matrix_mode << ", projection[0] " << s.projection[0] << ", modelview[0] "
         << s.modelview[0] << ", enabled";
    for (GLboolean on : s.enabled) *out << ' ' << int(on);
    *out << ", blend " << s.blend[0] << '/' << s.blend[1];
}

gl_state read_gl_state() {
    gl_state s;
    glGetIntegerv(GL_MATRIX_MODE, &s.matrix_mode);
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.data());
    for (GLenum cap : {GL_CULL_FACE, GL_SCISSOR_TEST, GL_TEXTURE_2D, GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST,
                       GL_LIGHTING, GL_FOG, GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
        s.enabled.push_back(glIsEnabled(cap));
    glGetIntegerv(GL_BLEND_SRC, &s.blend[0]);
    glGetIntegerv(GL_BLEND_DST, &s.blend[1]);
    return s;
}

// A 400 x 300 window: on the desktop from (100, 680) to (500, 980).
// The host is made fresh before the window member comes into being.
struct fresh_host {
    fresh_host() {
        skv_host::reset();
        skv_host::open_screen();
    }
};

class RenderFrameTest : public testing::Test, protected fresh_host {
protected:
    // The state as the host leaves it for a window, with the graphics-state switches that
    // RenderFrame sets itself already in place, and a few odd ones of our own.
    void prepare_gl() {
        skv_host::draw_frame();
        SKVSetGraphicsState(0, 1, 0, 1, 1, 0, 0);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_CULL_FACE);
        glEnableClientState(GL_COLOR_ARRAY);
    }
    ImGUIWindow window{400, 300, 1};
};

TEST_F(RenderFrameTest, GivesBackTheStateItSaves) {
    window.SetBuilder([](ImGUIWindow*) {
        ImGui::Text("state");
        ImGui::Button("kept", ImVec2(80, 30));
    });
    prepare_gl();
    const gl_state before = read_gl_state();
    window.Draw();
    EXPECT_FALSE(window.HasFailed());
    EXPECT_EQ(read_gl_state(), before);
    GLint texture = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    EXPECT_EQ(texture, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderFrameTest, WithoutDrawDataItSetsAndRestoresAndDrawsNothing) {
    window.SetVisible(false);  // so no frame is ever built
    prepare_gl();
    const gl_state before = read_gl_state();
    window.RenderFrame();
    EXPECT_EQ(read_gl_state(), before);
    EXPECT_TRUE(near(pixel_at(300, 800), desktop_rgb));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Everything drawn goes through the scissor box that the clip rectangle maps to.
TEST_F(RenderFrameTest, ClipRectanglesBecomeScissorBoxesInTheHostsPixels) {
    window.SetBuilder([](ImGUIWindow*) {
        ImDrawList* list = ImGui::GetWindowDrawList();
        list->PushClipRect(ImVec2(0, 0), ImVec2(400, 300));
        list->AddRectFilled(ImVec2(-1000, -1000), ImVec2(5000, 5000), IM_COL32(255, 0, 0, 255));
        list->PopClipRect();
        list->PushClipRect(ImVec2(0, 100), ImVec2(400, 100));  // zero height
        list->AddRectFilled(ImVec2(-1000, -1000), ImVec2(5000, 5000), IM_COL32(0, 0, 255, 255));
        list->PopClipRect();
    });
    skv_host::run_frame();
    const rgb red{255, 0, 0};
    for (auto [x, y] : {std::pair{100, 680}, {499, 979}, {100, 979}, {499, 680}, {300, 880}})
        EXPECT_TRUE(near(pixel_at(x, y), red)) << x << ", " << y << ": " << pixel_at(x, y);
    for (auto [x, y] : {std::pair{99, 800}, {500, 800}, {300, 679}, {300, 980}})
        EXPECT_TRUE(near(pixel_at(x, y), desktop_rgb)) << x << ", " << y << ": " << pixel_at(x, y);
}

int g_callbacks = 0;
const ImDrawList* g_callback_list = nullptr;

void count_callback(const ImDrawList* list, const ImDrawCmd* command) {
    ++g_callbacks;
    g_callback_list = list;
    EXPECT_EQ(command->UserCallbackData, &g_callbacks);
}

// A callback is called in place of drawing; what comes before and after it is drawn where it
// belongs, also after a request to reset the render state.
TEST_F(RenderFrameTest, CallbacksAreCalledInPlaceOfDrawing) {
    g_callbacks = 0;
    const ImDrawList* drawn_list = nullptr;
    window.SetBuilder([&](ImGUIWindow*) {
        ImDrawList* list = ImGui::GetWindowDrawList();
        drawn_list = list;
        list->AddRectFilled(ImVec2(10, 10), ImVec2(50, 50), IM_COL32(255, 0, 0, 255));
        list->AddCallback(count_callback, &g_callbacks);
        list->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
        list->AddRectFilled(ImVec2(60, 10), ImVec2(100, 50), IM_COL32(0, 0, 255, 255));
    });
    skv_host::run_frame();
    EXPECT_EQ(g_callbacks, 1);
    EXPECT_EQ(g_callback_list, drawn_list);
    EXPECT_TRUE(near(pixel_at(130, 950), rgb{255, 0, 0})) << pixel_at(130, 950);
    EXPECT_TRUE(near(pixel_at(180, 950), rgb{0, 0, 255})) << pixel_at(180, 950);
}

}  // namespace
