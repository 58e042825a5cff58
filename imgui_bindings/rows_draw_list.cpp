// Rows that draw shapes, text and images into the current window's draw list. All arguments
// are read before the draw list is fetched.
#include "imgui.h"
#include "imgui_bindings/draw_list_guards.h"
#include "imgui_bindings/draw_row.h"
#include "imgui_bindings/path_points.h"
#include "imgui_bindings/read_kinds_draw_list.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::Verbatim;
namespace draw = imgui_bind::draw;
namespace path_points = imgui_bind::path_points;

namespace imgui_rows {

namespace {

// The outline of an n-gon or an ellipse is built as a path of a point per segment and drawn
// at once; Dear ImGui honours any count it is given.
bool NgonFits(const ImDrawList& list, const ImVec2&, float, ImU32, int num_segments, const auto&...) {
    return draw::HasPathRoom(list, path_points::Ngon(num_segments));
}
bool EllipseFits(const ImDrawList& list, const ImVec2&, const ImVec2&, ImU32, float, int num_segments,
                 const auto&...) {
    return draw::HasPathRoom(list, path_points::Ellipse(num_segments));
}
// A Bézier starts its path at its first point.
bool CubicFits(const ImDrawList& list, const ImVec2&, const ImVec2&, const ImVec2&, const ImVec2&, ImU32, float,
               int num_segments) {
    return draw::HasPathRoom(list, 1 + path_points::BezierCurveTo(num_segments));
}
bool QuadraticFits(const ImDrawList& list, const ImVec2&, const ImVec2&, const ImVec2&, ImU32, float,
                   int num_segments) {
    return draw::HasPathRoom(list, 1 + path_points::BezierCurveTo(num_segments));
}

}  // namespace

RAVLO_IMGUI_DRAW_ROW(AddLine, Vec2, Vec2, U32, OptFloat<1.0f>)
RAVLO_IMGUI_DRAW_ROW(AddRectFilledMultiColor, Vec2, Vec2, U32, U32, U32, U32)
RAVLO_IMGUI_DRAW_ROW(AddQuad, Vec2, Vec2, Vec2, Vec2, U32, OptFloat<1.0f>)
RAVLO_IMGUI_DRAW_ROW(AddQuadFilled, Vec2, Vec2, Vec2, Vec2, U32)
RAVLO_IMGUI_DRAW_ROW(AddTriangle, Vec2, Vec2, Vec2, U32, OptFloat<1.0f>)
RAVLO_IMGUI_DRAW_ROW(AddTriangleFilled, Vec2, Vec2, Vec2, U32)
// Dear ImGui clamps the segment counts of circles itself (0 and below: its own count).
RAVLO_IMGUI_DRAW_ROW(AddCircle, Vec2, Float, U32, OptInt<0>, OptFloat<1.0f>)
RAVLO_IMGUI_DRAW_ROW(AddCircleFilled, Vec2, Float, U32, OptInt<0>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(AddNgon, AddNgon, NgonFits, Vec2, Float, U32, Int, OptFloat<1.0f>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(AddNgonFilled, AddNgonFilled, NgonFits, Vec2, Float, U32, Int)
RAVLO_IMGUI_GUARDED_DRAW_ROW(AddEllipse, AddEllipse, EllipseFits, Vec2, Vec2, U32, OptFloat<0>, OptInt<0>,
                             OptFloat<1.0f>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(AddEllipseFilled, AddEllipseFilled, EllipseFits, Vec2, Vec2, U32, OptFloat<0>,
                             OptInt<0>)
// The second text stands where Dear ImGui takes the end of the first; a separate Lua string
// cannot mark a place in the first, so it is read and changes nothing.
RAVLO_IMGUI_DRAW_ROW_AS(AddText, AddText, ([](const ImVec2& pos, ImU32 col, Verbatim text, const char*) {
                            ImGui::GetWindowDrawList()->AddText(pos, col, text.text, text.text + text.length);
                        }),
                        Vec2, U32, DrawnText, OptString)
RAVLO_IMGUI_GUARDED_DRAW_ROW(AddBezierCubic, AddBezierCubic, CubicFits, Vec2, Vec2, Vec2, Vec2, U32, Float,
                             OptInt<0>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(AddBezierQuadratic, AddBezierQuadratic, QuadraticFits, Vec2, Vec2, Vec2, U32, Float,
                             OptInt<0>)
// Dear ImGui takes a texture reference now; the script's texture id makes one. The colour is
// always read, from the slot after the last coordinates read.
RAVLO_IMGUI_DRAW_ROW(AddImage, TextureId, Vec2, Vec2, OptVec2<0, 0>, OptVec2<1, 1>, U32)
RAVLO_IMGUI_DRAW_ROW(AddImageQuad, TextureId, Vec2, Vec2, Vec2, Vec2, OptVec2<0, 0>, OptVec2<1, 0>,
                     OptVec2<1, 1>, OptVec2<0, 1>, U32)

}  // namespace imgui_rows
