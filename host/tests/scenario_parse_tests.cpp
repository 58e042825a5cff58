/*
 * Tests the scenario parser on single lines and on whole texts. parse_scenario_line returns ok,
 * empty and problem flags plus a step whose kind-specific fields each good case checks through its
 * own lambda. Bad lines must give an exact problem text, so rewording a message fails a test.
 * parse_scenario prefixes errors with file and line and records each step's source line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenario.h"

namespace {

using skyvard::parse_scenario_line;
using skyvard::scenario_step;
using skyvard::scenario_value;
using skyvard::step_kind;

// A line plus a lambda that checks only the fields its step kind sets.
struct good_case {
    const char* line;
    std::function<void(const scenario_step&)> check;
};

// Prints the line instead of the lambda, which gtest cannot show.
void PrintTo(const good_case& c, std::ostream* os) { *os << c.line; }

class good_lines : public ::testing::TestWithParam<good_case> {};

TEST_P(good_lines, parse) {
    const auto r = parse_scenario_line(GetParam().line);
    // A good line must be ok and non-empty; a blank or comment line would fail here.
    ASSERT_TRUE(r.ok) << r.problem;
    ASSERT_FALSE(r.empty);
    GetParam().check(r.step);
}

INSTANTIATE_TEST_SUITE_P(
    scenario, good_lines,
    ::testing::Values(
        good_case{"frames 12  # twelve", [](const scenario_step& s) {
                      // A trailing # starts a comment, and the extra spaces before it are ignored.
                      EXPECT_EQ(s.kind, step_kind::frames);
                      EXPECT_EQ(s.count, 12);
                  }},
        good_case{"period 0.05", [](const scenario_step& s) { EXPECT_EQ(s.seconds, 0.05); }},
        good_case{"replay on", [](const scenario_step& s) { EXPECT_TRUE(s.flag); }},
        good_case{"message 0x01000000 7", [](const scenario_step& s) {
                      // Hex is accepted for the message number, which goes in count with the
                      // parameter in param; "message 103" shows param defaults to 0.
                      EXPECT_EQ(s.count, 0x01000000);
                      EXPECT_EQ(s.param, 7);
                  }},
        good_case{"message 103", [](const scenario_step& s) { EXPECT_EQ(s.param, 0); }},
        good_case{"menu \"Plugins/Kestrel/Reload Scripts\"", [](const scenario_step& s) {
                      // Quotes let a name hold spaces and are stripped from it.
                      EXPECT_EQ(s.kind, step_kind::menu);
                      EXPECT_EQ(s.name, "Plugins/Kestrel/Reload Scripts");
                  }},
        good_case{"command hold sim/flaps 30", [](const scenario_step& s) {
                      // hold takes a count after the name, 30 here; without one, as in the next
                      // case, count is 1.
                      EXPECT_EQ(s.kind, step_kind::command_hold);
                      EXPECT_EQ(s.name, "sim/flaps");
                      EXPECT_EQ(s.count, 30);
                  }},
        good_case{"command hold sim/flaps", [](const scenario_step& s) { EXPECT_EQ(s.count, 1); }},
        good_case{"command once \"a b/c\"", [](const scenario_step& s) {
                      EXPECT_EQ(s.kind, step_kind::command_once);
                      EXPECT_EQ(s.name, "a b/c");
                  }},
        good_case{"command create sim/x \"Does x\"", [](const scenario_step& s) { EXPECT_EQ(s.text, "Does x"); }},
        good_case{"dataref create fuel/qty float[4] readonly", [](const scenario_step& s) {
                      // float[4] maps to skvType_FloatArray with the size in count; readonly sets
                      // flag false, and the next case shows flag true when neither word is given.
                      EXPECT_EQ(s.types, skvType_FloatArray);
                      EXPECT_EQ(s.count, 4);
                      EXPECT_FALSE(s.flag);
                  }},
        good_case{"dataref create gear int", [](const scenario_step& s) {
                      EXPECT_EQ(s.types, skvType_Int);
                      EXPECT_TRUE(s.flag);
                  }},
        good_case{"dataref create tail bytes[8]", [](const scenario_step& s) {
                      // bytes[N] maps to skvType_Data with N in count.
                      EXPECT_EQ(s.types, skvType_Data);
                      EXPECT_EQ(s.count, 8);
                  }},
        good_case{"write fuel/qty [1, 2.5,3] 1", [](const scenario_step& s) {
                      // List items may have a space after the comma or none; the trailing 1 is the
                      // offset into the array.
                      EXPECT_EQ(s.kind, step_kind::write);
                      EXPECT_EQ(s.value.list, (std::vector<double>{1, 2.5, 3}));
                      EXPECT_EQ(s.offset, 1);
                  }},
        good_case{"set tail \"N1\\x00\\\"q\\\"\"", [](const scenario_step& s) {
                      // Quoted text becomes bytes with its escapes decoded: \x00 gives a NUL and
                      // \" a quote, so the expected value is 6 bytes and needs an explicit length.
                      EXPECT_EQ(s.value.type, scenario_value::kind::bytes);
                      EXPECT_EQ(s.value.bytes, std::string("N1\0\"q\"", 6));
                  }},
        good_case{"expect gear -1e3", [](const scenario_step& s) {
                      // Exponent notation is accepted, -1e3 giving -1000; with no offset given,
                      // offset is -1.
                      EXPECT_EQ(s.value.number, -1000);
                      EXPECT_EQ(s.offset, -1);
                  }},
        good_case{"expect fuel/qty []", [](const scenario_step& s) { EXPECT_TRUE(s.value.list.empty()); }},
        good_case{"browser absent", [](const scenario_step& s) {
                      EXPECT_EQ(s.browser, skv_host::browser_state::absent);
                  }},
        good_case{"expect-log \"# not a comment\"", [](const scenario_step& s) {
                      // A # inside quotes is text, not a comment.
                      EXPECT_EQ(s.text, "# not a comment");
                  }},
        good_case{"expect-action \"sim/x:0\"", [](const scenario_step& s) {
                      EXPECT_EQ(s.kind, step_kind::expect_action);
                  }},
        good_case{"  stop", [](const scenario_step& s) { EXPECT_EQ(s.kind, step_kind::stop); }},
        good_case{"mouse drag -5 1079", [](const scenario_step& s) {
                      // Coordinates may be negative; only fractions and out-of-range values are
                      // rejected, as the bad cases show.
                      EXPECT_EQ(s.kind, step_kind::mouse_drag);
                      EXPECT_EQ(s.x, -5);
                      EXPECT_EQ(s.y, 1079);
                  }},
        good_case{"mouse right 10 20", [](const scenario_step& s) { EXPECT_EQ(s.kind, step_kind::right_click); }},
        good_case{"wheel 100 200 1 -3", [](const scenario_step& s) {
                      // Axis and clicks land in numbers in that order, after the position.
                      EXPECT_EQ(s.kind, step_kind::wheel);
                      EXPECT_EQ(s.numbers, (std::vector<int>{1, -3}));
                  }},
        good_case{"key \"a\" 8 0x41", [](const scenario_step& s) {
                      EXPECT_EQ(s.kind, step_kind::key);
                      // A quoted one-character string stands for its character code, and the
                      // virtual key may be hex; the next case shows a bare decimal character code.
                      EXPECT_EQ(s.numbers, (std::vector<int>{'a', 8, 0x41}));
                  }},
        good_case{"key 13 16 0x0D", [](const scenario_step& s) {
                      EXPECT_EQ(s.numbers, (std::vector<int>{13, 16, 13}));
                  }},
        good_case{"close \"Radio panel\"", [](const scenario_step& s) {
                      EXPECT_EQ(s.kind, step_kind::close_window);
                      EXPECT_EQ(s.name, "Radio panel");
                  }},
        good_case{"pop-out Map", [](const scenario_step& s) {
                      EXPECT_EQ(s.kind, step_kind::pop_out);
                      EXPECT_EQ(s.name, "Map");
                  }},
        good_case{"vr off", [](const scenario_step& s) {
                      EXPECT_EQ(s.kind, step_kind::vr);
                      EXPECT_FALSE(s.flag);
                  }},
        good_case{"screenshot \"shots/a b.png\"", [](const scenario_step& s) {
                      EXPECT_EQ(s.kind, step_kind::screenshot);
                      EXPECT_EQ(s.name, "shots/a b.png");
                  }},
        good_case{"expect window \"\" gone", [](const scenario_step& s) {
                      EXPECT_EQ(s.kind, step_kind::expect_window);
                      // An empty quoted title is allowed and parses as the empty name.
                      EXPECT_EQ(s.name, "");
                      EXPECT_EQ(s.window, skyvard::window_state::gone);
                  }},
        good_case{"expect pixel 3 4 255 0 16", [](const scenario_step& s) {
                      EXPECT_EQ(s.kind, step_kind::expect_pixel);
                      EXPECT_EQ(s.x, 3);
                      EXPECT_EQ(s.y, 4);
                      // With the tolerance left out, numbers gets 0 as its fourth value; the next
                      // case gives 9.
                      EXPECT_EQ(s.numbers, (std::vector<int>{255, 0, 16, 0}));
                  }},
        good_case{"expect pixel 0 0 1 2 3 9", [](const scenario_step& s) {
                      EXPECT_EQ(s.numbers, (std::vector<int>{1, 2, 3, 9}));
                  }},
        good_case{"expect windows/count 2", [](const scenario_step& s) {
                      EXPECT_EQ(s.kind, step_kind::expect);
                      // windows/count is taken as a name, not as the window form.
                      EXPECT_EQ(s.name, "windows/count");
                  }}));

// A line that must fail, with the exact problem text expected.
struct bad_case {
    const char* line;
    const char* problem;
};

void PrintTo(const bad_case& c, std::ostream* os) { *os << c.line; }

class bad_lines : public ::testing::TestWithParam<bad_case> {};

TEST_P(bad_lines, name_the_problem) {
    const auto r = parse_scenario_line(GetParam().line);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problem, GetParam().problem);
}

// Each problem names the command and what it expected, or quotes the offending token. Counts
// reject negatives and trailing characters, coordinates reject fractions and values out of range,
// and characters, virtual keys and colours must be 0..255.
INSTANTIATE_TEST_SUITE_P(
    scenario, bad_lines,
    ::testing::Values(bad_case{"fly 3", "unknown command 'fly'"},
                      bad_case{"frames", "frames: expected frames N"},
                      bad_case{"frames -2", "frames: expected a count, not '-2'"},
                      bad_case{"frames 2x", "frames: expected a count, not '2x'"},
                      bad_case{"replay maybe", "replay: expected on|off, not 'maybe'"},
                      bad_case{"message 103 p", "message: expected an integer parameter, not 'p'"},
                      bad_case{"menu \"Plugins/x", "unterminated quoted text"},
                      bad_case{"log \"a\\q\"", "unknown escape \\q"},
                      bad_case{"log \"a\"b", "missing space after \"a\""},
                      bad_case{"command press x", "command: expected begin|end|once|hold|create, not 'press'"},
                      bad_case{"command once x 3", "command: expected command begin|end|once NAME"},
                      bad_case{"dataref create x int[", "dataref: bad size in type 'int['"},
                      bad_case{"dataref create x double[2]", "dataref: expected a type "
                                                             "int|float|double|bytes|int[N]|float[N]|bytes[N], not "
                                                             "'double[2]'"},
                      bad_case{"dataref create x int sometimes",
                               "dataref: expected readonly|writable, not 'sometimes'"},
                      bad_case{"write x [1,,2]", "write: expected numbers separated by commas in [1,,2]"},
                      bad_case{"write x [1", "unterminated [list]"},
                      bad_case{"set x 1 2", "set: a number takes no offset"},
                      bad_case{"expect x", "expect: expected NAME VALUE [OFFSET]"},
                      bad_case{"stop now", "stop: expected stop without arguments"},
                      bad_case{"mouse press 1", "mouse: expected mouse move|press|drag|release|right X Y"},
                      bad_case{"mouse press 1.5 2", "mouse: expected a coordinate, not '1.5'"},
                      bad_case{"mouse press 1 99999999999", "mouse: expected a coordinate, not '99999999999'"},
                      bad_case{"wheel 1 2 0", "wheel: expected wheel X Y AXIS CLICKS"},
                      bad_case{"key \"ab\" 0 0", "key: expected one character in \"ab\""},
                      bad_case{"key 256 0 0", "key: expected a character, not '256'"},
                      bad_case{"key a 0 0", "key: expected a character, not 'a'"},
                      bad_case{"key 97 0 300", "key: expected a virtual key from 0 to 255, not '300'"},
                      bad_case{"close", "close: expected one \"TITLE\""},
                      bad_case{"pop-out [1]", "pop-out: expected a \"TITLE\""},
                      bad_case{"vr maybe", "vr: expected on|off, not 'maybe'"},
                      bad_case{"screenshot", "screenshot: expected screenshot FILE.png"},
                      bad_case{"expect window Map open", "expect: expected visible|hidden|gone, not 'open'"},
                      bad_case{"expect window Map", "expect: expected expect window \"TITLE\" visible|hidden|gone"},
                      bad_case{"expect pixel 1 2 3 4", "expect: expected expect pixel X Y R G B [TOLERANCE]"},
                      bad_case{"expect pixel 1 2 3 4 256", "expect: expected a colour value from 0 to 255, not '256'"},
                      bad_case{"expect pixel 1 2 3 4 5 -1",
                               "expect: expected a colour value from 0 to 255, not '-1'"}));

// Blank, whitespace-only and comment lines, indented or not, parse as ok and empty, so callers
// skip them instead of failing.
TEST(scenario, blank_and_comment_lines_are_empty) {
    for (const char* line : {"", "   ", "# only a comment", "\t# indented"}) {
        const auto r = parse_scenario_line(line);
        EXPECT_TRUE(r.ok && r.empty) << line;
    }
}

TEST(scenario, errors_name_the_file_and_line) {
    std::vector<scenario_step> steps;
    std::string error;
    EXPECT_FALSE(skyvard::parse_scenario("frames 1\r\n# c\nframes x\n", "s.txt", steps, error));
    EXPECT_EQ(error, "s.txt:3: frames: expected a count, not 'x'");
    steps.clear();
    ASSERT_TRUE(skyvard::parse_scenario("frames 1\n\nstop", "s.txt", steps, error));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].line, 3);
}

}  // namespace
