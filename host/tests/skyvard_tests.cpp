// skyvard as a program: an aircraft folder with the probe plug-in, flown by default or by
// a scenario.
#include "skyvard_run.h"

namespace {

using test_host::read_file;
using test_host::run_result;
using skyvard = test_host::skyvard;

// With no scenario, the host flies the given number of frames. stdout carries only the probe's
// greeting, and Log.txt must match in full, in this order.
TEST_F(skyvard, default_flight) {
    const run_result r = run("--aircraft Probe/Probe.model --frames 4");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "probe says hello\n");
    EXPECT_EQ(read_file(folder_ + "/Log.txt"),
              "probe: start\nprobe: enable\nprobe: message 102 from 0\nprobe: message 103 from 0\n"
              "probe: message 106 from 0\nprobe: disable\nprobe: stop after 4 frames\n");
}

// The "host/a b" dataref is read-only, so the write step leaves [0, 0, 0]. The set step writes [1,
// 2] from index 1, giving [0, 1, 2].
TEST_F(skyvard, scenario_drives_the_host) {
    write_scenario(R"(# the probe counts frames and logs writes
frames 3
expect probe/frames 3
write probe/value 2.5     # as another plug-in: the accessor logs it
expect probe/value 2.5
expect-log "probe: value set to 2.5"
menu "Plugins/Probe/Ping"
command hold probe/hello 2
expect-action "probe/hello:2"
dataref create "host/a b" float[3] readonly
write "host/a b" [1, 2, 3]
expect "host/a b" [0, 0, 0]
set "host/a b" [1, 2] 1
expect "host/a b" [0, 1, 2]
log "== marker =="
stop
expect-log "probe: stop after 5 frames"
)");
    // --log moves the log to out.log.
    const run_result r = run("--aircraft Probe/Probe.model --scenario s.txt --log out.log");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = read_file(folder_ + "/out.log");
    // The lines are searched for as one block, so they must follow each other in this order, with
    // the marker before the disable.
    EXPECT_NE(log.find("probe: clicked ping\nprobe: hello 0\nprobe: hello 1\nprobe: hello 1\nprobe: hello 2\n"
                       "== marker ==\nprobe: disable\n"),
              std::string::npos)
        << log;
}

// No Log.txt is created, which shows that --help returns before any aircraft or plug-in is loaded.
TEST_F(skyvard, help_shows_the_options_and_loads_nothing) {
    const run_result r = run("--help");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* option : {"--aircraft PATH/NAME.model", "--frames N", "--log FILE", "--scenario FILE",
                               "--screen WIDTHxHEIGHT", "--screenshot FILE.png", "--help"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option << " in\n" << r.out;
    }
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/Log.txt"));
}

struct failure_case {
    const char* name;
    const char* args;
    const char* scenario;  // null: none written
    int status;
    const char* err;
};

void PrintTo(const failure_case& c, std::ostream* os) { *os << c.name; }

class skyvard_failures : public skyvard, public ::testing::WithParamInterface<failure_case> {};

// The scenario file is written only when the case has one, so the unreadable_scenario case really
// finds no file.
TEST_P(skyvard_failures, exit_status_and_message) {
    if (GetParam().scenario != nullptr) write_scenario(GetParam().scenario);
    const run_result r = run(GetParam().args);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_NE(r.err.find(GetParam().err), std::string::npos) << r.err;
    // An exit code of 2 must leave stdout empty, so the probe must not have printed its greeting.
    if (GetParam().status == 2) {
        EXPECT_EQ(r.out, "");
    }
}

// Each case's name becomes its test name through the last argument.
INSTANTIATE_TEST_SUITE_P(
    skyvard, skyvard_failures,
    ::testing::Values(
        failure_case{"no_aircraft", "", nullptr, 2, "skyvard: --aircraft is missing"},
        failure_case{"unknown_option", "--aircraft Probe/Probe.model --fast", nullptr, 2, "unknown option --fast"},
        failure_case{"bad_frames", "--aircraft Probe/Probe.model --frames -1", nullptr, 2, "--frames needs"},
        failure_case{"missing_model", "--aircraft Probe/None.model", nullptr, 2, "no aircraft model at"},
        failure_case{"unreadable_scenario", "--aircraft Probe/Probe.model --scenario none.txt", nullptr, 2,
                     "cannot read the scenario none.txt"},
        failure_case{"parse_error", "--aircraft Probe/Probe.model --scenario s.txt", "frames 1\nframes x\n", 2,
                     "s.txt:2: frames: expected a count, not 'x'"},
        failure_case{"failed_expect", "--aircraft Probe/Probe.model --scenario s.txt",
                     "frames 1\nexpect probe/frames 5\n", 1, "s.txt:2: probe/frames is 1, expected 5"},
        failure_case{"unknown_command", "--aircraft Probe/Probe.model --scenario s.txt", "command once x/y\n", 1,
                     "s.txt:1: no command x/y"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
