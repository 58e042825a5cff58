// Script windows end to end: the built skyvard flies an aircraft whose module opens a plain
// and an ImGui window, and a scenario clicks, closes, switches VR and reloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/plugin_fixture.h"
#include "tests/support/window_scripts.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::temp_folder;

// "Plane" with one module "w" of the given code, flown by skyvard on an 800 x 600 screen
// through the scenario.
ravlo_test::skyvard_run fly_plane(const std::string& module, const std::string& steps) {
    return ravlo_test::fly_scenario({{"w", module}}, steps, "--screen 800x600");
}

// On an 800 x 600 desktop: "Plain" from (20, 20) to (320, 220), a red 40 x 30 patch at its
// lower-left corner; "Panel" from (400, 300) to (700, 500), a green button from (408, 452)
// to (508, 492).
const std::string module_code = std::string(ravlo_test::gl_fill_lua) + R"(
plain = float_wnd_create(300, 200, 1, false)
float_wnd_set_title(plain, "Plain")
float_wnd_set_position(plain, 20, 20)
float_wnd_set_ondraw(plain, function(w, left, bottom) fill(left, bottom, 40, 30, 1, 0, 0) end)
float_wnd_set_onclick(plain, function(w, x, y, status) print("click", x, y, status) end)
float_wnd_set_onclose(plain, function() print("closed Plain") end)

panel = float_wnd_create(300, 200, 1, true)
float_wnd_set_title(panel, "Panel")
float_wnd_set_position(panel, 400, 300)
float_wnd_set_imgui_builder(panel, function()
    local Col = imgui.constant.Col
    imgui.PushStyleColor(Col.Button, 0xFF00FF00)
    imgui.PushStyleColor(Col.ButtonHovered, 0xFF00FF00)
    imgui.PushStyleColor(Col.ButtonActive, 0xFF00FF00)
    if imgui.Button("Go", 100, 40) then print("pressed Go") end
    imgui.PopStyleColor(3)
end)
float_wnd_set_onclose(panel, function() print("closed Panel") end)
)";

const char* const scenario = R"(
message 102 0
message 103
frames 3
expect window "Plain" visible
expect window "Panel" visible
expect pixel 25 25 255 0 0
expect pixel 458 472 0 255 0
expect pixel 600 350 16 17 18 3     # the panel's own dark background
mouse press 30 40
mouse release 30 40
expect-log "click 10 20 1"
expect-log "click 10 20 3"
mouse press 458 472
frames 1
mouse release 458 472
frames 1
expect-log "pressed Go"

close "Plain"
frames 1
expect-log "closed Plain"
expect window "Plain" gone
expect pixel 25 25 32 48 64

vr on
frames 1
expect pixel 458 472 32 48 64       # in the headset, off the desktop
vr off
frames 1
expect pixel 158 272 0 255 0        # back 100 units in from the bottom left

menu "Plugins/Plane/Reload Scripts"
frames 2
expect window "Plain" visible
expect pixel 25 25 255 0 0
screenshot "SHOT"
stop
)";

TEST(WindowsEndToEnd, AScenarioClicksClosesSwitchesVRAndReloads) {
    temp_folder work;
    const std::filesystem::path shot = work.path() / "shot.png";
    std::string steps = scenario;
    steps.replace(steps.find("SHOT"), 4, shot.string());
    const auto run = fly_plane(module_code, steps);
    ASSERT_EQ(run.exit_code, 0) << run.output << "\n" << run.log;
    EXPECT_EQ(count_of(run.log, "closed Plain"), 1u) << run.log;
    EXPECT_EQ(count_of(run.log, "pressed Go"), 1u) << run.log;
    // The reload released the open panel without its close callback.
    EXPECT_EQ(run.log.find("closed Panel"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Lua imgui error"), std::string::npos) << run.log;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// On an 800 x 600 desktop, "Panel" from (400, 300) to (700, 500): a tab bar with "Alpha"
// and "Bravo" along its top (Bravo near (476, 483)), and under it the header "Fuel" with a
// close box (its label near (500, 460)). Both take a press only where the pointer was in the
// frame before.
const std::string header_and_tabs = R"(
panel = float_wnd_create(300, 200, 1, true)
float_wnd_set_title(panel, "Panel")
float_wnd_set_position(panel, 400, 300)
local header_shown = true
float_wnd_set_imgui_builder(panel, function()
    if imgui.BeginTabBar("tabs") then
        if imgui.BeginTabItem("Alpha") then imgui.EndTabItem() end
        if imgui.BeginTabItem("Bravo") then
            if not on_bravo then print("Bravo chosen") on_bravo = true end
            imgui.EndTabItem()
        end
        imgui.EndTabBar()
    end
    local open
    open, header_shown = imgui.CollapsingHeader_3("Fuel", header_shown)
    if open and not fuel_open then
        print("Fuel opened")
        fuel_open = true
    end
end)
)";

const char* const press_where_the_pointer_was_not = R"(
message 102 0
message 103
frames 3
mouse press 476 483
frames 1
mouse release 476 483
frames 1
expect-log "Bravo chosen"
mouse press 500 460
frames 1
mouse release 500 460
frames 1
expect-log "Fuel opened"
stop
)";

TEST(WindowsEndToEnd, APressWhereThePointerWasNotSwitchesATabAndOpensAHeader) {
    const auto run = fly_plane(header_and_tabs, press_where_the_pointer_was_not);
    EXPECT_EQ(run.exit_code, 0) << run.output << "\n" << run.log;
    EXPECT_EQ(run.log.find("Lua imgui error"), std::string::npos) << run.log;
}

}  // namespace
