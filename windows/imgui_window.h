// A floating window that shows a Dear ImGui user interface. It owns a Dear ImGui context and
// that context's font texture; every host draw runs one frame of one full-window Dear ImGui
// window, filled by the builder, and renders it with fixed-function OpenGL.
#pragma once

#include <functional>
#include <string>

#include "windows/floating_window.h"
#include "windows/imgui_assert.h"

struct ImGuiContext;
struct ImGuiErrorRecoveryState;

namespace flwnd {

class ImGUIWindow : public FloatingWindow {
public:
    using Builder = std::function<void(ImGUIWindow*)>;
    using ErrorHandler = std::function<void(const std::string& message)>;

    ImGUIWindow(int width, int height, int decoration);
    ~ImGUIWindow() override;

    void Draw() override;
    bool HandleMouseClick(int x, int y, int status) override;
    void HandleKey(char key, int flags, char virtual_key, bool losing_focus) override;
    int HandleCursor(int x, int y) override;
    bool HandleMouseWheel(int x, int y, int wheel, int clicks) override;

    // False when the window has no positive size: no frame was begun, and none is to be drawn.
    bool BuildFrame();
    void RenderFrame();
    // Host point to Dear ImGui point; -FLT_MAX for both outside the window.
    void WindowToImgui(int x, int y, float& out_x, float& out_y) const;
    void ImguiToWindow(float x, float y, int& out_x, int& out_y) const;

    void SetBuilder(Builder callback) { builder = std::move(callback); }
    void SetErrorHandler(ErrorHandler callback) { errorHandler = std::move(callback); }

    // Once a frame has failed, the window draws nothing more.
    bool HasFailed() const { return hadError; }
    ImGuiContext* Context() const { return imguiContext; }
    // Where the frame's failures are kept while it runs.
    ImguiAssertSink& Asserts() { return asserts; }

private:
    void MakeCurrent() const;
    void CheckWhatTheBuilderLeftOpen(const ImGuiErrorRecoveryState& opened);
    void Fail(const std::string& message);
    void FollowTextInput();

    int fontTexture = 0;
    ImGuiContext* imguiContext = nullptr;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    ErrorHandler errorHandler;
    Builder builder;
    bool hadError = false;
    ImguiAssertSink asserts;
};

}  // namespace flwnd
