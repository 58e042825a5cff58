#include "windows/imgui_window.h"

#include <GL/gl.h>

#include <cstdint>

#include "imgui.h"
#include "imgui_internal.h"
#include "windows/frame_failure.h"

namespace flwnd {

namespace {

constexpr ImGuiWindowFlags kFrameWindowFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_HorizontalScrollbar;
static_assert(kFrameWindowFlags == 0x823);

// The atlas is built once, here, and uploaded as 8-bit alpha: the window leaves Dear ImGui's
// texture protocol of 1.92 off, so its fonts are baked ahead and the atlas never changes.
int UploadFontAtlas(ImFontAtlas* atlas) {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
    int texture = 0;
    SKVGenerateTextureNumbers(&texture, 1);
    SKVBindTexture2d(texture, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

}  // namespace

// The context that was current stays current: a builder may make a window in mid-frame and
// go on drawing into its own.
ImGUIWindow::ImGUIWindow(int width, int height, int decoration) : FloatingWindow(width, height, decoration) {
    ImGuiContext* const previous = ImGui::GetCurrentContext();
    imguiContext = ImGui::CreateContext();
    ImGui::SetCurrentContext(imguiContext);
    ImGui::GetStyle().WindowRounding = 0.0f;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigMacOSXBehaviors = false;
    io.ConfigFlags = ImGuiConfigFlags_NavNoCaptureKeyboard;
    // A script's misuse ends the frame through the assertion instead (imgui_assert.h), with
    // a line in the host log; Dear ImGui's own report of it would only repeat that.
    io.UserData = &asserts;
    io.ConfigErrorRecoveryEnableDebugLog = false;
    io.ConfigErrorRecoveryEnableTooltip = false;
    fontTexture = UploadFontAtlas(io.Fonts);
    io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture));
    ImGui::SetCurrentContext(previous);
}

ImGUIWindow::~ImGUIWindow() {
    ImGui::DestroyContext(imguiContext);
    const GLuint texture = static_cast<GLuint>(fontTexture);
    glDeleteTextures(1, &texture);
}

void ImGUIWindow::MakeCurrent() const { ImGui::SetCurrentContext(imguiContext); }

void ImGUIWindow::Draw() {
    if (hadError) return;
    UpdateMatrices();
    try {
        ArmedImguiAsserts armed(asserts);
        if (BuildFrame()) RenderFrame();
    } catch (const std::exception& error) {
        Fail(FrameFailureText(*this, asserts, error.what()));
    }
    FollowTextInput();
    FloatingWindow::Draw();
}

// A window whose edges give it no positive size (a script may set them so) has no frame:
// Dear ImGui refuses such a display. It builds again once its edges are good.
bool ImGUIWindow::BuildFrame() {
    MakeCurrent();
    ImGuiIO& io = ImGui::GetIO();
    SKVGetWindowGeometry(GetHandle(), &left, &top, &right, &bottom);
    const ImVec2 size(static_cast<float>(int64_t{right} - left), static_cast<float>(int64_t{top} - bottom));
    if (!(size.x > 0.0f && size.y > 0.0f)) return false;
    io.DisplaySize = size;
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always, ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    ImGui::Begin("Ravlo", nullptr, kFrameWindowFlags);
    ImGuiErrorRecoveryState opened;
    ImGui::ErrorRecoveryStoreState(&opened);
    const Builder build = builder;
    if (build) build(this);
    MakeCurrent();  // whatever the builder did to the current context
    // An assertion that a protected call in the builder turned into a Lua error still ends
    // the frame, before Dear ImGui goes on from the state it left.
    RethrowImguiAssertFailure(asserts);
    CheckWhatTheBuilderLeftOpen(opened);
    ImGui::End();
    ImGui::Render();
    return true;
}

// Before the frame's own End: a child window, a style colour or a tree the builder left open
// is named as missing, where End would find only that it is not the window it opened.
void ImGUIWindow::CheckWhatTheBuilderLeftOpen(const ImGuiErrorRecoveryState& opened) {
    asserts.stage = "when its builder returned";
    ImGui::ErrorRecoveryTryToRecoverState(&opened);
    asserts.stage = nullptr;
}

// The frame is abandoned where it stood: an assertion may have thrown from halfway through a
// Dear ImGui function, and ending the frame from there could make matters worse. The context
// only takes input from now on, until it is destroyed with the window.
void ImGUIWindow::Fail(const std::string& message) {
    AbandonImguiFrame(imguiContext);
    const ErrorHandler report = errorHandler;
    if (report) report(message);
    hadError = true;
}

void ImGUIWindow::FollowTextInput() {
    MakeCurrent();
    const bool wants_text = ImGui::GetIO().WantTextInput;
    const bool has_focus = HasKeyboardFocus();
    if (wants_text && !has_focus) {
        TakeKeyboardFocus(true);
    } else if (!wants_text && has_focus) {
        TakeKeyboardFocus(false);
    }
}

}  // namespace flwnd
