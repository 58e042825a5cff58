/*
 * Expands the row list twice, into the Lua name-and-wrapper table and an array of row descriptions
 * in the same order, each closed by a null entry.
 */
#include "imgui_bindings/imgui_bindings.h"
#include "imgui_bindings/row_descriptions.h"
#include "imgui_bindings/row_list.h"

#define RAVLO_IMGUI_TABLE_ROW(name) {#name, imgui_rows::name},

const luaL_Reg ImguiFunctionTable[] = {
    RAVLO_IMGUI_ROWS(RAVLO_IMGUI_TABLE_ROW)
    {nullptr, nullptr},
};

#define RAVLO_IMGUI_DESCRIPTION_ROW(name) &imgui_rows::name##_row,

const imgui_bind::RowDescription* const ImguiRowDescriptions[] = {
    RAVLO_IMGUI_ROWS(RAVLO_IMGUI_DESCRIPTION_ROW)
    nullptr,
};
