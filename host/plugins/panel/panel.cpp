// Kestrel panel: the example aircraft's companion plug-in. It stands in for the cockpit's
// hardware and for a pilot: it publishes the fuel tanks, the airspeed and the landing light,
// offers the landing-light switch, and at fixed frames of the flight works the controls
// that the aircraft's scripts define (the panel dimmer, the flap lever). Everything is
// counted in frames, so every run is the same.
#include <algorithm>
#include <cstring>
#include <string>

#include "skv/skv.h"

#define PANEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int tank_count = 4;
constexpr float burn_per_frame = 0.005f;  // kg from each main tank: 0.3 kg/s at 60 frames/s

float g_fuel[tank_count] = {60.0f, 60.0f, 40.0f, 0.0f};  // left, right, reserve, ferry
float g_airspeed = 120.0f;                                // knots, slowing for the approach
int g_landing_light = 0;
int g_frame = 0;

SKVDataRef g_fuel_ref = nullptr;
SKVDataRef g_airspeed_ref = nullptr;
SKVDataRef g_landing_light_ref = nullptr;
SKVCommandRef g_landing_toggle = nullptr;
SKVFlightLoopID g_loop = nullptr;

void log_line(const std::string& text) { SKVDebugString(("panel: " + text + "\n").c_str()); }

// ---------------------------------------------------------------- the panel's datarefs
int read_fuel(void*, float* out, int offset, int max) {
    if (out == nullptr) return tank_count;
    if (offset < 0 || offset >= tank_count || max <= 0) return 0;
    const int count = std::min(max, tank_count - offset);
    std::copy_n(g_fuel + offset, count, out);
    return count;
}

void write_fuel(void*, const float* values, int offset, int count) {
    if (values == nullptr || offset < 0 || offset >= tank_count || count <= 0) return;
    std::copy_n(values, std::min(count, tank_count - offset), g_fuel + offset);
}

float read_airspeed(void*) { return g_airspeed; }
int read_landing_light(void*) { return g_landing_light; }

// The switch's own action: the panel's handler, before the host's.
int landing_toggle(SKVCommandRef, int phase, void*) {
    if (phase == skvCommand_Begin) {
        g_landing_light = 1 - g_landing_light;
        log_line(g_landing_light ? "landing light on" : "landing light off");
    }
    return 1;
}

// ---------------------------------------------------------------- the pilot
// The scripts' dataref and command are looked up when they are used: the scripts create
// them, whichever plug-in starts first.
void set_dimmer(float value) {
    SKVDataRef dimmer = SKVFindDataRef("kestrel/panel/dimmer");
    if (!SKVIsDataRefGood(dimmer)) {
        log_line("no panel dimmer to turn");
        return;
    }
    log_line("pilot turns the dimmer to " + std::to_string(static_cast<int>(value * 100)) + "%");
    SKVSetDataf(dimmer, value);
}

SKVCommandRef flap_lever() {
    SKVCommandRef lever = SKVFindCommand("kestrel/flaps/down");
    if (lever == nullptr) log_line("no flap lever to work");
    return lever;
}

void dimmer_half() { set_dimmer(0.5f); }
void dimmer_bright() { set_dimmer(0.8f); }

void flaps_hold() {
    if (SKVCommandRef lever = flap_lever()) {
        log_line("pilot holds the flap lever down");
        SKVCommandBegin(lever);
    }
}

void flaps_release() {
    if (SKVCommandRef lever = flap_lever()) {
        log_line("pilot releases the flap lever");
        SKVCommandEnd(lever);
    }
}

void flip_landing_light() {
    log_line("pilot flips the landing light switch");
    SKVCommandOnce(g_landing_toggle);
}

struct pilot_action {
    int frame;
    void (*act)();
};

constexpr pilot_action pilot[] = {
    {30, dimmer_half},  {60, flaps_hold}, {150, flaps_release}, {180, dimmer_bright},
    {210, flip_landing_light},
};

// Every frame: burn fuel, slow down to 70 kt (10 kt/s), then the pilot's action, if any.
float panel_frame(float, float, int, void*) {
    ++g_frame;
    g_fuel[0] = std::max(0.0f, g_fuel[0] - burn_per_frame);
    g_fuel[1] = std::max(0.0f, g_fuel[1] - burn_per_frame);
    g_airspeed = std::max(70.0f, 120.0f - static_cast<float>(g_frame) / 6.0f);
    for (const pilot_action& action : pilot) {
        if (action.frame == g_frame) action.act();
    }
    return -1.0f;
}

SKVDataRef publish_fuel() {
    return SKVRegisterDataAccessor("kestrel/fuel/qty", skvType_FloatArray, 1, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, read_fuel, write_fuel, nullptr, nullptr,
                                   nullptr, nullptr);
}

SKVDataRef publish_airspeed() {
    return SKVRegisterDataAccessor("kestrel/airspeed_kt", skvType_Float, 0, nullptr, nullptr, read_airspeed,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
}

SKVDataRef publish_landing_light() {
    return SKVRegisterDataAccessor("kestrel/lights/landing", skvType_Int, 0, read_landing_light, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
}

}  // namespace

PANEL_EXPORT int SKVPluginStart(char* name, char* signature, char* description) {
    std::strcpy(name, "Kestrel panel");
    std::strcpy(signature, "kestrel.panel");
    std::strcpy(description, "The Kestrel's panel and a pilot who works it.");
    g_fuel_ref = publish_fuel();
    g_airspeed_ref = publish_airspeed();
    g_landing_light_ref = publish_landing_light();
    g_landing_toggle = SKVCreateCommand("kestrel/lights/landing_toggle", "Toggle the landing light");
    SKVRegisterCommandHandler(g_landing_toggle, landing_toggle, 1, nullptr);
    SKVCreateFlightLoop_t params{sizeof(SKVCreateFlightLoop_t), skvFlightLoop_BeforeFlightModel, panel_frame,
                                 nullptr};
    g_loop = SKVCreateFlightLoop(&params);
    SKVScheduleFlightLoop(g_loop, -1.0f, 0);
    return 1;
}

PANEL_EXPORT int SKVPluginEnable(void) { return 1; }

PANEL_EXPORT void SKVPluginDisable(void) {}

PANEL_EXPORT void SKVPluginStop(void) {
    SKVDestroyFlightLoop(g_loop);
    SKVUnregisterCommandHandler(g_landing_toggle, landing_toggle, 1, nullptr);
    SKVUnregisterDataAccessor(g_fuel_ref);
    SKVUnregisterDataAccessor(g_airspeed_ref);
    SKVUnregisterDataAccessor(g_landing_light_ref);
}

PANEL_EXPORT void SKVPluginReceiveMessage(int, int, void*) {}
