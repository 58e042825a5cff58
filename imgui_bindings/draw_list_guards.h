// When a call into the current window's draw list keeps that list sound: no read or write
// outside its buffers, and nothing that Dear ImGui relies on for the rest of the frame
// taken away. A draw-list row makes its call only when its guard holds.
//
// What Dear ImGui relies on, and what scripts could otherwise break:
// - the clip rectangle and texture stacks hold what Dear ImGui pushed itself, because it pops
//   them again (End, EndTable) and rewrites their top (fonts, table columns);
// - the command buffer is never empty, and its last command carries the current header
//   (clip rectangle, texture, vertex offset), because every primitive lands in it;
// - the write pointers lie inside the buffers, every index names a vertex that exists, and
//   the commands' element counts add up to the index buffer, because the renderer reads
//   them as they stand;
// - the current path stays short enough to be stroked or filled with int counts.
#pragma once

#include <cstdint>

#include "imgui.h"

namespace imgui_bind::draw {

// Begin pushes the window's own clip rectangle and its inner one, and End pops the inner one
// and reads the other back.
inline constexpr int kWindowClipRects = 2;
// Begin pushes the font atlas, and Dear ImGui's font changes rewrite that entry in place.
inline constexpr int kWindowTextures = 1;
// A path is drawn as one stroke or fill: the bound keeps one primitive, and the int counts
// Dear ImGui works out for it, small (it was the most that 16-bit indices could name).
inline constexpr int kMaxPathPoints = 1 << 16;
// Scripts fill reserved space with whole quads (PrimRect and its kin: six indices, four
// vertices): one reservation may take as many as a 16-bit index range could name.
inline constexpr int kMaxReservedVertices = 1 << 16;
inline constexpr int kMaxReservedIndices = kMaxReservedVertices / 4 * 6;

// Only a clip rectangle the script pushed: never one of the window's two, nor the one on top
// when it is the window's ClipRect, which Dear ImGui keeps equal to every clip rectangle it
// pushes itself (ImGui::PushClipRect, tables, columns, menu bars).
bool CanPopClipRect(const ImDrawList& list);
// Only a texture the script pushed, never the window's font atlas.
bool CanPopTexture(const ImDrawList& list);
bool CanReplaceTexture(const ImDrawList& list);

// The command that would be last afterwards exists, has no callback, carries the current
// header and ends where the index buffer ends.
bool CanPopUnusedDrawCmd(const ImDrawList& list);
// _TryMergeDrawCmds looks at the command before the last one without checking it exists.
bool CanMergeDrawCmds(const ImDrawList& list);
// The _OnChanged methods work on the last command, which must not be a callback.
bool CanUpdateCurrentCommand(const ImDrawList& list);
// _OnChangedVtxOffset restarts the vertex index at 0: right only when no vertex follows the
// current vertex offset.
bool CanRestartVertexIndex(const ImDrawList& list);

// Indices only with vertices, in buffers that stay within int sizes.
bool CanReserve(const ImDrawList& list, int idx_count, int vtx_count);
// The space PrimReserve left undefined becomes transparent vertices at the origin and
// degenerate triangles on the first of them, so whatever the script leaves unwritten draws
// nothing and names no vertex outside the list. Called right after PrimReserve.
void FillReserved(ImDrawList& list, int idx_count, int vtx_count);
// Only reserved space that is still unwritten, within the last command, and no index left
// behind that names a vertex given back.
bool CanUnreserve(const ImDrawList& list, int idx_count, int vtx_count);
// Reserved room for one quad, whose indices name vertices that exist.
bool CanWriteQuad(const ImDrawList& list);

// The path stays within kMaxPathPoints after a call that adds `points` (a count of
// path_points, possibly kUncountable).
bool HasPathRoom(const ImDrawList& list, int64_t points);

}  // namespace imgui_bind::draw
