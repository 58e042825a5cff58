// A floating window of the host, owned by its creator and destroyed with it. It passes the
// host's draw, left-click and close events to callback slots that its users fill, follows
// the host's VR switch, and maps window coordinates to native framebuffer pixels.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "skv/skv.h"

namespace flwnd {

class FloatingWindow {
public:
    using DrawCallback = std::function<void(FloatingWindow*)>;
    using ClickCallback = std::function<void(FloatingWindow*, int x, int y, int status)>;
    using CloseCallback = std::function<void(FloatingWindow*)>;
    using KeyCallback = std::function<void(FloatingWindow*, char key, char virtual_key, int flags)>;

    // Creates the host window; throws std::runtime_error("Couldn't create window").
    FloatingWindow(int width, int height, int decoration);
    virtual ~FloatingWindow();
    FloatingWindow(const FloatingWindow&) = delete;
    FloatingWindow& operator=(const FloatingWindow&) = delete;

    virtual void Draw();
    virtual bool HandleMouseClick(int x, int y, int status);
    virtual bool HandleRightClick(int x, int y, int status);
    virtual void HandleKey(char key, int flags, char virtual_key, bool losing_focus);
    virtual int HandleCursor(int x, int y);
    virtual bool HandleMouseWheel(int x, int y, int wheel, int clicks);

    void NotifyClose();

    SKVWindowID GetHandle() const { return handle; }
    bool IsHiddenByScript() const { return hiddenByScript; }
    // The last title set, none before the first; reports name the window by it.
    const std::optional<std::string>& Title() const { return title; }
    bool IsVisible() const;
    bool IsPoppedOut() const;
    bool IsInVR() const;
    bool IsInFront() const;
    bool HasKeyboardFocus() const;
    void TakeKeyboardFocus(bool take);
    void BringToFront();
    void SetTitle(const char* title);
    void SetVisible(bool visible);
    void SetScriptVisible(int visible);
    void SetPosition(int x, int y);
    void SetGeometry(int left, int top, int right, int bottom);
    void SetGeometryOS(int left, int top, int right, int bottom);
    void SetGeometryVR(int width, int height);
    void SetGravity(float left, float top, float right, float bottom);
    void SetResizingLimits(int min_width, int min_height, int max_width, int max_height);
    void SetPositioningMode(int mode, int monitor_index);
    void UpdateVRMode();
    void UpdateMatrices();
    void ToNativePixels(int x, int y, int& out_x, int& out_y) const;

    void SetDrawCallback(DrawCallback callback) { onDraw = std::move(callback); }
    void SetClickCallback(ClickCallback callback) { onClick = std::move(callback); }
    void SetCloseCallback(CloseCallback callback) { onClose = std::move(callback); }
    void SetKeyCallback(KeyCallback callback) { onKey = std::move(callback); }

protected:
    bool VREnabled() const;

    SKVWindowID handle = nullptr;
    int width;
    int height;
    int decoration;
    bool inVRMode = false;
    bool hiddenByScript = false;
    std::optional<std::string> title;
    SKVDataRef vrEnabledRef = nullptr;
    SKVDataRef modelviewRef = nullptr;
    SKVDataRef viewportRef = nullptr;
    SKVDataRef projectionRef = nullptr;
    float modelview[16] = {};
    float projection[16] = {};
    int viewport[4] = {};
    // Destroyed in reverse order: key, close, click, draw. Callers copy a slot before they
    // call it, so a callback that replaces itself finishes its own call.
    DrawCallback onDraw;
    ClickCallback onClick;
    CloseCallback onClose;
    KeyCallback onKey;

private:
    void CreateHostWindow();
};

// out = m · v for a column-major 4 x 4 matrix, summed in single precision.
void MultiplyMatrixVec4(float out[4], const float m[16], const float v[4]);

}  // namespace flwnd
