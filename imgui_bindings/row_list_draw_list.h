// Rows that call a method of the current window's draw list, in the order Dear ImGui declares
// the methods.
#pragma once

// An X-macro: RAVLO_IMGUI_ROWS applies ROW to each name here, last of the four groups, so these 43
// rows take table indices 121 to 163 (13 window, 52 widget and 56 utility rows come first), and
// the null closing ImguiRowDescriptions lands at 164. Each name is "DrawList_" followed by the
// method's own name, so ImDrawList::_ResetForNewFrame becomes DrawList__ResetForNewFrame. Each
// name must have both a wrapper imgui_rows::<name> and a description <name>_row. Every entry but
// the last ends in a backslash, so an added last entry needs one put on the line above it.
#define RAVLO_IMGUI_DRAW_LIST_ROWS(ROW) \
    ROW(DrawList_PushClipRect)               \
    ROW(DrawList_PushClipRectFullScreen)     \
    ROW(DrawList_PopClipRect)                \
    ROW(DrawList_PushTextureID)              \
    ROW(DrawList_PopTextureID)               \
    ROW(DrawList_AddLine)                    \
    ROW(DrawList_AddRectFilledMultiColor)    \
    ROW(DrawList_AddQuad)                    \
    ROW(DrawList_AddQuadFilled)              \
    ROW(DrawList_AddTriangle)                \
    ROW(DrawList_AddTriangleFilled)          \
    ROW(DrawList_AddCircle)                  \
    ROW(DrawList_AddCircleFilled)            \
    ROW(DrawList_AddNgon)                    \
    ROW(DrawList_AddNgonFilled)              \
    ROW(DrawList_AddEllipse)                 \
    ROW(DrawList_AddEllipseFilled)           \
    ROW(DrawList_AddText)                    \
    ROW(DrawList_AddBezierCubic)             \
    ROW(DrawList_AddBezierQuadratic)         \
    ROW(DrawList_AddImage)                   \
    ROW(DrawList_AddImageQuad)               \
    ROW(DrawList_PathArcTo)                  \
    ROW(DrawList_PathArcToFast)              \
    ROW(DrawList_PathEllipticalArcTo)        \
    ROW(DrawList_PathBezierCubicCurveTo)     \
    ROW(DrawList_PathBezierQuadraticCurveTo) \
    ROW(DrawList_AddDrawCmd)                 \
    ROW(DrawList_PrimReserve)                \
    ROW(DrawList_PrimUnreserve)              \
    ROW(DrawList_PrimRect)                   \
    ROW(DrawList_PrimRectUV)                 \
    ROW(DrawList_PrimQuadUV)                 \
    ROW(DrawList__ResetForNewFrame)          \
    ROW(DrawList__ClearFreeMemory)           \
    ROW(DrawList__PopUnusedDrawCmd)          \
    ROW(DrawList__TryMergeDrawCmds)          \
    ROW(DrawList__OnChangedClipRect)         \
    ROW(DrawList__OnChangedTextureID)        \
    ROW(DrawList__OnChangedVtxOffset)        \
    ROW(DrawList__SetTextureID)              \
    ROW(DrawList__PathArcToFastEx)           \
    ROW(DrawList__PathArcToN)
