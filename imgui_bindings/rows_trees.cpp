// Rows for tree nodes, collapsing headers and the state of the next tree item. Rows that may
// open a tree level, and TreePop, first ask tree_depth.h whether the level fits.
#include "imgui.h"
#include "imgui_bindings/read_kinds_conditions.h"
#include "imgui_bindings/read_kinds_widgets.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"
#include "imgui_bindings/tree_depth.h"

using namespace imgui_bind::read;
using imgui_bind::kAsWritten;
using imgui_bind::TreeHasALevelToPop;
using imgui_bind::TreeHasRoomForALevel;
using imgui_bind::Verbatim;

namespace imgui_rows {

namespace {
// For a node out of view at the top level, Dear ImGui shifts by the level minus one for
// this flag, which is undefined there.
constexpr int kTreeFlags = ~ImGuiTreeNodeFlags_DrawLinesToNodes;
using TreeFlags = Flags<kTreeFlags>;
using OptTreeFlags = OptFlags<0, kTreeFlags>;
}  // namespace

// Guarded: a node opened beyond Dear ImGui's 32 tree levels is not made.
RAVLO_IMGUI_ROW_AS(TreeNode, ImGui::TreeNode,
                   ([](const char* label) { return TreeHasRoomForALevel() && ImGui::TreeNode(label); }), String)
// Guarded, and the label is shown as written.
RAVLO_IMGUI_ROW_AS(TreeNode_3, ImGui::TreeNode, ([](const char* str_id, Verbatim label) {
                       return TreeHasRoomForALevel() && ImGui::TreeNode(str_id, kAsWritten, label.length, label.text);
                   }),
                   String, AsWritten)
// Guarded.
RAVLO_IMGUI_ROW_AS(TreeNodeEx, ImGui::TreeNodeEx, ([](const char* label, int flags) {
                       return TreeHasRoomForALevel() && ImGui::TreeNodeEx(label, flags);
                   }),
                   String, OptTreeFlags)
// Guarded, and the label is shown as written.
RAVLO_IMGUI_ROW_AS(TreeNodeEx_4, ImGui::TreeNodeEx, ([](const char* str_id, int flags, Verbatim label) {
                       return TreeHasRoomForALevel() &&
                              ImGui::TreeNodeEx(str_id, flags, kAsWritten, label.length, label.text);
                   }),
                   String, TreeFlags, AsWritten)
// Guarded.
RAVLO_IMGUI_ROW_AS(TreePush, ImGui::TreePush, ([](const char* str_id) {
                       if (TreeHasRoomForALevel()) ImGui::TreePush(str_id);
                   }),
                   String)
// Guarded: with no level to close, Dear ImGui would shift by -1 before its own check.
RAVLO_IMGUI_ROW_AS(TreePop, ImGui::TreePop, ([] {
                       if (TreeHasALevelToPop()) ImGui::TreePop();
                   }))
RAVLO_IMGUI_ROW(GetTreeNodeToLabelSpacing, ImGui::GetTreeNodeToLabelSpacing)
RAVLO_IMGUI_ROW(CollapsingHeader, ImGui::CollapsingHeader, String, OptTreeFlags)
RAVLO_IMGUI_ROW(CollapsingHeader_3, ImGui::CollapsingHeader, String, BoolPtr, OptTreeFlags)
RAVLO_IMGUI_ROW(SetNextItemOpen, ImGui::SetNextItemOpen, Bool, OptCond)
RAVLO_IMGUI_ROW(SetNextItemStorageID, ImGui::SetNextItemStorageID, U32)

}  // namespace imgui_rows
