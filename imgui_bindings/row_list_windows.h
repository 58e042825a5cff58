// Rows of the ImGui namespace: frame, demo and information windows, windows and child
// windows, scrolling, the style and item stacks, the layout cursor, the ID stack and text.
#pragma once

#define RAVLO_IMGUI_WINDOW_ROWS(ROW) \
    ROW(ShowDemoWindow)              \
    ROW(GetVersion)                  \
    ROW(Begin)                       \
    ROW(End)                         \
    ROW(PushStyleColor)              \
    ROW(PushStyleColor_2)            \
    ROW(PopStyleColor)               \
    ROW(GetColorU32_1)               \
    ROW(Separator)                   \
    ROW(SameLine)                    \
    ROW(TextUnformatted)             \
    ROW(Text)                        \
    ROW(TextColored)
