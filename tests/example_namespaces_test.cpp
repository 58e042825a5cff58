// The Kestrel's namespaces, from its init.lua: what a module writes under a number key, it
// reads back under that key, as the native lookup reads a number key as its text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "skv/host.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::global_text;
using ravlo_test::run_lua;

// Each code runs after `local ns = new_namespace(nil)` and leaves its answer as text in the global
// r, which is compared with result.
struct key_case {
    const char* label;
    const char* code;  // sets r
    const char* result;
};

void PrintTo(const key_case& c, std::ostream* out) { *out << c.label; }

class ExampleNamespaceKeys : public testing::TestWithParam<key_case> {
protected:
    // The dataref ns/num is created and set to 42 before the plug-in starts; the bound_dataref
    // case binds key 4 to it, so reading back 7 shows that the write went through. Module a's
    // state must exist for run_lua to run in it.
    void SetUp() override {
        skv_host::create_dataref("ns/num", skvType_Float, true);
        skv_host::write_number("ns/num", 42);
        plane.start();
        ASSERT_NE(ravlo_test::module_state(), nullptr) << plane.log();
    }
    // Module a is empty; the init script is the Kestrel's own init.lua, which is where
    // new_namespace and bind_dataref come from.
    ravlo_test::plugin_fixture plane{
        {{"a", ""}},
        ravlo_test::read_file(std::filesystem::path(RAVLO_SOURCE_DIR) / "examples/Kestrel/plugins/ravlo/init.lua")};
};

TEST_P(ExampleNamespaceKeys, ReadBackWhatWasWritten) {
    // run_lua returns the Lua error text, or an empty string when the code ran.
    const std::string error = run_lua(std::string("local ns = new_namespace(nil) ") + GetParam().code);
    ASSERT_EQ(error, "");
    EXPECT_EQ(global_text("r"), GetParam().result);
}

// In number_is_its_text, ns[2] and ns['2'] are one key, so the later write of 'text' is what both
// read. In read_only, a __get entry under '5' serves ns[5], and the write is refused with an error
// that pcall catches.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExampleNamespaceKeys,
    testing::Values(
        key_case{"number", "ns[1] = 'one' r = tostring(ns[1])", "one"},
        key_case{"number_is_its_text", "ns[2] = 'two' ns['2'] = 'text' r = ns[2] .. ' ' .. ns['2']", "text text"},
        key_case{"fraction", "ns[0.5] = 'half' r = tostring(ns[0.5])", "half"},
        key_case{"from_the_parent", "ns[3] = 'up' r = tostring(new_namespace(ns)[3])", "up"},
        key_case{"bound_dataref", "bind_dataref(ns, 4, 'ns/num') ns[4] = 7 r = tostring(ns[4])", "7"},
        key_case{"read_only",
                 "ns.functions['5'] = { __get = function() return 'five' end } "
                 "local ok, e = pcall(function() ns[5] = 1 end) r = tostring(ns[5]) .. ' ' .. tostring(e)",
                 "five test:1: '5' is read-only"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
