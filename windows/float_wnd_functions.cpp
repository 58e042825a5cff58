/*
 * Lua-callable float_wnd_ functions that resolve slot 1 to one of the calling state's windows and
 * forward the remaining slots to FloatingWindow methods or to the host's SKV geometry calls. Every
 * failure goes through Refuse, so a function either pushes its results or returns zero values
 * after logging. Creation and image loading also ask StateTakesCalls before doing work, and they
 * turn any std::exception into a logged refusal rather than letting it cross into Lua. Numbers are
 * converted through Int, Float or TruncatedInt only after the whole argument check has passed.
 */
#include "windows/float_wnd_functions.h"

#include <exception>
#include <memory>
#include <string>

#include "core/refusals.h"
#include "imgui_bindings/lua_numbers.h"
#include "windows/imgui_window.h"
#include "windows/saturated_int.h"
#include "windows/script_state.h"
#include "windows/script_windows.h"

namespace flwnd {

namespace {

// The check texts are data: never a format. A call refused again at the same place is counted.
int Refuse(lua_State* L, const char* text) {
    // Returning 0 gives the Lua caller no values, so any variable it assigns from the call becomes
    // nil.
    log_refusal(L, text);
    return 0;
}

// Checks every slot from first to last inclusive; lua_isnumber also accepts strings that convert
// to numbers, and an empty range passes.
bool Numbers(lua_State* L, int first, int last) {
    for (int slot = first; slot <= last; ++slot)
        if (!lua_isnumber(L, slot)) return false;
    return true;
}

int Int(lua_State* L, int slot) { return imgui_bind::ToInt32(lua_tonumber(L, slot)); }
float Float(lua_State* L, int slot) { return static_cast<float>(lua_tonumber(L, slot)); }

// Slot 1 as a window handle: a light userdata naming a live window of the calling state.
FloatingWindow* WindowArg(lua_State* L) {
    // A value of any other type, including a full userdata, is rejected without a lookup.
    return lua_islightuserdata(L, 1) ? FindScriptWindow(L, lua_touserdata(L, 1)) : nullptr;
}

struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Always the host's plain geometry, even for a popped-out or VR window, unlike the three-way
// choice in LuaFloatWndGetGeometry.
Edges PlainGeometry(const FloatingWindow& window) {
    Edges e;
    SKVGetWindowGeometry(window.GetHandle(), &e.left, &e.top, &e.right, &e.bottom);
    return e;
}

// Subtracts in 64 bits so that extreme edges cannot overflow: a = 2147483647, b = -2147483648
// gives 4294967295, which a double holds exactly.
void PushDifference(lua_State* L, int a, int b) { lua_pushnumber(L, static_cast<double>(int64_t{a} - b)); }

// Shared by both creation failures: a module going away and an exception while building the
// window.
constexpr const char kCreateFailed[] = "Error: Couldn't create floating window";
constexpr const char kImageSeparator[] = " -- ";

}  // namespace

// Nothing is made for a module that is going away: its windows are being released.
int LuaFloatWndCreate(lua_State* L) {
    // Slot 4 must be a real boolean; nil or a number fails the check even though Lua treats them
    // as truthy or falsy.
    if (!Numbers(L, 1, 3) || !lua_isboolean(L, 4)) return Refuse(L, "Error: wrong arguments given to float_wnd_create.");
    // Sizes beyond the int range are narrowed to its end: cut to their low bits, 2^31 would
    // be a negative size.
    const int width = TruncatedInt(lua_tonumber(L, 1));
    const int height = TruncatedInt(lua_tonumber(L, 2));
    // Passed unchanged into the host creation record.
    const int decoration = Int(L, 3);
    const bool imgui = lua_toboolean(L, 4) != 0;
    // Asked after the argument check, so bad arguments are logged with their own text even while
    // the module is going away.
    if (!StateTakesCalls(L)) return Refuse(L, kCreateFailed);
    try {
        std::shared_ptr<FloatingWindow> window;
        // An ImGUIWindow is held through the FloatingWindow base; the rest of this file only uses
        // base methods.
        if (imgui) {
            window = std::make_shared<ImGUIWindow>(width, height, decoration);
        } else {
            window = std::make_shared<FloatingWindow>(width, height, decoration);
        }
        // The pointer that AddScriptWindow returns becomes the script's handle, the same value
        // that WindowArg later passes to FindScriptWindow.
        lua_pushlightuserdata(L, const_cast<void*>(AddScriptWindow(L, std::move(window))));
        return 1;
    } catch (const std::exception&) {
        // The exception's own text is dropped here; only the fixed creation message is logged.
        return Refuse(L, kCreateFailed);
    }
}

int LuaFloatWndSetTitle(lua_State* L) {
    FloatingWindow* window = WindowArg(L);
    // lua_isstring also accepts a number, which lua_tostring then converts to its string form in
    // place.
    if (window == nullptr || !lua_isstring(L, 2)) return Refuse(L, "Error: Wrong parameters passed to float_wnd_set_title");
    window->SetTitle(lua_tostring(L, 2));
    return 0;
}

int LuaFloatWndSetPosition(lua_State* L) {
    FloatingWindow* window = WindowArg(L);
    if (window == nullptr || !Numbers(L, 2, 3))
        return Refuse(L, "Error: Wrong parameters passed to float_wnd_set_position");
    window->SetPosition(Int(L, 2), Int(L, 3));
    return 0;
}

// A number rather than a light userdata, so that it can never pass for a window handle.
int LuaFloatWndGetSkvHandle(lua_State* L) {
    const FloatingWindow* window = WindowArg(L);
    if (window == nullptr) return Refuse(L, "Error: Can't execute float_wnd_get_skv_handle.");
    // The pointer's bits are turned into an integer and pushed as a double.
    lua_pushnumber(L, static_cast<double>(reinterpret_cast<uintptr_t>(window->GetHandle())));
    return 1;
}

int LuaFloatWndGetDimensions(lua_State* L) {
    const FloatingWindow* window = WindowArg(L);
    if (window == nullptr) return Refuse(L, "Error: Wrong parameters passed to float_wnd_get_dimensions");
    const Edges e = PlainGeometry(*window);
    // Width is right minus left; height is top minus bottom, because top lies above bottom in host
    // coordinates: left 100, right 400, top 900, bottom 600 give 300 and 300.
    PushDifference(L, e.right, e.left);
    PushDifference(L, e.top, e.bottom);
    return 2;
}

int LuaFloatWndLoadImage(lua_State* L) {
    if (!lua_isstring(L, 1)) return Refuse(L, "Error: Wrong parameters passed to float_wnd_load_image");
    // Copied so that the catch block can still name the path in its text.
    const std::string path = lua_tostring(L, 1);
    try {
        // Sent through the catch block so that this case ends with the path like any other load
        // failure.
        if (!StateTakesCalls(L)) throw std::runtime_error("Couldn't load image: the module is going away");
        const int texture = LoadImageTexture(L, path);
        lua_pushinteger(L, texture);
        return 1;
    } catch (const std::exception& error) {
        // For example "Error: Couldn't load image: <what> -- <path>".
        const std::string text = std::string("Error: Couldn't load image: ") + error.what() + kImageSeparator + path;
        return Refuse(L, text.c_str());
    }
}

// Only hides: the next sweep closes the window with its close callback. A handle that names
// no window of the calling state changes nothing and logs nothing.
int LuaFloatWndDestroy(lua_State* L) {
    // Only the type is checked, so an unknown light userdata ends silently with no result.
    if (!lua_islightuserdata(L, 1)) return Refuse(L, "Error: wrong arguments given to float_wnd_destroy.");
    if (FloatingWindow* window = FindScriptWindow(L, lua_touserdata(L, 1))) window->SetVisible(false);
    return 0;
}

int LuaFloatWndGetVisible(lua_State* L) {
    const FloatingWindow* window = WindowArg(L);
    if (window == nullptr) return Refuse(L, "Error: Can't execute float_wnd_get_visible");
    lua_pushboolean(L, window->IsVisible());
    return 1;
}

int LuaFloatWndSetVisible(lua_State* L) {
    FloatingWindow* window = WindowArg(L);
    if (window == nullptr || !lua_isnumber(L, 2))
        return Refuse(L, "Error: Wrong parameters passed to float_wnd_set_visible");
    // The script flag gets the integer conversion, while visibility compares the number itself
    // with zero.
    const int visible = Int(L, 2);
    window->SetScriptVisible(visible);
    window->SetVisible(lua_tonumber(L, 2) != 0.0);
    return 0;
}

int LuaFloatWndIsPopped(lua_State* L) {
    const FloatingWindow* window = WindowArg(L);
    if (window == nullptr) return Refuse(L, "Error: Can't execute float_wnd_is_popped");
    lua_pushboolean(L, window->IsPoppedOut());
    return 1;
}

int LuaFloatWndIsFront(lua_State* L) {
    const FloatingWindow* window = WindowArg(L);
    if (window == nullptr) return Refuse(L, "Error: Can't execute float_wnd_is_front");
    lua_pushboolean(L, window->IsInFront());
    return 1;
}

int LuaFloatWndBringToFront(lua_State* L) {
    FloatingWindow* window = WindowArg(L);
    if (window == nullptr) return Refuse(L, "Error: Can't execute float_wnd_bring_to_front");
    window->BringToFront();
    return 0;
}

int LuaFloatWndIsVr(lua_State* L) {
    const FloatingWindow* window = WindowArg(L);
    if (window == nullptr) return Refuse(L, "Error: Can't execute float_wnd_is_vr");
    lua_pushboolean(L, window->IsInVR());
    return 1;
}

int LuaFloatWndSetResizingLimits(lua_State* L) {
    FloatingWindow* window = WindowArg(L);
    if (window == nullptr || !Numbers(L, 2, 5))
        return Refuse(L, "Error: Wrong parameters passed to float_wnd_set_resizing_limits");
    // Minimum width and height, then maximum width and height, passed on without any check of
    // their order.
    window->SetResizingLimits(Int(L, 2), Int(L, 3), Int(L, 4), Int(L, 5));
    return 0;
}

int LuaFloatWndSetPositioningMode(lua_State* L) {
    FloatingWindow* window = WindowArg(L);
    if (window == nullptr || !Numbers(L, 2, 3))
        return Refuse(L, "Error: Wrong parameters passed to float_wnd_set_positioning_mode");
    window->SetPositioningMode(Int(L, 2), Int(L, 3));
    return 0;
}

int LuaFloatWndSetGravity(lua_State* L) {
    FloatingWindow* window = WindowArg(L);
    if (window == nullptr || !Numbers(L, 2, 5))
        return Refuse(L, "Error: Wrong parameters passed to float_wnd_set_gravity");
    // Each double is narrowed to float before it reaches the host.
    window->SetGravity(Float(L, 2), Float(L, 3), Float(L, 4), Float(L, 5));
    return 0;
}

// A window in VR takes a size alone; elsewhere the four edges, in the OS window's space when
// the window is popped out.
int LuaFloatWndSetGeometry(lua_State* L) {
    static constexpr char kWrong[] = "Error: Wrong parameters passed to float_wnd_set_geometry";
    FloatingWindow* window = WindowArg(L);
    if (window == nullptr) return Refuse(L, kWrong);
    // A VR window with two numbers takes this path even if slots 4 and 5 are also given; with
    // fewer than two numbers it falls through to the four-number check.
    if (window->IsInVR() && Numbers(L, 2, 3)) {
        window->SetGeometryVR(Int(L, 2), Int(L, 3));
        return 0;
    }
    if (!Numbers(L, 2, 5)) return Refuse(L, kWrong);
    // SetGeometryOS and SetGeometry each do nothing while the host's VR flag is on.
    if (window->IsPoppedOut()) {
        window->SetGeometryOS(Int(L, 2), Int(L, 3), Int(L, 4), Int(L, 5));
    } else {
        window->SetGeometry(Int(L, 2), Int(L, 3), Int(L, 4), Int(L, 5));
    }
    return 0;
}

// Width and height for a window in VR; left, top, right and bottom otherwise.
int LuaFloatWndGetGeometry(lua_State* L) {
    const FloatingWindow* window = WindowArg(L);
    if (window == nullptr) return Refuse(L, "Error: Can't execute float_wnd_get_geometry");
    const SKVWindowID id = window->GetHandle();
    // Zeroed so that a slot the host does not fill is pushed as 0.
    int values[4] = {0, 0, 0, 0};
    if (window->IsInVR()) {
        SKVGetWindowGeometryVR(id, &values[0], &values[1]);
    } else if (window->IsPoppedOut()) {
        SKVGetWindowGeometryOS(id, &values[0], &values[1], &values[2], &values[3]);
    } else {
        SKVGetWindowGeometry(id, &values[0], &values[1], &values[2], &values[3]);
    }
    lua_pushnumber(L, values[0]);
    lua_pushnumber(L, values[1]);
    // IsInVR is asked again here; a VR window pushes only the two values filled by
    // SKVGetWindowGeometryVR.
    if (window->IsInVR()) return 2;
    lua_pushnumber(L, values[2]);
    lua_pushnumber(L, values[3]);
    return 4;
}

}  // namespace flwnd
