// An error that comes again at its place is not written again, whatever its text: its count
// is, at 10, 100, 1000..., when a newer place takes its slot and when its module unloads.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/repeated_errors.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::plugin_fixture;
using lines = std::vector<std::string>;

// The log messages written since the last call, each as "<when>: <message>".
class log_reader {
public:
    void take(const std::string& when, lines& into) {
        static const std::string tag = "T I/LUA: ";
        const std::string text = ravlo_test::without_times(skv_host::log_text());
        skv_host::clear_log();
        for (size_t at = text.find(tag); at != std::string::npos;) {
            const size_t next = text.find(tag, at + tag.size());
            into.push_back(when + ": " + text.substr(at + tag.size(), next - at - tag.size()));
            at = next;
        }
    }
};

// A traceback at a place, as the traceback handler writes it.
void log_traceback_at(const std::string& place, const std::string& text) {
    if (first_time_at({nullptr, place, "traceback: the error ", ""}, text.c_str()))
        log_message(nullptr, "traceback: %s\n", text.c_str());
}

struct traceback_run {
    std::string text;
    int times;  // in a row
    std::string place = "";  // the text's when empty
};

struct repeat_case {
    const char* label;
    std::vector<traceback_run> runs;
    lines written;  // by the call number, or "unload" for what the flush writes
};

void PrintTo(const repeat_case& c, std::ostream* out) { *out << c.label; }

class RepeatedTraceback : public testing::TestWithParam<repeat_case> {};

TEST_P(RepeatedTraceback, IsCountedAndTheCountWrittenAtItsTimes) {
    plugin_fixture host;  // a fresh host log
    flush_all_repeated_errors();
    skv_host::clear_log();

    log_reader reader;
    lines written;
    int call = 0;
    for (const traceback_run& run : GetParam().runs) {
        for (int i = 0; i < run.times; ++i) {
            log_traceback_at(run.place.empty() ? run.text : run.place, run.text);
            reader.take(std::to_string(++call), written);
        }
    }
    flush_all_repeated_errors();
    reader.take("unload", written);
    EXPECT_EQ(written, GetParam().written);
}

const std::string boom = "a.lua:1: boom\nstack traceback:\n\t[C]: in ?";

std::string again(const char* text, int times) {
    return std::string("traceback: the error '") + text + "' came again, " + std::to_string(times) +
           " times in all\n";
}

// 32 are remembered: a newer one takes the place of the oldest, whose count goes first; the
// oldest then comes back as new.
repeat_case gives_way_case() {
    repeat_case c{"GivesWayToANewerOne", {{"e", 3}}, {"1: traceback: e\n"}};
    constexpr int remembered = 32;
    int call = 3;
    for (int i = 1; i <= remembered; ++i) {
        const std::string name = "f" + std::to_string(i);
        c.runs.push_back({name, 1});
        ++call;
        if (i == remembered) c.written.push_back(std::to_string(call) + ": " + again("e", 3));
        c.written.push_back(std::to_string(call) + ": traceback: " + name + "\n");
    }
    c.runs.push_back({"e", 1});
    c.written.push_back(std::to_string(call + 1) + ": traceback: e\n");
    return c;
}

// One place whose text changes every time: one entry; the counts show the latest text.
repeat_case changing_text_case() {
    repeat_case c{"OnePlaceWhoseTextChanges", {}, {}};
    for (int i = 1; i <= 12; ++i) c.runs.push_back({"a.lua:3: overspeed: " + std::to_string(i) + " kt", 1, "a.lua:3"});
    c.written = {"1: traceback: a.lua:3: overspeed: 1 kt\n", "10: " + again("a.lua:3: overspeed: 10 kt", 10),
                 "unload: " + again("a.lua:3: overspeed: 12 kt", 12)};
    return c;
}

// The place seen least recently gives way (f1, seen once: nothing to count), not the one
// written first.
repeat_case kept_while_seen_case() {
    repeat_case c{"ThePlaceSeenLeastRecentlyGivesWay", {{"e", 1}}, {"1: traceback: e\n"}};
    for (int i = 1; i <= 32; ++i) {
        const std::string name = "f" + std::to_string(i);
        c.runs.push_back({name, 1});
        c.runs.push_back({"e", 1});
    }
    c.written = {"1: traceback: e\n"};
    int call = 1;
    for (int i = 1; i <= 32; ++i) {
        call += 2;
        c.written.push_back(std::to_string(call - 1) + ": traceback: f" + std::to_string(i) + "\n");
        if (i == 9) c.written.push_back(std::to_string(call) + ": " + again("e", 10));
    }
    c.written.push_back("unload: " + again("e", 33));
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedTraceback,
    testing::Values(
        repeat_case{"Once", {{boom, 1}}, {"1: traceback: " + boom + "\n"}},
        repeat_case{"Twice", {{boom, 2}}, {"1: traceback: " + boom + "\n", "unload: " + again("a.lua:1: boom", 2)}},
        repeat_case{"Ten", {{boom, 10}}, {"1: traceback: " + boom + "\n", "10: " + again("a.lua:1: boom", 10)}},
        repeat_case{"HundredAndThree",
                    {{boom, 103}},
                    {"1: traceback: " + boom + "\n", "10: " + again("a.lua:1: boom", 10),
                     "100: " + again("a.lua:1: boom", 100), "unload: " + again("a.lua:1: boom", 103)}},
        repeat_case{"NotOnlyInARow",
                    {{"e", 1}, {"f", 1}, {"e", 8}, {"f", 1}, {"e", 1}},
                    {"1: traceback: e\n", "2: traceback: f\n", "12: " + again("e", 10), "unload: " + again("f", 2)}},
        gives_way_case(), changing_text_case(), kept_while_seen_case()),
    [](const testing::TestParamInfo<repeat_case>& info) { return std::string(info.param.label); });

// An event handler that fails in every frame, through the plug-in.
TEST(RepeatedTraceback, OfAnEventIsCountedUntilTheModulesUnload) {
    plugin_fixture plane{{{"a", "function before_physics() error('every frame') end"}}};
    plane.start();
    plane.begin_flight();
    const std::string counted = "came again, ";
    plane.run_frames(9);
    EXPECT_EQ(ravlo_test::count_of(plane.log(), counted), 0u) << plane.log();
    plane.run_frames(3);
    EXPECT_EQ(ravlo_test::count_of(plane.log(), counted), 1u) << plane.log();
    EXPECT_NE(plane.log().find("'[string \"scripts/a/a.lua\"]:1: every frame' came again, 10 times in all\n"),
              std::string::npos)
        << plane.log();
    plane.clear_log();
    plane.stop();
    EXPECT_EQ(ravlo_test::without_times(plane.log()),
              "T I/LUA: traceback: the error '[string \"scripts/a/a.lua\"]:1: every frame' came again, 12 times in "
              "all\n");
}

// Module a fails at one place with a text that changes every frame, module b at one place
// with the same text, module c at 40 places in turn: more than a module keeps at a time.
std::string forty_failing_places() {
    std::string code = "local fail = {\n";
    for (int i = 1; i <= 40; ++i) code += "function() error('place " + std::to_string(i) + "') end,\n";
    return code + "}\nlocal n = 0\nfunction after_physics() n = n % 40 + 1 fail[n]() end\n";
}

TEST(RepeatedTraceback, EachModulesFailingPlaceIsOneEntryCountedToTheEnd) {
    plugin_fixture plane{{{"a", "local speed = 0\n"
                                "function after_physics()\n"
                                "    speed = speed + 1\n"
                                "    error('overspeed: ' .. speed .. ' kt')\n"
                                "end\n"},
                          {"b", "local t = {}\nfunction after_physics() t.count = t.count + 1 end\n"},
                          {"c", forty_failing_places()}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(600);
    plane.stop();

    const std::string log = plane.log();
    const std::string a = "[string \"scripts/a/a.lua\"]:4: overspeed: ";
    const std::string b = "[string \"scripts/b/b.lua\"]:2: attempt to perform arithmetic on field 'count' (a nil value)";
    EXPECT_EQ(count_of(log, "traceback: " + a), 1u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, "traceback: " + b), 1u) << log.substr(0, 4000);
    for (const char* times : {"10", "100", "600"}) {
        const std::string tail = "' came again, " + std::string(times) + " times in all\n";
        EXPECT_EQ(count_of(log, "traceback: the error '" + a + times + " kt" + tail), 1u) << times;
        EXPECT_EQ(count_of(log, "traceback: the error '" + b + tail), 1u) << times;
    }
}

}  // namespace
