// The Skyvard plug-in interface as the stand-in host offers it.
// Plug-ins include this header and link against the SKV_64 library.
// Every call is made on the host's main thread.
#ifndef SKV_SKV_H
#define SKV_SKV_H

#ifdef __cplusplus
#define SKV_EXTERN extern "C"
#else
#define SKV_EXTERN
#endif
#define SKV_API SKV_EXTERN __attribute__((visibility("default")))

// ---------------------------------------------------------------- plug-in entry points
// A plug-in exports these five with C linkage.
typedef int (*SKVPluginStart_f)(char* out_name, char* out_signature, char* out_description);
typedef int (*SKVPluginEnable_f)(void);
typedef void (*SKVPluginDisable_f)(void);
typedef void (*SKVPluginStop_f)(void);
typedef void (*SKVPluginReceiveMessage_f)(int from, int message, void* param);

// Messages the host sends to every plug-in (sender 0).
enum {
    SKV_MSG_PLANE_CRASHED = 101,
    SKV_MSG_PLANE_LOADED = 102,
    SKV_MSG_AIRPORT_LOADED = 103,
    SKV_MSG_PLANE_UNLOADED = 106,
};

// ---------------------------------------------------------------- data access
typedef void* SKVDataRef;

enum {
    skvType_Unknown = 0,
    skvType_Int = 1,
    skvType_Float = 2,
    skvType_Double = 4,
    skvType_FloatArray = 8,
    skvType_IntArray = 16,
    skvType_Data = 32,
};

SKV_API SKVDataRef SKVFindDataRef(const char* name);
SKV_API int SKVGetDataRefTypes(SKVDataRef ref);
SKV_API int SKVIsDataRefGood(SKVDataRef ref);
SKV_API int SKVGetDatai(SKVDataRef ref);
SKV_API void SKVSetDatai(SKVDataRef ref, int value);
SKV_API float SKVGetDataf(SKVDataRef ref);
SKV_API void SKVSetDataf(SKVDataRef ref, float value);
SKV_API double SKVGetDatad(SKVDataRef ref);
SKV_API void SKVSetDatad(SKVDataRef ref, double value);
// Array and byte reads: a null buffer gives the length, otherwise the count copied.
SKV_API int SKVGetDatavi(SKVDataRef ref, int* out, int offset, int max);
SKV_API void SKVSetDatavi(SKVDataRef ref, const int* values, int offset, int count);
SKV_API int SKVGetDatavf(SKVDataRef ref, float* out, int offset, int max);
SKV_API void SKVSetDatavf(SKVDataRef ref, const float* values, int offset, int count);
SKV_API int SKVGetDatab(SKVDataRef ref, void* out, int offset, int max);
SKV_API void SKVSetDatab(SKVDataRef ref, const void* values, int offset, int count);

typedef int (*SKVGetDatai_f)(void* ref);
typedef void (*SKVSetDatai_f)(void* ref, int value);
typedef float (*SKVGetDataf_f)(void* ref);
typedef void (*SKVSetDataf_f)(void* ref, float value);
typedef double (*SKVGetDatad_f)(void* ref);
typedef void (*SKVSetDatad_f)(void* ref, double value);
typedef int (*SKVGetDatavi_f)(void* ref, int* out, int offset, int max);
typedef void (*SKVSetDatavi_f)(void* ref, const int* values, int offset, int count);
typedef int (*SKVGetDatavf_f)(void* ref, float* out, int offset, int max);
typedef void (*SKVSetDatavf_f)(void* ref, const float* values, int offset, int count);
typedef int (*SKVGetDatab_f)(void* ref, void* out, int offset, int max);
typedef void (*SKVSetDatab_f)(void* ref, const void* values, int offset, int count);

// Publishes a dataref served by the caller's accessors. Null accessors are simply absent.
SKV_API SKVDataRef SKVRegisterDataAccessor(const char* name, int types, int writable,
                                           SKVGetDatai_f read_i, SKVSetDatai_f write_i,
                                           SKVGetDataf_f read_f, SKVSetDataf_f write_f,
                                           SKVGetDatad_f read_d, SKVSetDatad_f write_d,
                                           SKVGetDatavi_f read_vi, SKVSetDatavi_f write_vi,
                                           SKVGetDatavf_f read_vf, SKVSetDatavf_f write_vf,
                                           SKVGetDatab_f read_b, SKVSetDatab_f write_b,
                                           void* read_ref, void* write_ref);
SKV_API void SKVUnregisterDataAccessor(SKVDataRef ref);

// ---------------------------------------------------------------- commands
typedef void* SKVCommandRef;

enum {
    skvCommand_Begin = 0,
    skvCommand_Continue = 1,
    skvCommand_End = 2,
};

// A handler's result of 1 passes the command on, 0 stops it there.
typedef int (*SKVCommandCallback_f)(SKVCommandRef command, int phase, void* ref);

SKV_API SKVCommandRef SKVFindCommand(const char* name);
SKV_API SKVCommandRef SKVCreateCommand(const char* name, const char* description);
SKV_API void SKVRegisterCommandHandler(SKVCommandRef command, SKVCommandCallback_f handler,
                                       int before, void* ref);
SKV_API void SKVUnregisterCommandHandler(SKVCommandRef command, SKVCommandCallback_f handler,
                                         int before, void* ref);
SKV_API void SKVCommandBegin(SKVCommandRef command);
SKV_API void SKVCommandEnd(SKVCommandRef command);
SKV_API void SKVCommandOnce(SKVCommandRef command);

// ---------------------------------------------------------------- processing and time
typedef void* SKVFlightLoopID;

// A result of -1.0 asks for the next call at the next frame; 0 stops the loop.
typedef float (*SKVFlightLoop_f)(float since_last_call, float since_last_loop, int counter,
                                 void* ref);

enum {
    skvFlightLoop_BeforeFlightModel = 0,
    skvFlightLoop_AfterFlightModel = 1,
};

typedef struct {
    int struct_size;  // sizeof(SKVCreateFlightLoop_t)
    int phase;
    SKVFlightLoop_f callback;
    void* ref;
} SKVCreateFlightLoop_t;

SKV_API SKVFlightLoopID SKVCreateFlightLoop(SKVCreateFlightLoop_t* params);
SKV_API void SKVDestroyFlightLoop(SKVFlightLoopID id);
SKV_API void SKVScheduleFlightLoop(SKVFlightLoopID id, float interval, int relative_to_now);
SKV_API float SKVGetElapsedTime(void);

// ---------------------------------------------------------------- menus
typedef void* SKVMenuID;
typedef void (*SKVMenuHandler_f)(void* menu_ref, void* item_ref);

SKV_API SKVMenuID SKVFindPluginsMenu(void);
SKV_API SKVMenuID SKVCreateMenu(const char* name, SKVMenuID parent, int parent_item,
                                SKVMenuHandler_f handler, void* menu_ref);
SKV_API void SKVDestroyMenu(SKVMenuID menu);
SKV_API int SKVAppendMenuItem(SKVMenuID menu, const char* name, void* item_ref, int ignored);

// ---------------------------------------------------------------- plug-ins and utilities
typedef int SKVPluginID;

#define SKV_NO_PLUGIN_ID (-1)
#define SKV_HOST_PLUGIN_ID 0
// Sent to the host: a Lua allocation request (user data, block, old size, new size),
// whose block field the host replaces with the result.
#define SKV_MSG_HOST_LUA_ALLOC 0xA110C2

SKV_API SKVPluginID SKVGetMyID(void);
// Any output may be null. Buffers are at least 256 bytes; the path buffer 512.
SKV_API void SKVGetPluginInfo(SKVPluginID id, char* out_name, char* out_file_path,
                              char* out_signature, char* out_description);
SKV_API SKVPluginID SKVFindPluginBySignature(const char* signature);
SKV_API int SKVIsPluginEnabled(SKVPluginID id);
SKV_API void SKVSendMessageToPlugin(SKVPluginID id, int message, void* param);
SKV_API void SKVEnableFeature(const char* feature, int enable);
// Lists a folder by name, from entry `offset` on: names go into `names` (each zero-terminated),
// their starts into `indices` (up to `index_count`). Gives 1 when every entry was returned.
SKV_API int SKVGetDirectoryContents(const char* path, int offset, char* names, int names_size,
                                    char** indices, int index_count, int* out_total,
                                    int* out_returned);
SKV_API const char* SKVGetDirectorySeparator(void);
// Index 0 is the user's aircraft. Both buffers are at least 512 bytes.
SKV_API void SKVGetNthAircraftModel(int index, char* out_file_name, char* out_path);
// Appends the text to the host log unchanged.
SKV_API void SKVDebugString(const char* text);

// ---------------------------------------------------------------- windows and drawing
// Coordinates are global desktop units: the origin is the desktop's bottom-left corner,
// x grows to the right and y upward, so a window's top is greater than its bottom.
// On this host one unit is one pixel of the screen.
typedef void* SKVWindowID;

// Mouse status of the click callbacks.
enum {
    skvMouse_Down = 1,
    skvMouse_Drag = 2,
    skvMouse_Up = 3,
};

// Key flags.
enum {
    skvKey_Shift = 1,
    skvKey_Alt = 2,
    skvKey_Control = 4,
    skvKey_Down = 8,
    skvKey_Up = 16,
};

// Virtual keys: letters and digits are their upper-case ASCII codes.
enum {
    skvVK_Back = 0x08,
    skvVK_Tab = 0x09,
    skvVK_Return = 0x0D,
    skvVK_Escape = 0x1B,
    skvVK_Space = 0x20,
    skvVK_PageUp = 0x21,
    skvVK_PageDown = 0x22,
    skvVK_End = 0x23,
    skvVK_Home = 0x24,
    skvVK_Left = 0x25,
    skvVK_Up = 0x26,
    skvVK_Right = 0x27,
    skvVK_Down = 0x28,
    skvVK_Insert = 0x2D,
    skvVK_Delete = 0x2E,
    skvVK_0 = 0x30,
    skvVK_A = 0x41,
    skvVK_F1 = 0x70,
};

// Cursor callback results.
enum {
    skvCursor_Default = 0,  // the host chooses
    skvCursor_Hidden = 1,
    skvCursor_Arrow = 2,
};

enum {
    skvWindowDecoration_None = 0,
    skvWindowDecoration_RoundRectangle = 1,
    skvWindowDecoration_SelfDecorated = 2,
    skvWindowDecoration_SelfDecoratedResizable = 3,
};

// Layers stack bottom to top; within a layer the window brought to the front last is on top.
enum {
    skvWindowLayer_FlightOverlay = 0,
    skvWindowLayer_FloatingWindows = 1,
    skvWindowLayer_Modal = 2,
    skvWindowLayer_Notifications = 3,
};

// Positioning modes. Other values are ignored.
enum {
    skvWindowPosition_Free = 0,            // on the desktop where its geometry says
    skvWindowPosition_CenterOnScreen = 1,  // on the desktop, centred, same size
    skvWindowPosition_FullScreen = 2,      // on the desktop, covering it
    skvWindowPosition_PopOut = 3,          // in an OS window of its own
    skvWindowPosition_VR = 5,              // in the headset; only while "sim/graphics/VR/enabled" is on
};

// The reference value of the record comes back as `ref`. A click callback's result of 1
// consumes the event; 0 passes it to the window below, and at last to the simulator.
typedef void (*SKVDrawWindow_f)(SKVWindowID id, void* ref);
typedef int (*SKVHandleMouseClick_f)(SKVWindowID id, int x, int y, int mouse_status, void* ref);
typedef void (*SKVHandleKey_f)(SKVWindowID id, char key, int flags, char virtual_key, void* ref, int losing_focus);
typedef int (*SKVHandleCursor_f)(SKVWindowID id, int x, int y, void* ref);
typedef int (*SKVHandleMouseWheel_f)(SKVWindowID id, int x, int y, int wheel, int clicks, void* ref);

// 88 bytes. Any callback may be null.
typedef struct {
    int struct_size;  // sizeof(SKVCreateWindowRecord)
    int left;
    int top;
    int right;
    int bottom;
    int visible;
    SKVDrawWindow_f draw;
    SKVHandleMouseClick_f click;
    SKVHandleKey_f key;
    SKVHandleCursor_f cursor;
    SKVHandleMouseWheel_f wheel;
    void* ref;
    int decoration;
    int layer;
    SKVHandleMouseClick_f right_click;
} SKVCreateWindowRecord;

// A window id that the host did not give out, or one already destroyed, is ignored:
// setters change nothing, queries give 0 (and zero their outputs). Outputs may be null.
SKV_API SKVWindowID SKVCreateWindowEx(const SKVCreateWindowRecord* params);  // null on a wrong size
SKV_API void SKVDestroyWindow(SKVWindowID id);
SKV_API void SKVGetScreenBoundsGlobal(int* out_left, int* out_top, int* out_right, int* out_bottom);
// While a window is popped out or in VR it has a space of its own, one unit per pixel with
// the origin at its bottom-left corner: the plain geometry is then (0, height, width, 0).
SKV_API void SKVGetWindowGeometry(SKVWindowID id, int* out_left, int* out_top, int* out_right, int* out_bottom);
SKV_API void SKVSetWindowGeometry(SKVWindowID id, int left, int top, int right, int bottom);
// The OS window of a popped-out window, in OS screen pixels (origin bottom-left); all zero otherwise.
SKV_API void SKVGetWindowGeometryOS(SKVWindowID id, int* out_left, int* out_top, int* out_right, int* out_bottom);
SKV_API void SKVSetWindowGeometryOS(SKVWindowID id, int left, int top, int right, int bottom);
// The size of a window in VR; zero otherwise.
SKV_API void SKVGetWindowGeometryVR(SKVWindowID id, int* out_width, int* out_height);
SKV_API void SKVSetWindowGeometryVR(SKVWindowID id, int width, int height);
SKV_API void SKVSetWindowPositioningMode(SKVWindowID id, int mode, int monitor_index);
// How far each edge follows a change of the screen size: 0 not at all, 1 fully.
// The default (0, 1, 0, 1) keeps a window at its distance from the top-left corner.
SKV_API void SKVSetWindowGravity(SKVWindowID id, float left, float top, float right, float bottom);
SKV_API void SKVSetWindowResizingLimits(SKVWindowID id, int min_width, int min_height, int max_width,
                                        int max_height);
SKV_API void SKVSetWindowTitle(SKVWindowID id, const char* title);
SKV_API void SKVSetWindowIsVisible(SKVWindowID id, int visible);
SKV_API int SKVGetWindowIsVisible(SKVWindowID id);
SKV_API int SKVWindowIsPoppedOut(SKVWindowID id);
SKV_API int SKVWindowIsInVR(SKVWindowID id);
// Visible, and no visible window of its layer stands above it.
SKV_API int SKVIsWindowInFront(SKVWindowID id);
SKV_API void SKVBringWindowToFront(SKVWindowID id);
SKV_API int SKVHasKeyboardFocus(SKVWindowID id);
// A null id gives the keyboard back to the host. The window that loses the keyboard gets
// its key callback with losing_focus 1.
SKV_API void SKVTakeKeyboardFocus(SKVWindowID id);

// Textures are OpenGL texture names; the host's OpenGL context is current on the main thread.
SKV_API void SKVGenerateTextureNumbers(int* out_numbers, int count);
SKV_API void SKVBindTexture2d(int texture_number, int texture_unit);
// Each switch 0 or 1; texture_units is the number of texture units with 2-D texturing on.
SKV_API void SKVSetGraphicsState(int fog, int texture_units, int lighting, int alpha_testing, int alpha_blending,
                                 int depth_testing, int depth_writing);

#endif
