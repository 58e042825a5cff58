// Rows that call a method of the current window's draw list.
#pragma once

#define RAVLO_IMGUI_DRAW_LIST_ROWS(ROW) \
    ROW(DrawList_AddLine)
