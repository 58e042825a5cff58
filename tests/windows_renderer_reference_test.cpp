// RenderFrame against Dear ImGui's own OpenGL 2 renderer: the same draw data, with the same
// textures, gives the same pixels in the stand-in host's OpenGL.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "imgui.h"
#include "skv/host.h"
#include "windows/imgui_window.h"

// Dear ImGui's own renderer, built here for this comparison only.
#include "backends/imgui_impl_opengl2.cpp"

namespace {

using flwnd::ImGUIWindow;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct fresh_host {
    fresh_host() {
        skv_host::reset();
        skv_host::open_screen();
    }
};

// The window's pixels: the bottom-left kWidth x kHeight of the desktop, RGB.
std::vector<unsigned char> window_pixels() {
    const std::vector<unsigned char> desktop = skv_host::read_pixels();
    std::vector<unsigned char> out;
    const int stride = skv_host::screen_width() * 4;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c) out.push_back(desktop[y * stride + x * 4 + c]);
    return out;
}

// How many of the pixels show something other than the desktop.
size_t drawn(const std::vector<unsigned char>& pixels) {
    size_t count = 0;
    for (size_t i = 0; i < pixels.size(); i += 3)
        if (pixels[i] != 32 || pixels[i + 1] != 48 || pixels[i + 2] != 64) ++count;
    return count;
}

class RendererReference : public testing::Test, protected fresh_host {
protected:
    ImGUIWindow window{kWidth, kHeight, 1};
};

// Dear ImGui's demo window beside a window of text and an image. The window stands at the
// desktop's bottom-left corner, where Dear ImGui's renderer draws its display.
TEST_F(RendererReference, GivesTheSamePixelsAsDearImguisOpenGL2Renderer) {
    GLuint image = 0;
    glGenTextures(1, &image);
    glBindTexture(GL_TEXTURE_2D, image);
    std::vector<unsigned char> checker;
    for (int i = 0; i < 8 * 8; ++i) {
        const bool dark = ((i % 8) + (i / 8)) % 2 != 0;
        checker.insert(checker.end(), {static_cast<unsigned char>(dark ? 40 : 250), 120,
                                       static_cast<unsigned char>(dark ? 200 : 30), 255});
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, checker.data());

    window.SetGeometry(0, kHeight, kWidth, 0);
    window.SetBuilder([image](ImGUIWindow*) {
        ImGui::ShowDemoWindow();
        ImGui::SetWindowPos("Dear ImGui Demo", ImVec2(20, 20));  // from the next frame on
        ImGui::SetWindowSize("Dear ImGui Demo", ImVec2(380, 440));
        ImGui::SetNextWindowPos(ImVec2(420, 40), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(200, 220), ImGuiCond_Always);
        ImGui::Begin("Text and image");
        ImGui::TextWrapped("Fuel 157.6 kg, flaps 24 %%, 80 kt. Wrapped text and an image below.");
        ImGui::Image(static_cast<ImTextureID>(image), ImVec2(96, 96));
        ImGui::End();
    });
    for (int i = 0; i < 3; ++i) skv_host::run_frame();
    ASSERT_FALSE(window.HasFailed());
    const std::vector<unsigned char> ours = window_pixels();

    // The same frame's draw data, drawn by Dear ImGui's renderer on a cleared desktop. Its
    // textures are the window's own, already uploaded.
    window.SetVisible(false);
    skv_host::draw_frame();
    ImGui::SetCurrentContext(window.Context());
    for (ImTextureData* texture : ImGui::GetPlatformIO().Textures) texture->SetStatus(ImTextureStatus_OK);
    ASSERT_TRUE(ImGui_ImplOpenGL2_Init());
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    const std::vector<unsigned char> reference = window_pixels();
    for (ImTextureData* texture : ImGui::GetPlatformIO().Textures) texture->SetTexID(ImTextureID_Invalid);
    ImGui_ImplOpenGL2_Shutdown();

    ASSERT_EQ(ours.size(), reference.size());
    EXPECT_GT(drawn(ours), ours.size() / 3 / 2);  // both windows cover more than half of it
    // Dear ImGui's renderer projects with its own orthographic matrix, RenderFrame through
    // the host's with a flip and a shift on top: equal in exact arithmetic, not always in
    // single precision. An anti-aliased slanted edge may then take one level more or less.
    size_t differing = 0;
    int largest = 0;
    for (size_t pixel = 0; pixel < ours.size(); pixel += 3) {
        int difference = 0;
        for (size_t c = pixel; c < pixel + 3; ++c) difference = std::max(difference, std::abs(ours[c] - reference[c]));
        largest = std::max(largest, difference);
        if (difference != 0) ++differing;
    }
    EXPECT_LE(largest, 1);
    EXPECT_LE(differing, ours.size() / 3 / 1000);
    glDeleteTextures(1, &image);
}

}  // namespace
