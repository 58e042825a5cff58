// The windows a module's scripts make belong to its state: the sweep closes the ones that are
// no longer shown, and the module's teardown releases the rest without close callbacks.
#include <gtest/gtest.h>

#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/window_scripts.h"
#include "windows/floating_window.h"
#include "windows/script_windows.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::module_state;
using ravlo_test::run_lua;
using ravlo_test::window_titled;

size_t windows_titled(const std::string& title) {
    size_t count = 0;
    for (const skv_host::window_info& w : skv_host::windows()) count += w.title == title ? 1 : 0;
    return count;
}

// A plain window titled `title` whose close callback prints "closed <title>".
std::string window_code(const std::string& var, const std::string& title) {
    return var + " = float_wnd_create(100, 100, 1, false)\n" + "float_wnd_set_title(" + var + ", '" + title +
           "')\n" + "float_wnd_set_onclose(" + var + ", function() print('closed " + title + "') end)\n";
}

class ScriptWindows : public ravlo_test::flying_module {};

TEST_F(ScriptWindows, WindowsClosedInOneFrameHearOfItInCreationOrder) {
    fly(window_code("one", "One") + window_code("two", "Two") + window_code("three", "Three"));
    ASSERT_TRUE(skv_host::close_window(skv_host::find_window("Three")));
    ASSERT_TRUE(skv_host::close_window(skv_host::find_window("One")));
    plane.run_frames(3);
    const std::string log = plane.log();
    ASSERT_EQ(count_of(log, "closed One"), 1u) << log;
    ASSERT_EQ(count_of(log, "closed Three"), 1u) << log;
    EXPECT_LT(log.find("closed One"), log.find("closed Three")) << log;
    EXPECT_EQ(log.find("closed Two"), std::string::npos) << log;
    EXPECT_EQ(windows_titled("One") + windows_titled("Three"), 0u);
    EXPECT_TRUE(window_titled("Two")->visible);
}

TEST_F(ScriptWindows, ACloseCallbackMayMakeANewWindowThatStays) {
    fly(window_code("one", "One") + R"(
float_wnd_set_onclose(one, function()
    replacement = float_wnd_create(120, 80, 1, false)
    float_wnd_set_title(replacement, "Replacement")
    float_wnd_set_onclose(replacement, function() print("replacement closed") end)
    print("replaced")
end)
)");
    ASSERT_TRUE(skv_host::close_window(skv_host::find_window("One")));
    plane.run_frames(3);
    EXPECT_EQ(count_of(plane.log(), "replaced"), 1u) << plane.log();
    ASSERT_TRUE(window_titled("Replacement").has_value());
    EXPECT_TRUE(window_titled("Replacement")->visible);
    EXPECT_EQ(run_lua("assert(float_wnd_get_visible(replacement))"), "");
    EXPECT_EQ(plane.log().find("replacement closed"), std::string::npos);
}

TEST_F(ScriptWindows, AReloadReleasesOpenWindowsWithoutCloseCallbacks) {
    fly(window_code("one", "One") + window_code("two", "Two") + R"(
float_wnd_set_visible(two, 0)
)");
    plane.clear_log();
    ASSERT_TRUE(skv_host::click_menu("Plugins/Plane/Reload Scripts"));
    plane.run_frames(2);
    EXPECT_EQ(plane.log().find("closed"), std::string::npos) << plane.log();
    // Only the new module's windows are left.
    EXPECT_EQ(windows_titled("One"), 1u);
    EXPECT_EQ(windows_titled("Two"), 1u);
    plane.stop();
    EXPECT_TRUE(skv_host::windows().empty());
    EXPECT_EQ(plane.log().find("closed"), std::string::npos) << plane.log();
}

// The module's teardown sweeps once before it releases: a window the user has closed since
// the last sweep still hears of it.
TEST_F(ScriptWindows, AWindowClosedJustBeforeAReloadHearsOfItOnce) {
    fly(window_code("one", "One") + window_code("two", "Two"));
    ASSERT_TRUE(skv_host::close_window(skv_host::find_window("One")));
    ASSERT_TRUE(skv_host::click_menu("Plugins/Plane/Reload Scripts"));
    plane.run_frames(2);
    EXPECT_EQ(count_of(plane.log(), "closed One"), 1u) << plane.log();
    EXPECT_EQ(plane.log().find("closed Two"), std::string::npos) << plane.log();
    EXPECT_EQ(windows_titled("One"), 1u);
}

// Windows made in a coroutine belong to the module; their callbacks run after the coroutine
// has ended, and the handle works from the main state.
TEST_F(ScriptWindows, ACoroutinesWindowsBelongToItsModule) {
    fly(R"(
co = coroutine.create(function()
    cw = float_wnd_create(100, 100, 1, false)
    float_wnd_set_title(cw, "Co")
    float_wnd_set_ondraw(cw, function(win) print("co draws", win == cw) end)
    float_wnd_set_onclose(cw, function() print("co closed") end)
end)
assert(coroutine.resume(co))
assert(coroutine.status(co) == "dead")
)");
    plane.run_frames(2);
    EXPECT_EQ(count_of(plane.log(), "co draws true"), 3u) << plane.log();
    EXPECT_EQ(run_lua("float_wnd_set_title(cw, 'Renamed')"), "");
    EXPECT_EQ(run_lua("coroutine.wrap(function() assert(float_wnd_get_visible(cw)) end)()"), "");
    ASSERT_TRUE(skv_host::close_window(skv_host::find_window("Renamed")));
    plane.run_frames(1);
    EXPECT_EQ(count_of(plane.log(), "co closed"), 1u) << plane.log();
    EXPECT_TRUE(skv_host::windows().empty());
}

TEST_F(ScriptWindows, AModuleThatFailsToStartLeavesNoWindow) {
    fly(window_code("one", "Doomed") + "error('module broke')\n");
    EXPECT_NE(plane.log().find("run module failed: 2"), std::string::npos) << plane.log();
    EXPECT_EQ(windows_titled("Doomed"), 0u);
    EXPECT_EQ(plane.log().find("closed Doomed"), std::string::npos) << plane.log();
}

// Script code that runs while the state closes (a finalizer) makes nothing that would outlive
// the state.
TEST_F(ScriptWindows, NothingIsMadeWhileTheModuleGoesAway) {
    fly(window_code("one", "One") + R"(
keep = newproxy(true)
getmetatable(keep).__gc = function()
    late = float_wnd_create(50, 50, 1, true)
    print("finalizer made", late, float_wnd_load_image("nowhere.png"))
end
)");
    plane.clear_log();
    ASSERT_TRUE(skv_host::click_menu("Plugins/Plane/Reload Scripts"));
    plane.run_frames(2);
    const std::string log = plane.log();
    EXPECT_EQ(count_of(log, "finalizer made (nil) \n"), 1u) << log;
    EXPECT_EQ(count_of(log, "Error: Couldn't create floating window\n"), 1u) << log;
    EXPECT_EQ(count_of(log, "Error: Couldn't load image: Couldn't load image: the module is going away"), 1u) << log;
    EXPECT_EQ(skv_host::windows().size(), 1u);  // the new module's One
}

// A handle names one window for good. Once the sweep has freed a window, the allocator may put
// the next one at the same address; neither the old handle nor that address steers it.
TEST_F(ScriptWindows, AClosedWindowsHandleNeverNamesALaterWindow) {
    fly(window_code("old", "Old"));
    EXPECT_EQ(run_lua("float_wnd_destroy(old)"), "");
    plane.run_frames(1);
    ASSERT_EQ(count_of(plane.log(), "closed Old"), 1u) << plane.log();
    EXPECT_EQ(run_lua(window_code("new", "New") + "assert(new ~= old)"), "");

    lua_State* L = module_state();
    lua_getglobal(L, "new");
    const flwnd::FloatingWindow* window = flwnd::FindScriptWindow(L, lua_touserdata(L, -1));
    lua_pop(L, 1);
    ASSERT_NE(window, nullptr);
    // What the old handle held when the new window took its block.
    lua_pushlightuserdata(L, const_cast<flwnd::FloatingWindow*>(window));
    lua_setglobal(L, "at_its_address");

    // Each handle's calls on a line of their own: a refusal at a place already seen is only counted.
    std::string line;
    for (const char* stale : {"old", "at_its_address"}) {
        SCOPED_TRACE(stale);
        plane.clear_log();
        const std::string h = stale;
        line += "\n";
        EXPECT_EQ(run_lua(line + "float_wnd_set_title(" + h + ", 'Hijacked') float_wnd_set_ondraw(" + h +
                          ", function() print('hijacked') end) float_wnd_destroy(" + h + ")"),
                  "");
        EXPECT_EQ(count_of(plane.log(), "Error: Wrong parameters passed to float_wnd_set_title\n"), 1u) << plane.log();
        EXPECT_EQ(count_of(plane.log(), "Error: invalid or nil window builder passed to float_wnd_set_ondraw\n"), 1u)
            << plane.log();
    }
    plane.run_frames(2);
    ASSERT_TRUE(window_titled("New").has_value());
    EXPECT_TRUE(window_titled("New")->visible);
    EXPECT_EQ(plane.log().find("hijacked"), std::string::npos) << plane.log();
    EXPECT_EQ(run_lua("float_wnd_set_title(new, 'Renamed')"), "");
    EXPECT_TRUE(window_titled("Renamed").has_value());
}

}  // namespace
