// Where a Dear ImGui context drew a text in its last frame, found in the frame's draw data by
// the texture coordinates of the text's glyphs. Tests click widgets by their labels, wherever
// the layout puts them, instead of at fixed pixels.
#pragma once

#include <string_view>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"

namespace ravlo_test {

// The centre of a drawn text, in the context's own coordinates (origin at the top left of
// its display, y downward).
struct text_place {
    float x;
    float y;
};

namespace detail {

inline bool same_uv(const ImVec2& a, float u, float v) { return a.x == u && a.y == v; }

// Whether the quads from vertex `first` on are the glyphs, one quad of four vertices each:
// top left (U0, V0) first and bottom right (U1, V1) third, as Dear ImGui writes text.
inline bool glyphs_at(const ImVector<ImDrawVert>& vertices, int first, const std::vector<const ImFontGlyph*>& glyphs) {
    for (size_t k = 0; k < glyphs.size(); ++k) {
        const int at = first + static_cast<int>(4 * k);
        if (!same_uv(vertices[at].uv, glyphs[k]->U0, glyphs[k]->V0) ||
            !same_uv(vertices[at + 2].uv, glyphs[k]->U1, glyphs[k]->V1))
            return false;
    }
    return true;
}

}  // namespace detail

// Every place the text was drawn, in drawing order: a popup's texts come after those of the
// window beneath it. Blanks draw no glyph and are passed over.
inline std::vector<text_place> text_places(ImGuiContext* context, std::string_view text) {
    ImGuiContext* const previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    std::vector<const ImFontGlyph*> glyphs;
    ImFontBaked* const baked = context->Font->GetFontBaked(context->FontSize);
    for (const char c : text) {
        const ImFontGlyph* glyph = baked->FindGlyphNoFallback(static_cast<ImWchar>(static_cast<unsigned char>(c)));
        if (glyph && glyph->Visible) glyphs.push_back(glyph);
    }
    std::vector<text_place> places;
    const ImDrawData* data = ImGui::GetDrawData();
    if (data && data->Valid && !glyphs.empty()) {
        const int quads = static_cast<int>(4 * glyphs.size());
        for (const ImDrawList* list : data->CmdLists) {
            const ImVector<ImDrawVert>& vertices = list->VtxBuffer;
            for (int first = 0; first + quads <= vertices.Size; ++first) {
                if (!detail::glyphs_at(vertices, first, glyphs)) continue;
                const ImVec2 top_left = vertices[first].pos;
                const ImVec2 bottom_right = vertices[first + quads - 2].pos;
                places.push_back({(top_left.x + bottom_right.x) / 2, (top_left.y + bottom_right.y) / 2});
            }
        }
    }
    ImGui::SetCurrentContext(previous);
    return places;
}

}  // namespace ravlo_test
