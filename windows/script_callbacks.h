// The Lua functions that a script hands to its windows: kept as registry references in the
// module's main state and called in protected mode with the module's traceback handler, as
// the core calls events, so that any error value is reported alike and nothing is left on
// the stack.
#pragma once

#include <memory>
#include <string>

#include <lua.hpp>
#include <sol/sol.hpp>

#include "windows/floating_window.h"
#include "windows/imgui_window.h"

namespace flwnd {

// One reference to the script's function (whatever value the script passed), and the handle
// of the window it was set on: the window as the function receives it.
class CallbackGetter {
public:
    CallbackGetter(lua_State* L, const sol::object& function, const void* window_handle);
    // Pushes the value onto the stack of its own state, without allocating.
    void Push() const;
    lua_State* State() const { return function_.lua_state(); }
    const void* WindowHandle() const { return window_handle_; }

private:
    sol::reference function_;
    const void* window_handle_;
};

// Held by shared ownership, so that a window's caller can copy its callback slot cheaply
// before it calls it.
using SharedGetter = std::shared_ptr<const CallbackGetter>;

struct DrawCallbackLambda {
    SharedGetter getter;
    void operator()(FloatingWindow* window) const;
};

struct ClickCallbackLambda {
    SharedGetter getter;
    void operator()(FloatingWindow* window, int x, int y, int status) const;
};

struct CloseCallbackLambda {
    SharedGetter getter;
    void operator()(FloatingWindow* window) const;
};

struct ImguiBuilderLambda {
    SharedGetter getter;
    void operator()(ImGUIWindow* window) const;
};

struct ImguiErrorLambda {
    lua_State* L;
    void operator()(const std::string& message) const;
};

void LuaSetImguiBuilder(FloatingWindow* window, CallbackGetter getter);
void LuaSetOnDrawCallback(FloatingWindow* window, CallbackGetter getter);
void LuaSetOnClickCallback(FloatingWindow* window, CallbackGetter getter);
void LuaSetOnCloseCallback(FloatingWindow* window, CallbackGetter getter);

using CallbackSetter = void (*)(FloatingWindow*, CallbackGetter);

// float_wnd_set_imgui_builder, _ondraw, _onclick and _onclose. Slot 1 is read as a light
// userdata and slot 2 as whatever it holds; neither raises a Lua error.
template <CallbackSetter F>
void LuaSetCallbackByRef(sol::this_state state, sol::object window, sol::object function);

extern template void LuaSetCallbackByRef<LuaSetImguiBuilder>(sol::this_state, sol::object, sol::object);
extern template void LuaSetCallbackByRef<LuaSetOnDrawCallback>(sol::this_state, sol::object, sol::object);
extern template void LuaSetCallbackByRef<LuaSetOnClickCallback>(sol::this_state, sol::object, sol::object);
extern template void LuaSetCallbackByRef<LuaSetOnCloseCallback>(sol::this_state, sol::object, sol::object);

}  // namespace flwnd
