/*
 * Tests flight loops: callbacks created with a phase, scheduled by an interval, and run by the
 * host within run_frame. note_call logs "name@counter" into test_host::events. run_frames clears
 * the log, runs n frames and returns what was logged, so expected vectors list exactly those
 * frames' calls. A callback's return value is its next interval: negative counts frames, positive
 * counts seconds, and zero stops it.
 */
#include <vector>

#include "test_host.h"

namespace {

using test_host::events;

// Only names the suite; setup comes from test_host::fixture.
class flight_loops : public test_host::fixture {};

// Each loop notes its name and the frame counter, and asks for what its reference says.
struct loop_setup {
    const char* name;
    float next;
};

// Both time arguments are ignored; only the frame counter and the refcon's name and next interval
// matter.
float note_call(float, float, int counter, void* ref) {
    const auto* setup = static_cast<const loop_setup*>(ref);
    events.push_back(std::string(setup->name) + "@" + std::to_string(counter));
    return setup->next;
}

// The record carries its own size, which the host checks. The new loop starts unscheduled.
SKVFlightLoopID make_loop(int phase, loop_setup* setup) {
    SKVCreateFlightLoop_t params{sizeof(SKVCreateFlightLoop_t), phase, note_call, setup};
    return SKVCreateFlightLoop(&params);
}

std::vector<std::string> run_frames(int n) {
    events.clear();
    for (int i = 0; i < n; ++i) skv_host::run_frame();
    return events;
}

TEST_F(flight_loops, phase_zero_runs_before_phase_one) {
    loop_setup after{"after", -1.0f}, before{"before", -1.0f};
    // after is scheduled first, yet before runs first in each frame. The counter starts at 1.
    SKVScheduleFlightLoop(make_loop(skvFlightLoop_AfterFlightModel, &after), -1.0f, 0);
    SKVScheduleFlightLoop(make_loop(skvFlightLoop_BeforeFlightModel, &before), -1.0f, 0);
    EXPECT_EQ(run_frames(2), (std::vector<std::string>{"before@1", "after@1", "before@2", "after@2"}));
}

// One way of scheduling a single loop, and the calls expected from it.
struct schedule_case {
    const char* name;
    float first;    // the interval given to SKVScheduleFlightLoop
    float next;     // what the callback gives back
    std::vector<std::string> expected;  // over six frames of 0.1 s
};

void PrintTo(const schedule_case& c, std::ostream* os) { *os << c.name; }

class scheduling : public test_host::fixture, public ::testing::WithParamInterface<schedule_case> {};

TEST_P(scheduling, calls_over_six_frames) {
    // With 0.1 s frames, 0.25 s is first passed at frame 3 (0.3). Another 0.25 s from there is
    // 0.55, reached at frame 6.
    skv_host::set_frame_period(0.1f);
    loop_setup setup{"L", GetParam().next};
    SKVScheduleFlightLoop(make_loop(skvFlightLoop_BeforeFlightModel, &setup), GetParam().first, 1);
    EXPECT_EQ(run_frames(6), GetParam().expected);
}

// zero_stops runs once and returns 0. never_scheduled passes 0 when scheduling and so never runs.
INSTANTIATE_TEST_SUITE_P(
    flight_loops, scheduling,
    ::testing::Values(schedule_case{"next_frame", -1.0f, -1.0f, {"L@1", "L@2", "L@3", "L@4", "L@5", "L@6"}},
                      schedule_case{"every_other_frame", -2.0f, -2.0f, {"L@2", "L@4", "L@6"}},
                      schedule_case{"seconds", 0.25f, 0.25f, {"L@3", "L@6"}},
                      schedule_case{"zero_stops", -1.0f, 0.0f, {"L@1"}},
                      schedule_case{"never_scheduled", 0.0f, -1.0f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(flight_loops, schedule_from_outside_restarts_and_stops) {
    loop_setup setup{"L", -1.0f};
    SKVFlightLoopID id = make_loop(skvFlightLoop_BeforeFlightModel, &setup);
    EXPECT_TRUE(run_frames(1).empty());  // created unscheduled
    SKVScheduleFlightLoop(id, -1.0f, 1);
    // The counter is the host's frame count, 2 here, not the number of times this loop ran.
    EXPECT_EQ(run_frames(1), (std::vector<std::string>{"L@2"}));
    // Scheduling with 0 from outside a callback cancels the loop.
    SKVScheduleFlightLoop(id, 0.0f, 1);
    EXPECT_TRUE(run_frames(2).empty());
}

// The first loop destroys itself and the second, which has yet to run in this frame.
SKVFlightLoopID g_self = nullptr;
SKVFlightLoopID g_other = nullptr;
// Destroys itself and a loop later in the same phase from inside its own callback. Neither may run
// again, including the other one later in this frame, so the -1 it returns must not reschedule
// anything.
float destroy_both(float, float, int, void*) {
    events.push_back("destroyer");
    SKVDestroyFlightLoop(g_self);
    SKVDestroyFlightLoop(g_other);
    return -1.0f;
}

TEST_F(flight_loops, destroying_loops_inside_a_callback) {
    SKVCreateFlightLoop_t params{sizeof(SKVCreateFlightLoop_t), skvFlightLoop_BeforeFlightModel, destroy_both, nullptr};
    g_self = SKVCreateFlightLoop(&params);
    loop_setup setup{"other", -1.0f};
    g_other = make_loop(skvFlightLoop_BeforeFlightModel, &setup);
    SKVScheduleFlightLoop(g_self, -1.0f, 0);
    SKVScheduleFlightLoop(g_other, -1.0f, 0);
    // Three frames log only the first call.
    EXPECT_EQ(run_frames(3), (std::vector<std::string>{"destroyer"}));
    SKVScheduleFlightLoop(g_self, -1.0f, 0);  // a stale id is ignored
    EXPECT_TRUE(run_frames(1).empty());
}

// Expected to be refused: a size field that is not the record's size, the unknown phase 2, and a
// null record.
TEST_F(flight_loops, creation_record_is_checked) {
    loop_setup setup{"L", -1.0f};
    SKVCreateFlightLoop_t wrong_size{8, skvFlightLoop_BeforeFlightModel, note_call, &setup};
    EXPECT_EQ(SKVCreateFlightLoop(&wrong_size), nullptr);
    SKVCreateFlightLoop_t wrong_phase{sizeof(SKVCreateFlightLoop_t), 2, note_call, &setup};
    EXPECT_EQ(SKVCreateFlightLoop(&wrong_phase), nullptr);
    EXPECT_EQ(SKVCreateFlightLoop(nullptr), nullptr);
}

TEST_F(flight_loops, frames_advance_every_clock) {
    skv_host::set_frame_period(0.5f);
    run_frames(3);
    EXPECT_DOUBLE_EQ(skv_host::now(), 1.5);
    EXPECT_FLOAT_EQ(SKVGetElapsedTime(), 1.5f);
    EXPECT_FLOAT_EQ(SKVGetDataf(SKVFindDataRef("sim/time/total_running_time_sec")), 1.5f);
    EXPECT_FLOAT_EQ(SKVGetDataf(SKVFindDataRef("sim/network/misc/network_time_sec")), 1.5f);
    EXPECT_FLOAT_EQ(SKVGetDataf(SKVFindDataRef("sim/operation/misc/frame_rate_period")), 0.5f);
}

TEST_F(flight_loops, callback_runs_as_its_owner) {
    // A lambda without captures, so it converts to the function pointer the creation record needs.
    // It returns 0 so it runs once.
    auto as_owner = [](float, float, int, void*) {
        events.push_back("as " + std::to_string(SKVGetMyID()));
        return 0.0f;
    };
    test_host::slots[0].on_start = [&] {
        SKVCreateFlightLoop_t params{sizeof(SKVCreateFlightLoop_t), skvFlightLoop_AfterFlightModel, as_owner, nullptr};
        SKVScheduleFlightLoop(SKVCreateFlightLoop(&params), -1.0f, 0);
    };
    const SKVPluginID owner = test_host::add<0>();
    skv_host::start_plugins();
    // Two frames bring one call, made as the plug-in that created the loop.
    EXPECT_EQ(run_frames(2), (std::vector<std::string>{"as " + std::to_string(owner)}));
}

}  // namespace
