// Proves the third-party toolchain: Dear ImGui rendering into an off-screen Mesa context,
// and sol2 calling into LuaJIT.
#include <GL/osmesa.h>
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <sol/sol.hpp>

#include <cstddef>
#include <vector>

#include "tests/support/current_gl_context.h"

namespace {

// The off-screen buffer's size in pixels. The viewport, the orthographic projection and ImGui's
// display size all use it, so ImGui's coordinates land one to one on buffer pixels.
constexpr int width = 320;
constexpr int height = 200;

// Builds the current ImGui context's font atlas as RGBA, uploads it as a texture and stores the GL
// name as the atlas's texture id, so each draw command that samples glyphs binds it in draw. It
// needs a current GL context and ImGui context, and the caller deletes the returned texture.
GLuint upload_font_atlas() {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    ImGui::GetIO().Fonts->SetTexID(static_cast<ImTextureID>(tex));
    return tex;
}

// Just enough fixed-function drawing to see ImGui's triangles land in the buffer.
void draw(const ImDrawData* data) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top at 0 and bottom at height, because ImGui's y grows downward.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Glyph edges are partly transparent in the atlas, so they are blended by source alpha.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // Each list's vertex arrays are set once, and its commands index into them from IdxOffset. The
    // index type follows the size of ImDrawIdx: 2 bytes gives unsigned short.
    for (const ImDrawList* list : data->CmdLists) {
        const ImDrawVert* vtx = list->VtxBuffer.Data;
        glVertexPointer(2, GL_FLOAT, sizeof(ImDrawVert), &vtx->pos);
        glTexCoordPointer(2, GL_FLOAT, sizeof(ImDrawVert), &vtx->uv);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ImDrawVert), &vtx->col);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(cmd.GetTexID()));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           list->IdxBuffer.Data + cmd.IdxOffset);
        }
    }
    // Waits for the drawing so the pixels vector holds it before the comparison.
    glFinish();
}

}  // namespace

TEST(Toolchain, ImGuiFrameRendersIntoOffscreenContext) {
    const ravlo_test::kept_gl_context host_context;  // the stand-in host's, when current here
    // RGBA with a 16-bit depth buffer, no stencil or accumulation buffer, and no shared context.
    OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    ASSERT_NE(ctx, nullptr);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 0);
    // Mesa renders straight into this vector: 320 x 200 x 4 = 256000 bytes, one byte per channel.
    ASSERT_TRUE(OSMesaMakeCurrent(ctx, pixels.data(), GL_UNSIGNED_BYTE, width, height));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    // The buffer as cleared to black, taken after glFinish, is the baseline for the check that
    // ImGui drew something.
    const std::vector<unsigned char> cleared = pixels;

    // Made current by hand: CreateContext keeps whatever context an earlier test left current.
    ImGuiContext* const previous = ImGui::GetCurrentContext();
    ImGuiContext* const context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // With no ini file, the window's position is neither read from disk nor saved between runs.
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(width, height);
    // NewFrame needs a positive time step and display size.
    io.DeltaTime = 1.0f / 60.0f;
    // The atlas is built and its texture id set before the first frame begins.
    GLuint font = upload_font_atlas();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::SetNextWindowSize(ImVec2(200, 120));
    ImGui::Begin("Toolchain");
    ImGui::Text("Hello from Dear ImGui %s", ImGui::GetVersion());
    ImGui::Button("Press");
    ImGui::End();
    ImGui::Render();
    draw(ImGui::GetDrawData());

    // Any pixel that differs from the cleared buffer shows that ImGui's triangles reached it.
    EXPECT_NE(pixels, cleared);
    glDeleteTextures(1, &font);
    // The test's context is destroyed and the earlier one restored, so later tests find the
    // context they had.
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
    OSMesaDestroyContext(ctx);
}

TEST(Toolchain, Sol2CallsALuaFunction) {
    sol::state lua;
    lua.open_libraries(sol::lib::base, sol::lib::jit);
    lua.script("function add(a, b) return a + b end");
    // A protected function turns a Lua error into an invalid result rather than an exception,
    // which valid() then checks.
    sol::protected_function add = lua["add"];
    sol::protected_function_result result = add(2, 40);
    ASSERT_TRUE(result.valid());
    // 2 + 40 comes back from Lua as 42.
    EXPECT_EQ(result.get<int>(), 42);
}
