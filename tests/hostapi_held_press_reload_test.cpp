// A press the host holds while the scripts reload, flown by the built skyvard: the new
// modules' handlers hear of it at the next frame as a press of their own, a begin with
// durations counted from there, and nothing of it that their filter did not pass.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::fly_scenario;
using ravlo_test::split_lines;

// Two seconds of flight before the press, so a duration counted from the start of the flight
// cannot pass for one counted from the press; the press ends `frames_after` frames after the
// reload.
std::string held_across_reload(int frames_after) {
    std::string steps = R"(
message 102 0
message 103
frames 120
command begin t/cmd
frames 3
log "-- reload --"
menu "Plugins/Plane/Reload Scripts"
)";
    if (frames_after > 0) steps += "frames " + std::to_string(frames_after) + "\n";
    return steps + "command end t/cmd\n";
}

// show(tag) makes a slot function that prints "cmd: TAG PHASE DURATION".
const char* const show_prelude = R"(
local function show(tag)
    return function(phase, duration) print(string.format("cmd: %s %d %.3f", tag, phase, duration)) end
end
local cmd = RavloCreateCommand("t/cmd", "held across a reload")
)";

struct press_case {
    const char* label;
    const char* code;                 // after the prelude
    std::vector<std::string> after;  // the "cmd: " lines after the reload, without the prefix
};

void PrintTo(const press_case& c, std::ostream* out) { *out << c.label; }

// Frame 1 after the reload: the made-up begin, then that frame's continue; frame 2: a
// continue one frame later; then the host's end.
const press_case press_cases[] = {
    {"replaced",
     "RavloReplaceCommand(cmd, show('main'))",
     {"main 0 0.000", "main 1 0.000", "main 1 0.017", "main 2 0.017"}},
    {"wrapped",
     "RavloWrapCommand(cmd, show('before'), show('after'))",
     {"before 0 0.000", "before 1 0.000", "after 0 0.000", "after 1 0.000", "before 1 0.017", "after 1 0.017",
      "before 2 0.017", "after 2 0.017"}},
    {"filter_passes",
     "RavloReplaceCommand(cmd, show('main')) RavloFilterCommand(cmd, function() return true end)",
     {"main 0 0.000", "main 1 0.000", "main 1 0.017", "main 2 0.017"}},
    {"filter_refuses",
     "RavloReplaceCommand(cmd, show('main')) RavloFilterCommand(cmd, function() return false end)",
     {}},
    {"filter_passes_from_its_second_verdict",
     "RavloReplaceCommand(cmd, show('main')) "
     "local verdicts = 0 "
     "RavloFilterCommand(cmd, function() verdicts = verdicts + 1 return verdicts >= 2 end)",
     {"main 0 0.017", "main 1 0.017", "main 2 0.017"}},
};

std::vector<std::string> shown_after(const std::string& log, const std::string& marker) {
    std::vector<std::string> shown;
    const size_t at = log.find(marker);
    if (at == std::string::npos) return {"<no marker>"};
    static const std::string tag = "cmd: ";
    for (const std::string& line : split_lines(log.substr(at))) {
        const size_t found = line.find(tag);
        if (found == std::string::npos) continue;
        std::string text = line.substr(found + tag.size());
        while (!text.empty() && text.back() == ' ') text.pop_back();  // print ends each text with a space
        shown.push_back(text);
    }
    return shown;
}

class HeldAcrossReload : public testing::TestWithParam<press_case> {};

TEST_P(HeldAcrossReload, NewHandlersHearItAsANewPress) {
    const auto run = fly_scenario({{"a", std::string(show_prelude) + GetParam().code}}, held_across_reload(2));
    ASSERT_EQ(run.exit_code, 0) << run.output << run.log;
    EXPECT_EQ(shown_after(run.log, "-- reload --"), GetParam().after) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldAcrossReload, testing::ValuesIn(press_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(HeldAcrossReload, AnEndBeforeAnyFrameStillComesAfterABegin) {
    const auto run =
        fly_scenario({{"a", std::string(show_prelude) + "RavloReplaceCommand(cmd, show('main'))"}}, held_across_reload(0));
    ASSERT_EQ(run.exit_code, 0) << run.output << run.log;
    EXPECT_EQ(shown_after(run.log, "-- reload --"), (std::vector<std::string>{"main 0 0.000", "main 2 0.000"}))
        << run.log;
}

}  // namespace
