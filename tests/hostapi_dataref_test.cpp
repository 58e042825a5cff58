// Scripts reading and writing the host's datarefs: whole datarefs, single elements of arrays,
// names nobody defined yet, and every setter that a dataref's types allow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostapi/datarefs.h"
#include "skv/host.h"
#include "tests/support/module_lua.h"
#include "tests/support/param_name.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::global_number;
using ravlo_test::global_text;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;

// A started plug-in with one empty module, and the float array "a" = {10, 11, 12, 13}.
class HostDataref : public testing::Test {
protected:
    // The host dataref is made and filled before start, so it already exists when the module loads
    // and every test sees 'a' as {10, 11, 12, 13}.
    void SetUp() override {
        skv_host::create_dataref("a", skvType_FloatArray, true, 4);
        skv_host::write_array("a", {10, 11, 12, 13}, 0);
        plane.add_script("m", "");
        plane.start();
        ASSERT_NE(ravlo_test::module_state(), nullptr);
    }
    // A missing dataref fails the current test and yields an empty vector.
    static std::vector<double> host_array(const std::string& name) {
        std::vector<double> values;
        EXPECT_TRUE(skv_host::read_array(name, values));
        return values;
    }
    plugin_fixture plane;
};

TEST_F(HostDataref, ElementOfFloatArrayReadsAndWritesOneElement) {
    skv_host::create_dataref("fuel/qty", skvType_FloatArray, true, 4);
    skv_host::write_array("fuel/qty", {1, 2, 3, 4}, 0);
    // 'fuel/qty[2]' reads base element 2, which holds 3, and a write through it changes only that
    // element of the host array.
    ASSERT_EQ(run_lua(R"(
        local h = RavloFindDataRef("fuel/qty[2]")
        before = RavloGetNumber(h)
        RavloSetNumber(h, 7.5)
        after = RavloGetNumber(h)
        kind = RavloGetDataRefType(h)
        base0 = RavloGetArray(h, 0)
    )"),
              "");
    EXPECT_EQ(global_number("before"), 3);
    EXPECT_EQ(global_number("after"), 7.5);
    EXPECT_EQ(global_text("kind"), "number");
    EXPECT_EQ(global_number("base0"), 1);  // the index addresses the base array
    EXPECT_EQ(host_array("fuel/qty"), (std::vector<double>{1, 2, 7.5, 4}));
}

// An int array stores writes cut toward zero: -2.9 becomes -2, not -3, and the other two elements
// stay 0.
TEST_F(HostDataref, ElementOfIntArrayTruncatesWrites) {
    skv_host::create_dataref("gear/state", skvType_IntArray, true, 3);
    ASSERT_EQ(run_lua(R"(
        local h = RavloFindDataRef("gear/state[1]")
        RavloSetNumber(h, -2.9)
        value = RavloGetNumber(h)
    )"),
              "");
    EXPECT_EQ(global_number("value"), -2);
    EXPECT_EQ(host_array("gear/state"), (std::vector<double>{0, -2, 0}));
}

// name goes to RavloFindDataRef as it stands; index is what the found entry must record.
struct bracket_case {
    const char* name;
    int index;  // -1: stays unbound
};

void PrintTo(const bracket_case& c, std::ostream* out) { *out << c.name; }

class BracketName : public HostDataref, public testing::WithParamInterface<bracket_case> {};

TEST_P(BracketName, BindsAnElementOrStaysUnbound) {
    const bracket_case& c = GetParam();
    const std::string code = std::string("local h = RavloFindDataRef(\"") + c.name +
                             "\") value = RavloGetNumber(h) kind = RavloGetDataRefType(h)";
    ASSERT_EQ(run_lua(code), "");
    // dref_find gives the entry that the script's find made, so its index and ref show how the
    // brackets were read.
    const dataref_entry* entry = dref_find(c.name);
    EXPECT_EQ(entry->index, c.index);
    // An unbound entry reads 0 with type none; a bound one reads that element of 'a', so
    // 'a[2]tail' gives 10 + 2 = 12.
    if (c.index < 0) {
        EXPECT_EQ(entry->ref, nullptr);
        EXPECT_EQ(global_number("value"), 0);
        EXPECT_EQ(global_text("kind"), "none");
    } else {
        EXPECT_EQ(entry->ref, SKVFindDataRef("a"));
        EXPECT_EQ(global_number("value"), 10 + c.index);
        EXPECT_EQ(global_text("kind"), "number");
    }
}

// Without a base name, with empty brackets, with a base the host lacks ('a]b', 'b') or with a
// negative index the entry stays unbound; otherwise the index reads as a leading number, skipping
// spaces and a plus sign and stopping at the first non-digit, so 'a[1x]' is 1 and 'a[x]', with no
// digits, is 0.
INSTANTIATE_TEST_SUITE_P(Names, BracketName,
                         testing::Values(bracket_case{"[2]", -1}, bracket_case{"a[]", -1},
                                         bracket_case{"a]b[2]", -1}, bracket_case{"a[-1]", -1},
                                         bracket_case{"b[1]", -1}, bracket_case{"a[x]", 0},
                                         bracket_case{"a[2]tail", 2}, bracket_case{"a[ +3]", 3},
                                         bracket_case{"a[1x]", 1}),
                         [](const auto& info) { return ravlo_test::param_name(info.param.name); });

// 'n' is a single float, not an array, so 'n[0]' keeps no host dataref.
TEST_F(HostDataref, ElementOfANumberDatarefStaysUnbound) {
    skv_host::create_dataref("n", skvType_Float, true);
    EXPECT_EQ(dref_find("n[0]")->ref, nullptr);
}

// 'a' has 4 elements, so index 9 and whole-array index 4 both lie outside it: reads give 0 and the
// write leaves the host array as it was.
TEST_F(HostDataref, IndexBeyondTheArrayReadsZeroAndWritesNothing) {
    ASSERT_EQ(run_lua(R"(
        local h = RavloFindDataRef("a[9]")
        RavloSetNumber(h, 5)
        value = RavloGetNumber(h)
        outside = RavloGetArray(RavloFindDataRef("a"), 4)
    )"),
              "");
    EXPECT_EQ(global_number("value"), 0);
    EXPECT_EQ(global_number("outside"), 0);
    EXPECT_EQ(host_array("a"), (std::vector<double>{10, 11, 12, 13}));
}

// Finding a name again gives the entry already made, so the write through h1 is read back through
// h2 and the list holds 'a[1]' once; with two arguments only the last is the name.
TEST_F(HostDataref, FindGivesTheSameEntryAndTakesTheLastArgument) {
    ASSERT_EQ(run_lua(R"(
        local h1 = RavloFindDataRef("a[1]")
        local h2 = RavloFindDataRef("ignored", "a[1]")
        RavloSetNumber(h1, 99)
        value = RavloGetNumber(h2)
    )"),
              "");
    EXPECT_EQ(global_number("value"), 99);
    int count = 0;
    for (dataref_entry* e = g_dataref_list; e; e = e->next) count += e->name == "a[1]";
    EXPECT_EQ(count, 1);
}

// Before the host has 'late/value' the handle reads 0, has type none and drops the write of 3; the
// second find after the host defines it returns the same unbound entry, so it still reads 0.
TEST_F(HostDataref, NameFoundBeforeItIsDefinedBindsAtAircraftLoad) {
    ASSERT_EQ(run_lua(R"(
        late = RavloFindDataRef("late/value")
        RavloSetNumber(late, 3)
        early_value = RavloGetNumber(late)
        early_kind = RavloGetDataRefType(late)
    )"),
              "");
    skv_host::create_dataref("late/value", skvType_Float, true);
    skv_host::write_number("late/value", 4.5);
    ASSERT_EQ(run_lua("again = RavloGetNumber(RavloFindDataRef('late/value'))"), "");
    EXPECT_EQ(global_number("early_value"), 0);
    EXPECT_EQ(global_text("early_kind"), "none");
    EXPECT_EQ(global_number("again"), 0);  // a later find does not bind it

    // begin_flight is the aircraft load: it binds the entry, which then reads the host's 4.5, not
    // the dropped 3, and logs no undefined warning for it.
    plane.begin_flight();
    ASSERT_EQ(run_lua("bound = RavloGetNumber(late) kind = RavloGetDataRefType(late)"), "");
    EXPECT_EQ(global_number("bound"), 4.5);
    EXPECT_EQ(global_text("kind"), "number");
    EXPECT_EQ(plane.log().find("late/value is used but not defined"), std::string::npos);
}

// At the aircraft load each name still unbound is warned once, newest find first, so odd/...
// precedes never/one; 'a[1]' is bound and not warned, giving 2 warnings, and the % signs must
// appear exactly as written.
TEST_F(HostDataref, UndefinedNamesAreWarnedNewestFirstAndVerbatim) {
    ASSERT_EQ(run_lua(R"(
        RavloFindDataRef("never/one")
        RavloFindDataRef("odd/%s%n%d")
        RavloFindDataRef("a[1]")
    )"),
              "");
    plane.clear_log();
    plane.begin_flight();
    const std::string log = plane.log_without_times();
    const std::string odd = "T I/LUA: WARNING: dataref odd/%s%n%d is used but not defined.\n";
    const std::string one = "T I/LUA: WARNING: dataref never/one is used but not defined.\n";
    ASSERT_NE(log.find(odd), std::string::npos) << log;
    ASSERT_NE(log.find(one), std::string::npos) << log;
    EXPECT_LT(log.find(odd), log.find(one));
    EXPECT_EQ(ravlo_test::count_of(log, "is used but not defined"), 2u);
}

// A dataref of another plug-in that records every call of its accessors.
std::vector<std::string> g_calls;
// Each reader gives its own type bit (1 int, 2 float, 4 double, 8 float array, 16 int array), so
// the value read back shows which reader the get chose.
int rec_read_i(void*) {
    g_calls.push_back("read i");
    return 1;
}
void rec_write_i(void*, int v) { g_calls.push_back("i " + std::to_string(v)); }
float rec_read_f(void*) {
    g_calls.push_back("read f");
    return 2;
}
void rec_write_f(void*, float v) { g_calls.push_back("f " + std::to_string(v)); }
double rec_read_d(void*) {
    g_calls.push_back("read d");
    return 4;
}
void rec_write_d(void*, double v) { g_calls.push_back("d " + std::to_string(v)); }
// out may be null, in which case only the call is recorded; the offset is recorded so element
// reads show which element they asked for.
int rec_read_vi(void*, int* out, int offset, int) {
    g_calls.push_back("read vi " + std::to_string(offset));
    if (out) *out = 16;
    return 1;
}
void rec_write_vi(void*, const int* v, int offset, int count) {
    g_calls.push_back("vi " + std::to_string(offset) + " " + std::to_string(count) + " " +
                      std::to_string(v[0]));
}
int rec_read_vf(void*, float* out, int offset, int) {
    g_calls.push_back("read vf " + std::to_string(offset));
    if (out) *out = 8;
    return 1;
}
void rec_write_vf(void*, const float* v, int offset, int count) {
    g_calls.push_back("vf " + std::to_string(offset) + " " + std::to_string(count) + " " +
                      std::to_string(v[0]));
}

// types is a bit mask with the same bits as the readers' values; only accessors for the set bits
// are passed, all others are null.
void register_recorder(const char* name, int types) {
    const auto has = [types](int bit) { return (types & bit) != 0; };
    SKVRegisterDataAccessor(
        name, types, 1, has(1) ? rec_read_i : nullptr, has(1) ? rec_write_i : nullptr,
        has(2) ? rec_read_f : nullptr, has(2) ? rec_write_f : nullptr, has(4) ? rec_read_d : nullptr,
        has(4) ? rec_write_d : nullptr, has(16) ? rec_read_vi : nullptr, has(16) ? rec_write_vi : nullptr,
        has(8) ? rec_read_vf : nullptr, has(8) ? rec_write_vf : nullptr, nullptr, nullptr, nullptr, nullptr);
}

// set_calls and get_calls are the recorder's calls in the order they must happen; got is what
// RavloGetNumber returns.
struct setter_case {
    const char* label;
    const char* name;  // the name the script finds
    int types;
    std::vector<std::string> set_calls;  // for RavloSetNumber(h, 2.75)
    std::vector<std::string> get_calls;  // for RavloGetNumber(h)
    double got;
};

void PrintTo(const setter_case& c, std::ostream* out) { *out << c.label; }

class SetterOrder : public HostDataref, public testing::WithParamInterface<setter_case> {};

// g_calls is cleared after the find and between the set and the get, so each list holds the calls
// of one operation only.
TEST_P(SetterOrder, EverySetterTheTypesAllowRunsInOrder) {
    const setter_case& c = GetParam();
    register_recorder("rec", c.types);
    const std::string find = std::string("h = RavloFindDataRef(\"") + c.name + "\")";
    ASSERT_EQ(run_lua(find), "");
    g_calls.clear();
    ASSERT_EQ(run_lua("RavloSetNumber(h, 2.75)"), "");
    EXPECT_EQ(g_calls, c.set_calls);
    g_calls.clear();
    ASSERT_EQ(run_lua("got = RavloGetNumber(h)"), "");
    EXPECT_EQ(g_calls, c.get_calls);
    EXPECT_EQ(global_number("got"), c.got);
}

// A write reaches every type the dataref has, double then float then int, with 2.75 cut to 2 for
// int; a read uses only the first present, so 'all_numbers' reads the double, 4. For 'rec[3]' both
// array writers get offset 3 and count 1, float array first, and the read asks the float array at
// offset 3, getting 8.
INSTANTIATE_TEST_SUITE_P(
    Types, SetterOrder,
    testing::Values(
        setter_case{"int_float", "rec", 1 | 2, {"f 2.750000", "i 2"}, {"read f"}, 2},
        setter_case{"all_numbers", "rec", 1 | 2 | 4, {"d 2.750000", "f 2.750000", "i 2"}, {"read d"}, 4},
        setter_case{"int", "rec", 1, {"i 2"}, {"read i"}, 1},
        setter_case{
            "element_of_both_arrays", "rec[3]", 8 | 16, {"vf 3 1 2.750000", "vi 3 1 2"}, {"read vf 3"}, 8},
        setter_case{"element_of_int_array", "rec[3]", 16, {"vi 3 1 2"}, {"read vi 3"}, 16}),
    [](const testing::TestParamInfo<setter_case>& info) { return info.param.label; });

// Through 'a[3]' the values still land in elements 0 and 1. Into the 3-element int array only the
// first 3 of 5 values are kept, cut toward zero (7, -1, 5), and RavloSetArray then puts 42 in
// element 2.
TEST_F(HostDataref, SetArrayFromArrayWritesTheBaseFromElementZero) {
    skv_host::create_dataref("ints", skvType_IntArray, true, 3);
    ASSERT_EQ(run_lua(R"(
        RavloSetArrayFromArray(RavloFindDataRef("a[3]"), {1.5, 2.5})
        RavloSetArrayFromArray(RavloFindDataRef("ints"), {7.9, -1.9, 5, 6, 7})
        RavloSetArray(RavloFindDataRef("ints"), 2, 42.6)
    )"),
              "");
    EXPECT_EQ(host_array("a"), (std::vector<double>{1.5, 2.5, 12, 13}));
    EXPECT_EQ(host_array("ints"), (std::vector<double>{7, -1, 42}));
}

TEST_F(HostDataref, ByteDataReadsAndWritesText) {
    skv_host::create_dataref("text", skvType_Data, true);
    skv_host::create_dataref("n", skvType_Float, true);
    // Setting the empty text writes nothing, a float array reports its size as 'array[4]', and
    // reading a float as text gives the empty string.
    ASSERT_EQ(run_lua(R"(
        local h = RavloFindDataRef("text")
        RavloSetString(h, "hello")
        RavloSetString(h, "")
        first = RavloGetString(h)
        kind = RavloGetDataRefType(h)
        size_kind = RavloGetDataRefType(RavloFindDataRef("a"))
        number_text = RavloGetString(RavloFindDataRef("n"))
    )"),
              "");
    EXPECT_EQ(global_text("first"), "hello");  // the empty text wrote nothing
    EXPECT_EQ(global_text("kind"), "string");
    EXPECT_EQ(global_text("size_kind"), "array[4]");
    EXPECT_EQ(global_text("number_text"), "");

    // The text read back stops at the first NUL byte, giving 'ab'.
    skv_host::write_bytes("text", std::string("ab\0cd", 5), 0);
    ASSERT_EQ(run_lua("second = RavloGetString(RavloFindDataRef('text'))"), "");
    EXPECT_EQ(global_text("second"), "ab");
}

struct argument_case {
    const char* code;
    const char* message;
};

void PrintTo(const argument_case& c, std::ostream* out) { *out << c.code; }

class DatarefArgument : public HostDataref, public testing::WithParamInterface<argument_case> {};

TEST_P(DatarefArgument, RaisesTheArgumentError) {
    // cmd is a command handle and h a dataref handle, so the cases can pass a value of the wrong
    // kind or a wrong second argument.
    ASSERT_EQ(run_lua("cmd = RavloFindCommand('x/y') h = RavloFindDataRef('a')"), "");
    const std::string error = run_lua(GetParam().code);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The first five cases pass something that is not a dataref (a string, a command, __module_ptr, a
// new userdata, nothing), and each is refused with 'expected dataref'.
INSTANTIATE_TEST_SUITE_P(
    Calls, DatarefArgument,
    testing::Values(
        argument_case{"RavloGetNumber('a')", "bad argument #1 to 'RavloGetNumber' (expected dataref)"},
        argument_case{"RavloGetNumber(cmd)", "(expected dataref)"},
        argument_case{"RavloGetNumber(__module_ptr)", "(expected dataref)"},
        argument_case{"RavloSetString(newproxy(), 'x')", "(expected dataref)"},
        argument_case{"RavloGetDataRefType()", "(expected dataref)"},
        argument_case{"RavloSetNumber(h, 'x')", "bad argument #2 to 'RavloSetNumber' (number expected"},
        argument_case{"RavloSetArrayFromArray(h, 5)",
                      "bad argument #2 to 'RavloSetArrayFromArray' (table expected"},
        argument_case{"RavloSetString(h, {})", "bad argument #2 to 'RavloSetString' (string expected"},
        argument_case{"RavloFindDataRef()", "bad argument #1 to 'RavloFindDataRef' (string expected"}),
    [](const auto& info) { return ravlo_test::param_name(info.param.code); });

}  // namespace
