// Rows that add points to the current path of the current window's draw list. Each is
// refused when the points it would add do not fit the path (draw_list_guards.h), or when
// Dear ImGui could not count them without overflowing (path_points.h).
#include "imgui.h"
#include "imgui_bindings/draw_list_guards.h"
#include "imgui_bindings/draw_row.h"
#include "imgui_bindings/path_points.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
namespace draw = imgui_bind::draw;
namespace path_points = imgui_bind::path_points;

namespace imgui_rows {

namespace {

bool ArcFits(const ImDrawList& list, const ImVec2&, float radius, float a_min, float a_max, int num_segments) {
    return draw::HasPathRoom(list, path_points::ArcTo(list, radius, a_min, a_max, num_segments));
}
bool FastArcFits(const ImDrawList& list, const ImVec2&, float radius, int a_min_of_12, int a_max_of_12) {
    return draw::HasPathRoom(list, path_points::ArcToFast(radius, a_min_of_12, a_max_of_12));
}
bool EllipticalArcFits(const ImDrawList& list, const ImVec2&, const ImVec2&, float, float, float, int num_segments) {
    return draw::HasPathRoom(list, path_points::EllipticalArcTo(num_segments));
}
// A curve continues the path from its last point, which Dear ImGui reads without checking.
bool CurveFits(const ImDrawList& list, int num_segments) {
    return list._Path.Size > 0 && draw::HasPathRoom(list, path_points::BezierCurveTo(num_segments));
}
bool CubicCurveFits(const ImDrawList& list, const ImVec2&, const ImVec2&, const ImVec2&, int num_segments) {
    return CurveFits(list, num_segments);
}
bool QuadraticCurveFits(const ImDrawList& list, const ImVec2&, const ImVec2&, int num_segments) {
    return CurveFits(list, num_segments);
}
bool SampledArcFits(const ImDrawList& list, const ImVec2&, float radius, int a_min_sample, int a_max_sample, int) {
    return draw::HasPathRoom(list, path_points::ArcToFastEx(radius, a_min_sample, a_max_sample));
}
bool SegmentedArcFits(const ImDrawList& list, const ImVec2&, float radius, float, float, int num_segments) {
    return draw::HasPathRoom(list, path_points::ArcToN(radius, num_segments));
}

}  // namespace

RAVLO_IMGUI_GUARDED_DRAW_ROW(PathArcTo, PathArcTo, ArcFits, Vec2, Float, Float, Float, OptInt<0>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(PathArcToFast, PathArcToFast, FastArcFits, Vec2, Float, Int, Int)
RAVLO_IMGUI_GUARDED_DRAW_ROW(PathEllipticalArcTo, PathEllipticalArcTo, EllipticalArcFits, Vec2, Vec2, Float, Float,
                             Float, OptInt<0>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(PathBezierCubicCurveTo, PathBezierCubicCurveTo, CubicCurveFits, Vec2, Vec2, Vec2,
                             OptInt<0>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(PathBezierQuadraticCurveTo, PathBezierQuadraticCurveTo, QuadraticCurveFits, Vec2, Vec2,
                             OptInt<0>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(_PathArcToFastEx, _PathArcToFastEx, SampledArcFits, Vec2, Float, Int, Int, Int)
RAVLO_IMGUI_GUARDED_DRAW_ROW(_PathArcToN, _PathArcToN, SegmentedArcFits, Vec2, Float, Float, Float, Int)

}  // namespace imgui_rows
