#include "imgui_bindings/path_points.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imgui_internal.h"

namespace imgui_bind::path_points {

namespace {

constexpr double kTurn = 2.0 * IM_PI;
constexpr int64_t kTableSamples = IM_DRAWLIST_ARCFAST_SAMPLE_MAX;
// Dear ImGui steps through sample indices with int sums and differences: indices up to 2^28
// leave room for both.
constexpr int64_t kSampleIndexLimit = int64_t{1} << 28;
// Auto-tessellated Béziers subdivide at most ten times, one point per leaf.
constexpr int64_t kBezierAutoPoints = 1 << 10;
// What Dear ImGui's own segment count for a circle or an ellipse can reach.
constexpr int64_t kAutoSegmentsMax = IM_DRAWLIST_CIRCLE_AUTO_SEGMENT_MAX;

// A count computed in doubles; beyond 2^40 it is of no use to anyone.
int64_t Counted(double points) {
    if (!(points >= 0.0 && points < 1099511627776.0)) return kUncountable;
    return static_cast<int64_t>(std::ceil(points));
}

// Points of _PathArcToFastEx between two sample indices: one per step of at least one sample,
// and one more for a remainder.
int64_t SampledPoints(int64_t a_min_sample, int64_t a_max_sample) {
    if (std::llabs(a_min_sample) > kSampleIndexLimit || std::llabs(a_max_sample) > kSampleIndexLimit)
        return kUncountable;
    return std::llabs(a_max_sample - a_min_sample) + 2;
}

}  // namespace

int64_t ArcTo(const ImDrawList& list, float radius, float a_min, float a_max, int num_segments) {
    if (radius < 0.5f) return 1;
    if (num_segments > 0) return ArcToN(radius, num_segments);
    if (!std::isfinite(a_min) || !std::isfinite(a_max)) return kUncountable;
    const double span = std::fabs(static_cast<double>(a_max) - static_cast<double>(a_min));
    if (radius <= list._Data->ArcFastRadiusCutoff) {
        // Each end angle becomes a sample index of its own, cast to int; a point for each end.
        const double per_radian = kTableSamples / kTurn;
        if (std::fabs(a_min) * per_radian > kSampleIndexLimit || std::fabs(a_max) * per_radian > kSampleIndexLimit)
            return kUncountable;
        return Counted(span * per_radian + 4);
    }
    // A count from the arc's length, but never fewer segments than the arc fits into a turn;
    // a zero-length arc has no such count.
    return Counted(std::max(std::ceil(kAutoSegmentsMax * span / kTurn), kTurn / span) + 2);
}

int64_t ArcToFast(float radius, int a_min_of_12, int a_max_of_12) {
    if (radius < 0.5f) return 1;
    // Twelfths become sample indices by an int multiplication.
    return SampledPoints(int64_t{a_min_of_12} * kTableSamples / 12, int64_t{a_max_of_12} * kTableSamples / 12);
}

int64_t ArcToFastEx(float radius, int a_min_sample, int a_max_sample) {
    if (radius < 0.5f) return 1;
    return SampledPoints(a_min_sample, a_max_sample);
}

int64_t ArcToN(float radius, int num_segments) {
    if (radius < 0.5f) return 1;
    return num_segments < 0 ? 0 : int64_t{num_segments} + 1;
}

int64_t EllipticalArcTo(int num_segments) {
    return (num_segments > 0 ? int64_t{num_segments} : kAutoSegmentsMax) + 1;
}

int64_t BezierCurveTo(int num_segments) {
    if (num_segments == 0) return kBezierAutoPoints;
    return num_segments < 0 ? 0 : num_segments;
}

int64_t Ngon(int num_segments) { return num_segments > 2 ? num_segments : 0; }

// Below two segments Dear ImGui falls back to its own count, one point more than it has.
int64_t Ellipse(int num_segments) { return num_segments > 1 ? num_segments : kAutoSegmentsMax + 1; }

}  // namespace imgui_bind::path_points
