// The host's cursor, left-click, wheel and key events fed into a window's Dear ImGui context.
#include <cfloat>

#include "imgui.h"
#include "windows/imgui_key_map.h"
#include "windows/imgui_window.h"
#include "windows/saturated_int.h"

namespace flwnd {

namespace {

// The host's mouse-status and wheel codes compared against in the handlers below; a status or
// wheel value outside these leaves Dear ImGui's button or wheel state as it was.
constexpr int kMousePress = 1;
constexpr int kMouseDrag = 2;
constexpr int kMouseRelease = 3;
constexpr int kWheelVertical = 0;
constexpr int kWheelHorizontal = 1;
// Bits of HandleKey's flags, each tested alone, so several modifiers can be set at once alongside
// the key-up bit.
constexpr int kFlagShift = 1;
constexpr int kFlagAlt = 2;
constexpr int kFlagControl = 4;
constexpr int kFlagKeyUp = 16;

// Only printable ASCII, space through tilde, is typed as text; backspace, tab, return and the like
// reach Dear ImGui only as key events.
bool Printable(char key) { return key >= 0x20 && key <= 0x7E; }

}  // namespace

// Both ends of each range count as inside: a point on the right or bottom edge is still in.
void ImGUIWindow::WindowToImgui(int x, int y, float& out_x, float& out_y) const {
    // Widened to 64 bits so that edges near the int limits cannot overflow the subtraction; y is
    // flipped because host y grows upward. With left 100 and top 500, host (150, 480) becomes (50,
    // 20).
    out_x = static_cast<float>(static_cast<int64_t>(x) - left);
    out_y = static_cast<float>(static_cast<int64_t>(top) - y);
    const float width = static_cast<float>(static_cast<int64_t>(right) - left);
    const float height = static_cast<float>(static_cast<int64_t>(top) - bottom);
    if (out_x < 0.0f || out_x > width || out_y < 0.0f || out_y > height) {
        out_x = -FLT_MAX;
        out_y = -FLT_MAX;
    }
}

void ImGUIWindow::ImguiToWindow(float x, float y, int& out_x, int& out_y) const {
    // The inverse of WindowToImgui, rounded through TruncatedInt: with left 100 and top 500, (50,
    // 20) becomes (150, 480).
    out_x = TruncatedInt(static_cast<float>(left) + x);
    out_y = TruncatedInt(static_cast<float>(top) - y);
}

int ImGUIWindow::HandleCursor(int x, int y) {
    // ImGui::GetIO reads the current context, and every window owns its own, so each handler makes
    // this one current first.
    MakeCurrent();
    ImGuiIO& io = ImGui::GetIO();
    WindowToImgui(x, y, io.MousePos.x, io.MousePos.y);
    return 0;
}

bool ImGUIWindow::HandleMouseClick(int x, int y, int status) {
    MakeCurrent();
    ImGuiIO& io = ImGui::GetIO();
    WindowToImgui(x, y, io.MousePos.x, io.MousePos.y);
    // A drag keeps button 0 down as a press does, so a press the window missed still shows as
    // held.
    if (status == kMousePress || status == kMouseDrag) {
        io.MouseDown[0] = true;
    } else if (status == kMouseRelease) {
        io.MouseDown[0] = false;
    }
    return FloatingWindow::HandleMouseClick(x, y, status);
}

bool ImGUIWindow::HandleMouseWheel(int x, int y, int wheel, int clicks) {
    MakeCurrent();
    ImGuiIO& io = ImGui::GetIO();
    WindowToImgui(x, y, io.MousePos.x, io.MousePos.y);
    if (wheel == kWheelVertical) {
        // Set, not added to, so only the latest wheel event before a frame counts.
        io.MouseWheel = static_cast<float>(clicks);
    } else if (wheel == kWheelHorizontal) {
        io.MouseWheelH = static_cast<float>(clicks);
    }
    return FloatingWindow::HandleMouseWheel(x, y, wheel, clicks);
}

void ImGUIWindow::HandleKey(char key, int flags, char virtual_key, bool losing_focus) {
    // Returns before the base class too, so a focus loss feeds nothing anywhere.
    if (losing_focus) return;
    MakeCurrent();
    ImGuiIO& io = ImGui::GetIO();
    // Keys reach Dear ImGui only while one of its text fields wants input; otherwise only the base
    // class sees them.
    if (io.WantTextInput) {
        const bool released = (flags & kFlagKeyUp) != 0;
        const ImGuiKey imgui_key = ImguiKeyForVirtualKey(virtual_key);
        if (imgui_key != ImGuiKey_None) io.AddKeyEvent(imgui_key, !released);
        io.KeyShift = (flags & kFlagShift) != 0;
        io.KeyAlt = (flags & kFlagAlt) != 0;
        io.KeyCtrl = (flags & kFlagControl) != 0;
        // Control or Alt makes the key a shortcut, not typed text.
        if (!released && !io.KeyCtrl && !io.KeyAlt && Printable(key)) {
            const char text[2] = {key, '\0'};
            io.AddInputCharactersUTF8(text);
        }
    }
    FloatingWindow::HandleKey(key, flags, virtual_key, losing_focus);
}

}  // namespace flwnd
