// Reload requests and held commands, flown by the built skyvard through scenarios: a request
// a script made does not outlive the modules or the aircraft it was made for, and a command a
// module began does not outlive the module.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::fly_scenario;

// The log after the line a scenario's `log TEXT` step wrote.
std::string log_after(const std::string& log, const std::string& marker) {
    const size_t at = log.find(marker);
    return at == std::string::npos ? std::string() : log.substr(at + marker.size());
}

// A module whose dataref shows whether it was rebuilt (a new one reads 0), with a command
// whose handler asks for a reload: script code, so the reload waits for the next frame. The
// reload command is made after the first load's main chunks, so it is looked up when needed.
const char* const asking_module = R"(
value = RavloCreateDataRef("t/value", "number", "yes")
local ask = RavloCreateCommand("t/ask_reload", "asks for a reload")
RavloReplaceCommand(ask, function(phase)
    if phase == 0 then RavloCommandOnce(RavloFindCommand("tarnel/ravlo/reload_all_scripts")) end
end)
)";

struct between_case {
    const char* label;
    const char* steps;  // what happens between the request and the write
};

void PrintTo(const between_case& c, std::ostream* out) { *out << c.label; }

const between_case between_cases[] = {
    {"menu_reload", "menu \"Plugins/Plane/Reload Scripts\"\n"},
    {"command_reload", "command once \"tarnel/ravlo/reload_all_scripts\"\n"},
    {"aircraft_change", "message 106\nmessage 102 0\nmessage 103\n"},
    {"aircraft_reloaded", "message 102 0\nmessage 103\n"},
};

class WaitingReload : public testing::TestWithParam<between_case> {};

TEST_P(WaitingReload, IsDroppedByAReloadOrAnAircraftChangeInBetween) {
    const auto run = fly_scenario({{"a", asking_module}}, std::string(R"(
message 102 0
message 103
frames 2
command once "t/ask_reload"
)") + GetParam().steps + R"(
write t/value 5
frames 2
expect t/value 5
)");
    EXPECT_EQ(run.exit_code, 0) << run.output << run.log;
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitingReload, testing::ValuesIn(between_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(WaitingReload, StillRunsWhenNothingCameBetween) {
    // The request itself still works: the next frame rebuilds the module.
    const auto run = fly_scenario({{"a", asking_module}}, R"(
message 102 0
message 103
frames 2
command once "t/ask_reload"
write t/value 5
frames 2
expect t/value 0
)");
    EXPECT_EQ(run.exit_code, 0) << run.output << run.log;
}

TEST(ReloadOnFlightChange, ItsEventsCannotAskForAnotherReload) {
    // flight_start asks every time; the reload on flight change sends it after the reload
    // has returned, and that request belongs to the reload as much as the menu reload's does.
    const auto run = fly_scenario({{"a", R"(
value = RavloCreateDataRef("t/value", "number", "yes")
RavloReloadOnFlightChange()
function flight_start() RavloCommandOnce(RavloFindCommand("tarnel/ravlo/reload_all_scripts")) end
)"}},
                         R"(
message 102 0
message 103
frames 2
message 103
write t/value 5
frames 2
expect t/value 5
)");
    EXPECT_EQ(run.exit_code, 0) << run.output << run.log;
}

// "a" creates "t/held", shows every phase its handler sees, and begins it at flight start.
const char* const holding_module = R"(
local held = RavloCreateCommand("t/held", "held by a script")
RavloWrapCommand(held, function(phase) print("a: t/held " .. phase) end, function() end)
function flight_start() RavloCommandStart(held) end
)";

struct going_case {
    const char* label;
    const char* step;
    bool rebuilt;  // a new module begins the command again
};

void PrintTo(const going_case& c, std::ostream* out) { *out << c.label; }

const going_case going_cases[] = {
    {"reload", "menu \"Plugins/Plane/Reload Scripts\"", true},
    {"stop", "stop", false},
};

class HeldCommand : public testing::TestWithParam<going_case> {};

TEST_P(HeldCommand, EndsWhenTheModuleThatBeganItGoes) {
    const auto run = fly_scenario({{"a", holding_module}}, std::string(R"(
message 102 0
message 103
frames 1
expect-action "t/held:0"
log "-- a goes --"
)") + GetParam().step + R"(
expect-action "t/held:2"
)");
    ASSERT_EQ(run.exit_code, 0) << run.output << run.log;
    const std::string after = log_after(run.log, "-- a goes --");
    // The module that went saw nothing of the end: its handler was gone before it.
    EXPECT_EQ(after.find("a: t/held 2"), std::string::npos) << run.log;
    // The new module's begin reaches its handler: the host no longer holds the old press.
    EXPECT_EQ(after.find("a: t/held 0") != std::string::npos, GetParam().rebuilt) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldCommand, testing::ValuesIn(going_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(HeldCommand, EndsWhenTheModuleThatBeganItFailsToSetUp) {
    // "b" begins the command of "a" and fails in its main chunk; "a" lives on and sees the end.
    const auto run = fly_scenario({{"a", R"(
local held = RavloCreateCommand("t/held", "held by a script")
RavloWrapCommand(held, function(phase) print("a: t/held " .. phase) end, function() end)
)"},
                          {"b", R"(
RavloCommandStart(RavloFindCommand("t/held"))
error("b breaks")
)"}},
                         R"(
expect-action "t/held:0"
expect-action "t/held:2"
expect-log "a: t/held 2"
)");
    EXPECT_EQ(run.exit_code, 0) << run.output << run.log;
}

TEST(HeldCommand, StaysHeldWhileAnotherModuleThatBeganItLives) {
    // "a" and "b" both begin it; "b" fails to set up, and the press is still "a"'s to end.
    const auto run = fly_scenario({{"a", R"(
local held = RavloCreateCommand("t/held", "held by a script")
RavloWrapCommand(held, function(phase) print("a: t/held " .. phase) end, function() end)
RavloCommandStart(held)
local stop = RavloCreateCommand("t/stop", "ends t/held")
RavloReplaceCommand(stop, function(phase) if phase == 0 then RavloCommandStop(held) end end)
)"},
                          {"b", R"(
RavloCommandStart(RavloFindCommand("t/held"))
error("b breaks")
)"}},
                         R"(
expect-log "a: t/held 0"
log "-- a stops it --"
command once "t/stop"
expect-action "t/held:2"
)");
    ASSERT_EQ(run.exit_code, 0) << run.output << run.log;
    const size_t marker = run.log.find("-- a stops it --");
    ASSERT_NE(marker, std::string::npos) << run.log;
    // The first end "a" sees is the one it made.
    EXPECT_NE(run.log.find("a: t/held 2", marker), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("a: t/held 2"), run.log.find("a: t/held 2", marker)) << run.log;
}

// Ways a module may begin a command whose end is still the module's to make when it goes.
struct begun_case {
    const char* label;
    const char* code;
};

void PrintTo(const begun_case& c, std::ostream* out) { *out << c.label; }

const begun_case begun_cases[] = {
    // The coroutine is long gone at the reload: the press is the module's, not the thread's.
    {"in_a_coroutine", R"(
local held = RavloCreateCommand("t/held", "held by a script")
function flight_start()
    coroutine.wrap(function() RavloCommandStart(held) end)()
    collectgarbage()
end
)"},
    // Script code still runs as the state closes.
    {"by_a_finalizer_as_the_state_closes", R"(
local held = RavloCreateCommand("t/held", "held by a script")
closing = newproxy(true)
getmetatable(closing).__gc = function() RavloCommandStart(held) end
)"},
};

class HeldCommandBegun : public testing::TestWithParam<begun_case> {};

TEST_P(HeldCommandBegun, IsEndedWhenTheModuleGoes) {
    const auto run = fly_scenario({{"a", GetParam().code}}, R"(
message 102 0
message 103
frames 1
menu "Plugins/Plane/Reload Scripts"
expect-action "t/held:0"
expect-action "t/held:2"
)");
    EXPECT_EQ(run.exit_code, 0) << run.output << run.log;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldCommandBegun, testing::ValuesIn(begun_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// "a" begins "t/held" through "t/start"; someone else ends that press and the user presses
// again. The reload must leave the user's press alone: the new "a" sees it end later. The
// main function installed after the begin stops every phase before the host's action.
const char* const started_module = R"(
local held = RavloCreateCommand("t/held", "held by a script")
RavloWrapCommand(held, function(phase) print("a: t/held " .. phase) end, function() end)
local start = RavloCreateCommand("t/start", "begins t/held")
RavloReplaceCommand(start, function(phase)
    if phase ~= 0 then return end
    RavloCommandStart(held)
    RavloReplaceCommand(held, function() end)
end)
)";

struct ender_case {
    const char* label;
    const char* step;  // ends the press "a" began
};

void PrintTo(const ender_case& c, std::ostream* out) { *out << c.label; }

const ender_case ender_cases[] = {
    {"user", "command end t/held"},
    {"another_module", "command once t/stop"},
};

class HeldCommandEnded : public testing::TestWithParam<ender_case> {};

TEST_P(HeldCommandEnded, ByAnyoneIsNoLongerTheModules) {
    const auto run = fly_scenario({{"a", started_module}, {"b", R"(
local stop = RavloCreateCommand("t/stop", "ends t/held")
RavloReplaceCommand(stop, function(phase) if phase == 0 then RavloCommandStop(RavloFindCommand("t/held")) end end)
)"}},
                                  std::string(R"(
message 102 0
message 103
command once t/start
)") + GetParam().step + R"(
command begin t/held
log "-- reload --"
menu "Plugins/Plane/Reload Scripts"
frames 1
log "-- user lets go --"
command end t/held
)");
    ASSERT_EQ(run.exit_code, 0) << run.output << run.log;
    EXPECT_NE(log_after(run.log, "-- user lets go --").find("a: t/held 2"), std::string::npos) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldCommandEnded, testing::ValuesIn(ender_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
