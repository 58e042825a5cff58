// The float_wnd_ functions that scripts call with plain arguments. Each checks its arguments
// in slot order; a failed check, or a window handle that names no live window of the calling
// state, logs the function's text and gives no result. None raises a Lua error.
#pragma once

#include <lua.hpp>

namespace flwnd {

int LuaFloatWndCreate(lua_State* L);
int LuaFloatWndSetTitle(lua_State* L);
int LuaFloatWndSetPosition(lua_State* L);
int LuaFloatWndGetSkvHandle(lua_State* L);
int LuaFloatWndGetDimensions(lua_State* L);
int LuaFloatWndLoadImage(lua_State* L);
int LuaFloatWndDestroy(lua_State* L);
int LuaFloatWndGetVisible(lua_State* L);
int LuaFloatWndSetVisible(lua_State* L);
int LuaFloatWndIsPopped(lua_State* L);
int LuaFloatWndIsFront(lua_State* L);
int LuaFloatWndBringToFront(lua_State* L);
int LuaFloatWndIsVr(lua_State* L);
int LuaFloatWndSetResizingLimits(lua_State* L);
int LuaFloatWndSetPositioningMode(lua_State* L);
int LuaFloatWndSetGravity(lua_State* L);
int LuaFloatWndSetGeometry(lua_State* L);
int LuaFloatWndGetGeometry(lua_State* L);

}  // namespace flwnd
