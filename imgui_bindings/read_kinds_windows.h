// Read kinds of the window, style, ID-stack and text rows that the common kinds do not cover.
//
//     ItemFlagOption     the option of PushItemFlag: only the public item flags reach Dear ImGui
//     WindowFontScale    the scale of SetWindowFontScale, kept where Dear ImGui can round it
//     TextToItsEnd       a text passed with its end, so every byte of the script's string counts
#pragma once

#include <algorithm>
#include <cmath>

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/read_kinds.h"
#include "imgui_bindings/row_description.h"
#include "imgui_bindings/wrapper_args.h"

namespace imgui_bind::read {

// Dear ImGui keeps its own item flags in the same stack (a multi-select item without a
// multi-select scope dereferences a null scope), so a script sets only the public ones.
inline constexpr int kPublicItemFlags = ImGuiItemFlags_NoTabStop | ImGuiItemFlags_NoNav |
                                        ImGuiItemFlags_NoNavDefaultFocus | ImGuiItemFlags_ButtonRepeat |
                                        ImGuiItemFlags_AutoClosePopups | ImGuiItemFlags_AllowDuplicateId;

using ItemFlagOption = Flags<kPublicItemFlags>;

// Dear ImGui rounds a window's font size through an int and then caps it at
// IMGUI_FONT_SIZE_MAX pixels. A scale beyond that many times changes nothing drawn but would
// overflow the rounding, so it is cut to that bound; NaN has no size at all and is refused.
// Zero and negative scales go through: Dear ImGui's own check reports them.
inline constexpr float kMaxWindowFontScale = IMGUI_FONT_SIZE_MAX;

struct WindowFontScale {
    using Value = float;
    static Value Read(Args& args) {
        const float scale = args.Float();
        if (std::isnan(scale)) {
            args.Refuse();
            return 1.0f;
        }
        return std::clamp(scale, -kMaxWindowFontScale, kMaxWindowFontScale);
    }
    static constexpr ParamDescription kDescription = Required(ReadKind::Float);
};

// A required text that Dear ImGui takes together with its end: the end is that of the
// script's string, so zero bytes inside it are part of the text.
struct TextToItsEnd {
    using Value = Verbatim;
    static Value Read(Args& args) { return args.AsWritten(); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Text);
};

}  // namespace imgui_bind::read
