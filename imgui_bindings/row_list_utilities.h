// Rows of the ImGui namespace: menus, tooltips, popups, tables, columns, tabs, logging,
// drag and drop, disabled blocks, clipping, focus, item queries, text size, colours,
// keyboard and mouse, the clipboard, ini settings and debugging.
#pragma once

#define RAVLO_IMGUI_UTILITY_ROWS(ROW)
