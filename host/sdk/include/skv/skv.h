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
// Added with the script windows.

#endif
