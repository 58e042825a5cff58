// Datarefs that scripts create: their arguments, refusals, the accessors the host reads and
// writes them through, change notifications, and the announcement to the browsing plug-in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hostapi/datarefs.h"
#include "skv/host.h"
#include "tests/support/module_lua.h"
#include "tests/support/param_name.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::global_number;
using ravlo_test::global_text;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;

// Each test starts the plug-in with an empty module "m" and runs Lua chunks against its state
// through run_lua.
class ScriptDataref : public testing::Test {
protected:
    void SetUp() override {
        plane.add_script("m", "");
        plane.start();
        ASSERT_NE(ravlo_test::module_state(), nullptr);
    }
    // Reads as the host would. A failed read fails the test and returns -1.
    static double host_number(const std::string& name) {
        double value = -1;
        EXPECT_TRUE(skv_host::read_number(name, value)) << name;
        return value;
    }
    // A failed read fails the test and returns an empty vector.
    static std::vector<double> host_array(const std::string& name) {
        std::vector<double> values;
        EXPECT_TRUE(skv_host::read_array(name, values)) << name;
        return values;
    }
    // A failed read fails the test and returns an empty string.
    static std::string host_bytes(const std::string& name) {
        std::string bytes;
        EXPECT_TRUE(skv_host::read_bytes(name, bytes)) << name;
        return bytes;
    }
    plugin_fixture plane;
};

struct argument_case {
    const char* label;
    // A Lua chunk expected to raise; message is a substring its error text must contain.
    const char* call;
    const char* message;
};

void PrintTo(const argument_case& c, std::ostream* out) { *out << c.label; }

class CreateArgument : public ScriptDataref, public testing::WithParamInterface<argument_case> {};

// run_lua returns the error text. "t/a" must not exist afterwards, so the arguments are checked
// before anything is created.
TEST_P(CreateArgument, RaisesTheArgumentErrorAndCreatesNothing) {
    const std::string error = run_lua(GetParam().call);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_EQ(SKVFindDataRef("t/a"), nullptr);
}

// The cases show the order of checks. With a bad type and a bad flag, argument #3 (writable) is
// reported. With every argument wrong, #4 (the notifier) is reported first. The type and the flag
// match case-sensitively.
INSTANTIATE_TEST_SUITE_P(
    Calls, CreateArgument,
    testing::Values(
        argument_case{"capital_type", "RavloCreateDataRef('t/a', 'Number', 'yes')",
                      "bad argument #2 to 'RavloCreateDataRef' (Type must be number, string, or array[n])"},
        argument_case{"negative_array", "RavloCreateDataRef('t/a', 'array[-2]', 'yes')",
                      "bad argument #2 to 'RavloCreateDataRef' (Type must be number, string, or array[n])"},
        argument_case{"writable_before_type", "RavloCreateDataRef('t/a', 'bogus', 'maybe')",
                      "bad argument #3 to 'RavloCreateDataRef' (writable must be 'yes' or 'no')"},
        argument_case{"writable_capital", "RavloCreateDataRef('t/a', 'number', 'Yes')",
                      "(writable must be 'yes' or 'no')"},
        argument_case{"empty_name", "RavloCreateDataRef('', 'number', 'yes')",
                      "bad argument #1 to 'RavloCreateDataRef' (dataref name must not be an empty string.)"},
        argument_case{"notifier_first", "RavloCreateDataRef('', 'bogus', 'maybe', 5)",
                      "bad argument #4 to 'RavloCreateDataRef' (function expected, got number)"},
        argument_case{"type_not_text", "RavloCreateDataRef('t/a', {}, 'yes')",
                      "bad argument #2 to 'RavloCreateDataRef' (string expected, got table)"}),
    [](const testing::TestParamInfo<argument_case>& info) { return info.param.label; });

struct type_case {
    const char* type;
    const char* type_text;
    // The host's type value as SKVGetDataRefTypes returns it, compared as a whole.
    int host_types;
};

void PrintTo(const type_case& c, std::ostream* out) { *out << c.type; }

class CreateType : public ScriptDataref, public testing::WithParamInterface<type_case> {};

TEST_P(CreateType, ReportsItsTypeToScriptAndHost) {
    const std::string code = std::string("kind = RavloGetDataRefType(RavloCreateDataRef('t/a', '") +
                             GetParam().type + "', 'yes'))";
    ASSERT_EQ(run_lua(code), "");
    EXPECT_EQ(global_text("kind"), GetParam().type_text);
    EXPECT_EQ(SKVGetDataRefTypes(SKVFindDataRef("t/a")), GetParam().host_types);
}

// An empty or non-numeric array size reads back as array[0], and a space before the size is
// accepted, so "array[ 3]" gives array[3].
INSTANTIATE_TEST_SUITE_P(Types, CreateType,
                         testing::Values(type_case{"number", "number", 7}, type_case{"string", "string", 32},
                                         type_case{"array[4]", "array[4]", 24},
                                         type_case{"array[]", "array[0]", 24},
                                         type_case{"array[x]", "array[0]", 24},
                                         type_case{"array[ 3]", "array[3]", 24}),
                         [](const auto& info) { return ravlo_test::param_name(info.param.type); });

struct refusal_case {
    const char* label;
    const char* before;  // Lua run first
    // The name the test then tries to create as a number.
    const char* name;
    const char* line;  // the ERROR line, with the name in place of NAME
};

void PrintTo(const refusal_case& c, std::ostream* out) { *out << c.label; }

class CreateRefused : public ScriptDataref, public testing::WithParamInterface<refusal_case> {};

TEST_P(CreateRefused, LogsTheErrorAndGivesAHandleToNothing) {
    const refusal_case& c = GetParam();
    // The host owns these two as writable float and float-array datarefs. The other_plugin case
    // relies on "host/value" without a prior find.
    skv_host::create_dataref("host/value", skvType_Float, true);
    skv_host::create_dataref("host/arr", skvType_FloatArray, true, 3);
    ASSERT_EQ(run_lua(c.before), "");
    // Cleared so that only the refused create's lines are searched.
    plane.clear_log();
    const std::string code = std::string("h = RavloCreateDataRef('") + c.name + R"(', 'number', 'yes')
        RavloSetNumber(h, 5) RavloSetArray(h, 0, 5) RavloSetString(h, 'x') RavloSetArrayFromArray(h, {1})
        kind = RavloGetDataRefType(h) n = RavloGetNumber(h)
        item = RavloGetArray(h, 0) s = RavloGetString(h))";
    ASSERT_EQ(run_lua(code), "");
    std::string line = c.line;
    line.replace(line.find("NAME"), 4, c.name);
    EXPECT_NE(plane.log().find(line), std::string::npos) << plane.log();
    EXPECT_NE(plane.log_without_times().find("T E/LUA:  -> On line 1 of 'test':\n"), std::string::npos)
        << plane.log_without_times();
    EXPECT_EQ(global_text("kind"), "none");
    EXPECT_EQ(global_number("n"), 0);
    EXPECT_EQ(global_number("item"), 0);
    EXPECT_EQ(global_text("s"), "");
}

// Refused names: one already found or created, an element of a found array, one with brackets, and
// a host-owned name the script has not found, which the log attributes to another plugin.
INSTANTIATE_TEST_SUITE_P(
    Names, CreateRefused,
    testing::Values(refusal_case{"found_bound", "RavloFindDataRef('host/value')", "host/value",
                                 "ERROR: NAME is already a dataref.\n"},
                    refusal_case{"created_twice", "RavloCreateDataRef('t/%s%n', 'string', 'no')", "t/%s%n",
                                 "ERROR: NAME is already a dataref.\n"},
                    refusal_case{"brackets", "", "t/b[1]", "ERROR: NAME contains brackets in its name.\n"},
                    refusal_case{"found_element", "RavloFindDataRef('host/arr[1]')", "host/arr[1]",
                                 "ERROR: NAME is already a dataref.\n"},
                    refusal_case{"another_plugin", "", "host/value",
                                 "ERROR: NAME is used by another plugin.\n"}),
    [](const testing::TestParamInfo<refusal_case>& info) { return info.param.label; });

TEST_F(ScriptDataref, CreateAdoptsAnEntryFoundWhileUndefined) {
    // A find before any definition gives a handle that the later create adopts. A value set
    // through the created handle reads back through the found one and through the host. Starting
    // the flight then no longer reports the name as used but undefined.
    ASSERT_EQ(run_lua(R"(
        found = RavloFindDataRef("t/x")
        made = RavloCreateDataRef("t/x", "number", "yes")
        RavloSetNumber(made, 3)
        via_found = RavloGetNumber(found)
        kind = RavloGetDataRefType(found)
    )"),
              "");
    EXPECT_EQ(global_number("via_found"), 3);
    EXPECT_EQ(global_text("kind"), "number");
    EXPECT_EQ(host_number("t/x"), 3);
    plane.clear_log();
    plane.begin_flight();
    EXPECT_EQ(plane.log().find("is used but not defined"), std::string::npos);
}

TEST_F(ScriptDataref, NumberReadsConvertForEachHostType) {
    // The host can read the number in each numeric form. The integer read truncates toward zero,
    // so -2.75 gives -2.
    ASSERT_EQ(run_lua("RavloSetNumber(RavloCreateDataRef('t/n', 'number', 'no'), -2.75)"), "");
    SKVDataRef ref = SKVFindDataRef("t/n");
    EXPECT_EQ(SKVGetDatai(ref), -2);
    EXPECT_EQ(SKVGetDataf(ref), -2.75f);
    EXPECT_EQ(SKVGetDatad(ref), -2.75);
}

TEST_F(ScriptDataref, ArrayTakesHostWritesWithinItsSize) {
    ASSERT_EQ(run_lua("arr = RavloCreateDataRef('t/arr', 'array[4]', 'yes')"), "");
    // A host write at offset 2 keeps only the two values that fit in size 4, so 1 and 2 land in
    // elements 2 and 3. The write at offset 4 changes nothing.
    ASSERT_TRUE(skv_host::write_array("t/arr", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2));
    EXPECT_EQ(host_array("t/arr"), (std::vector<double>{0, 0, 1, 2}));
    ASSERT_TRUE(skv_host::write_array("t/arr", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4));
    EXPECT_EQ(host_array("t/arr"), (std::vector<double>{0, 0, 1, 2}));

    // At most four values are copied, and the shorter table below leaves the elements past it as
    // they were.
    ASSERT_EQ(run_lua("RavloSetArrayFromArray(arr, {11, 12, 13, 14, 15, 16})"), "");
    EXPECT_EQ(host_array("t/arr"), (std::vector<double>{11, 12, 13, 14}));
    ASSERT_EQ(run_lua("RavloSetArrayFromArray(arr, {21, 22})"), "");
    EXPECT_EQ(host_array("t/arr"), (std::vector<double>{21, 22, 13, 14}));

    // Indexes 4 and -1 are ignored by SetArray. GetArray past the end gives 0, and GetNumber on an
    // array gives 0.
    ASSERT_EQ(run_lua("RavloSetArray(arr, 3, 2.7) RavloSetArray(arr, 4, 9) RavloSetArray(arr, -1, 9) "
                      "last = RavloGetArray(arr, 3) beyond = RavloGetArray(arr, 4) n = RavloGetNumber(arr)"),
              "");
    EXPECT_EQ(global_number("last"), 2.7);
    EXPECT_EQ(global_number("beyond"), 0);
    EXPECT_EQ(global_number("n"), 0);
}

// Element 0 is an element like any other: a new value there is kept, read back and notified.
TEST_F(ScriptDataref, ElementZeroTakesNewValuesFromTheScriptAndTheHost) {
    // Only the host's write counts as a notification. The script's own SetArray at element 0 does
    // not, so hits ends at 1.
    ASSERT_EQ(run_lua("hits = 0 arr = RavloCreateDataRef('t/arr', 'array[3]', 'yes', function() hits = hits + 1 end) "
                      "RavloSetArray(arr, 0, 2.5) first = RavloGetArray(arr, 0)"),
              "");
    EXPECT_EQ(global_number("first"), 2.5);
    EXPECT_EQ(host_array("t/arr"), (std::vector<double>{2.5, 0, 0}));

    ASSERT_TRUE(skv_host::write_array("t/arr", {-4}, 0));
    EXPECT_EQ(host_array("t/arr"), (std::vector<double>{-4, 0, 0}));
    ASSERT_EQ(run_lua("first = RavloGetArray(arr, 0)"), "");
    EXPECT_EQ(global_number("first"), -4);
    EXPECT_EQ(global_number("hits"), 1);
}

TEST_F(ScriptDataref, ArrayReadsClipToTheElementsLeft) {
    ASSERT_EQ(
        run_lua("RavloSetArrayFromArray(RavloCreateDataRef('t/arr', 'array[4]', 'no'), {1.5, -2.5, 3.7, 4})"),
        "");
    SKVDataRef ref = SKVFindDataRef("t/arr");
    int ints[8] = {};
    float floats[8] = {};
    // A null buffer returns the element count, 4. Otherwise min(count, 4 - offset) elements are
    // copied, so offset 1 with room for 8 gives 3. Ints truncate, -2.5 to -2 and 3.7 to 3. An
    // offset at or past the end, or a negative one, gives 0.
    EXPECT_EQ(SKVGetDatavi(ref, nullptr, 0, 0), 4);
    EXPECT_EQ(SKVGetDatavi(ref, ints, 1, 8), 3);
    EXPECT_EQ(std::vector<int>(ints, ints + 3), (std::vector<int>{-2, 3, 4}));
    EXPECT_EQ(SKVGetDatavf(ref, floats, 0, 2), 2);
    EXPECT_EQ(std::vector<float>(floats, floats + 2), (std::vector<float>{1.5f, -2.5f}));
    EXPECT_EQ(SKVGetDatavf(ref, floats, 4, 8), 0);
    EXPECT_EQ(SKVGetDatavf(ref, floats, -1, 8), 0);
}

struct bytes_case {
    const char* label;
    // start is the script's text; written goes in at offset as a host byte write; result is every
    // byte read back, zeros included.
    std::string start;
    std::string written;
    int offset;
    std::string result;
};

void PrintTo(const bytes_case& c, std::ostream* out) { *out << c.label; }

class HostByteWrite : public ScriptDataref, public testing::WithParamInterface<bytes_case> {};

TEST_P(HostByteWrite, MakesTheTextOffsetPlusCountLong) {
    const bytes_case& c = GetParam();
    // After the write the text is offset plus count bytes long. Text past the write is cut, and a
    // gap past the old end fills with zero bytes: "abcdef" with "xy" at 8 gives 10 bytes.
    // GetString stops at the first zero byte.
    ASSERT_EQ(run_lua("s = RavloCreateDataRef('t/s', 'string', 'yes') RavloSetString(s, '" + c.start + "')"),
              "");
    ASSERT_TRUE(skv_host::write_bytes("t/s", c.written, c.offset));
    EXPECT_EQ(host_bytes("t/s"), c.result);
    ASSERT_EQ(run_lua("text = RavloGetString(s)"), "");
    EXPECT_EQ(global_text("text"), c.result.substr(0, c.result.find('\0')));
}

INSTANTIATE_TEST_SUITE_P(Writes, HostByteWrite,
                         testing::Values(bytes_case{"shrinks", "abcdef", "xyz", 0, "xyz"},
                                         bytes_case{"grows_with_zeros", "abcdef", "xy", 8,
                                                    std::string("abcdef\0\0xy", 10)},
                                         bytes_case{"cuts_after_write", "abcdef", "X", 2, "abX"},
                                         bytes_case{"into_empty", "", "hi", 1, std::string("\0hi", 3)}),
                         [](const testing::TestParamInfo<bytes_case>& info) { return info.param.label; });

TEST_F(ScriptDataref, ByteReadsClipAndCopyZeroBytes) {
    ASSERT_EQ(run_lua("RavloCreateDataRef('t/s', 'string', 'yes')"), "");
    ASSERT_TRUE(skv_host::write_bytes("t/s", std::string("ab\0cd", 5), 0));
    SKVDataRef ref = SKVFindDataRef("t/s");
    char buffer[8] = {};
    // A null buffer gives the length, 5, including the inner zero byte. A read copies up to the
    // requested count from the offset, zero bytes included. An offset at the end gives 0.
    EXPECT_EQ(SKVGetDatab(ref, nullptr, 0, 0), 5);
    EXPECT_EQ(SKVGetDatab(ref, buffer, 1, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), std::string("b\0c", 3));
    EXPECT_EQ(SKVGetDatab(ref, buffer, 5, 3), 0);
}

TEST_F(ScriptDataref, NotifierRunsOnceForEachHostWriteThatChangesTheValue) {
    // The notifier fires only for host writes that change the held value. The script's own sets
    // never call it, including setting element 0 back to 1.
    ASSERT_EQ(run_lua(R"(
        calls = { n = 0, arr = 0, s = 0 }
        n = RavloCreateDataRef("t/n", "number", "yes", function() calls.n = calls.n + 1 end)
        arr = RavloCreateDataRef("t/arr", "array[3]", "yes", function() calls.arr = calls.arr + 1 end)
        s = RavloCreateDataRef("t/s", "string", "yes", function() calls.s = calls.s + 1 end)
        RavloSetNumber(n, 5) RavloSetArrayFromArray(arr, {1, 2, 3}) RavloSetString(s, "abc")
        RavloSetArray(arr, 0, 1)
    )"),
              "");
    const auto calls = [](const char* field) {
        run_lua(std::string("probe = calls.") + field);
        return global_number("probe");
    };
    EXPECT_EQ(calls("n") + calls("arr") + calls("s"), 0);  // the script's own writes

    skv_host::write_number("t/n", 5.0);
    EXPECT_EQ(calls("n"), 0);
    skv_host::write_number("t/n", 6.0);
    EXPECT_EQ(calls("n"), 1);
    EXPECT_EQ(host_number("t/n"), 6);
    skv_host::write_number("t/n", NAN);
    skv_host::write_number("t/n", NAN);
    EXPECT_EQ(calls("n"), 3);  // NaN never equals what is held

    // Writing {1, 2} over {1, 2, 3} changes nothing. {1, 7, 8} changes two elements yet notifies
    // once.
    skv_host::write_array("t/arr", {1, 2}, 0);
    EXPECT_EQ(calls("arr"), 0);
    skv_host::write_array("t/arr", {1, 7, 8}, 0);
    EXPECT_EQ(calls("arr"), 1);

    skv_host::write_bytes("t/s", "abc", 0);
    EXPECT_EQ(calls("s"), 0);
    skv_host::write_bytes("t/s", "b", 1);  // "ab": shorter, so changed
    EXPECT_EQ(calls("s"), 1);
}

TEST_F(ScriptDataref, ReadOnlyDatarefRefusesOtherPluginsAndNeverNotifies) {
    ASSERT_EQ(
        run_lua("hits = 0 ro = RavloCreateDataRef('t/ro', 'number', 'no', function() hits = hits + 1 end)"),
        "");
    // Neither this write nor the owner's set reaches the notifier, so hits stays 0.
    skv_host::write_number("t/ro", 4);
    skv_host::set_number("t/ro", 5);  // as the owner: stored, but no notifier was installed
    EXPECT_EQ(host_number("t/ro"), 5);
    EXPECT_EQ(global_number("hits"), 0);
}

TEST_F(ScriptDataref, NotifierErrorIsLoggedAndTheWriteCompletes) {
    ASSERT_EQ(run_lua("RavloCreateDataRef('t/n', 'number', 'yes', function() error('notifier broke') end)"),
              "");
    // The notifier's error is logged, yet the write reports success and the new value is kept.
    EXPECT_TRUE(skv_host::write_number("t/n", 2));
    EXPECT_EQ(host_number("t/n"), 2);
    EXPECT_NE(plane.log().find("notifier broke"), std::string::npos);
}

struct browser_case {
    const char* label;
    skv_host::browser_state state;
    // How many times the "RBR is not enabled" warning is logged during begin_flight.
    size_t warnings;
    // The names the browser receives during begin_flight, in order.
    std::vector<std::string> received;
};

void PrintTo(const browser_case& c, std::ostream* out) { *out << c.label; }

class Publish : public testing::TestWithParam<browser_case> {};

TEST_P(Publish, AnnouncesScriptDatarefsToAnEnabledBrowser) {
    const browser_case& c = GetParam();
    plugin_fixture plane;
    // Only created datarefs are announced, not "t/found". They arrive in reverse creation order,
    // "t/%s two" before "t/one". A disabled browser gets nothing and causes one warning; an absent
    // one gets nothing and causes no warning.
    plane.add_script("m", R"(
        RavloCreateDataRef("t/one", "number", "yes")
        RavloFindDataRef("t/found")
        RavloCreateDataRef("t/%s two", "string", "no")
    )");
    skv_host::set_browser(c.state);
    plane.start();
    plane.clear_log();
    // Anything received during start is skipped, so only what begin_flight sends is compared.
    const size_t before = skv_host::browser_received().size();
    plane.begin_flight();  // one publication
    EXPECT_EQ(count_of(plane.log(), "WARNING: can't register drefs - RBR is not enabled.\n"), c.warnings);
    const std::vector<std::string>& received = skv_host::browser_received();
    EXPECT_EQ(std::vector<std::string>(received.begin() + static_cast<long>(before), received.end()),
              c.received);
}

INSTANTIATE_TEST_SUITE_P(
    Browser, Publish,
    testing::Values(browser_case{"enabled", skv_host::browser_state::enabled, 0, {"t/%s two", "t/one"}},
                    browser_case{"disabled", skv_host::browser_state::disabled, 1, {}},
                    browser_case{"absent", skv_host::browser_state::absent, 0, {}}),
    [](const testing::TestParamInfo<browser_case>& info) { return info.param.label; });

TEST(ScriptDatarefLifetime, ReloadUnpublishesAndMakesThemAnewWithInitialValues) {
    plugin_fixture plane;
    plane.add_script("m", R"(
        n = RavloCreateDataRef("t/n", "number", "yes")
        s = RavloCreateDataRef("t/s", "string", "yes")
    )");
    plane.start();
    plane.begin_flight();
    ASSERT_EQ(run_lua("RavloSetNumber(n, 8) RavloSetString(s, 'kept?')"), "");
    // After the reload the datarefs exist again with their initial values, 0 and empty, not 8 and
    // "kept?".
    ASSERT_TRUE(skv_host::command_once("tarnel/ravlo/reload_all_scripts"));
    double value = -1;
    ASSERT_TRUE(skv_host::read_number("t/n", value));
    EXPECT_EQ(value, 0);
    // Seeded with "x" so the empty read is seen to replace it.
    std::string bytes = "x";
    ASSERT_TRUE(skv_host::read_bytes("t/s", bytes));
    EXPECT_EQ(bytes, "");

    // After stop the host can no longer read the dataref and the list is empty.
    plane.stop();
    EXPECT_FALSE(skv_host::read_number("t/n", value));
    EXPECT_EQ(g_dataref_list, nullptr);
}

TEST(ScriptDatarefLifetime, NotifierThatAsksForAReloadHasItDeferred) {
    plugin_fixture plane;
    plane.add_script("m", R"(
        RavloCreateDataRef("t/trigger", "number", "yes", function()
            print("notified")
            RavloCommandOnce(RavloFindCommand("tarnel/ravlo/reload_all_scripts"))
            print("still running")
        end)
    )");
    plane.start();
    plane.begin_flight();
    plane.clear_log();
    // A reload asked for inside a notifier is deferred. The notifier runs to its end, the write
    // completes with value 1, and the script has not run again yet.
    ASSERT_TRUE(skv_host::write_number("t/trigger", 1));
    EXPECT_NE(plane.log().find("still running"), std::string::npos);
    EXPECT_EQ(plane.log().find("Running scripts/m/m.lua"), std::string::npos);
    double value = -1;
    ASSERT_TRUE(skv_host::read_number("t/trigger", value));
    EXPECT_EQ(value, 1);

    // The next frame performs the reload, which recreates the dataref at 0.
    plane.run_frames(1);
    EXPECT_NE(plane.log().find("Running scripts/m/m.lua"), std::string::npos);
    ASSERT_TRUE(skv_host::read_number("t/trigger", value));
    EXPECT_EQ(value, 0);
}

}  // namespace
