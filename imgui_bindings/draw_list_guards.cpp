#include "imgui_bindings/draw_list_guards.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

#include "imgui_bindings/path_points.h"
#include "imgui_internal.h"

namespace imgui_bind::draw {

namespace {

bool SameRect(const ImVec4& a, const ImVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Compared bit for bit, as Dear ImGui compares them when it merges commands.
bool CarriesHeader(const ImDrawCmd& cmd, const ImDrawCmdHeader& header) {
    return std::memcmp(&cmd.ClipRect, &header.ClipRect, sizeof(ImVec4)) == 0 && cmd.TexRef == header.TexRef &&
           cmd.VtxOffset == header.VtxOffset;
}

bool Unused(const ImDrawCmd& cmd) { return cmd.ElemCount == 0 && cmd.UserCallback == nullptr; }

// Slots from a write pointer to the end of its buffer; -1 when the pointer is not in it.
template <class T>
int64_t SlotsAfter(const T* write, const ImVector<T>& buffer) {
    if (write == nullptr || buffer.Data == nullptr) return -1;
    const auto at = reinterpret_cast<uintptr_t>(write);
    const auto begin = reinterpret_cast<uintptr_t>(buffer.Data);
    const uintptr_t end = begin + sizeof(T) * static_cast<size_t>(buffer.Size);
    if (at < begin || at > end || (at - begin) % sizeof(T) != 0) return -1;
    return static_cast<int64_t>((end - at) / sizeof(T));
}

// Whether an index, read against the current vertex offset, names one of the first
// `vertices` vertices. The offset only grows from command to command, so an index of an
// earlier command names a vertex no further on.
bool NamesVertex(const ImDrawList& list, unsigned index, int64_t vertices) {
    return int64_t{list._CmdHeader.VtxOffset} + index < vertices;
}

}  // namespace

bool CanPopClipRect(const ImDrawList& list) {
    const ImVector<ImVec4>& stack = list._ClipRectStack;
    if (stack.Size <= kWindowClipRects) return false;
    const ImGuiWindow* window = ImGui::GetCurrentWindowRead();
    return window != nullptr && !SameRect(stack.back(), window->ClipRect.ToVec4());
}

bool CanPopTexture(const ImDrawList& list) { return list._TextureStack.Size > kWindowTextures; }

bool CanReplaceTexture(const ImDrawList& list) { return CanPopTexture(list) && CanUpdateCurrentCommand(list); }

bool CanPopUnusedDrawCmd(const ImDrawList& list) {
    const ImVector<ImDrawCmd>& commands = list.CmdBuffer;
    int last = commands.Size - 1;
    while (last >= 0 && Unused(commands[last])) --last;
    if (last == commands.Size - 1) return true;  // nothing to pop
    if (last < 0) return false;
    const ImDrawCmd& kept = commands[last];
    return kept.UserCallback == nullptr && CarriesHeader(kept, list._CmdHeader) &&
           int64_t{kept.IdxOffset} + kept.ElemCount == list.IdxBuffer.Size;
}

bool CanMergeDrawCmds(const ImDrawList& list) { return list.CmdBuffer.Size >= 2; }

bool CanUpdateCurrentCommand(const ImDrawList& list) {
    return list.CmdBuffer.Size >= 1 && list.CmdBuffer.back().UserCallback == nullptr;
}

bool CanRestartVertexIndex(const ImDrawList& list) {
    return CanUpdateCurrentCommand(list) && int64_t{list.VtxBuffer.Size} == list._CmdHeader.VtxOffset;
}

bool CanReserve(const ImDrawList& list, int idx_count, int vtx_count) {
    if (idx_count < 0 || vtx_count < 0 || (idx_count > 0 && vtx_count == 0)) return false;
    return list.CmdBuffer.Size >= 1 && list._CmdHeader.VtxOffset <= static_cast<unsigned>(list.VtxBuffer.Size) &&
           int64_t{list.IdxBuffer.Size} + idx_count <= INT_MAX && int64_t{list.VtxBuffer.Size} + vtx_count <= INT_MAX;
}

void FillReserved(ImDrawList& list, int idx_count, int vtx_count) {
    if (vtx_count > 0) std::memset(static_cast<void*>(list._VtxWritePtr), 0, sizeof(ImDrawVert) * vtx_count);
    // The first reserved vertex, as the indices of the current command count (a wrap past
    // 16 bits still names an earlier vertex).
    const unsigned first = static_cast<unsigned>(list.VtxBuffer.Size - vtx_count) - list._CmdHeader.VtxOffset;
    std::fill_n(list._IdxWritePtr, idx_count, static_cast<ImDrawIdx>(first));
}

bool CanUnreserve(const ImDrawList& list, int idx_count, int vtx_count) {
    const int64_t unwritten_idx = SlotsAfter(list._IdxWritePtr, list.IdxBuffer);
    const int64_t unwritten_vtx = SlotsAfter(list._VtxWritePtr, list.VtxBuffer);
    if (idx_count < 0 || vtx_count < 0 || idx_count > unwritten_idx || vtx_count > unwritten_vtx) return false;
    if (list.CmdBuffer.Size < 1 || list.CmdBuffer.back().ElemCount < static_cast<unsigned>(idx_count)) return false;
    const int64_t vertices_left = int64_t{list.VtxBuffer.Size} - vtx_count;
    const ImDrawIdx* kept_end = list.IdxBuffer.Data + (list.IdxBuffer.Size - idx_count);
    return std::all_of(static_cast<const ImDrawIdx*>(list._IdxWritePtr), kept_end,
                       [&](ImDrawIdx index) { return NamesVertex(list, index, vertices_left); });
}

bool CanWriteQuad(const ImDrawList& list) {
    if (SlotsAfter(list._IdxWritePtr, list.IdxBuffer) < 6 || SlotsAfter(list._VtxWritePtr, list.VtxBuffer) < 4)
        return false;
    // PrimRect and its kin name the vertices _VtxCurrentIdx to _VtxCurrentIdx + 3, in 16 bits.
    const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (unsigned k = 0; k < 4; ++k)
        if (!NamesVertex(list, static_cast<ImDrawIdx>(first + k), list.VtxBuffer.Size)) return false;
    return true;
}

bool HasPathRoom(const ImDrawList& list, int64_t points) {
    return points != path_points::kUncountable && int64_t{list._Path.Size} + points <= kMaxPathPoints;
}

}  // namespace imgui_bind::draw
