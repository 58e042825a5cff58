// The window functions and SUPPORTS_FLOATING_WINDOWS in a new module state, with the ImGui
// bindings that builders draw through.
#include <lua.hpp>
#include <sol/sol.hpp>

#include "core/window_hooks.h"
#include "imgui_bindings/imgui_bindings.h"
#include "windows/float_wnd_functions.h"
#include "windows/script_callbacks.h"

namespace {

// C functions that take no upvalues, each set as a global under its own name.
const luaL_Reg kPlainFunctions[] = {
    {"float_wnd_create", flwnd::LuaFloatWndCreate},
    {"float_wnd_set_title", flwnd::LuaFloatWndSetTitle},
    {"float_wnd_set_position", flwnd::LuaFloatWndSetPosition},
    {"float_wnd_get_skv_handle", flwnd::LuaFloatWndGetSkvHandle},
    {"float_wnd_get_dimensions", flwnd::LuaFloatWndGetDimensions},
    {"float_wnd_load_image", flwnd::LuaFloatWndLoadImage},
    {"float_wnd_destroy", flwnd::LuaFloatWndDestroy},
    {"float_wnd_get_visible", flwnd::LuaFloatWndGetVisible},
    {"float_wnd_set_visible", flwnd::LuaFloatWndSetVisible},
    {"float_wnd_is_popped", flwnd::LuaFloatWndIsPopped},
    {"float_wnd_is_front", flwnd::LuaFloatWndIsFront},
    {"float_wnd_bring_to_front", flwnd::LuaFloatWndBringToFront},
    {"float_wnd_is_vr", flwnd::LuaFloatWndIsVr},
    {"float_wnd_set_resizing_limits", flwnd::LuaFloatWndSetResizingLimits},
    {"float_wnd_set_positioning_mode", flwnd::LuaFloatWndSetPositioningMode},
    {"float_wnd_set_gravity", flwnd::LuaFloatWndSetGravity},
    {"float_wnd_set_geometry", flwnd::LuaFloatWndSetGeometry},
    {"float_wnd_get_geometry", flwnd::LuaFloatWndGetGeometry},
};

}  // namespace

// The ImGui bindings go in first; the window globals and the feature flag follow.
void RegisterFloatingWindowApi(lua_State* L) {
    LoadImguiBindings(L);
    for (const luaL_Reg& each : kPlainFunctions) {
        lua_pushcfunction(L, each.func);
        // lua_setglobal pops the pushed function, so the stack is as it was after each pass.
        lua_setglobal(L, each.name);
    }
    sol::state_view lua(L);
    // Callback setters are bound through sol, each as LuaSetCallbackByRef instantiated with its
    // own setter.
    lua.set_function("float_wnd_set_imgui_builder", &flwnd::LuaSetCallbackByRef<flwnd::LuaSetImguiBuilder>);
    lua.set_function("float_wnd_set_ondraw", &flwnd::LuaSetCallbackByRef<flwnd::LuaSetOnDrawCallback>);
    lua.set_function("float_wnd_set_onclick", &flwnd::LuaSetCallbackByRef<flwnd::LuaSetOnClickCallback>);
    lua.set_function("float_wnd_set_onclose", &flwnd::LuaSetCallbackByRef<flwnd::LuaSetOnCloseCallback>);
    // Set last, as the number 1, so a script that tests this global finds every window function
    // already in place.
    lua_pushnumber(L, 1);
    lua_setglobal(L, "SUPPORTS_FLOATING_WINDOWS");
}
