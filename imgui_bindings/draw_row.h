// Draw-list rows whose call is made only when a guard holds for the current window's draw
// list (draw_list_guards.h). All arguments are read before the draw list is fetched.
//
//     RAVLO_IMGUI_GUARDED_DRAW_ROW(PopClipRect, PopClipRect, ListOnly<CanPopClipRect>)
//     RAVLO_IMGUI_GUARDED_DRAW_ROW(PathArcTo, PathArcTo, ArcFits, Vec2, Float, Float, Float, OptInt<0>)
//
// The guard is called as guard(list, values...), with the values the method receives.
#pragma once

#include "imgui.h"
#include "imgui_bindings/row_wrap.h"

namespace imgui_bind::draw {

// A guard that looks at the list alone.
template <bool (*Guard)(const ImDrawList&)>
inline constexpr auto ListOnly = [](const ImDrawList& list, const auto&...) { return Guard(list); };

}  // namespace imgui_bind::draw

#define RAVLO_IMGUI_GUARDED_DRAW_ROW(method, callee, guard, ...)  \
    RAVLO_IMGUI_DRAW_ROW_AS(                                      \
        method, callee,                                           \
        [](auto&&... a) {                                         \
            ImDrawList* list = ImGui::GetWindowDrawList();        \
            if (guard(*list, a...)) list->callee(a...);           \
        },                                                        \
        __VA_ARGS__)
