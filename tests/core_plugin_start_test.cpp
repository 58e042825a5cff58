// Start-up: the plug-in's texts, its folder, and the menu named after the aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/module.h"
#include "core/plugin.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;

// The strlen check pins the signature at exactly 24 characters, so a longer text fails here even
// while it still fits its 256-byte buffer.
TEST(PluginStart, ReportsItsTexts) {
    plugin_fixture plane;
    plane.start();
    char name[256], path[512], signature[256], description[256];
    SKVGetPluginInfo(plane.plugin_id(), name, path, signature, description);
    EXPECT_STREQ(name, "Ravlo 1.5.0r1");
    EXPECT_STREQ(signature, "com.tarnel.ravlo.1.5.0r1");
    EXPECT_EQ(std::strlen(signature), 24u);
    EXPECT_STREQ(description, "A minimal scripting environment for aircraft authors.");
    // The plug-in folder is kept with a trailing '/', which is appended to the fixture's folder
    // path to compare.
    EXPECT_EQ(g_plugin_dir, plane.plugin_dir().string() + "/");
}

// One start-up case. The plug-in file is compared with the folder of the aircraft model, and menu
// is the expected top menu title, or null when no menu may appear.
struct menu_case {
    const char* label;
    const char* plugin_file;
    const char* aircraft_model;
    const char* menu;  // null: no menu
};

// This lets gtest print a case by its label instead of by its raw pointers.
void PrintTo(const menu_case& c, std::ostream* out) { *out << c.label; }

// A menu appears only when the aircraft folder, matched case by case and up to a separator, starts
// the plug-in path. For example, "prefix_only" fails because "D:/Sim/PlaneX" continues past
// "D:/Sim/Plane" without a '/'. When the folder is empty, the menu takes the plug-in's name.
const menu_case menu_cases[] = {
    {"inside", "D:/Sim/Plane/p/ravlo/x/lib.svp", "D:/Sim/Plane/plane.model", "Plane"},
    {"deeper", "D:/Sim/Plane/a/b/c/ravlo/x/lib.svp", "D:/Sim/Plane/plane.model", "Plane"},
    {"other_aircraft", "D:/Sim/Plane/p/ravlo/x/lib.svp", "D:/Sim/Other/other.model", nullptr},
    {"case_differs", "D:/Sim/Plane/p/ravlo/x/lib.svp", "D:/sim/plane/plane.model", nullptr},
    {"prefix_only", "D:/Sim/PlaneX/p/ravlo/x/lib.svp", "D:/Sim/Plane/plane.model", nullptr},
    {"no_separator", "D:/Sim/Plane/p/ravlo/x/lib.svp", "plane.model", nullptr},
    // The aircraft folder is the empty text: the match holds no separator.
    {"root_folder", "/p/ravlo/x/lib.svp", "/plane.model", "Ravlo 1.5.0r1"},
};

class AircraftMenu : public testing::TestWithParam<menu_case> {};

// A menu title T yields exactly three paths: "Plugins/T", "Plugins/T/Reload Scripts" and
// "Plugins/T/Show Profiler". With no menu, the host must list none.
TEST_P(AircraftMenu, IsMadeExactlyInsideTheAircraft) {
    const menu_case& c = GetParam();
    plugin_fixture plane;
    plane.start_as(c.plugin_file, c.aircraft_model);

    std::vector<std::string> expected;
    if (c.menu) {
        std::string top = std::string("Plugins/") + c.menu;
        expected = {top, top + "/Reload Scripts", top + "/Show Profiler"};
    }
    EXPECT_EQ(skv_host::menu_paths(), (expected.empty() ? std::vector<std::string>{} : expected));
    // g_menu_id is set exactly when a menu was built.
    EXPECT_EQ(g_menu_id != nullptr, c.menu != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Paths, AircraftMenu, testing::ValuesIn(menu_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(AircraftMenu, DerivesThePluginFolder) {
    plugin_fixture plane;
    plane.start_as("D:/Sim/Plane/p/ravlo/x/lib.svp", "D:/Sim/Plane/plane.model");
    // The folder is the path up to and including "ravlo/", so "x/lib.svp" is dropped.
    EXPECT_EQ(g_plugin_dir, "D:/Sim/Plane/p/ravlo/");
}

TEST(AircraftMenu, StopRemovesTheMenu) {
    plugin_fixture plane;
    plane.start();
    ASSERT_NE(g_menu_id, nullptr);
    plane.stop();
    EXPECT_EQ(g_menu_id, nullptr);
    // Stop clears g_menu_id and removes both sub-items, but the host still lists the top entry.
    EXPECT_EQ(skv_host::menu_paths(), std::vector<std::string>{"Plugins/Plane"});  // the item stays
}

// A model outside the plug-in's aircraft gets no menu, yet module "a" still gets a Lua state.
TEST(AircraftMenu, OtherAircraftStillLoadsTheModules) {
    plugin_fixture plane{{{"a", ""}}};
    plane.start_as(plane.plugin_file().string(), "/elsewhere/Other/Other.model");
    EXPECT_EQ(g_menu_id, nullptr);
    ASSERT_EQ(g_modules.size(), 1u);
    EXPECT_NE(g_modules[0]->state(), nullptr);
}

}  // namespace
