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

using ScriptWindowList = std::vector<std::shared_ptr<FloatingWindow>>;

// The state's window list in creation order, made empty when the state has none.
ScriptWindowList& ScriptWindowsOf(lua_State* L);

// The state's texture numbers in load order, made empty when the state has none.
std::vector<int>& ScriptTexturesOf(lua_State* L);

// The live window of the state whose address the handle holds, or null: a handle that the
// sweep or the release has ended, another state's window, or anything else.
FloatingWindow* FindScriptWindow(lua_State* L, const void* handle);

// Decodes an image file into a new host texture of the state, RGBA; throws
// std::runtime_error("Couldn't load image: " + the decoder's reason).
int LoadImageTexture(lua_State* L, const std::string& path);

}  // namespace flwnd
