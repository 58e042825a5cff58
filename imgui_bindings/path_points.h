// How many points a draw list's path methods will add to its current path, counted before
// the call the way Dear ImGui is going to count them. Where Dear ImGui's own counting would
// overflow an int or cast a float far outside the int range, the count is kUncountable.
// The counts are upper bounds: a point or two more than Dear ImGui adds, never fewer.
#pragma once

#include <cstdint>

#include "imgui.h"

namespace imgui_bind::path_points {

inline constexpr int64_t kUncountable = INT64_MAX;

// PathArcTo: a fixed number of segments, table samples (small radii) or a count from the
// arc's length (large radii).
int64_t ArcTo(const ImDrawList& list, float radius, float a_min, float a_max, int num_segments);
// PathArcToFast: table samples between twelfths of a turn.
int64_t ArcToFast(float radius, int a_min_of_12, int a_max_of_12);
// _PathArcToFastEx: table samples between two sample indices.
int64_t ArcToFastEx(float radius, int a_min_sample, int a_max_sample);
// _PathArcToN: num_segments + 1 points.
int64_t ArcToN(float radius, int num_segments);
// PathEllipticalArcTo: num_segments + 1 points, Dear ImGui's own count when it is not positive.
int64_t EllipticalArcTo(int num_segments);
// PathBezierCubicCurveTo and PathBezierQuadraticCurveTo.
int64_t BezierCurveTo(int num_segments);
// The outlines that AddNgon, AddNgonFilled, AddEllipse and AddEllipseFilled draw at once.
int64_t Ngon(int num_segments);
int64_t Ellipse(int num_segments);

}  // namespace imgui_bind::path_points
