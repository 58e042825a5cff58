// Where a row can be called so that the frame stays whole: the rows that open a scope get the
// call that closes it, the rows that close or work inside one get the call that opens it.
// Every other row runs as it is, in the builder's window.
//
// The test runs, in each frame:  before  results = table.pack(imgui.<row>(arguments))  after
// `before` may open a Lua block that `after` closes, so that the row is called only when the
// scope it needs did open; the row must have been called in the last frame.
#pragma once

#include <string_view>

#include "imgui.h"
#include "imgui_internal.h"

namespace ravlo_test {

struct row_context {
    const char* row;
    const char* before = "";
    const char* after = "";
    void (*prepare)() = nullptr;  // C++ in the builder's window before the Lua
    void (*finish)() = nullptr;   // and after it
    int frames = 1;               // some scopes open only in a window's second frame
    bool mouse_on_first_item = false;
    const char* minimal = nullptr;  // arguments in place of those the description gives
    const char* full = nullptr;
    bool leaves_builder = false;  // the scope is the frame: the builder's window is ended before the row
};

namespace row_contexts_detail {

// An external drag with a payload, as another application would start it.
inline void DragFromOutside() {
    if (ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceExtern)) {
        ImGui::SetDragDropPayload("test", nullptr, 0);
        ImGui::EndDragDropSource();
    }
}
inline void BeginMultiSelect() { ImGui::BeginMultiSelect(ImGuiMultiSelectFlags_None); }
inline void EndMultiSelect() { ImGui::EndMultiSelect(); }
inline void PushFont() { ImGui::PushFont(nullptr, 0.0f); }

// Scopes for the rows that need one.
constexpr const char* kTable = "if imgui.BeginTable('table', 2) then ";
constexpr const char* kTableRow = "if imgui.BeginTable('table', 2) then imgui.TableNextRow() imgui.TableNextColumn() ";
constexpr const char* kHideableTable =
    "if imgui.BeginTable('table', 2, imgui.constant.TableFlags.Hideable) then imgui.TableNextRow() ";
constexpr const char* kEndTable = " imgui.EndTable() end";
constexpr const char* kColumns = "imgui.Columns(2) ";
constexpr const char* kEndColumns = " imgui.Columns(1)";
constexpr const char* kTabBar = "if imgui.BeginTabBar('tabs') then ";
constexpr const char* kEndTabBar = " imgui.EndTabBar() end";
constexpr const char* kMenuBarWindow = "imgui.Begin('menus', true, imgui.constant.WindowFlags.MenuBar) ";
// The popup of a combo has the id of ##ComboPopup under the combo's own id.
constexpr const char* kOpenCombo =
    "imgui.PushID('combo') imgui.OpenPopup_2(imgui.GetID('##ComboPopup')) imgui.PopID() "
    "if imgui.BeginCombo('combo', 'preview') then ";
// Key numbers have no constant family: 512 is the first named key (Tab).
constexpr const char* kKey = "512";

}  // namespace row_contexts_detail

inline constexpr row_context kRowContexts[] = {
    // Windows, the style and item stacks, the ID stack.
    {.row = "EndFrame", .before = "imgui.End()", .leaves_builder = true},
    {.row = "Begin", .after = "imgui.End()"},
    {.row = "End", .before = "imgui.Begin('other')"},
    {.row = "BeginChild", .after = "imgui.EndChild()"},
    {.row = "BeginChild_4", .after = "imgui.EndChild()"},
    {.row = "EndChild", .before = "imgui.BeginChild('child')"},
    {.row = "PopFont", .prepare = row_contexts_detail::PushFont},
    {.row = "PushStyleColor", .after = "imgui.PopStyleColor()"},
    {.row = "PushStyleColor_2", .after = "imgui.PopStyleColor()"},
    {.row = "PopStyleColor", .before = "imgui.PushStyleColor(0, 0)"},
    {.row = "PushStyleVar", .after = "imgui.PopStyleVar()"},
    // The two-number forms take a two-number style variable.
    {.row = "PushStyleVar_2", .after = "imgui.PopStyleVar()",
     .minimal = "imgui.constant.StyleVar.WindowPadding, 10, 10",
     .full = "imgui.constant.StyleVar.WindowPadding, 10, 10"},
    {.row = "PushStyleVarX", .after = "imgui.PopStyleVar()",
     .minimal = "imgui.constant.StyleVar.WindowPadding, 10", .full = "imgui.constant.StyleVar.WindowPadding, 10"},
    {.row = "PushStyleVarY", .after = "imgui.PopStyleVar()",
     .minimal = "imgui.constant.StyleVar.WindowPadding, 10", .full = "imgui.constant.StyleVar.WindowPadding, 10"},
    {.row = "PopStyleVar", .before = "imgui.PushStyleVar(0, 1)"},
    {.row = "PushItemFlag", .after = "imgui.PopItemFlag()"},
    {.row = "PopItemFlag", .before = "imgui.PushItemFlag(imgui.constant.ItemFlags.NoTabStop, true)"},
    {.row = "PushItemWidth", .after = "imgui.PopItemWidth()"},
    {.row = "PopItemWidth", .before = "imgui.PushItemWidth(100)"},
    {.row = "PushTextWrapPos", .after = "imgui.PopTextWrapPos()"},
    {.row = "PopTextWrapPos", .before = "imgui.PushTextWrapPos()"},
    {.row = "BeginGroup", .after = "imgui.EndGroup()"},
    {.row = "EndGroup", .before = "imgui.BeginGroup()"},
    {.row = "PushID", .after = "imgui.PopID()"},
    {.row = "PushID_2", .after = "imgui.PopID()"},
    {.row = "PushID_1", .after = "imgui.PopID()"},
    {.row = "PopID", .before = "imgui.PushID('id')"},
    // A cursor moved past the window's contents needs an item there to extend them.
    {.row = "SetCursorScreenPos", .after = "imgui.Dummy(0, 0)"},
    {.row = "SetCursorPos", .after = "imgui.Dummy(0, 0)"},
    {.row = "SetCursorPosX", .after = "imgui.Dummy(0, 0)"},
    {.row = "SetCursorPosY", .after = "imgui.Dummy(0, 0)"},

    // Widgets.
    {.row = "BeginCombo", .after = "if results[1] then imgui.EndCombo() end"},
    {.row = "EndCombo", .before = row_contexts_detail::kOpenCombo, .after = " end"},
    {.row = "TreeNode", .after = "if results[1] then imgui.TreePop() end"},
    {.row = "TreeNode_3", .after = "if results[1] then imgui.TreePop() end"},
    {.row = "TreeNodeEx", .after = "if results[1] then imgui.TreePop() end"},
    {.row = "TreeNodeEx_4", .after = "if results[1] then imgui.TreePop() end"},
    {.row = "TreePush", .after = "imgui.TreePop()"},
    {.row = "TreePop", .before = "imgui.TreePush('tree')"},
    {.row = "IsItemToggledSelection", .prepare = row_contexts_detail::BeginMultiSelect,
     .finish = row_contexts_detail::EndMultiSelect},
    {.row = "BeginListBox", .after = "if results[1] then imgui.EndListBox() end"},
    {.row = "EndListBox", .before = "if imgui.BeginListBox('list') then ", .after = " end"},

    // Menus, tooltips and popups.
    {.row = "BeginMenuBar", .before = row_contexts_detail::kMenuBarWindow,
     .after = "if results[1] then imgui.EndMenuBar() end imgui.End()"},
    {.row = "EndMenuBar",
     .before = "imgui.Begin('menus', true, imgui.constant.WindowFlags.MenuBar) if imgui.BeginMenuBar() then ",
     .after = " end imgui.End()"},
    {.row = "BeginMainMenuBar", .after = "if results[1] then imgui.EndMainMenuBar() end"},
    {.row = "EndMainMenuBar", .before = "if imgui.BeginMainMenuBar() then ", .after = " end"},
    {.row = "BeginMenu", .after = "if results[1] then imgui.EndMenu() end"},
    {.row = "EndMenu", .before = "imgui.OpenPopup('menu') if imgui.BeginMenu('menu') then ", .after = " end"},
    {.row = "BeginTooltip", .after = "if results[1] then imgui.EndTooltip() end"},
    {.row = "EndTooltip", .before = "if imgui.BeginTooltip() then ", .after = " end"},
    {.row = "BeginItemTooltip", .before = "imgui.Button('item')", .after = "if results[1] then imgui.EndTooltip() end"},
    {.row = "BeginPopup", .after = "if results[1] then imgui.EndPopup() end"},
    {.row = "BeginPopupModal", .after = "if results[1] then imgui.EndPopup() end"},
    {.row = "EndPopup", .before = "imgui.OpenPopup('popup') if imgui.BeginPopup('popup') then ", .after = " end"},
    {.row = "BeginPopupContextItem", .before = "imgui.Button('item')",
     .after = "if results[1] then imgui.EndPopup() end"},
    {.row = "BeginPopupContextWindow", .after = "if results[1] then imgui.EndPopup() end"},
    {.row = "BeginPopupContextVoid", .after = "if results[1] then imgui.EndPopup() end"},
    {.row = "OpenPopupOnItemClick", .before = "imgui.Button('item')"},

    // Tables, columns and tabs.
    {.row = "BeginTable", .after = "if results[1] then imgui.EndTable() end"},
    {.row = "EndTable", .before = row_contexts_detail::kTable, .after = " end"},
    {.row = "TableNextRow", .before = row_contexts_detail::kTable, .after = row_contexts_detail::kEndTable},
    {.row = "TableNextColumn", .before = row_contexts_detail::kTable, .after = row_contexts_detail::kEndTable},
    {.row = "TableSetColumnIndex", .before = row_contexts_detail::kTableRow, .after = row_contexts_detail::kEndTable},
    {.row = "TableSetupColumn", .before = row_contexts_detail::kTable, .after = row_contexts_detail::kEndTable},
    {.row = "TableSetupScrollFreeze", .before = row_contexts_detail::kTable, .after = row_contexts_detail::kEndTable},
    {.row = "TableHeader", .before = row_contexts_detail::kTableRow, .after = row_contexts_detail::kEndTable},
    {.row = "TableHeadersRow", .before = row_contexts_detail::kTable, .after = row_contexts_detail::kEndTable},
    {.row = "TableAngledHeadersRow", .before = row_contexts_detail::kTable, .after = row_contexts_detail::kEndTable},
    {.row = "TableGetColumnCount", .before = row_contexts_detail::kTableRow, .after = row_contexts_detail::kEndTable},
    {.row = "TableGetColumnIndex", .before = row_contexts_detail::kTableRow, .after = row_contexts_detail::kEndTable},
    {.row = "TableGetRowIndex", .before = row_contexts_detail::kTableRow, .after = row_contexts_detail::kEndTable},
    {.row = "TableGetColumnName", .before = row_contexts_detail::kTableRow, .after = row_contexts_detail::kEndTable},
    {.row = "TableGetColumnFlags", .before = row_contexts_detail::kTableRow, .after = row_contexts_detail::kEndTable},
    {.row = "TableSetColumnEnabled", .before = row_contexts_detail::kHideableTable,
     .after = row_contexts_detail::kEndTable},
    {.row = "TableGetHoveredColumn", .before = row_contexts_detail::kTableRow, .after = row_contexts_detail::kEndTable},
    {.row = "TableSetBgColor", .before = row_contexts_detail::kTableRow, .after = row_contexts_detail::kEndTable},
    {.row = "NextColumn", .before = row_contexts_detail::kColumns, .after = row_contexts_detail::kEndColumns},
    {.row = "GetColumnIndex", .before = row_contexts_detail::kColumns, .after = row_contexts_detail::kEndColumns},
    {.row = "GetColumnWidth", .before = row_contexts_detail::kColumns, .after = row_contexts_detail::kEndColumns},
    {.row = "SetColumnWidth", .before = row_contexts_detail::kColumns, .after = row_contexts_detail::kEndColumns},
    {.row = "GetColumnOffset", .before = row_contexts_detail::kColumns, .after = row_contexts_detail::kEndColumns},
    {.row = "SetColumnOffset", .before = row_contexts_detail::kColumns, .after = row_contexts_detail::kEndColumns},
    {.row = "GetColumnsCount", .before = row_contexts_detail::kColumns, .after = row_contexts_detail::kEndColumns},
    {.row = "BeginTabBar", .after = "if results[1] then imgui.EndTabBar() end"},
    {.row = "EndTabBar", .before = row_contexts_detail::kTabBar, .after = " end"},
    {.row = "BeginTabItem", .before = row_contexts_detail::kTabBar,
     .after = "if results[1] then imgui.EndTabItem() end" " imgui.EndTabBar() end"},
    // A tab bar's first tab is selected from its second frame on.
    {.row = "EndTabItem", .before = "if imgui.BeginTabBar('tabs') then if imgui.BeginTabItem('tab') then ",
     .after = " end imgui.EndTabBar() end", .frames = 2},
    {.row = "TabItemButton", .before = row_contexts_detail::kTabBar, .after = row_contexts_detail::kEndTabBar},
    {.row = "SetTabItemClosed", .before = row_contexts_detail::kTabBar, .after = row_contexts_detail::kEndTabBar},

    // Logging, drag and drop, disabled blocks, clipping.
    {.row = "LogToTTY", .after = "imgui.LogFinish()"},
    {.row = "LogToFile", .after = "imgui.LogFinish()"},
    {.row = "LogToClipboard", .after = "imgui.LogFinish()"},
    {.row = "BeginDragDropSource", .before = "imgui.Button('source')",
     .after = "if results[1] then imgui.EndDragDropSource() end"},
    {.row = "EndDragDropSource",
     .before = "if imgui.BeginDragDropSource(imgui.constant.DragDropFlags.SourceExtern) then ", .after = " end"},
    {.row = "BeginDragDropTarget", .before = "imgui.Button('target')",
     .after = "if results[1] then imgui.EndDragDropTarget() end"},
    // A target takes a drag only under the mouse, which Dear ImGui finds in the second frame.
    {.row = "EndDragDropTarget", .before = "imgui.Button('target') if imgui.BeginDragDropTarget() then ",
     .after = " end", .prepare = row_contexts_detail::DragFromOutside, .frames = 2, .mouse_on_first_item = true},
    {.row = "BeginDisabled", .after = "imgui.EndDisabled()"},
    {.row = "EndDisabled", .before = "imgui.BeginDisabled()"},
    {.row = "PushClipRect", .after = "imgui.PopClipRect()"},
    {.row = "PopClipRect", .before = "imgui.PushClipRect(0, 0, 100, 100, true)"},

    // Keys by number.
    {.row = "IsKeyDown", .minimal = row_contexts_detail::kKey, .full = row_contexts_detail::kKey},
    {.row = "IsKeyPressed", .minimal = row_contexts_detail::kKey, .full = "512, true"},
    {.row = "IsKeyReleased", .minimal = row_contexts_detail::kKey, .full = row_contexts_detail::kKey},
    {.row = "GetKeyPressedAmount", .minimal = "512, 0.5, 0.1", .full = "512, 0.5, 0.1"},
    {.row = "GetKeyName", .minimal = row_contexts_detail::kKey, .full = row_contexts_detail::kKey},
    {.row = "SetItemKeyOwner", .before = "imgui.Button('item')", .minimal = row_contexts_detail::kKey,
     .full = row_contexts_detail::kKey},

    // The current window's draw list.
    {.row = "DrawList_PushClipRect", .after = "imgui.DrawList_PopClipRect()"},
    {.row = "DrawList_PushClipRectFullScreen", .after = "imgui.DrawList_PopClipRect()"},
    {.row = "DrawList_PopClipRect", .before = "imgui.DrawList_PushClipRect(0, 0, 100, 100)"},
    {.row = "DrawList_PushTextureID", .after = "imgui.DrawList_PopTextureID()"},
    {.row = "DrawList_PopTextureID", .before = "imgui.DrawList_PushTextureID(1)"},
    {.row = "DrawList_PrimReserve", .after = "imgui.DrawList_PrimUnreserve(1, 1)"},
    {.row = "DrawList_PrimUnreserve", .before = "imgui.DrawList_PrimReserve(1, 1)"},
    // A rectangle's two triangles: six indices and four vertices.
    {.row = "DrawList_PrimRect", .before = "imgui.DrawList_PrimReserve(6, 4)"},
    {.row = "DrawList_PrimRectUV", .before = "imgui.DrawList_PrimReserve(6, 4)"},
    {.row = "DrawList_PrimQuadUV", .before = "imgui.DrawList_PrimReserve(6, 4)"},
};

inline const row_context* context_of(std::string_view row) {
    for (const row_context& context : kRowContexts)
        if (row == context.row) return &context;
    return nullptr;
}

}  // namespace ravlo_test
