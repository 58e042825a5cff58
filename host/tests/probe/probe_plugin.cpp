// A small plug-in for the end-to-end tests of skyvard: it logs its entry points and
// messages, counts frames, publishes two datarefs and a command, and adds a menu.
#include <cstdio>
#include <cstring>
#include <string>

#include "skv/skv.h"

namespace {

SKVFlightLoopID g_loop = nullptr;
SKVDataRef g_frames_ref = nullptr;
SKVDataRef g_value_ref = nullptr;
SKVMenuID g_menu = nullptr;
int g_frames = 0;
float g_value = 0.0f;

void log_line(const std::string& text) { SKVDebugString(("probe: " + text + "\n").c_str()); }

// Counts one frame per call; it returns -1, the interval passed to SKVScheduleFlightLoop at start.
float count_frame(float, float, int, void*) {
    ++g_frames;
    return -1.0f;
}

int read_frames(void*) { return g_frames; }

float read_value(void*) { return g_value; }

void write_value(void*, float value) {
    g_value = value;
    char text[64];
    // %g keeps the logged value short, e.g. 2.5 rather than 2.500000.
    std::snprintf(text, sizeof text, "value set to %g", static_cast<double>(value));
    log_line(text);
}

// Logs each phase the host passes for probe/hello.
int hello(SKVCommandRef, int phase, void*) {
    log_line("hello " + std::to_string(phase));
    return 1;
}

// The menu reference is null here; the item reference is the string given when appending, so Ping
// logs "clicked ping".
void menu_clicked(void*, void* item) {
    log_line(std::string("clicked ") + static_cast<const char*>(item));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SKVPluginStart(char* name, char* signature,
                                                                      char* description) {
    // The signature is what tests look up with SKVFindPluginBySignature.
    std::strcpy(name, "Probe");
    std::strcpy(signature, "skyvard.tests.probe");
    std::strcpy(description, "Reports what the host does.");
    // Goes to stdout, not the log, so the log holds only the "probe:" lines.
    std::printf("probe says hello\n");
    log_line("start");
    SKVCreateFlightLoop_t params{sizeof(SKVCreateFlightLoop_t), skvFlightLoop_BeforeFlightModel, count_frame, nullptr};
    g_loop = SKVCreateFlightLoop(&params);
    SKVScheduleFlightLoop(g_loop, -1.0f, 0);
    // probe/frames gets only an int reader, with 0 in the third argument, where probe/value passes
    // 1 and a writer.
    g_frames_ref = SKVRegisterDataAccessor("probe/frames", skvType_Int, 0, read_frames, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr);
    // probe/value has a float reader and writer; each write is logged through write_value.
    g_value_ref = SKVRegisterDataAccessor("probe/value", skvType_Float, 1, nullptr, nullptr, read_value,
                                          write_value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr);
    SKVRegisterCommandHandler(SKVCreateCommand("probe/hello", "Says hello."), hello, 1, nullptr);
    const int item = SKVAppendMenuItem(SKVFindPluginsMenu(), "Probe", nullptr, 0);
    g_menu = SKVCreateMenu("Probe", SKVFindPluginsMenu(), item, menu_clicked, nullptr);
    SKVAppendMenuItem(g_menu, "Ping", const_cast<char*>("ping"), 0);
    return 1;
}

extern "C" __attribute__((visibility("default"))) int SKVPluginEnable(void) {
    log_line("enable");
    return 1;
}

extern "C" __attribute__((visibility("default"))) void SKVPluginDisable(void) { log_line("disable"); }

extern "C" __attribute__((visibility("default"))) void SKVPluginStop(void) {
    // Reports the frame count first, then releases the loop, both datarefs and the menu.
    log_line("stop after " + std::to_string(g_frames) + " frames");
    SKVDestroyFlightLoop(g_loop);
    SKVUnregisterDataAccessor(g_frames_ref);
    SKVUnregisterDataAccessor(g_value_ref);
    SKVDestroyMenu(g_menu);
}

extern "C" __attribute__((visibility("default"))) void SKVPluginReceiveMessage(int from, int message, void*) {
    log_line("message " + std::to_string(message) + " from " + std::to_string(from));
}
