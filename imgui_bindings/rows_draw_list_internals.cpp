// Rows for the internal methods of the current window's draw list, which keep its commands in
// step with its current clip rectangle, texture and vertex offset. Each is made only where it
// keeps the list sound for the rest of the frame (draw_list_guards.h).
#include "imgui.h"
#include "imgui_bindings/draw_list_guards.h"
#include "imgui_bindings/draw_row.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::draw::ListOnly;
namespace draw = imgui_bind::draw;

namespace imgui_rows {

// Inside a frame the current draw list is always a window's, which Begin has set up and End
// will pop from and Dear ImGui keeps drawing into. Resetting it, or freeing its buffers, would
// leave End and every later primitive working on stacks and buffers that are gone: these two
// rows read nothing and never call their method.
RAVLO_IMGUI_DRAW_ROW_AS(_ResetForNewFrame, _ResetForNewFrame, [] {})
RAVLO_IMGUI_DRAW_ROW_AS(_ClearFreeMemory, _ClearFreeMemory, [] {})
RAVLO_IMGUI_GUARDED_DRAW_ROW(_PopUnusedDrawCmd, _PopUnusedDrawCmd, ListOnly<draw::CanPopUnusedDrawCmd>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(_TryMergeDrawCmds, _TryMergeDrawCmds, ListOnly<draw::CanMergeDrawCmds>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(_OnChangedClipRect, _OnChangedClipRect, ListOnly<draw::CanUpdateCurrentCommand>)
// _OnChangedTextureID and _SetTextureID are _OnChangedTexture and _SetTexture now, the latter
// with a texture reference that the script's texture id makes.
RAVLO_IMGUI_GUARDED_DRAW_ROW(_OnChangedTextureID, _OnChangedTexture, ListOnly<draw::CanUpdateCurrentCommand>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(_OnChangedVtxOffset, _OnChangedVtxOffset, ListOnly<draw::CanRestartVertexIndex>)
RAVLO_IMGUI_GUARDED_DRAW_ROW(_SetTextureID, _SetTexture, ListOnly<draw::CanReplaceTexture>, TextureId)

}  // namespace imgui_rows
