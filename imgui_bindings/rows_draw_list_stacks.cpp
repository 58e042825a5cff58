// Rows for the clip rectangle and texture stacks of the current window's draw list. A script
// pops only what it pushed: the window's own entries stay for End and for Dear ImGui's fonts.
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

RAVLO_IMGUI_DRAW_ROW(PushClipRect, ClipCorner, ClipCorner, OptBool<false>)
RAVLO_IMGUI_DRAW_ROW(PushClipRectFullScreen)
RAVLO_IMGUI_GUARDED_DRAW_ROW(PopClipRect, PopClipRect, ListOnly<draw::CanPopClipRect>)
// PushTextureID and PopTextureID are PushTexture and PopTexture now, with a texture reference
// that the script's texture id makes.
RAVLO_IMGUI_DRAW_ROW_AS(PushTextureID, PushTexture,
                        ([](ImTextureID id) { ImGui::GetWindowDrawList()->PushTexture(id); }), TextureId)
RAVLO_IMGUI_GUARDED_DRAW_ROW(PopTextureID, PopTexture, ListOnly<draw::CanPopTexture>)

}  // namespace imgui_rows
