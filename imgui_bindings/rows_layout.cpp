// Rows that place the layout cursor, group items and give line and frame heights.
#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/misuse.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

namespace {
// EndGroup reads the top of the group stack whether or not a group is open.
bool GroupOpen() {
    return RAVLO_IMGUI_FITS_OR_REPORT(GImGui->GroupStack.Size > 0, "Mismatched BeginGroup()/EndGroup() calls");
}
}  // namespace

RAVLO_IMGUI_ROW(GetCursorScreenPos, ImGui::GetCursorScreenPos)
RAVLO_IMGUI_ROW(SetCursorScreenPos, ImGui::SetCursorScreenPos, Length2)
RAVLO_IMGUI_ROW(GetContentRegionAvail, ImGui::GetContentRegionAvail)
RAVLO_IMGUI_ROW(GetCursorPos, ImGui::GetCursorPos)
RAVLO_IMGUI_ROW(GetCursorPosX, ImGui::GetCursorPosX)
RAVLO_IMGUI_ROW(GetCursorPosY, ImGui::GetCursorPosY)
RAVLO_IMGUI_ROW(SetCursorPos, ImGui::SetCursorPos, Length2)
RAVLO_IMGUI_ROW(SetCursorPosX, ImGui::SetCursorPosX, Length)
RAVLO_IMGUI_ROW(SetCursorPosY, ImGui::SetCursorPosY, Length)
RAVLO_IMGUI_ROW(GetCursorStartPos, ImGui::GetCursorStartPos)
RAVLO_IMGUI_ROW(Separator, ImGui::Separator)
RAVLO_IMGUI_ROW(SameLine, ImGui::SameLine, OptLength<0.0f>, OptLength<-1.0f>)
RAVLO_IMGUI_ROW(NewLine, ImGui::NewLine)
RAVLO_IMGUI_ROW(Spacing, ImGui::Spacing)
RAVLO_IMGUI_ROW(Dummy, ImGui::Dummy, Length2)
RAVLO_IMGUI_ROW(Indent, ImGui::Indent, OptLength<0>)
RAVLO_IMGUI_ROW(Unindent, ImGui::Unindent, OptLength<0>)
RAVLO_IMGUI_ROW(BeginGroup, ImGui::BeginGroup)
// Dear ImGui's own check of an open group is made before the call (GroupOpen).
RAVLO_IMGUI_ROW_AS(EndGroup, ImGui::EndGroup, ([] {
                       if (GroupOpen()) ImGui::EndGroup();
                   }))
RAVLO_IMGUI_ROW(AlignTextToFramePadding, ImGui::AlignTextToFramePadding)
RAVLO_IMGUI_ROW(GetTextLineHeight, ImGui::GetTextLineHeight)
RAVLO_IMGUI_ROW(GetTextLineHeightWithSpacing, ImGui::GetTextLineHeightWithSpacing)
RAVLO_IMGUI_ROW(GetFrameHeight, ImGui::GetFrameHeight)
RAVLO_IMGUI_ROW(GetFrameHeightWithSpacing, ImGui::GetFrameHeightWithSpacing)

}  // namespace imgui_rows
