// At its place an error's first few different texts are written in full; what comes after
// them is counted, and the count written at 10, 100, 1000..., when a newer place takes its
// slot and when its module unloads.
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
    if (new_failure_at({nullptr, place, "traceback: ", "error", ""}, text.c_str()))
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

// The count line of a place: how many failures were not written in full, and the latest of them.
std::string more(const std::string& latest, int times) {
    return "traceback: " + std::to_string(times) + (times == 1 ? " more error" : " more errors") +
           " followed, the latest '" + latest + "'\n";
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
        if (i == remembered) c.written.push_back(std::to_string(call) + ": " + more("e", 2));
        c.written.push_back(std::to_string(call) + ": traceback: " + name + "\n");
    }
    c.runs.push_back({"e", 1});
    c.written.push_back(std::to_string(call + 1) + ": traceback: e\n");
    return c;
}

// One place whose text changes every time: a handful of entries, then counts that show the
// latest text.
repeat_case changing_text_case() {
    repeat_case c{"OnePlaceWhoseTextChanges", {}, {}};
    auto text = [](int i) { return "a.lua:3: overspeed: " + std::to_string(i) + " kt"; };
    for (int i = 1; i <= 16; ++i) c.runs.push_back({text(i), 1, "a.lua:3"});
    for (int i = 1; i <= 5; ++i) c.written.push_back(std::to_string(i) + ": traceback: " + text(i) + "\n");
    c.written.push_back("15: " + more(text(15), 10));
    c.written.push_back("unload: " + more(text(16), 11));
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
        if (i == 10) c.written.push_back(std::to_string(call) + ": " + more("e", 10));
    }
    c.written.push_back("unload: " + more("e", 32));
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedTraceback,
    testing::Values(
        repeat_case{"Once", {{boom, 1}}, {"1: traceback: " + boom + "\n"}},
        repeat_case{"Twice", {{boom, 2}}, {"1: traceback: " + boom + "\n", "unload: " + more("a.lua:1: boom", 1)}},
        repeat_case{"Eleven", {{boom, 11}}, {"1: traceback: " + boom + "\n", "11: " + more("a.lua:1: boom", 10)}},
        repeat_case{"HundredAndThree",
                    {{boom, 103}},
                    {"1: traceback: " + boom + "\n", "11: " + more("a.lua:1: boom", 10),
                     "101: " + more("a.lua:1: boom", 100), "unload: " + more("a.lua:1: boom", 102)}},
        repeat_case{"NotOnlyInARow",
                    {{"e", 1}, {"f", 1}, {"e", 9}, {"f", 1}, {"e", 1}},
                    {"1: traceback: e\n", "2: traceback: f\n", "13: " + more("e", 10), "unload: " + more("f", 1)}},
        // A different text at a place is news; one written there before is a repeat, and so is
        // one whose stack alone differs (the same failure reached along another path).
        repeat_case{"EachDifferentTextAtAPlaceOnce",
                    {{"a.lua:2: A", 1, "p"}, {"a.lua:2: B", 1, "p"}, {"a.lua:2: A", 1, "p"}, {"a.lua:2: B", 1, "p"},
                     {"a.lua:2: C", 1, "p"}, {"a.lua:2: C\nstack traceback:\n\tx", 1, "p"}},
                    {"1: traceback: a.lua:2: A\n", "2: traceback: a.lua:2: B\n", "5: traceback: a.lua:2: C\n",
                     "unload: " + more("a.lua:2: C", 3)}},
        gives_way_case(), changing_text_case(), kept_while_seen_case()),
    [](const testing::TestParamInfo<repeat_case>& info) { return std::string(info.param.label); });

// A place flushed is forgotten: after the unload its first failure is written in full again.
TEST(RepeatedTraceback, AfterTheFlushAPlaceIsNewAgain) {
    plugin_fixture host;
    flush_all_repeated_errors();
    skv_host::clear_log();
    for (int i = 0; i < 3; ++i) log_traceback_at("p", "a.lua:1: e");
    flush_all_repeated_errors();
    log_traceback_at("p", "a.lua:1: e");
    EXPECT_EQ(ravlo_test::without_times(skv_host::log_text()),
              "T I/LUA: traceback: a.lua:1: e\nT I/LUA: " + more("a.lua:1: e", 2) + "T I/LUA: traceback: a.lua:1: e\n");
    flush_all_repeated_errors();
}

// An event handler that fails in every frame, through the plug-in.
TEST(RepeatedTraceback, OfAnEventIsCountedUntilTheModulesUnload) {
    plugin_fixture plane{{{"a", "function before_physics() error('every frame') end"}}};
    plane.start();
    plane.begin_flight();
    const std::string counted = " followed, the latest ";
    plane.run_frames(10);
    EXPECT_EQ(ravlo_test::count_of(plane.log(), counted), 0u) << plane.log();
    plane.run_frames(2);
    EXPECT_EQ(ravlo_test::count_of(plane.log(), counted), 1u) << plane.log();
    EXPECT_NE(plane.log().find(more("[string \"scripts/a/a.lua\"]:1: every frame", 10)), std::string::npos)
        << plane.log();
    plane.clear_log();
    plane.stop();
    EXPECT_EQ(ravlo_test::without_times(plane.log()),
              "T I/LUA: " + more("[string \"scripts/a/a.lua\"]:1: every frame", 11));
}

// Flies the plane for `frames` frames and stops it: the log.
std::string flown_log(plugin_fixture& plane, int frames) {
    plane.start();
    plane.begin_flight();
    plane.run_frames(frames);
    plane.stop();
    return plane.log();
}

// Module a fails at one place with a text that changes every frame, module b at one place
// with the same text, module c at 40 places in turn: more than a module keeps at a time.
std::string forty_failing_places() {
    std::string code = "local fail = {\n";
    for (int i = 1; i <= 40; ++i) code += "function() error('place " + std::to_string(i) + "') end,\n";
    return code + "}\nlocal n = 0\nfunction after_physics() n = n % 40 + 1 fail[n]() end\n";
}

TEST(RepeatedTraceback, EachModulesFailingPlaceIsAFewEntriesCountedToTheEnd) {
    plugin_fixture plane{{{"a", "local speed = 0\n"
                                "function after_physics()\n"
                                "    speed = speed + 1\n"
                                "    error('overspeed: ' .. speed .. ' kt')\n"
                                "end\n"},
                          {"b", "local t = {}\nfunction after_physics() t.count = t.count + 1 end\n"},
                          {"c", forty_failing_places()}}};
    const std::string log = flown_log(plane, 600);
    const std::string a = "[string \"scripts/a/a.lua\"]:4: overspeed: ";
    const std::string b = "[string \"scripts/b/b.lua\"]:2: attempt to perform arithmetic on field 'count' (a nil value)";
    EXPECT_EQ(count_of(log, "traceback: " + a), 5u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, "traceback: " + a + "5 kt\n"), 1u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, "traceback: " + b), 1u) << log.substr(0, 4000);
    for (int times : {10, 100}) {
        EXPECT_EQ(count_of(log, more(a + std::to_string(times + 5) + " kt", times)), 1u) << times;
        EXPECT_EQ(count_of(log, more(b, times)), 1u) << times;
    }
    EXPECT_EQ(count_of(log, more(a + "600 kt", 595)), 1u) << log.substr(log.size() - 4000);
    EXPECT_EQ(count_of(log, more(b, 599)), 1u);
}

// A text that keeps changing at one place, with the position `error` gives it or without one
// (level 0), for 600 frames: five entries in full, then the count, and a log that stays small.
struct changing_case {
    const char* label;
    const char* raise;  // the line that raises, at line 4
    std::string entry;  // the fifth entry
    std::string last_count;
};

void PrintTo(const changing_case& c, std::ostream* out) { *out << c.label; }

class ChangingText : public testing::TestWithParam<changing_case> {};

TEST_P(ChangingText, AtOnePlaceIsAFewEntriesAndACount) {
    plugin_fixture plane{{{"a", std::string("local speed = 0\n"
                                            "function after_physics()\n"
                                            "    speed = speed + 1\n") +
                                    GetParam().raise + "\nend\n"}}};
    plane.start();
    plane.begin_flight();
    plane.clear_log();
    plane.run_frames(600);
    plane.stop();

    const std::string log = plane.log();
    EXPECT_EQ(count_of(log, "stack traceback:"), 5u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, GetParam().entry), 1u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, GetParam().last_count), 1u) << log;
    EXPECT_EQ(count_of(log, " followed"), 3u) << log;  // at 10, at 100 and at the end
    EXPECT_LT(ravlo_test::split_lines(log).size(), 60u) << log;
    EXPECT_LT(log.size(), 8000u) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangingText,
    testing::Values(
        changing_case{"WithItsPosition", "    error('overspeed: ' .. speed .. ' kt')",
                      "traceback: [string \"scripts/a/a.lua\"]:4: overspeed: 5 kt\n",
                      more("[string \"scripts/a/a.lua\"]:4: overspeed: 600 kt", 595)},
        changing_case{"WithoutAPosition", "    error('overspeed: ' .. speed .. ' kt', 0)",
                      "traceback: overspeed: 5 kt\n",
                      "traceback: 595 more errors followed on line 4 of '[string \"scripts/a/a.lua\"]', the latest "
                      "'overspeed: 600 kt'\n"}),
    [](const testing::TestParamInfo<changing_case>& info) { return std::string(info.param.label); });

// The common checking helper raises at its caller's line (level 2): each caller's mistake is
// written in full, not taken for a repeat of the other's.
TEST(RepeatedTraceback, AHelpersCallersEachHaveTheirEntry) {
    plugin_fixture plane{{{"a", "local function need(v, what)\n"
                                "    if not v then error(what .. ' is missing', 2) end\n"
                                "end\n"
                                "function flight_start()\n"
                                "    need(fuel, 'the fuel table')\n"
                                "end\n"
                                "function after_physics()\n"
                                "    need(gear, 'the gear lever')\n"
                                "end\n"}}};
    const std::string log = flown_log(plane, 10);
    const std::string source = "[string \"scripts/a/a.lua\"]";
    EXPECT_EQ(count_of(log, "traceback: " + source + ":5: the fuel table is missing\n"), 1u) << log;
    EXPECT_EQ(count_of(log, "traceback: " + source + ":8: the gear lever is missing\n"), 1u) << log;
    EXPECT_EQ(count_of(log, more(source + ":8: the gear lever is missing", 9)), 1u) << log;
    EXPECT_EQ(count_of(log, " followed"), 1u) << log;
}

}  // namespace
