// A plug-in for the end-to-end tests of skyvard's screen: two overlapping windows filled
// with their colour, "Red" (100..300 x 300..500) and "Blue" (200..400 x 200..400) in front
// of it. It logs the mouse (the host's cursor requests too) and keys that reach them, takes
// the keyboard on a press, logs each change of a window's visibility or placement, and
// follows the VR switch.
#include <GL/gl.h>

#include <cstring>
#include <string>

#include "skv/skv.h"

namespace {

// A window's fixed title and colour, plus its handle and the last state line logged, so that
// follow logs only changes.
struct probe {
    const char* title;
    unsigned char rgb[3];
    SKVWindowID id = nullptr;
    std::string state;
};

// Each probe is passed as its window's ref, so every callback finds the title and colour through
// that pointer.
probe g_red{"Red", {255, 0, 0}, nullptr, ""};
probe g_blue{"Blue", {0, 0, 255}, nullptr, ""};
SKVFlightLoopID g_loop = nullptr;
SKVDataRef g_vr = nullptr;

void log_line(const std::string& text) { SKVDebugString(("window probe: " + text + "\n").c_str()); }

// Puts a space before each value, e.g. {3, 4, 1} gives " 3 4 1", ready to append after a word.
std::string numbers(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += ' ';
        out += std::to_string(v);
    }
    return out;
}

// Reads the geometry on each draw, so a moved or resized window stays filled.
void draw(SKVWindowID id, void* ref) {
    const probe& p = *static_cast<probe*>(ref);
    int left = 0, top = 0, right = 0, bottom = 0;
    SKVGetWindowGeometry(id, &left, &top, &right, &bottom);
    SKVSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    glColor4ub(p.rgb[0], p.rgb[1], p.rgb[2], 255);
    glBegin(GL_QUADS);
    // top is greater than bottom, as in open's arguments (Red: top 500, bottom 300), so the
    // corners go bottom-left, bottom-right, top-right, top-left.
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glVertex2i(left, top);
    glEnd();
}

int click(SKVWindowID id, int x, int y, int status, void* ref) {
    log_line(std::string(static_cast<probe*>(ref)->title) + " click" + numbers({x, y, status}));
    // Takes keyboard focus on a press so later key events reach this window and are logged.
    if (status == skvMouse_Down) SKVTakeKeyboardFocus(id);
    return 1;
}

int right_click(SKVWindowID, int x, int y, int status, void* ref) {
    log_line(std::string(static_cast<probe*>(ref)->title) + " right click" + numbers({x, y, status}));
    return 1;
}

void key(SKVWindowID, char character, int flags, char virtual_key, void* ref, int losing_focus) {
    // The character and virtual key go through unsigned char so values above 127 log as 128..255,
    // not as negatives.
    log_line(std::string(static_cast<probe*>(ref)->title) + " key" +
             numbers({static_cast<unsigned char>(character), flags, static_cast<unsigned char>(virtual_key),
                      losing_focus}));
}

int cursor(SKVWindowID, int x, int y, void* ref) {
    log_line(std::string(static_cast<probe*>(ref)->title) + " cursor" + numbers({x, y}));
    // Logs the host's cursor query and answers with the default cursor.
    return skvCursor_Default;
}

int wheel(SKVWindowID, int x, int y, int axis, int clicks, void* ref) {
    log_line(std::string(static_cast<probe*>(ref)->title) + " wheel" + numbers({x, y, axis, clicks}));
    return 1;
}

// Zero-initialises the record so unset callbacks and fields are null or 0, then sets struct_size
// to the record's size.
void open(probe& p, int left, int top, int right, int bottom) {
    SKVCreateWindowRecord r{};
    r.struct_size = sizeof r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    r.visible = 1;
    r.draw = draw;
    r.click = click;
    r.key = key;
    r.cursor = cursor;
    r.wheel = wheel;
    r.ref = &p;
    r.decoration = skvWindowDecoration_RoundRectangle;
    r.layer = skvWindowLayer_FloatingWindows;
    r.right_click = right_click;
    p.id = SKVCreateWindowEx(&r);
    SKVSetWindowTitle(p.id, p.title);
}

// Moves the window into VR when the VR dataref is nonzero and it is not there yet. It then builds
// a state line such as "visible popped out at 100 500 300 300" and logs it only when it differs
// from the last one.
void follow(probe& p) {
    const bool vr = SKVGetDatai(g_vr) != 0;
    if (vr && SKVWindowIsInVR(p.id) == 0) SKVSetWindowPositioningMode(p.id, skvWindowPosition_VR, -1);
    int left = 0, top = 0, right = 0, bottom = 0;
    SKVGetWindowGeometry(p.id, &left, &top, &right, &bottom);
    const std::string state = std::string(SKVGetWindowIsVisible(p.id) != 0 ? "visible" : "hidden") +
                              (SKVWindowIsPoppedOut(p.id) != 0 ? " popped out" : "") +
                              (SKVWindowIsInVR(p.id) != 0 ? " in VR" : "") + " at" +
                              numbers({left, top, right, bottom});
    // p.state starts empty, so the first call logs each window's initial state.
    if (state != p.state) log_line(std::string(p.title) + " " + state);
    p.state = state;
}

// Follows both windows on each call and returns -1, the interval it was scheduled with.
float watch(float, float, int, void*) {
    follow(g_red);
    follow(g_blue);
    return -1.0f;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SKVPluginStart(char* name, char* signature,
                                                                      char* description) {
    std::strcpy(name, "Window probe");
    std::strcpy(signature, "skyvard.tests.window_probe");
    std::strcpy(description, "Opens two windows and reports what reaches them.");
    // Looked up once here and read on each call to follow.
    g_vr = SKVFindDataRef("sim/graphics/VR/enabled");
    // Arguments are left, top, right, bottom, with top above bottom: Red spans 100..300 across and
    // 300..500 up, and Blue spans 200..400 both ways, overlapping it.
    open(g_red, 100, 500, 300, 300);
    open(g_blue, 200, 400, 400, 200);
    SKVCreateFlightLoop_t params{sizeof(SKVCreateFlightLoop_t), skvFlightLoop_AfterFlightModel, watch, nullptr};
    g_loop = SKVCreateFlightLoop(&params);
    SKVScheduleFlightLoop(g_loop, -1.0f, 0);
    return 1;
}

extern "C" __attribute__((visibility("default"))) int SKVPluginEnable(void) { return 1; }

extern "C" __attribute__((visibility("default"))) void SKVPluginDisable(void) {}

// The loop goes first so watch cannot run on a destroyed window.
extern "C" __attribute__((visibility("default"))) void SKVPluginStop(void) {
    SKVDestroyFlightLoop(g_loop);
    SKVDestroyWindow(g_red.id);
    SKVDestroyWindow(g_blue.id);
}

extern "C" __attribute__((visibility("default"))) void SKVPluginReceiveMessage(int, int, void*) {}
