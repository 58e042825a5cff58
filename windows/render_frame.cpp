// A window's draw data drawn with the fixed-function pipeline, in the host's own coordinate
// system: the host's projection stays in force, with a flip and a shift stacked onto it that
// turn Dear ImGui points into host window points.
#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "imgui.h"
#include "windows/imgui_window.h"
#include "windows/saturated_int.h"

namespace flwnd {

namespace {

static_assert(sizeof(ImDrawVert) == 20 && offsetof(ImDrawVert, pos) == 0 && offsetof(ImDrawVert, uv) == 8 &&
              offsetof(ImDrawVert, col) == 16);
static_assert(sizeof(ImDrawIdx) == sizeof(GLuint));

constexpr GLsizei kVertexStride = sizeof(ImDrawVert);
constexpr GLbitfield kSavedAttributes = GL_TRANSFORM_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT;
static_assert(kSavedAttributes == 0x7000);

// Gives the OpenGL state back also when a failed assertion ends the frame midway.
class SavedGlState {
public:
    SavedGlState() {
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glPushAttrib(kSavedAttributes);
    }
    ~SavedGlState() {
        glMatrixMode(GL_PROJECTION);
        if (projection_pushed_) glPopMatrix();
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindTexture(GL_TEXTURE_2D, 0);
        glPopAttrib();
        glPopClientAttrib();
    }
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;

    void PushProjection(float left, float top) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        projection_pushed_ = true;
        glScalef(1.0f, -1.0f, 1.0f);
        glTranslatef(left, -top, 0.0f);
    }

private:
    bool projection_pushed_ = false;
};

void EnableDrawing() {
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

// Straight from Dear ImGui's buffers: OpenGL reads them where they are.
void PointArraysAt(const ImDrawList& list) {
    const auto* vertices = reinterpret_cast<const unsigned char*>(list.VtxBuffer.Data);
    glVertexPointer(2, GL_FLOAT, kVertexStride, vertices + offsetof(ImDrawVert, pos));
    glTexCoordPointer(2, GL_FLOAT, kVertexStride, vertices + offsetof(ImDrawVert, uv));
    glColorPointer(4, GL_UNSIGNED_BYTE, kVertexStride, vertices + offsetof(ImDrawVert, col));
}

// Clip rectangles never run backwards; were one to, it would clip everything.
GLsizei ScissorExtent(int from, int to) { return static_cast<GLsizei>(std::max<int64_t>(0, SaturatedInt(int64_t{to} - from))); }

}  // namespace

void ImGUIWindow::RenderFrame() {
    MakeCurrent();
    ImGuiIO& io = ImGui::GetIO();
    ImDrawData* data = ImGui::GetDrawData();
    if (data != nullptr) data->ScaleClipRects(io.DisplayFramebufferScale);
    SKVSetGraphicsState(0, 1, 0, 1, 1, 0, 0);
    SavedGlState saved;
    EnableDrawing();
    saved.PushProjection(static_cast<float>(left), static_cast<float>(top));
    if (data == nullptr) return;

    for (const ImDrawList* list : data->CmdLists) {
        PointArraysAt(*list);
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& command : list->CmdBuffer) {
            if (command.UserCallback == ImDrawCallback_ResetRenderState) {
                EnableDrawing();
                PointArraysAt(*list);
            } else if (command.UserCallback != nullptr) {
                command.UserCallback(list, &command);
            } else {
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(static_cast<uint64_t>(command.GetTexID())));
                int hx1, hy1, hx2, hy2;
                ImguiToWindow(command.ClipRect.x, command.ClipRect.y, hx1, hy1);
                ImguiToWindow(command.ClipRect.z, command.ClipRect.w, hx2, hy2);
                int px1, py1, px2, py2;
                ToNativePixels(hx1, hy1, px1, py1);
                ToNativePixels(hx2, hy2, px2, py2);
                glScissor(px1, py2, ScissorExtent(px1, px2), ScissorExtent(py2, py1));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), GL_UNSIGNED_INT, indices);
            }
            indices += command.ElemCount;
        }
    }
}

}  // namespace flwnd
