// Datarefs that scripts create, across reloads: a reload leaves the host an orphan of each
// (a name it still finds, served by nobody), and a module that finds such a name before its
// owner creates it again must end up with the owner's dataref, not with the orphan.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "hostapi/datarefs.h"
#include "skv/host.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::global_text;
using ravlo_test::module_state;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;

constexpr int reloads = 3;
const char* const reload_menu = "Plugins/Plane/Reload Scripts";

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string host_number(const char* name) {
    double value = 0;
    return skv_host::read_number(name, value) ? number_text(value) : "<no dataref>";
}

std::string host_element_2(const char* name) {
    std::vector<double> values;
    if (!skv_host::read_array(name, values)) return "<no dataref>";
    return values.size() == 4 ? number_text(values[2]) : "<size " + std::to_string(values.size()) + ">";
}

std::string host_bytes(const char* name) {
    std::string bytes;
    return skv_host::read_bytes(name, bytes) ? bytes : "<no dataref>";
}

// One shared dataref: the owner creates it as `own`, with a notifier that keeps what it holds
// in `notified`, and gives it its first value, 42; the finder holds `h` and reads it as text.
struct shared_case {
    const char* label;
    const char* found;       // the name the finder finds
    const char* owner_code;  // Lua
    const char* finder_read;   // Lua expression on h
    const char* finder_write;  // Lua statement on h, storing "9"
    std::string (*host_read)();
    bool (*host_write)();  // as another plug-in, storing "7"
};

void PrintTo(const shared_case& c, std::ostream* out) { *out << c.label; }

const shared_case shared_cases[] = {
    {"number", "r1/value",
     R"(own = RavloCreateDataRef("r1/value", "number", "yes", function() notified = tostring(RavloGetNumber(own)) end)
        RavloSetNumber(own, 42))",
     "tostring(RavloGetNumber(h))", "RavloSetNumber(h, 9)", [] { return host_number("r1/value"); },
     [] { return skv_host::write_number("r1/value", 7); }},
    {"element", "r1/arr[2]",
     R"(own = RavloCreateDataRef("r1/arr", "array[4]", "yes", function() notified = tostring(RavloGetArray(own, 2)) end)
        RavloSetArray(own, 2, 42))",
     "tostring(RavloGetNumber(h))", "RavloSetNumber(h, 9)", [] { return host_element_2("r1/arr"); },
     [] { return skv_host::write_array("r1/arr", {7}, 2); }},
    {"whole_array", "r1/arr",
     R"(own = RavloCreateDataRef("r1/arr", "array[4]", "yes", function() notified = tostring(RavloGetArray(own, 2)) end)
        RavloSetArray(own, 2, 42))",
     "tostring(RavloGetArray(h, 2))", "RavloSetArray(h, 2, 9)", [] { return host_element_2("r1/arr"); },
     [] { return skv_host::write_array("r1/arr", {7}, 2); }},
    {"string", "r1/text",
     R"(own = RavloCreateDataRef("r1/text", "string", "yes", function() notified = RavloGetString(own) end)
        RavloSetString(own, "42"))",
     "RavloGetString(h)", "RavloSetString(h, '9')", [] { return host_bytes("r1/text"); },
     [] { return skv_host::write_bytes("r1/text", "7", 0); }},
};

// Who finds the name before its owner creates it.
enum class finder { other_module, owner_itself };

void PrintTo(finder f, std::ostream* out) { *out << (f == finder::other_module ? "other module" : "owner"); }

class SharedAcrossReloads : public testing::TestWithParam<std::tuple<shared_case, finder>> {
protected:
    // Modules load in alphabetical order: a_user finds before b_owner creates.
    SharedAcrossReloads() {
        const shared_case& c = std::get<0>(GetParam());
        const std::string find = std::string("h = RavloFindDataRef(\"") + c.found + "\")\n";
        const std::string read = std::string("function flight_start() seen = ") + c.finder_read + " end\n";
        if (separate()) {
            plane.add_script("a_user", find + read);
            plane.add_script("b_owner", c.owner_code);
        } else {
            plane.add_script("m", find + c.owner_code + "\n" + read);
        }
    }
    bool separate() const { return std::get<1>(GetParam()) == finder::other_module; }
    lua_State* finder_state() const { return module_state(0); }
    lua_State* owner_state() const { return module_state(separate() ? 1 : 0); }

    plugin_fixture plane;
};

TEST_P(SharedAcrossReloads, FinderAndHostReachTheOwnersValue) {
    const shared_case& c = std::get<0>(GetParam());
    plane.start();
    plane.begin_flight();
    for (int load = 0; load <= reloads; ++load) {
        SCOPED_TRACE("after " + std::to_string(load) + " reloads");
        EXPECT_EQ(plane.log().find("ERROR"), std::string::npos) << plane.log();
        EXPECT_EQ(global_text(finder_state(), "seen"), "42");
        EXPECT_EQ(c.host_read(), "42");

        ASSERT_TRUE(c.host_write());
        EXPECT_EQ(global_text(owner_state(), "notified"), "7");
        ASSERT_EQ(run_lua(finder_state(), std::string("seen = ") + c.finder_read), "");
        EXPECT_EQ(global_text(finder_state(), "seen"), "7");

        ASSERT_EQ(run_lua(finder_state(), c.finder_write), "");
        EXPECT_EQ(c.host_read(), "9");

        plane.clear_log();
        ASSERT_TRUE(skv_host::click_menu(reload_menu));
    }
}

INSTANTIATE_TEST_SUITE_P(Datarefs, SharedAcrossReloads,
                         testing::Combine(testing::ValuesIn(shared_cases),
                                          testing::Values(finder::other_module, finder::owner_itself)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) +
                                    (std::get<1>(info.param) == finder::other_module ? "_found_by_other_module"
                                                                                     : "_found_by_owner");
                         });

// An author renames what a module creates: the old names that another module still finds were
// made by the earlier load and nobody serves them now.
TEST(RenamedDataref, OldNameIsUsedButNotDefined) {
    plugin_fixture plane{{{"a_user", R"(
        n = RavloFindDataRef("r1/old_number")
        e = RavloFindDataRef("r1/old_array[1]")
        s = RavloFindDataRef("r1/old_text")
    )"},
                          {"b_owner", R"(
        RavloSetNumber(RavloCreateDataRef("r1/old_number", "number", "yes"), 5)
        RavloCreateDataRef("r1/old_array", "array[2]", "yes")
        RavloCreateDataRef("r1/old_text", "string", "yes")
    )"}}};
    plane.start();
    plane.begin_flight();
    ASSERT_EQ(plane.log().find("is used but not defined"), std::string::npos) << plane.log();

    plane.add_script("b_owner", R"(
        RavloSetNumber(RavloCreateDataRef("r1/new_number", "number", "yes"), 5)
        RavloCreateDataRef("r1/new_array", "array[2]", "yes")
        RavloCreateDataRef("r1/new_text", "string", "yes")
    )");
    for (int load = 1; load <= reloads; ++load) {
        SCOPED_TRACE("after " + std::to_string(load) + " reloads");
        plane.clear_log();
        ASSERT_TRUE(skv_host::click_menu(reload_menu));
        const std::string log = plane.log();
        for (const char* name : {"r1/old_number", "r1/old_array[1]", "r1/old_text"})
            EXPECT_NE(log.find(std::string("WARNING: dataref ") + name + " is used but not defined.\n"),
                      std::string::npos)
                << log;
        ASSERT_EQ(run_lua(module_state(0), "kind = RavloGetDataRefType(n) .. RavloGetDataRefType(s)"), "");
        EXPECT_EQ(global_text(module_state(0), "kind"), "nonenone");
    }
}

// An element found before anyone has its array: the owner creates the array only at the
// flight's start, after every main chunk and after the aircraft load has bound what it could.
TEST(ElementFoundBeforeItsArray, ReadsTheArrayOnceItIsCreated) {
    plugin_fixture plane{{{"a", R"(
        element = RavloFindDataRef("late/arr[1]")
        whole = RavloFindDataRef("late/arr")
        function after_physics()
            seen = RavloGetDataRefType(element) .. " " .. RavloGetNumber(element) .. " " .. RavloGetArray(whole, 1)
        end
    )"},
                          {"b", R"(
        function flight_start()
            RavloSetArray(RavloCreateDataRef("late/arr", "array[3]", "yes"), 1, 7)
        end
    )"}}};
    plane.start();
    plane.begin_flight();
    for (int load = 0; load <= reloads; ++load) {
        SCOPED_TRACE("after " + std::to_string(load) + " reloads");
        plane.run_frames(1);
        EXPECT_EQ(global_text(module_state(0), "seen"), "number 7 7");
        ASSERT_TRUE(skv_host::click_menu(reload_menu));
    }
}

// The same through the built skyvard: the host's expect and write after every reload, and
// a_user's reads seen through a dataref of its own.
const char* const user_script = R"(
local value = RavloFindDataRef("r1/value")
local element = RavloFindDataRef("r1/arr[2]")
local text = RavloFindDataRef("r1/text")
local seen = RavloCreateDataRef("r1/seen", "string", "no")
function after_physics()
    RavloSetString(seen, RavloGetNumber(value) .. " " .. RavloGetNumber(element) .. " " .. RavloGetString(text))
end
)";

const char* const owner_script = R"(
local value, arr, text
value = RavloCreateDataRef("r1/value", "number", "yes", function() print("b_owner: r1/value notified " .. RavloGetNumber(value)) end)
arr = RavloCreateDataRef("r1/arr", "array[4]", "yes", function() print("b_owner: r1/arr notified " .. RavloGetArray(arr, 2)) end)
text = RavloCreateDataRef("r1/text", "string", "yes", function() print("b_owner: r1/text notified " .. RavloGetString(text)) end)
RavloSetNumber(value, 42)
RavloSetArray(arr, 2, 42)
RavloSetString(text, "42")
)";

std::string reload_scenario() {
    std::string steps = "message 102 0\nmessage 103\n";
    for (int load = 0; load <= reloads; ++load) {
        const std::string v = std::to_string(10 + load);
        steps += "frames 1\n"
                 "expect r1/value 42\nexpect r1/arr [42] 2\nexpect r1/text \"42\"\nexpect r1/seen \"42 42 42\"\n"
                 "write r1/value " + v + "\nwrite r1/arr [" + v + "] 2\nwrite r1/text \"" + v + "\"\n" +
                 "expect-log \"b_owner: r1/value notified " + v + "\"\n" +
                 "expect-log \"b_owner: r1/arr notified " + v + "\"\n" +
                 "expect-log \"b_owner: r1/text notified " + v + "\"\n" +
                 "frames 1\nexpect r1/seen \"" + v + " " + v + " " + v + "\"\n";
        if (load < reloads) steps += std::string("menu \"") + reload_menu + "\"\n";
    }
    return steps + "message 106\nstop\n";
}

TEST(SharedAcrossReloadsInSkyvard, HostExpectsAndWritesTheOwnersValues) {
    const auto run = ravlo_test::fly_scenario({{"a_user", user_script}, {"b_owner", owner_script}}, reload_scenario());
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.log.find("ERROR"), std::string::npos) << run.log;
}

// Another plug-in's dataref, a double that reads 5, registered as that plug-in would.
double read_five(void*) { return 5.0; }
SKVDataRef register_other(const char* name) {
    return SKVRegisterDataAccessor(name, skvType_Double, 0, nullptr, nullptr, nullptr, nullptr, read_five, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// A namespace name whose accessor reads another plug-in's number is remembered as a number.
// Once that plug-in has dropped it and a module has created the name as an array, the name
// must not be answered as a number any more.
TEST(OrphanCreatedAgain, NamespaceReadOfAnEntryThatBecameAnArrayRunsItsAccessor) {
    plugin_fixture plane{{{"m", R"(
        local meta = { __index = namespace_read_native }
        h = RavloFindDataRef("p/other")
        space = setmetatable({ values = {}, functions = { k = { dref = h, __get = function() return "got" end } } }, meta)
    )"}}};
    const SKVDataRef other = register_other("p/other");
    plane.start();
    ASSERT_EQ(run_lua("r = space.k"), "");  // the accessor runs and the number is remembered
    ASSERT_EQ(run_lua("r = tostring(space.k)"), "");
    EXPECT_EQ(global_text("r"), "5");

    SKVUnregisterDataAccessor(other);
    ASSERT_EQ(run_lua("RavloCreateDataRef('p/other', 'array[2]', 'yes') r = space.k"), "");
    EXPECT_EQ(plane.log().find("ERROR"), std::string::npos) << plane.log();
    EXPECT_EQ(global_text("r"), "got");
}

}  // namespace
