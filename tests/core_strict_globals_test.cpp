// Scripts that guard their globals table: reading a name it lacks raises. The plug-in reads
// globals outside any protected call (events, timers fired by the host), where such an
// error would bring the host down; it reads them as nil instead.
#include <gtest/gtest.h>

#include "core/plugin.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::plugin_fixture;

constexpr const char* runtime = R"lua(
function run_module_in_namespace(chunk) chunk() end
function do_callout(event)
    local handler = rawget(_G, event)
    if handler then handler() end
end
)lua";

constexpr const char* strict_mode = R"lua(
setmetatable(_G, {
    __index = function(_, name) error("undefined global " .. tostring(name), 2) end,
    __newindex = function(t, name, value) rawset(t, name, value) end,
})
)lua";

TEST(StrictGlobals, MissingSetupCallbackVarIsCalledAsNil) {
    // The variable calls fail as calls of nil and are reported; the events go on.
    plugin_fixture plane{{{"a", "function flight_start() print('started') end"}},
                         std::string(runtime) + strict_mode};
    plane.start();
    plane.begin_flight();
    plane.run_frames(2);
    const std::string log = plane.log();
    EXPECT_EQ(count_of(log, "started"), 1u) << log;
    EXPECT_EQ(count_of(log, "undefined global"), 0u) << log;
    EXPECT_GT(count_of(log, "attempt to call a nil value"), 0u) << log;
    EXPECT_TRUE(g_aircraft_loaded);
}

TEST(StrictGlobals, MissingFunctionsOfTheInitScriptAreReadAsNil) {
    // No run_module_in_namespace: its stage fails. No do_callout: events are skipped.
    plugin_fixture plane{{{"a", ""}}, strict_mode};
    plane.start();
    plane.begin_flight();
    plane.run_frames(1);
    EXPECT_EQ(count_of(plane.log(), "Error during run module 'scripts/a/a.lua'\n"), 1u) << plane.log();
    EXPECT_EQ(count_of(plane.log(), "undefined global"), 0u) << plane.log();
}

TEST(StrictGlobals, TimerOfAStateWithoutModulePointerStillFires) {
    // The firing looks the module up through __module_ptr, outside any Lua call.
    plugin_fixture plane{{{"a", R"lua(
        function flight_start()
            RavloRunTimer(RavloCreateTimer(function() print("tick") end), 0, 0)
            rawset(_G, "__module_ptr", nil)
        end
    )lua"}},
                         std::string(runtime) + strict_mode};
    plane.start();
    plane.begin_flight();
    plane.run_frames(2);
    // It fired: its print, finding no module, raised in the timer function and was reported.
    EXPECT_GT(count_of(plane.log(), "module* is missing"), 0u) << plane.log();
    EXPECT_EQ(count_of(plane.log(), "undefined global"), 0u) << plane.log();
}

}  // namespace
