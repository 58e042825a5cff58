// The bound functions, one per row of ImguiFunctionTable, in table order. A row's C++ wrapper
// is imgui_rows::<name>, and its Lua name is the same text, so the two cannot drift apart.
#pragma once

#include <lua.hpp>

#define RAVLO_IMGUI_ROWS(ROW) \
    ROW(ShowDemoWindow)       \
    ROW(GetVersion)           \
    ROW(Begin)                \
    ROW(End)                  \
    ROW(PushStyleColor)       \
    ROW(PushStyleColor_2)     \
    ROW(PopStyleColor)        \
    ROW(GetColorU32_1)        \
    ROW(Separator)            \
    ROW(SameLine)             \
    ROW(TextUnformatted)      \
    ROW(Text)                 \
    ROW(TextColored)          \
    ROW(Button)               \
    ROW(Checkbox)             \
    ROW(Image)                \
    ROW(SliderFloat)          \
    ROW(DrawList_AddLine)

namespace imgui_rows {
#define RAVLO_IMGUI_DECLARE_ROW(name) int name(lua_State* L);
RAVLO_IMGUI_ROWS(RAVLO_IMGUI_DECLARE_ROW)
#undef RAVLO_IMGUI_DECLARE_ROW
}  // namespace imgui_rows
