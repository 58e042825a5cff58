// The bound functions, one per row of ImguiFunctionTable, in table order: the ImGui namespace's
// windows, layout, ID stack and text; its widgets; its menus, popups, tables, tabs and
// utilities; then the draw-list methods. A row's wrapper is imgui_rows::<name> and its
// description imgui_rows::<name>_row; its Lua name is the same text, so they cannot drift apart.
#pragma once

#include <lua.hpp>

#include "imgui_bindings/row_description.h"
#include "imgui_bindings/row_list_draw_list.h"
#include "imgui_bindings/row_list_utilities.h"
#include "imgui_bindings/row_list_widgets.h"
#include "imgui_bindings/row_list_windows.h"

#define RAVLO_IMGUI_ROWS(ROW)      \
    RAVLO_IMGUI_WINDOW_ROWS(ROW)   \
    RAVLO_IMGUI_WIDGET_ROWS(ROW)   \
    RAVLO_IMGUI_UTILITY_ROWS(ROW)  \
    RAVLO_IMGUI_DRAW_LIST_ROWS(ROW)

namespace imgui_rows {
#define RAVLO_IMGUI_DECLARE_ROW(name) \
    int name(lua_State* L);           \
    extern const imgui_bind::RowDescription name##_row;
RAVLO_IMGUI_ROWS(RAVLO_IMGUI_DECLARE_ROW)
#undef RAVLO_IMGUI_DECLARE_ROW
}  // namespace imgui_rows
