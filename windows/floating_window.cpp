/*
 * FloatingWindow over the host's SKV window calls: the constructor looks up the host data it reads
 * and creates the window with `this` as the callback reference, and the destructor destroys it.
 * Most methods forward to SKV with the stored handle, and several setters are skipped while the
 * host's VR flag is on. Event handlers copy their callback slot before calling it. UpdateVRMode
 * switches the positioning mode only when the VR flag differs from inVRMode, and it places the
 * window back on the desktop when VR ends.
 */
#include "windows/floating_window.h"

#include <stdexcept>

#include "windows/host_window_callbacks.h"
#include "windows/saturated_int.h"

namespace flwnd {

namespace {

// How far a new window stands in from the desktop's edges.
constexpr int kInset = 100;
// Positioning modes passed by UpdateVRMode; kAnyMonitor is the monitor index sent with both of
// them.
constexpr int kPositionFree = 0;
constexpr int kPositionVR = 5;
constexpr int kAnyMonitor = -1;

struct ScreenBounds {
    int left = 0, top = 0, right = 0, bottom = 0;
};

ScreenBounds GlobalScreenBounds() {
    ScreenBounds b;
    SKVGetScreenBoundsGlobal(&b.left, &b.top, &b.right, &b.bottom);
    return b;
}

// Widens to 64 bits so that sums of bounds, insets and sizes cannot overflow before SaturatedInt
// brings them back to int.
int64_t Wide(int value) { return value; }

}  // namespace

FloatingWindow::FloatingWindow(int width, int height, int decoration)
    : width(width), height(height), decoration(decoration) {
    // VREnabled reads the first of these handles on every call.
    vrEnabledRef = SKVFindDataRef("sim/graphics/VR/enabled");
    modelviewRef = SKVFindDataRef("sim/graphics/view/modelview_matrix");
    viewportRef = SKVFindDataRef("sim/graphics/view/viewport");
    projectionRef = SKVFindDataRef("sim/graphics/view/projection_matrix");
    // If the host refuses the window, this throws from inside the constructor, so the object is
    // never built and the destructor does not run.
    CreateHostWindow();
}

FloatingWindow::~FloatingWindow() { SKVDestroyWindow(handle); }

void FloatingWindow::CreateHostWindow() {
    const ScreenBounds screen = GlobalScreenBounds();
    SKVCreateWindowRecord record{};
    record.struct_size = sizeof(SKVCreateWindowRecord);
    // Screen left 0, top 1080, width 400, height 300 give edges 100, 980, 500 and 680; bottom is
    // top minus height, so y grows upward.
    record.left = SaturatedInt(Wide(screen.left) + kInset);
    record.top = SaturatedInt(Wide(screen.top) - kInset);
    record.right = SaturatedInt(Wide(screen.left) + width + kInset);
    record.bottom = SaturatedInt(Wide(screen.top) - kInset - height);
    record.visible = 1;
    record.draw = HostDrawCallback;
    record.click = HostMouseClickCallback;
    record.key = HostKeyCallback;
    record.cursor = HostCursorCallback;
    record.wheel = HostMouseWheelCallback;
    // Lets the host callbacks reach this object; the destructor destroys the host window, so
    // callbacks cannot outlive it.
    record.ref = this;
    record.decoration = decoration;
    record.layer = 1;
    record.right_click = HostRightClickCallback;
    handle = SKVCreateWindowEx(&record);
    if (handle == nullptr) throw std::runtime_error("Couldn't create window");
    // inVRMode starts false, so a window created while VR is already on switches mode at once.
    UpdateVRMode();
}

void FloatingWindow::Draw() {
    const DrawCallback callback = onDraw;
    if (callback) callback(this);
}

bool FloatingWindow::HandleMouseClick(int x, int y, int status) {
    const ClickCallback callback = onClick;
    if (callback) callback(this, x, y, status);
    // Reports the click as handled whether or not a callback is set.
    return true;
}

bool FloatingWindow::HandleRightClick(int, int, int) { return true; }

void FloatingWindow::HandleKey(char key, int flags, char virtual_key, bool losing_focus) {
    // Keys that arrive while focus is being lost are not forwarded to the callback.
    if (losing_focus) return;
    const KeyCallback callback = onKey;
    if (callback) callback(this, key, virtual_key, flags);
}

int FloatingWindow::HandleCursor(int, int) { return 0; }

bool FloatingWindow::HandleMouseWheel(int, int, int, int) { return true; }

void FloatingWindow::NotifyClose() {
    const CloseCallback callback = onClose;
    if (callback) callback(this);
}

bool FloatingWindow::VREnabled() const { return SKVGetDatai(vrEnabledRef) != 0; }

bool FloatingWindow::IsVisible() const { return SKVGetWindowIsVisible(handle) != 0; }
bool FloatingWindow::IsPoppedOut() const { return SKVWindowIsPoppedOut(handle) != 0; }
bool FloatingWindow::IsInVR() const { return SKVWindowIsInVR(handle) != 0; }
bool FloatingWindow::IsInFront() const { return SKVIsWindowInFront(handle) != 0; }
bool FloatingWindow::HasKeyboardFocus() const { return SKVHasKeyboardFocus(handle) != 0; }

// Releasing focus passes null instead of this window's handle.
void FloatingWindow::TakeKeyboardFocus(bool take) { SKVTakeKeyboardFocus(take ? handle : nullptr); }

void FloatingWindow::BringToFront() {
    if (!VREnabled()) SKVBringWindowToFront(handle);
}

void FloatingWindow::SetTitle(const char* text) {
    title = text;
    SKVSetWindowTitle(handle, text);
}

void FloatingWindow::SetVisible(bool visible) { SKVSetWindowIsVisible(handle, visible ? 1 : 0); }

void FloatingWindow::SetScriptVisible(int visible) {
    // Outside VR, a zero marks the window hidden by the script and any other value clears that
    // mark.
    if (!VREnabled()) hiddenByScript = visible == 0;
}

// (x, y) is the bottom-left corner, from the desktop's bottom-left corner; the size is the
// one the window was made with.
void FloatingWindow::SetPosition(int x, int y) {
    if (VREnabled()) return;
    const ScreenBounds screen = GlobalScreenBounds();
    // Screen left 0, bottom 0, x 50, y 60, width 400, height 300 give edges 50, 360, 450 and 60.
    SKVSetWindowGeometry(handle, SaturatedInt(Wide(screen.left) + x), SaturatedInt(Wide(screen.bottom) + y + height),
                         SaturatedInt(Wide(screen.left) + x + width), SaturatedInt(Wide(screen.bottom) + y));
}

void FloatingWindow::SetGeometry(int left, int top, int right, int bottom) {
    if (!VREnabled()) SKVSetWindowGeometry(handle, left, top, right, bottom);
}

void FloatingWindow::SetGeometryOS(int left, int top, int right, int bottom) {
    // Also requires the window to be popped out.
    if (!VREnabled() && IsPoppedOut()) SKVSetWindowGeometryOS(handle, left, top, right, bottom);
}

void FloatingWindow::SetGeometryVR(int width, int height) {
    if (VREnabled()) SKVSetWindowGeometryVR(handle, width, height);
}

void FloatingWindow::SetGravity(float left, float top, float right, float bottom) {
    if (!VREnabled()) SKVSetWindowGravity(handle, left, top, right, bottom);
}

void FloatingWindow::SetResizingLimits(int min_width, int min_height, int max_width, int max_height) {
    // Unlike the other setters, this one applies even while VR is on.
    SKVSetWindowResizingLimits(handle, min_width, min_height, max_width, max_height);
}

void FloatingWindow::SetPositioningMode(int mode, int monitor_index) {
    SKVSetWindowPositioningMode(handle, mode, monitor_index);
}

// Back from VR a window stands 100 units in from the left and up from the bottom of the
// desktop, at the size it was made with.
void FloatingWindow::UpdateVRMode() {
    const bool vr = VREnabled();
    // Acts only when the flag differs from inVRMode, so repeated calls without a change do
    // nothing.
    if (vr && !inVRMode) {
        SKVSetWindowPositioningMode(handle, kPositionVR, kAnyMonitor);
        inVRMode = true;
    } else if (!vr && inVRMode) {
        SKVSetWindowPositioningMode(handle, kPositionFree, kAnyMonitor);
        inVRMode = false;
        const ScreenBounds screen = GlobalScreenBounds();
        // Screen left 0, bottom 0, width 400, height 300 give edges 100, 400, 500 and 100.
        SKVSetWindowGeometry(handle, SaturatedInt(Wide(screen.left) + kInset),
                             SaturatedInt(Wide(screen.bottom) + height + kInset),
                             SaturatedInt(Wide(screen.left) + width + kInset),
                             SaturatedInt(Wide(screen.bottom) + kInset));
    }
}

}  // namespace flwnd
