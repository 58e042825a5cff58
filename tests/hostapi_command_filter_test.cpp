// The command filter as a state machine over presses, driven through the stand-in host with
// native slot functions: which phases reach the main function, which made-up phases it gets
// when the verdict flips while the command is held, and when the host's own action runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostapi/commands.h"
#include "skv/host.h"
#include "tests/support/command_timeline.h"

namespace {

using ravlo_test::command_timeline;

// Durations below are checked as whole multiples of this period, within 1e-4.
constexpr double frame = 1.0 / 60.0;  // the host's default frame period

// The filter's verdicts for one test, one letter per call: 'P' passes, 'B' blocks.
struct scripted_filter {
    // One letter per filter call, taken in order by advancing `next`. A single string serves every
    // press of a test.
    std::string verdicts;
    size_t next = 0;
    command_timeline* timeline = nullptr;
};

// Takes the next verdict and records it, then returns 1 for 'P' and 0 for anything else. The phase
// and duration are ignored here.
int filter_fn(command_entry*, int, float, void* ref) {
    auto* script = static_cast<scripted_filter*>(ref);
    const char verdict = script->verdicts.at(script->next++);
    script->timeline->add(std::string("filter:") + verdict);
    return verdict == 'P' ? 1 : 0;
}

// Records "TAG:PHASE" and the duration; the tag is the reference value.
struct tagged {
    const char* tag;
    command_timeline* timeline;
};

// Logs the phase as 0 for begin, 1 for continue and 2 for end, as the expected lists use them. The
// duration goes to a separate list, and the function always returns 1.
int recording_fn(command_entry*, int phase, float duration, void* ref) {
    auto* slot = static_cast<tagged*>(ref);
    slot->timeline->add(std::string(slot->tag) + ":" + std::to_string(phase));
    slot->timeline->add_duration(duration);
    return 1;
}

class CommandFilter : public testing::Test {
protected:
    void SetUp() override {
        skv_host::reset();
        timeline = command_timeline();
        skv_host::create_host_command("t/cmd", "Test command");
        entry = cmd_find("t/cmd");
        ASSERT_NE(entry, nullptr);
    }
    // Removes every installed slot, so nothing is left on the command list for the next test.
    void TearDown() override { cmd_cleanup_all(); }

    void install_main() { cmd_install_main(nullptr, entry, recording_fn, &main_slot); }
    void install_pre() { cmd_install_pre(nullptr, entry, recording_fn, &pre_slot); }
    // The filter writes into this fixture's timeline, so the pointer is set each time a filter is
    // installed.
    void install_filter(const std::string& verdicts) {
        filter.verdicts = verdicts;
        filter.timeline = &timeline;
        cmd_install_filter(nullptr, entry, filter_fn, &filter);
    }

    // A press with one continue per frame.
    static void press(int continues) {
        // A begin, then one frame per continue, then an end. A press string of k verdicts is
        // therefore pressed with k - 1 continues: one verdict for the begin and one for each
        // continue.
        skv_host::command_begin("t/cmd");
        for (int i = 0; i < continues; ++i) skv_host::run_frame();
        skv_host::command_end("t/cmd");
    }

    command_entry* entry = nullptr;
    command_timeline timeline;
    scripted_filter filter;
    tagged main_slot{"main", &timeline};
    tagged pre_slot{"pre", &timeline};
    tagged post_slot{"post", &timeline};
};

struct filter_case {
    const char* name;
    // Per press (separated by '|'): the verdicts for the begin and each continue.
    const char* presses;
    bool with_main;
    std::vector<std::string> expected;
};

void PrintTo(const filter_case& c, std::ostream* out) { *out << c.name; }

// Splits on '|' and keeps empty pieces, so "P|B" gives {"P", "B"} and a string with no bar gives
// one piece.
std::vector<std::string> split_presses(const std::string& presses) {
    std::vector<std::string> result;
    size_t start = 0;
    for (size_t bar; (bar = presses.find('|', start)) != std::string::npos; start = bar + 1)
        result.push_back(presses.substr(start, bar - start));
    result.push_back(presses.substr(start));
    return result;
}

class CommandFilterTable : public CommandFilter, public testing::WithParamInterface<filter_case> {};

TEST_P(CommandFilterTable, PhasesReachMainAndHostAsTheVerdictsSay) {
    const filter_case& row = GetParam();
    std::string all_verdicts;
    // The verdicts of all presses are joined, because the one filter consumes them in order across
    // presses.
    for (const std::string& each : split_presses(row.presses)) all_verdicts += each;
    if (row.with_main) install_main();
    install_filter(all_verdicts);

    for (const std::string& each : split_presses(row.presses)) press(static_cast<int>(each.size()) - 1);

    EXPECT_EQ(timeline.entries(), row.expected);
    // An end consumes no verdict, so the count of filter calls equals the number of letters.
    EXPECT_EQ(filter.next, all_verdicts.size());  // asked at every begin and continue, never at an end
}

// Trace of BlockThenPassFromThirdContinue: the begin and the first two continues are blocked and
// only logged. At the third continue the P brings a made-up begin (main:0) before that continue
// (main:1). The fourth continue passes (main:1), and the real end goes to main (main:2). In
// PassThenBlock the B at the third continue gives main a made-up end, after which the real end
// reaches the host.
INSTANTIATE_TEST_SUITE_P(
    Presses, CommandFilterTable,
    testing::Values(
        filter_case{"PassAll", "PPP", true,
                    {"filter:P", "main:0", "filter:P", "main:1", "filter:P", "main:1", "main:2"}},
        filter_case{"BlockAllStopsTheEndToo", "BBB", true, {"filter:B", "filter:B", "filter:B"}},
        filter_case{"BlockThenPassFromThirdContinue", "BBBPP", true,
                    {"filter:B", "filter:B", "filter:B", "filter:P", "main:0", "main:1", "filter:P", "main:1",
                     "main:2"}},
        // The made-up end goes to the main function; the real end then reaches the host's action.
        filter_case{"PassThenBlock", "PPBB", true,
                    {"filter:P", "main:0", "filter:P", "main:1", "filter:B", "main:2", "filter:B", "host:2"}},
        filter_case{"PassBlockPass", "PBP", true,
                    {"filter:P", "main:0", "filter:B", "main:2", "filter:P", "main:0", "main:1", "main:2"}},
        filter_case{"BlockPassBlock", "BPB", true,
                    {"filter:B", "filter:P", "main:0", "main:1", "filter:B", "main:2", "host:2"}},
        // What passed in one press does not let the end of the next one through.
        filter_case{"PassedPressThenBlockedPress", "P|B", true, {"filter:P", "main:0", "main:2", "filter:B"}},
        // The swallowed end of one press does not swallow the end of the next.
        filter_case{"SwallowedEndThenFreshPress", "PB|P", true,
                    {"filter:P", "main:0", "filter:B", "main:2", "host:2", "filter:P", "main:0", "main:2"}},
        filter_case{"AloneBlockThenPass", "BP", false, {"filter:B", "filter:P", "host:1", "host:2"}},
        filter_case{"AlonePassThenBlock", "PB", false, {"filter:P", "host:0", "filter:B", "host:2"}},
        filter_case{"AloneBlockAll", "BB", false, {"filter:B", "filter:B"}}),
    [](const testing::TestParamInfo<filter_case>& info) { return std::string(info.param.name); });

// The made-up begin comes at the third continue, three frames after the real begin, so main:0 and
// that continue both report 3 frames. The next continue and the end report 4. Durations therefore
// count from the real begin, not from the made-up one.
TEST_F(CommandFilter, MadeUpBeginCountsFromTheRealBegin) {
    install_main();
    install_filter("BBBPP");
    press(4);
    ASSERT_EQ(timeline.entries(),
              (std::vector<std::string>{"filter:B", "filter:B", "filter:B", "filter:P", "main:0", "main:1", "filter:P",
                                        "main:1", "main:2"}));
    const std::vector<double> expected{3 * frame, 3 * frame, 4 * frame, 4 * frame};
    ASSERT_EQ(timeline.durations().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(timeline.durations()[i], expected[i], 1e-4) << i;
}

// Before the install, main sees 0, 1 and 2 frames. The filter then starts counting from its first
// continue, so the passed continues report 0 and 1 frame, and the end reports 1 frame as well.
TEST_F(CommandFilter, FilterInstalledWhileHeldTakesPressStartFromItsFirstContinue) {
    install_main();
    skv_host::command_begin("t/cmd");
    skv_host::run_frame();
    skv_host::run_frame();
    install_filter("PP");
    skv_host::run_frame();
    skv_host::run_frame();
    skv_host::command_end("t/cmd");

    EXPECT_EQ(timeline.entries(), (std::vector<std::string>{"main:0", "main:1", "main:1", "filter:P", "main:1",
                                                            "filter:P", "main:1", "main:2"}));
    const std::vector<double> expected{0, frame, 2 * frame, 0, frame, frame};
    ASSERT_EQ(timeline.durations().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(timeline.durations()[i], expected[i], 1e-4) << i;
}

// The main handler goes in under pre and filter whichever was installed first.
struct order_case {
    const char* name;
    // The slots to install, in this order, before one command_once.
    std::vector<const char*> installs;
};

void PrintTo(const order_case& c, std::ostream* out) { *out << c.name; }

class CommandInstallOrder : public CommandFilter, public testing::WithParamInterface<order_case> {};

// Whatever the install order, pre's begin and end come before main's, and the filter's verdict
// comes before main's begin. With main handling the command, the host's action never runs.
TEST_P(CommandInstallOrder, MainRunsAfterPreAndFilter) {
    for (const std::string slot : GetParam().installs) {
        if (slot == "main") install_main();
        if (slot == "pre") install_pre();
        if (slot == "filter") install_filter("P");
    }
    // A begin and an end with no continue, so only phases 0 and 2 occur.
    skv_host::command_once("t/cmd");

    const std::vector<std::string>& seen = timeline.entries();
    // Index of the first entry equal to the text, or -1 when there is none.
    auto position = [&](const std::string& text) {
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i] == text) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(position("main:0"), 0);
    ASSERT_GE(position("main:2"), 0);
    for (const std::string slot : GetParam().installs) {
        if (slot == "pre") {
            EXPECT_LT(position("pre:0"), position("main:0"));
            EXPECT_LT(position("pre:2"), position("main:2"));
        }
        if (slot == "filter") {
            EXPECT_LT(position("filter:P"), position("main:0"));
        }
    }
    EXPECT_EQ(position("host:0"), -1);
    EXPECT_EQ(position("host:2"), -1);
}

INSTANTIATE_TEST_SUITE_P(Installs, CommandInstallOrder,
                         testing::Values(order_case{"FilterThenMain", {"filter", "main"}},
                                         order_case{"MainThenFilter", {"main", "filter"}},
                                         order_case{"PreThenMain", {"pre", "main"}},
                                         order_case{"MainThenPre", {"main", "pre"}},
                                         order_case{"PreFilterMain", {"pre", "filter", "main"}},
                                         order_case{"FilterMainPre", {"filter", "main", "pre"}}),
                         [](const testing::TestParamInfo<order_case>& info) { return std::string(info.param.name); });

// A blocking filter and every other slot are installed and then cleaned up. The press still gives
// host:0 and host:2, and no slot records anything.
TEST_F(CommandFilter, CleanupUnregistersEverySlotSoTheHostActsAlone) {
    install_main();
    install_pre();
    install_filter("B");
    cmd_install_post(nullptr, entry, recording_fn, &post_slot);
    cmd_cleanup_all();
    EXPECT_EQ(g_command_list, nullptr);

    skv_host::command_once("t/cmd");
    EXPECT_EQ(timeline.entries(), (std::vector<std::string>{"host:0", "host:2"}));
}

}  // namespace
