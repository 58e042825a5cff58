// Rows that open draw commands and reserve and write primitives in the current window's draw
// list. Scripts write only whole quads (PrimRect and its kin), into space they reserved.
#include "imgui.h"
#include "imgui_bindings/draw_list_guards.h"
#include "imgui_bindings/draw_row.h"
#include "imgui_bindings/read_kinds_draw_list.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::draw::ListOnly;
namespace draw = imgui_bind::draw;

namespace imgui_rows {

namespace {
using IndexCount = CountUpTo<draw::kMaxReservedIndices>;
using VertexCount = CountUpTo<draw::kMaxReservedVertices>;
}  // namespace

RAVLO_IMGUI_DRAW_ROW(AddDrawCmd)
// What PrimReserve leaves undefined is filled at once: the renderer reads every index, and the
// script may write less than it reserved.
RAVLO_IMGUI_DRAW_ROW_AS(PrimReserve, PrimReserve, ([](int idx_count, int vtx_count) {
                            ImDrawList* list = ImGui::GetWindowDrawList();
                            if (!draw::CanReserve(*list, idx_count, vtx_count)) return;
                            list->PrimReserve(idx_count, vtx_count);
                            draw::FillReserved(*list, idx_count, vtx_count);
                        }),
                        IndexCount, VertexCount)
RAVLO_IMGUI_GUARDED_DRAW_ROW(PrimUnreserve, PrimUnreserve,
                             ([](const ImDrawList& list, int idx_count, int vtx_count) {
                                 return draw::CanUnreserve(list, idx_count, vtx_count);
                             }),
                             IndexCount, VertexCount)
RAVLO_IMGUI_GUARDED_DRAW_ROW(PrimRect, PrimRect, ListOnly<draw::CanWriteQuad>, Vec2, Vec2, U32)
RAVLO_IMGUI_GUARDED_DRAW_ROW(PrimRectUV, PrimRectUV, ListOnly<draw::CanWriteQuad>, Vec2, Vec2, Vec2, Vec2, U32)
RAVLO_IMGUI_GUARDED_DRAW_ROW(PrimQuadUV, PrimQuadUV, ListOnly<draw::CanWriteQuad>, Vec2, Vec2, Vec2, Vec2, Vec2,
                             Vec2, Vec2, Vec2, U32)

}  // namespace imgui_rows
