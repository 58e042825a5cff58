/*
 * Tests plug-in menus through the host. A plug-in's start hook builds a sub-menu under the
 * plug-ins menu, and a click by path must call that menu's handler with its menu and item
 * references while SKVGetMyID reports the owner. Destroying the menu removes its items' paths.
 */
#include <vector>

#include "test_host.h"

namespace {

using test_host::events;

class menus : public test_host::fixture {};

// Records each click as "menu item as id", so the test sees both references and which plug-in the
// host ran the handler as.
void clicked(void* menu_ref, void* item_ref) {
    events.push_back(std::string(static_cast<const char*>(menu_ref)) + " " + static_cast<const char*>(item_ref) +
                     " as " + std::to_string(SKVGetMyID()));
}

SKVMenuID g_menu = nullptr;

TEST_F(menus, click_calls_the_owner_handler_with_both_references) {
    test_host::slots[0].on_start = [] {
        const int item = SKVAppendMenuItem(SKVFindPluginsMenu(), "Plane", nullptr, 0);
        // item is the index just returned, so the sub-menu hangs off the "Plane" entry; g_menu is
        // global so the test body can destroy it after start.
        g_menu = SKVCreateMenu("Plane", SKVFindPluginsMenu(), item, clicked, const_cast<char*>("menu"));
        SKVAppendMenuItem(g_menu, "Reload Scripts", const_cast<char*>("reload"), 0);
        SKVAppendMenuItem(g_menu, "Show Profiler", const_cast<char*>("profiler"), 1);
    };
    const SKVPluginID owner = test_host::add<0>();
    skv_host::start_plugins();
    EXPECT_EQ(skv_host::menu_paths(), (std::vector<std::string>{"Plugins/Plane", "Plugins/Plane/Reload Scripts",
                                                                "Plugins/Plane/Show Profiler"}));
    events.clear();
    EXPECT_TRUE(skv_host::click_menu("Plugins/Plane/Show Profiler"));
    EXPECT_EQ(events, (std::vector<std::string>{"menu profiler as " + std::to_string(owner)}));
    EXPECT_FALSE(skv_host::click_menu("Plugins/Plane/None"));
    EXPECT_FALSE(skv_host::click_menu("Plugins/Plane"));  // an item of the plug-ins menu has no handler

    SKVDestroyMenu(g_menu);
    EXPECT_FALSE(skv_host::click_menu("Plugins/Plane/Reload Scripts"));
    EXPECT_EQ(skv_host::menu_paths(), (std::vector<std::string>{"Plugins/Plane"}));
}

TEST_F(menus, sub_menu_needs_an_existing_item) {
    // Nothing has been appended here, so index 0 names no item and creation returns null.
    EXPECT_EQ(SKVCreateMenu("X", SKVFindPluginsMenu(), 0, clicked, nullptr), nullptr);
    EXPECT_EQ(SKVAppendMenuItem(reinterpret_cast<SKVMenuID>(999), "X", nullptr, 0), -1);
}

}  // namespace
