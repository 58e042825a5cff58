// The native namespace lookup: own values, the dataref read cache, accessors and parents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skv/host.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::global_number;
using ravlo_test::global_text;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;

// ns(values, functions, parent) makes a namespace whose reads go through the native lookup;
// accessor(dref, value) makes an accessor that counts its calls in gets[value].
const char* const namespace_script = R"lua(
local meta = { __index = namespace_read_native }
function ns(values, functions, parent)
    return setmetatable({ values = values or {}, functions = functions or {}, parent = parent }, meta)
end
gets = {}
function accessor(dref, value)
    gets[value] = 0
    return { dref = dref, __get = function(self)
        gets[value] = gets[value] + 1
        return value
    end }
end
num = RavloFindDataRef("ns/num")
text = RavloFindDataRef("ns/text")
arr = RavloFindDataRef("ns/arr")
)lua";

// Three host datarefs are made before the plug-in starts, so they already exist when
// namespace_script runs its RavloFindDataRef calls: a float holding 42, a five-byte blob and a
// two-element float array.
class NamespaceRead : public testing::Test {
protected:
    void SetUp() override {
        skv_host::create_dataref("ns/num", skvType_Float, true);
        skv_host::write_number("ns/num", 42);
        skv_host::create_dataref("ns/text", skvType_Data, true);
        // The length is passed explicitly because the literal alone would stop at the zero byte;
        // the bytes after it let the cached-string test show that the cut happens at the first
        // zero.
        skv_host::write_bytes("ns/text", std::string("ab\0cd", 5), 0);
        skv_host::create_dataref("ns/arr", skvType_FloatArray, true, 2);
        plane.add_script("m", namespace_script);
        plane.start();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs Lua without a
        // module state.
        ASSERT_NE(ravlo_test::module_state(), nullptr);
    }
    // Runs the code and gives the global "r" as text.
    static std::string result_of(const std::string& code) {
        // run_lua returns "" on success and the error text otherwise; the "error: " prefix keeps a
        // failed run from ever equalling an expected value of r.
        const std::string error = run_lua(code);
        return error.empty() ? global_text("r") : "error: " + error;
    }
    // The counters live in the Lua table gets, so they are copied into the global probe and read
    // back as a number.
    static double gets(const char* value) {
        run_lua(std::string("probe = gets['") + value + "']");
        return global_number("probe");
    }
    plugin_fixture plane;
};

// The first lookup runs __get and returns 'first'. After that, a.k follows the dataref, not the
// accessor: writing 7 to the host shows 7 while the count stays 1.
TEST_F(NamespaceRead, CachedNumberDatarefSkipsTheAccessorInEveryNamespaceOfTheState) {
    ASSERT_EQ(run_lua("a = ns({}, { k = accessor(num, 'first') }) r = a.k"), "");
    EXPECT_EQ(global_text("r"), "first");  // the first lookup runs __get
    skv_host::write_number("ns/num", 7);
    EXPECT_EQ(result_of("r = tostring(a.k)"), "7");
    EXPECT_EQ(gets("first"), 1);

    // b's accessor names the array dataref, yet b.k gives 7 and 'second' never runs. The cached
    // entry for key k, made through a, serves every namespace in the same state.
    EXPECT_EQ(result_of("b = ns({}, { k = accessor(arr, 'second') }) r = tostring(b.k)"), "7");
    EXPECT_EQ(gets("second"), 0);
}

TEST_F(NamespaceRead, ValuesHideAccessorsAlsoAfterCaching) {
    ASSERT_EQ(run_lua("a = ns({}, { k = accessor(num, 'get') }, ns({ k = 'parent' })) r = a.k"), "");
    // The values table is checked before the cached accessor. Setting false still counts as
    // present, so neither the accessor nor the parent's 'parent' is reached, and __get keeps its
    // single call.
    EXPECT_EQ(result_of("a.values.k = 'own' r = a.k"), "own");
    EXPECT_EQ(result_of("a.values.k = false r = tostring(a.k)"), "false");  // false is a value
    EXPECT_EQ(gets("get"), 1);
}

struct uncached_case {
    const char* label;
    const char* dref;  // Lua expression for the accessor's "dref"
};

void PrintTo(const uncached_case& c, std::ostream* out) { *out << c.label; }

// None of these dref values leads to caching, so both lookups of a.k run __get. That gives
// "getget" and a count of 2.
class NotCached : public NamespaceRead, public testing::WithParamInterface<uncached_case> {};

TEST_P(NotCached, RunsGetOnEveryLookup) {
    const std::string code =
        std::string("a = ns({}, { k = accessor(") + GetParam().dref + ", 'get') }) r = a.k .. a.k";
    EXPECT_EQ(result_of(code), "getget");
    EXPECT_EQ(gets("get"), 2);
}

INSTANTIATE_TEST_SUITE_P(Drefs, NotCached,
                         testing::Values(uncached_case{"array", "arr"}, uncached_case{"none", "nil"},
                                         uncached_case{"unbound", "RavloFindDataRef('ns/nobody')"},
                                         uncached_case{"handle_to_nothing",
                                                       "RavloCreateDataRef('ns/num', 'number', 'yes')"},
                                         uncached_case{"module_handle", "__module_ptr"},
                                         uncached_case{"command_handle", "RavloFindCommand('x/y')"},
                                         uncached_case{"plain_userdata", "newproxy()"},
                                         uncached_case{"table", "{}"}, uncached_case{"number", "1"}),
                         [](const testing::TestParamInfo<uncached_case>& info) { return info.param.label; });

// The lookup inside the coroutine runs __get and yields 'get'. The lookup on the main thread then
// reads the cached dataref value 42 without a second call, so a coroutine shares its module's
// cache.
TEST_F(NamespaceRead, CoroutineLookupsShareTheirModulesCache) {
    ASSERT_EQ(run_lua("a = ns({}, { k = accessor(num, 'get') }) "
                      "r = coroutine.wrap(function() return a.k end)() .. tostring(a.k)"),
              "");
    EXPECT_EQ(global_text("r"), "get42");
    EXPECT_EQ(gets("get"), 1);
}

// The first lookup ran __get. The second reads the blob "ab\0cd" through the cache and gets only
// "ab".
TEST_F(NamespaceRead, CachedStringEndsAtItsFirstZeroByte) {
    ASSERT_EQ(run_lua("a = ns({}, { k = accessor(text, 'get') }) r = a.k"), "");
    EXPECT_EQ(result_of("r = a.k"), "ab");
    EXPECT_EQ(gets("get"), 1);
}

struct lookup_case {
    const char* label;
    const char* code;  // sets r
    const char* result;
};

void PrintTo(const lookup_case& c, std::ostream* out) { *out << c.label; }

class Lookup : public NamespaceRead, public testing::WithParamInterface<lookup_case> {};

TEST_P(Lookup, GivesTheValue) { EXPECT_EQ(result_of(GetParam().code), GetParam().result); }

// A number key is first tried as its text ('1' wins over 1), and keys of other types are used
// unchanged. Parents are searched up the chain, a plain table parent is simply indexed, and extra
// arguments are ignored, so exactly one result is returned. A hit in values returns before the
// functions table is ever needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lookup,
    testing::Values(
        lookup_case{"number_key_finds_text_key", "r = ns({ ['1'] = 'text', [1] = 'number' })[1]", "text"},
        lookup_case{"number_key_finds_text_accessor", "r = ns({}, { ['2'] = accessor(nil, 'two') })[2]",
                    "two"},
        lookup_case{"other_key_type_is_used_as_is", "r = ns({ [true] = 'yes' })[true]", "yes"},
        lookup_case{"parent_value", "r = ns({}, {}, ns({}, {}, ns({ k = 'grand' }))).k", "grand"},
        lookup_case{"parent_accessor", "r = ns({}, {}, ns({}, { k = accessor(nil, 'up') })).k", "up"},
        lookup_case{"parent_plain_table", "r = ns({}, {}, { k = 'plain' }).k", "plain"},
        lookup_case{"nowhere", "r = tostring(ns({}, {}, ns()).k)", "nil"},
        lookup_case{"one_result", "r = tostring(select('#', namespace_read_native(ns(), 'k', 'extra')))",
                    "1"},
        lookup_case{"values_before_missing_functions",
                    "r = namespace_read_native({ values = { k = 'v' } }, 'k')", "v"}),
    [](const testing::TestParamInfo<lookup_case>& info) { return info.param.label; });

class LookupError : public NamespaceRead, public testing::WithParamInterface<lookup_case> {};

// Only a part of the message is matched, since the full text carries the chunk location.
TEST_P(LookupError, RaisesInTheScript) {
    const std::string error = run_lua(GetParam().code);
    EXPECT_NE(error.find(GetParam().result), std::string::npos) << error;
}

// A missing values or functions table is reported only when the lookup reaches it. An error raised
// by __get reaches the script unchanged, and an accessor without __get fails as a call of nil.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupError,
    testing::Values(lookup_case{"not_a_table", "namespace_read_native(5, 'k')",
                                "bad argument #1 to 'namespace_read_native' (table expected"},
                    lookup_case{"no_values", "namespace_read_native({ functions = {} }, 'k')",
                                "namespace has no values table"},
                    lookup_case{"no_functions", "namespace_read_native({ values = {} }, 'k')",
                                "namespace has no functions table"},
                    lookup_case{"accessor_not_table",
                                "namespace_read_native({ values = {}, functions = { k = 1 } }, 'k')",
                                "namespace accessor of 'k' is not a table"},
                    lookup_case{"get_raises",
                                "r = ns({}, { k = { __get = function() error('get broke') end } }).k",
                                "get broke"},
                    lookup_case{"get_missing", "r = ns({}, { k = {} }).k", "attempt to call a nil value"}),
    [](const testing::TestParamInfo<lookup_case>& info) { return info.param.label; });

TEST_F(NamespaceRead, AfterAReloadTheFirstLookupRunsGetAgain) {
    // The second lookup hits the cache, so the count must still be 1 before the reload.
    ASSERT_EQ(run_lua("a = ns({}, { k = accessor(num, 'get') }) r = a.k r = a.k"), "");
    ASSERT_EQ(gets("get"), 1);
    // The replacement script itself does one lookup while it loads.
    plane.add_script("m", std::string(namespace_script) + "a = ns({}, { k = accessor(num, 'get') }) r = a.k");
    plane.begin_flight();
    ASSERT_TRUE(skv_host::command_once("tarnel/ravlo/reload_all_scripts"));
    // gets reads the new state's table, where the reloaded script's own lookup ran __get once and
    // set r to "get". The old state's cache did not carry over.
    EXPECT_EQ(gets("get"), 1);
    EXPECT_EQ(global_text("r"), "get");
}

}  // namespace
