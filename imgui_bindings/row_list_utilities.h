// Rows of the ImGui namespace: menus, tooltips, popups, tables, columns, tabs, logging,
// drag and drop, disabled blocks, clipping, focus, item queries, text size, colours,
// keyboard and mouse, the clipboard, ini settings and debugging.
#pragma once

// The third group that RAVLO_IMGUI_ROWS expands, after the 13 window rows and 52 widget rows, so
// BeginMenuBar is table index 65 and SetTabItemClosed index 120. Because ImguiRowDescriptions
// holds each row's description at the same index as its row, inserting, removing or moving a name
// shifts the index of every row after it, here and in the draw-list group. A suffixed name such as
// MenuItem_4 or OpenPopup_2 is a row of its own beside the unsuffixed one, with its own wrapper,
// description and Lua name. Related calls stay adjacent: menus, tooltips, popups, tables, legacy
// columns, then tabs.
#define RAVLO_IMGUI_UTILITY_ROWS(ROW)     \
    ROW(BeginMenuBar)                     \
    ROW(EndMenuBar)                       \
    ROW(BeginMainMenuBar)                 \
    ROW(EndMainMenuBar)                   \
    ROW(BeginMenu)                        \
    ROW(EndMenu)                          \
    ROW(MenuItem)                         \
    ROW(MenuItem_4)                       \
    ROW(BeginTooltip)                     \
    ROW(EndTooltip)                       \
    ROW(SetTooltip)                       \
    ROW(BeginItemTooltip)                 \
    ROW(SetItemTooltip)                   \
    ROW(BeginPopup)                       \
    ROW(BeginPopupModal)                  \
    ROW(EndPopup)                         \
    ROW(OpenPopup)                        \
    ROW(OpenPopup_2)                      \
    ROW(OpenPopupOnItemClick)             \
    ROW(CloseCurrentPopup)                \
    ROW(BeginPopupContextItem)            \
    ROW(BeginPopupContextWindow)          \
    ROW(BeginPopupContextVoid)            \
    ROW(IsPopupOpen)                      \
    ROW(BeginTable)                       \
    ROW(EndTable)                         \
    ROW(TableNextRow)                     \
    ROW(TableNextColumn)                  \
    ROW(TableSetColumnIndex)              \
    ROW(TableSetupColumn)                 \
    ROW(TableSetupScrollFreeze)           \
    ROW(TableHeader)                      \
    ROW(TableHeadersRow)                  \
    ROW(TableAngledHeadersRow)            \
    ROW(TableGetColumnCount)              \
    ROW(TableGetColumnIndex)              \
    ROW(TableGetRowIndex)                 \
    ROW(TableGetColumnName)               \
    ROW(TableGetColumnFlags)              \
    ROW(TableSetColumnEnabled)            \
    ROW(TableGetHoveredColumn)            \
    ROW(TableSetBgColor)                  \
    ROW(Columns)                          \
    ROW(NextColumn)                       \
    ROW(GetColumnIndex)                   \
    ROW(GetColumnWidth)                   \
    ROW(SetColumnWidth)                   \
    ROW(GetColumnOffset)                  \
    ROW(SetColumnOffset)                  \
    ROW(GetColumnsCount)                  \
    ROW(BeginTabBar)                      \
    ROW(EndTabBar)                        \
    ROW(BeginTabItem)                     \
    ROW(EndTabItem)                       \
    ROW(TabItemButton)                    \
    ROW(SetTabItemClosed)
