// How the sampling callback counts a stack, and how the counts are dumped: one table of
// stacks made for the test, some written out as the engine writes them, some real Lua
// stacks that the engine dumps itself.
#include <gtest/gtest.h>
#include <lua.hpp>  // with luajit.h, in C linkage

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/module.h"
#include "core/plugin.h"
#include "profiler/profile_dump.h"
#include "profiler/sampling.h"
#include "tests/support/param_name.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;

struct site_counts {
    std::string site;
    int64_t inclusive;
    int64_t self;
    bool operator==(const site_counts&) const = default;
};

void PrintTo(const site_counts& c, std::ostream* out) { *out << c.site << " (" << c.inclusive << ", " << c.self << ")"; }

struct counting_case {
    const char* label;
    // Either a dump as the engine writes it (levels outermost first, ';' between them), or
    // (when `deep_levels` is above 0) a real stack of that many calls of deep(), sampled at
    // the innermost one's line.
    const char* stack;
    int deep_levels;
    char vmstate;
    int samples;
    std::vector<site_counts> before;
    std::vector<site_counts> after;
    std::vector<std::string> dump;  // the dump's call-site lines
};

void PrintTo(const counting_case& c, std::ostream* out) { *out << c.label; }

// Lines 2 and 3 of chunk "stack": each call below the outermost stands at line 2, the
// innermost at line 3. Called from C, the outermost has no name the engine can derive.
constexpr const char* deep_lua = R"(function deep(n)
    if n > 1 then deep(n - 1) return end
    reached = n
end
)";

const counting_case counting_cases[] = {
    {"a single level gains the samples in both counts", "p.lua:3", 0, 'N', 5, {}, {{"p.lua:3", 5, 5}},
     {"p.lua:3 : 5"}},
    {"recursion a b a counts a once per level", "a.lua:1;b.lua:2;a.lua:1", 0, 'J', 2, {},
     {{"a.lua:1", 4, 2}, {"b.lua:2", 2, 0}}, {"a.lua:1 : 4", "b.lua:2 : 2"}},
    {"empty levels are passed over", "a.lua:1;;b.lua:2;", 0, 'I', 1, {}, {{"a.lua:1", 1, 0}, {"b.lua:2", 1, 1}},
     {"a.lua:1 : 1", "b.lua:2 : 1"}},
    {"counts add to those already there", "p.lua:3", 0, 'N', 3, {{"p.lua:3", 5, 2}}, {{"p.lua:3", 8, 5}},
     {"p.lua:3 : 8"}},
    {"samples while C code runs change nothing", nullptr, 3, 'C', 4, {{"p.lua:3", 5, 2}}, {{"p.lua:3", 5, 2}},
     {"p.lua:3 : 5"}},
    {"a real stack is counted level by level", nullptr, 4, 'N', 2, {},
     {{"deepstack:2", 4, 0}, {"deepstack:3", 2, 2}, {"stack:1stack:2", 2, 0}},
     {"deepstack:2 : 4", "deepstack:3 : 2", "stack:1stack:2 : 2"}},
    {"only the 20 innermost levels count", nullptr, 25, 'N', 3, {}, {{"deepstack:2", 57, 0}, {"deepstack:3", 3, 3}},
     {"deepstack:2 : 57", "deepstack:3 : 3"}},
    {"the dump of an empty map", "", 0, 'N', 1, {}, {}, {}},
    {"the dump of 5 and 2", "", 0, 'N', 1, {{"p.lua:3", 5, 2}}, {{"p.lua:3", 5, 2}}, {"p.lua:3 : 5"}},
};

// What the hook is to sample: a test of one thread at a time.
struct sample_request {
    module* m;
    int samples;
    char vmstate;
    bool taken;
};
sample_request* g_request = nullptr;

void sample_at_innermost_line(lua_State* L, lua_Debug* ar) {
    lua_getinfo(L, "l", ar);
    if (ar->currentline != 3 || !g_request || g_request->taken) return;
    g_request->taken = true;
    profile_sample_callback(g_request->m, L, g_request->samples, g_request->vmstate);
}

void no_samples(void*, lua_State*, int, int) {}

// The callback as the engine calls it, inside the Lua code, with the engine's profiler
// started (its stack buffer lives with it) on so long an interval that it takes no sample.
void sample_deep_stack(module& m, int levels, int samples, char vmstate) {
    lua_State* L = m.state();
    ASSERT_EQ(luaL_loadbuffer(L, deep_lua, std::strlen(deep_lua), "=stack"), 0);
    ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
    luaJIT_profile_start(L, "i1000000", no_samples, nullptr);
    sample_request request{&m, samples, vmstate, false};
    g_request = &request;
    lua_sethook(L, sample_at_innermost_line, LUA_MASKLINE, 0);
    lua_getglobal(L, "deep");
    lua_pushinteger(L, levels);
    const int status = lua_pcall(L, 1, 0, 0);
    lua_sethook(L, nullptr, 0, 0);
    g_request = nullptr;
    luaJIT_profile_stop(L);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(request.taken);
}

std::vector<site_counts> counts_of(const module& m) {
    std::vector<site_counts> counts;
    for (const auto& [site, c] : m.samples) counts.push_back({site, c.inclusive, c.self});
    return counts;
}

std::vector<std::string> dump_lines(const std::string& name, const std::vector<std::string>& sites) {
    const std::string rule = "T I/LUA: ========================";
    std::vector<std::string> lines{rule, "T I/LUA: Profile for " + name};
    for (const std::string& site : sites) lines.push_back("T I/LUA: " + site);
    lines.push_back(rule);
    return lines;
}

class ProfileCounting : public testing::TestWithParam<counting_case> {};

TEST_P(ProfileCounting, CountsTheStackAndDumpsTheCounts) {
    const counting_case& c = GetParam();
    plugin_fixture plane{{{"a", ""}}};
    plane.start();
    module& m = *g_modules.at(0);
    for (const site_counts& each : c.before) m.samples[each.site] = {each.inclusive, each.self};

    if (c.deep_levels > 0) {
        sample_deep_stack(m, c.deep_levels, c.samples, c.vmstate);
    } else {
        count_stack_sample(m.samples, c.stack, c.samples);
    }
    EXPECT_EQ(counts_of(m), c.after);

    plane.clear_log();
    dump_profile(m);
    EXPECT_EQ(ravlo_test::split_lines(plane.log_without_times()), dump_lines("scripts/a/a.lua", c.dump));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileCounting, testing::ValuesIn(counting_cases),
                         [](const auto& info) { return ravlo_test::param_name(info.param.label); });

}  // namespace
