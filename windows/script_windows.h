// The windows and image textures of each Lua state. Everything a script makes belongs to its
// module's main state and lives until the sweep closes it or the state is released (the
// sweep and the release are the core's hooks UpdateScriptWindows and ReleaseScriptTextures).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "windows/floating_window.h"

namespace flwnd {

// A script's window and the handle its script knows it by.
struct ScriptWindow {
    const void* handle;
    std::shared_ptr<FloatingWindow> window;
};

using ScriptWindowList = std::vector<ScriptWindow>;

// Appends the window to the state's list and gives its handle: a serial number that no other
// window has had in the plug-in's life, as a light userdata's value. A handle that outlives
// its window is never taken for a later one that the allocator puts at the same address.
const void* AddScriptWindow(lua_State* L, std::shared_ptr<FloatingWindow> window);

// The state's texture numbers in load order, made empty when the state has none.
std::vector<int>& ScriptTexturesOf(lua_State* L);

// The live window of the state that the handle names, or null: a handle that the sweep or the
// release has ended, another state's window, or anything else.
FloatingWindow* FindScriptWindow(lua_State* L, const void* handle);

// Decodes an image file into a new host texture of the state, RGBA; throws
// std::runtime_error("Couldn't load image: " + the decoder's reason).
int LoadImageTexture(lua_State* L, const std::string& path);

}  // namespace flwnd
