// The constant families that scripts read as imgui.constant.<Family>.<Name>. Each value is
// Dear ImGui's own enumerator, so the numbers are those of the linked library.
#include <iterator>

#include "imgui.h"

#include "imgui_bindings/imgui_bindings.h"

namespace {

// One script-visible name and the enumerator it reads. The value is held as an int, and
// lua_pushnumber later turns it into a Lua number, which holds every int exactly.
struct Entry {
    const char* name;
    int value;
};

// A family's name under the constant table, with its entries. The count comes from the array's
// length through MakeFamily, so it cannot drift from the array.
struct Family {
    const char* name;
    const Entry* entries;
    int count;
};

// Scripts read these as imgui.constant.WindowFlags.<Name>. NoDecoration and NoInputs are unions
// Dear ImGui defines over single bits. Adding such a union to one of its own bits with + counts
// that bit twice and gives another number.
constexpr Entry kWindowFlags[] = {
    {"None", ImGuiWindowFlags_None},
    {"NoTitleBar", ImGuiWindowFlags_NoTitleBar},
    {"NoResize", ImGuiWindowFlags_NoResize},
    {"NoMove", ImGuiWindowFlags_NoMove},
    {"NoScrollbar", ImGuiWindowFlags_NoScrollbar},
    {"NoScrollWithMouse", ImGuiWindowFlags_NoScrollWithMouse},
    {"NoCollapse", ImGuiWindowFlags_NoCollapse},
    {"AlwaysAutoResize", ImGuiWindowFlags_AlwaysAutoResize},
    {"NoBackground", ImGuiWindowFlags_NoBackground},
    {"NoSavedSettings", ImGuiWindowFlags_NoSavedSettings},
    {"NoMouseInputs", ImGuiWindowFlags_NoMouseInputs},
    {"MenuBar", ImGuiWindowFlags_MenuBar},
    {"HorizontalScrollbar", ImGuiWindowFlags_HorizontalScrollbar},
    {"NoFocusOnAppearing", ImGuiWindowFlags_NoFocusOnAppearing},
    {"NoBringToFrontOnFocus", ImGuiWindowFlags_NoBringToFrontOnFocus},
    {"AlwaysVerticalScrollbar", ImGuiWindowFlags_AlwaysVerticalScrollbar},
    {"AlwaysHorizontalScrollbar", ImGuiWindowFlags_AlwaysHorizontalScrollbar},
    {"NoNavInputs", ImGuiWindowFlags_NoNavInputs},
    {"NoNavFocus", ImGuiWindowFlags_NoNavFocus},
    {"UnsavedDocument", ImGuiWindowFlags_UnsavedDocument},
    {"NoNav", ImGuiWindowFlags_NoNav},
    {"NoDecoration", ImGuiWindowFlags_NoDecoration},
    {"NoInputs", ImGuiWindowFlags_NoInputs},
    {"ChildWindow", ImGuiWindowFlags_ChildWindow},
    {"Tooltip", ImGuiWindowFlags_Tooltip},
    {"Popup", ImGuiWindowFlags_Popup},
    {"Modal", ImGuiWindowFlags_Modal},
    {"ChildMenu", ImGuiWindowFlags_ChildMenu},
    {"NavFlattened", ImGuiWindowFlags_NavFlattened},
    {"AlwaysUseWindowPadding", ImGuiWindowFlags_AlwaysUseWindowPadding},
};

// Both Borders and Border are listed. Each name takes the number the linked header gives it, so
// two names may carry one value, which is harmless because the family table is keyed by name.
constexpr Entry kChildFlags[] = {
    {"None", ImGuiChildFlags_None},
    {"Borders", ImGuiChildFlags_Borders},
    {"AlwaysUseWindowPadding", ImGuiChildFlags_AlwaysUseWindowPadding},
    {"ResizeX", ImGuiChildFlags_ResizeX},
    {"ResizeY", ImGuiChildFlags_ResizeY},
    {"AutoResizeX", ImGuiChildFlags_AutoResizeX},
    {"AutoResizeY", ImGuiChildFlags_AutoResizeY},
    {"AlwaysAutoResize", ImGuiChildFlags_AlwaysAutoResize},
    {"FrameStyle", ImGuiChildFlags_FrameStyle},
    {"NavFlattened", ImGuiChildFlags_NavFlattened},
    {"Border", ImGuiChildFlags_Border},
};

// Only the enumerators listed in a table get a name under its family; any other value of the same
// enum stays unnamed for scripts.
constexpr Entry kItemFlags[] = {
    {"None", ImGuiItemFlags_None},
    {"NoTabStop", ImGuiItemFlags_NoTabStop},
    {"NoNav", ImGuiItemFlags_NoNav},
    {"NoNavDefaultFocus", ImGuiItemFlags_NoNavDefaultFocus},
    {"ButtonRepeat", ImGuiItemFlags_ButtonRepeat},
    {"AutoClosePopups", ImGuiItemFlags_AutoClosePopups},
    {"AllowDuplicateId", ImGuiItemFlags_AllowDuplicateId},
};

// The Callback names only give the numbers of those bits; nothing in this file installs a callback
// for them.
constexpr Entry kInputTextFlags[] = {
    {"None", ImGuiInputTextFlags_None},
    {"CharsDecimal", ImGuiInputTextFlags_CharsDecimal},
    {"CharsHexadecimal", ImGuiInputTextFlags_CharsHexadecimal},
    {"CharsScientific", ImGuiInputTextFlags_CharsScientific},
    {"CharsUppercase", ImGuiInputTextFlags_CharsUppercase},
    {"CharsNoBlank", ImGuiInputTextFlags_CharsNoBlank},
    {"AllowTabInput", ImGuiInputTextFlags_AllowTabInput},
    {"EnterReturnsTrue", ImGuiInputTextFlags_EnterReturnsTrue},
    {"EscapeClearsAll", ImGuiInputTextFlags_EscapeClearsAll},
    {"CtrlEnterForNewLine", ImGuiInputTextFlags_CtrlEnterForNewLine},
    {"ReadOnly", ImGuiInputTextFlags_ReadOnly},
    {"Password", ImGuiInputTextFlags_Password},
    {"AlwaysOverwrite", ImGuiInputTextFlags_AlwaysOverwrite},
    {"AutoSelectAll", ImGuiInputTextFlags_AutoSelectAll},
    {"ParseEmptyRefVal", ImGuiInputTextFlags_ParseEmptyRefVal},
    {"DisplayEmptyRefVal", ImGuiInputTextFlags_DisplayEmptyRefVal},
    {"NoHorizontalScroll", ImGuiInputTextFlags_NoHorizontalScroll},
    {"NoUndoRedo", ImGuiInputTextFlags_NoUndoRedo},
    {"ElideLeft", ImGuiInputTextFlags_ElideLeft},
    {"CallbackCompletion", ImGuiInputTextFlags_CallbackCompletion},
    {"CallbackHistory", ImGuiInputTextFlags_CallbackHistory},
    {"CallbackAlways", ImGuiInputTextFlags_CallbackAlways},
    {"CallbackCharFilter", ImGuiInputTextFlags_CallbackCharFilter},
    {"CallbackResize", ImGuiInputTextFlags_CallbackResize},
    {"CallbackEdit", ImGuiInputTextFlags_CallbackEdit},
};

// CollapsingHeader is a union in Dear ImGui. AllowItemOverlap and SpanTextWidth sit beside
// AllowOverlap and SpanLabelWidth, and each reads whatever number the linked header gives it.
constexpr Entry kTreeNodeFlags[] = {
    {"None", ImGuiTreeNodeFlags_None},
    {"Selected", ImGuiTreeNodeFlags_Selected},
    {"Framed", ImGuiTreeNodeFlags_Framed},
    {"AllowOverlap", ImGuiTreeNodeFlags_AllowOverlap},
    {"NoTreePushOnOpen", ImGuiTreeNodeFlags_NoTreePushOnOpen},
    {"NoAutoOpenOnLog", ImGuiTreeNodeFlags_NoAutoOpenOnLog},
    {"DefaultOpen", ImGuiTreeNodeFlags_DefaultOpen},
    {"OpenOnDoubleClick", ImGuiTreeNodeFlags_OpenOnDoubleClick},
    {"OpenOnArrow", ImGuiTreeNodeFlags_OpenOnArrow},
    {"Leaf", ImGuiTreeNodeFlags_Leaf},
    {"Bullet", ImGuiTreeNodeFlags_Bullet},
    {"FramePadding", ImGuiTreeNodeFlags_FramePadding},
    {"SpanAvailWidth", ImGuiTreeNodeFlags_SpanAvailWidth},
    {"SpanFullWidth", ImGuiTreeNodeFlags_SpanFullWidth},
    {"SpanLabelWidth", ImGuiTreeNodeFlags_SpanLabelWidth},
    {"SpanAllColumns", ImGuiTreeNodeFlags_SpanAllColumns},
    {"LabelSpanAllColumns", ImGuiTreeNodeFlags_LabelSpanAllColumns},
    {"NavLeftJumpsBackHere", ImGuiTreeNodeFlags_NavLeftJumpsBackHere},
    {"CollapsingHeader", ImGuiTreeNodeFlags_CollapsingHeader},
    {"AllowItemOverlap", ImGuiTreeNodeFlags_AllowItemOverlap},
    {"SpanTextWidth", ImGuiTreeNodeFlags_SpanTextWidth},
};

// Mouse-button choices and behaviour bits share this family. AnyPopup is Dear ImGui's union of
// AnyPopupId and AnyPopupLevel.
constexpr Entry kPopupFlags[] = {
    {"None", ImGuiPopupFlags_None},
    {"MouseButtonLeft", ImGuiPopupFlags_MouseButtonLeft},
    {"MouseButtonRight", ImGuiPopupFlags_MouseButtonRight},
    {"MouseButtonMiddle", ImGuiPopupFlags_MouseButtonMiddle},
    {"NoReopen", ImGuiPopupFlags_NoReopen},
    {"NoOpenOverExistingPopup", ImGuiPopupFlags_NoOpenOverExistingPopup},
    {"NoOpenOverItems", ImGuiPopupFlags_NoOpenOverItems},
    {"AnyPopupId", ImGuiPopupFlags_AnyPopupId},
    {"AnyPopupLevel", ImGuiPopupFlags_AnyPopupLevel},
    {"AnyPopup", ImGuiPopupFlags_AnyPopup},
};

// DontClosePopups and AllowItemOverlap follow the newer names. A value repeated under two names is
// harmless, since lookups go by name.
constexpr Entry kSelectableFlags[] = {
    {"None", ImGuiSelectableFlags_None},
    {"NoAutoClosePopups", ImGuiSelectableFlags_NoAutoClosePopups},
    {"SpanAllColumns", ImGuiSelectableFlags_SpanAllColumns},
    {"AllowDoubleClick", ImGuiSelectableFlags_AllowDoubleClick},
    {"Disabled", ImGuiSelectableFlags_Disabled},
    {"AllowOverlap", ImGuiSelectableFlags_AllowOverlap},
    {"Highlight", ImGuiSelectableFlags_Highlight},
    {"DontClosePopups", ImGuiSelectableFlags_DontClosePopups},
    {"AllowItemOverlap", ImGuiSelectableFlags_AllowItemOverlap},
};

// Each Height name selects one popup height. The table only names them and passes the library's
// numbers on.
constexpr Entry kComboFlags[] = {
    {"None", ImGuiComboFlags_None},
    {"PopupAlignLeft", ImGuiComboFlags_PopupAlignLeft},
    {"HeightSmall", ImGuiComboFlags_HeightSmall},
    {"HeightRegular", ImGuiComboFlags_HeightRegular},
    {"HeightLarge", ImGuiComboFlags_HeightLarge},
    {"HeightLargest", ImGuiComboFlags_HeightLargest},
    {"NoArrowButton", ImGuiComboFlags_NoArrowButton},
    {"NoPreview", ImGuiComboFlags_NoPreview},
    {"WidthFitPreview", ImGuiComboFlags_WidthFitPreview},
};

// The two FittingPolicy names are alternatives within one mask of the family, not independent
// bits.
constexpr Entry kTabBarFlags[] = {
    {"None", ImGuiTabBarFlags_None},
    {"Reorderable", ImGuiTabBarFlags_Reorderable},
    {"AutoSelectNewTabs", ImGuiTabBarFlags_AutoSelectNewTabs},
    {"TabListPopupButton", ImGuiTabBarFlags_TabListPopupButton},
    {"NoCloseWithMiddleMouseButton", ImGuiTabBarFlags_NoCloseWithMiddleMouseButton},
    {"NoTabListScrollingButtons", ImGuiTabBarFlags_NoTabListScrollingButtons},
    {"NoTooltip", ImGuiTabBarFlags_NoTooltip},
    {"DrawSelectedOverline", ImGuiTabBarFlags_DrawSelectedOverline},
    {"FittingPolicyResizeDown", ImGuiTabBarFlags_FittingPolicyResizeDown},
    {"FittingPolicyScroll", ImGuiTabBarFlags_FittingPolicyScroll},
};

// Leading and Trailing place a tab at either end of its bar; the other names are single behaviour
// bits.
constexpr Entry kTabItemFlags[] = {
    {"None", ImGuiTabItemFlags_None},
    {"UnsavedDocument", ImGuiTabItemFlags_UnsavedDocument},
    {"SetSelected", ImGuiTabItemFlags_SetSelected},
    {"NoCloseWithMiddleMouseButton", ImGuiTabItemFlags_NoCloseWithMiddleMouseButton},
    {"NoPushId", ImGuiTabItemFlags_NoPushId},
    {"NoTooltip", ImGuiTabItemFlags_NoTooltip},
    {"NoReorder", ImGuiTabItemFlags_NoReorder},
    {"Leading", ImGuiTabItemFlags_Leading},
    {"Trailing", ImGuiTabItemFlags_Trailing},
    {"NoAssumedClosure", ImGuiTabItemFlags_NoAssumedClosure},
};

// RootAndChildWindows names the union of RootWindow and ChildWindows, so a script need not combine
// the two itself.
constexpr Entry kFocusedFlags[] = {
    {"None", ImGuiFocusedFlags_None},
    {"ChildWindows", ImGuiFocusedFlags_ChildWindows},
    {"RootWindow", ImGuiFocusedFlags_RootWindow},
    {"AnyWindow", ImGuiFocusedFlags_AnyWindow},
    {"NoPopupHierarchy", ImGuiFocusedFlags_NoPopupHierarchy},
    {"RootAndChildWindows", ImGuiFocusedFlags_RootAndChildWindows},
};

// AllowWhenOverlapped, RectOnly and RootAndChildWindows are unions of other bits in this family.
// Adding one of them to a bit it already holds with + counts that bit twice.
constexpr Entry kHoveredFlags[] = {
    {"None", ImGuiHoveredFlags_None},
    {"ChildWindows", ImGuiHoveredFlags_ChildWindows},
    {"RootWindow", ImGuiHoveredFlags_RootWindow},
    {"AnyWindow", ImGuiHoveredFlags_AnyWindow},
    {"NoPopupHierarchy", ImGuiHoveredFlags_NoPopupHierarchy},
    {"AllowWhenBlockedByPopup", ImGuiHoveredFlags_AllowWhenBlockedByPopup},
    {"AllowWhenBlockedByActiveItem", ImGuiHoveredFlags_AllowWhenBlockedByActiveItem},
    {"AllowWhenOverlappedByItem", ImGuiHoveredFlags_AllowWhenOverlappedByItem},
    {"AllowWhenOverlappedByWindow", ImGuiHoveredFlags_AllowWhenOverlappedByWindow},
    {"AllowWhenDisabled", ImGuiHoveredFlags_AllowWhenDisabled},
    {"NoNavOverride", ImGuiHoveredFlags_NoNavOverride},
    {"AllowWhenOverlapped", ImGuiHoveredFlags_AllowWhenOverlapped},
    {"RectOnly", ImGuiHoveredFlags_RectOnly},
    {"RootAndChildWindows", ImGuiHoveredFlags_RootAndChildWindows},
    {"ForTooltip", ImGuiHoveredFlags_ForTooltip},
    {"Stationary", ImGuiHoveredFlags_Stationary},
    {"DelayNone", ImGuiHoveredFlags_DelayNone},
    {"DelayShort", ImGuiHoveredFlags_DelayShort},
    {"DelayNormal", ImGuiHoveredFlags_DelayNormal},
    {"NoSharedDelay", ImGuiHoveredFlags_NoSharedDelay},
};

// Source names go with starting a drag, and Accept names with taking a drop.
// SourceAutoExpirePayload is listed beside PayloadAutoExpire and reads the header's number for it.
constexpr Entry kDragDropFlags[] = {
    {"None", ImGuiDragDropFlags_None},
    {"SourceNoPreviewTooltip", ImGuiDragDropFlags_SourceNoPreviewTooltip},
    {"SourceNoDisableHover", ImGuiDragDropFlags_SourceNoDisableHover},
    {"SourceNoHoldToOpenOthers", ImGuiDragDropFlags_SourceNoHoldToOpenOthers},
    {"SourceAllowNullID", ImGuiDragDropFlags_SourceAllowNullID},
    {"SourceExtern", ImGuiDragDropFlags_SourceExtern},
    {"PayloadAutoExpire", ImGuiDragDropFlags_PayloadAutoExpire},
    {"PayloadNoCrossContext", ImGuiDragDropFlags_PayloadNoCrossContext},
    {"PayloadNoCrossProcess", ImGuiDragDropFlags_PayloadNoCrossProcess},
    {"AcceptBeforeDelivery", ImGuiDragDropFlags_AcceptBeforeDelivery},
    {"AcceptNoDrawDefaultRect", ImGuiDragDropFlags_AcceptNoDrawDefaultRect},
    {"AcceptNoPreviewTooltip", ImGuiDragDropFlags_AcceptNoPreviewTooltip},
    {"AcceptPeekOnly", ImGuiDragDropFlags_AcceptPeekOnly},
    {"SourceAutoExpirePayload", ImGuiDragDropFlags_SourceAutoExpirePayload},
};

// One value per type, not bits. COUNT is the number of types and names none of them.
constexpr Entry kDataType[] = {
    {"S8", ImGuiDataType_S8},
    {"U8", ImGuiDataType_U8},
    {"S16", ImGuiDataType_S16},
    {"U16", ImGuiDataType_U16},
    {"S32", ImGuiDataType_S32},
    {"U32", ImGuiDataType_U32},
    {"S64", ImGuiDataType_S64},
    {"U64", ImGuiDataType_U64},
    {"Float", ImGuiDataType_Float},
    {"Double", ImGuiDataType_Double},
    {"Bool", ImGuiDataType_Bool},
    {"String", ImGuiDataType_String},
    {"COUNT", ImGuiDataType_COUNT},
};

// Flags for Dear ImGui's shortcut and key-routing calls; the table exposes them by name and adds
// nothing of its own.
constexpr Entry kInputFlags[] = {
    {"None", ImGuiInputFlags_None},
    {"Repeat", ImGuiInputFlags_Repeat},
    {"RouteActive", ImGuiInputFlags_RouteActive},
    {"RouteFocused", ImGuiInputFlags_RouteFocused},
    {"RouteGlobal", ImGuiInputFlags_RouteGlobal},
    {"RouteAlways", ImGuiInputFlags_RouteAlways},
    {"RouteOverFocused", ImGuiInputFlags_RouteOverFocused},
    {"RouteOverActive", ImGuiInputFlags_RouteOverActive},
    {"RouteUnlessBgFocused", ImGuiInputFlags_RouteUnlessBgFocused},
    {"RouteFromRootWindow", ImGuiInputFlags_RouteFromRootWindow},
    {"Tooltip", ImGuiInputFlags_Tooltip},
};

// IsSRGB and IsTouchScreen describe the backend rather than request a behaviour; the other names
// switch input features.
constexpr Entry kConfigFlags[] = {
    {"None", ImGuiConfigFlags_None},
    {"NavEnableKeyboard", ImGuiConfigFlags_NavEnableKeyboard},
    {"NavEnableGamepad", ImGuiConfigFlags_NavEnableGamepad},
    {"NoMouse", ImGuiConfigFlags_NoMouse},
    {"NoMouseCursorChange", ImGuiConfigFlags_NoMouseCursorChange},
    {"NoKeyboard", ImGuiConfigFlags_NoKeyboard},
    {"IsSRGB", ImGuiConfigFlags_IsSRGB},
    {"IsTouchScreen", ImGuiConfigFlags_IsTouchScreen},
    {"NavEnableSetMousePos", ImGuiConfigFlags_NavEnableSetMousePos},
    {"NavNoCaptureKeyboard", ImGuiConfigFlags_NavNoCaptureKeyboard},
};

// Bits a backend sets to declare what it supports, named here so that scripts can test them.
constexpr Entry kBackendFlags[] = {
    {"None", ImGuiBackendFlags_None},
    {"HasGamepad", ImGuiBackendFlags_HasGamepad},
    {"HasMouseCursors", ImGuiBackendFlags_HasMouseCursors},
    {"HasSetMousePos", ImGuiBackendFlags_HasSetMousePos},
    {"RendererHasVtxOffset", ImGuiBackendFlags_RendererHasVtxOffset},
};

// Indices into the style's colour array, not bits. COUNT is the array's length, one past the last
// colour. The four names after it sit later in this array, but each family becomes a table keyed
// by name, so their place changes nothing.
constexpr Entry kCol[] = {
    {"Text", ImGuiCol_Text},
    {"TextDisabled", ImGuiCol_TextDisabled},
    {"WindowBg", ImGuiCol_WindowBg},
    {"ChildBg", ImGuiCol_ChildBg},
    {"PopupBg", ImGuiCol_PopupBg},
    {"Border", ImGuiCol_Border},
    {"BorderShadow", ImGuiCol_BorderShadow},
    {"FrameBg", ImGuiCol_FrameBg},
    {"FrameBgHovered", ImGuiCol_FrameBgHovered},
    {"FrameBgActive", ImGuiCol_FrameBgActive},
    {"TitleBg", ImGuiCol_TitleBg},
    {"TitleBgActive", ImGuiCol_TitleBgActive},
    {"TitleBgCollapsed", ImGuiCol_TitleBgCollapsed},
    {"MenuBarBg", ImGuiCol_MenuBarBg},
    {"ScrollbarBg", ImGuiCol_ScrollbarBg},
    {"ScrollbarGrab", ImGuiCol_ScrollbarGrab},
    {"ScrollbarGrabHovered", ImGuiCol_ScrollbarGrabHovered},
    {"ScrollbarGrabActive", ImGuiCol_ScrollbarGrabActive},
    {"CheckMark", ImGuiCol_CheckMark},
    {"SliderGrab", ImGuiCol_SliderGrab},
    {"SliderGrabActive", ImGuiCol_SliderGrabActive},
    {"Button", ImGuiCol_Button},
    {"ButtonHovered", ImGuiCol_ButtonHovered},
    {"ButtonActive", ImGuiCol_ButtonActive},
    {"Header", ImGuiCol_Header},
    {"HeaderHovered", ImGuiCol_HeaderHovered},
    {"HeaderActive", ImGuiCol_HeaderActive},
    {"Separator", ImGuiCol_Separator},
    {"SeparatorHovered", ImGuiCol_SeparatorHovered},
    {"SeparatorActive", ImGuiCol_SeparatorActive},
    {"ResizeGrip", ImGuiCol_ResizeGrip},
    {"ResizeGripHovered", ImGuiCol_ResizeGripHovered},
    {"ResizeGripActive", ImGuiCol_ResizeGripActive},
    {"InputTextCursor", ImGuiCol_InputTextCursor},
    {"TabHovered", ImGuiCol_TabHovered},
    {"Tab", ImGuiCol_Tab},
    {"TabSelected", ImGuiCol_TabSelected},
    {"TabSelectedOverline", ImGuiCol_TabSelectedOverline},
    {"TabDimmed", ImGuiCol_TabDimmed},
    {"TabDimmedSelected", ImGuiCol_TabDimmedSelected},
    {"TabDimmedSelectedOverline", ImGuiCol_TabDimmedSelectedOverline},
    {"PlotLines", ImGuiCol_PlotLines},
    {"PlotLinesHovered", ImGuiCol_PlotLinesHovered},
    {"PlotHistogram", ImGuiCol_PlotHistogram},
    {"PlotHistogramHovered", ImGuiCol_PlotHistogramHovered},
    {"TableHeaderBg", ImGuiCol_TableHeaderBg},
    {"TableBorderStrong", ImGuiCol_TableBorderStrong},
    {"TableBorderLight", ImGuiCol_TableBorderLight},
    {"TableRowBg", ImGuiCol_TableRowBg},
    {"TableRowBgAlt", ImGuiCol_TableRowBgAlt},
    {"TextLink", ImGuiCol_TextLink},
    {"TextSelectedBg", ImGuiCol_TextSelectedBg},
    {"DragDropTarget", ImGuiCol_DragDropTarget},
    {"NavCursor", ImGuiCol_NavCursor},
    {"NavWindowingHighlight", ImGuiCol_NavWindowingHighlight},
    {"NavWindowingDimBg", ImGuiCol_NavWindowingDimBg},
    {"ModalWindowDimBg", ImGuiCol_ModalWindowDimBg},
    {"COUNT", ImGuiCol_COUNT},
    {"TabActive", ImGuiCol_TabActive},
    {"TabUnfocused", ImGuiCol_TabUnfocused},
    {"TabUnfocusedActive", ImGuiCol_TabUnfocusedActive},
    {"NavHighlight", ImGuiCol_NavHighlight},
};

// Indices of the style variables a style push takes. COUNT is their number and names none. Dear
// ImGui decides per index whether a variable holds one float or a two-component vector.
constexpr Entry kStyleVar[] = {
    {"Alpha", ImGuiStyleVar_Alpha},
    {"DisabledAlpha", ImGuiStyleVar_DisabledAlpha},
    {"WindowPadding", ImGuiStyleVar_WindowPadding},
    {"WindowRounding", ImGuiStyleVar_WindowRounding},
    {"WindowBorderSize", ImGuiStyleVar_WindowBorderSize},
    {"WindowMinSize", ImGuiStyleVar_WindowMinSize},
    {"WindowTitleAlign", ImGuiStyleVar_WindowTitleAlign},
    {"ChildRounding", ImGuiStyleVar_ChildRounding},
    {"ChildBorderSize", ImGuiStyleVar_ChildBorderSize},
    {"PopupRounding", ImGuiStyleVar_PopupRounding},
    {"PopupBorderSize", ImGuiStyleVar_PopupBorderSize},
    {"FramePadding", ImGuiStyleVar_FramePadding},
    {"FrameRounding", ImGuiStyleVar_FrameRounding},
    {"FrameBorderSize", ImGuiStyleVar_FrameBorderSize},
    {"ItemSpacing", ImGuiStyleVar_ItemSpacing},
    {"ItemInnerSpacing", ImGuiStyleVar_ItemInnerSpacing},
    {"IndentSpacing", ImGuiStyleVar_IndentSpacing},
    {"CellPadding", ImGuiStyleVar_CellPadding},
    {"ScrollbarSize", ImGuiStyleVar_ScrollbarSize},
    {"ScrollbarRounding", ImGuiStyleVar_ScrollbarRounding},
    {"GrabMinSize", ImGuiStyleVar_GrabMinSize},
    {"GrabRounding", ImGuiStyleVar_GrabRounding},
    {"ImageBorderSize", ImGuiStyleVar_ImageBorderSize},
    {"TabRounding", ImGuiStyleVar_TabRounding},
    {"TabBorderSize", ImGuiStyleVar_TabBorderSize},
    {"TabBarBorderSize", ImGuiStyleVar_TabBarBorderSize},
    {"TabBarOverlineSize", ImGuiStyleVar_TabBarOverlineSize},
    {"TableAngledHeadersAngle", ImGuiStyleVar_TableAngledHeadersAngle},
    {"TableAngledHeadersTextAlign", ImGuiStyleVar_TableAngledHeadersTextAlign},
    {"ButtonTextAlign", ImGuiStyleVar_ButtonTextAlign},
    {"SelectableTextAlign", ImGuiStyleVar_SelectableTextAlign},
    {"SeparatorTextBorderSize", ImGuiStyleVar_SeparatorTextBorderSize},
    {"SeparatorTextAlign", ImGuiStyleVar_SeparatorTextAlign},
    {"SeparatorTextPadding", ImGuiStyleVar_SeparatorTextPadding},
    {"COUNT", ImGuiStyleVar_COUNT},
};

// The MouseButton names pick which buttons the button reacts to; EnableNav is a separate behaviour
// bit.
constexpr Entry kButtonFlags[] = {
    {"None", ImGuiButtonFlags_None},
    {"MouseButtonLeft", ImGuiButtonFlags_MouseButtonLeft},
    {"MouseButtonRight", ImGuiButtonFlags_MouseButtonRight},
    {"MouseButtonMiddle", ImGuiButtonFlags_MouseButtonMiddle},
    {"EnableNav", ImGuiButtonFlags_EnableNav},
};

// NoAlpha, AlphaOpaque and AlphaNoBg are the same enumerators that colour_preview.cpp tests and
// adds, so script values and its choices come from one header.
constexpr Entry kColorEditFlags[] = {
    {"None", ImGuiColorEditFlags_None},
    {"NoAlpha", ImGuiColorEditFlags_NoAlpha},
    {"NoPicker", ImGuiColorEditFlags_NoPicker},
    {"NoOptions", ImGuiColorEditFlags_NoOptions},
    {"NoSmallPreview", ImGuiColorEditFlags_NoSmallPreview},
    {"NoInputs", ImGuiColorEditFlags_NoInputs},
    {"NoTooltip", ImGuiColorEditFlags_NoTooltip},
    {"NoLabel", ImGuiColorEditFlags_NoLabel},
    {"NoSidePreview", ImGuiColorEditFlags_NoSidePreview},
    {"NoDragDrop", ImGuiColorEditFlags_NoDragDrop},
    {"NoBorder", ImGuiColorEditFlags_NoBorder},
    {"AlphaOpaque", ImGuiColorEditFlags_AlphaOpaque},
    {"AlphaNoBg", ImGuiColorEditFlags_AlphaNoBg},
    {"AlphaPreviewHalf", ImGuiColorEditFlags_AlphaPreviewHalf},
    {"AlphaBar", ImGuiColorEditFlags_AlphaBar},
    {"HDR", ImGuiColorEditFlags_HDR},
    {"DisplayRGB", ImGuiColorEditFlags_DisplayRGB},
    {"DisplayHSV", ImGuiColorEditFlags_DisplayHSV},
    {"DisplayHex", ImGuiColorEditFlags_DisplayHex},
    {"Uint8", ImGuiColorEditFlags_Uint8},
    {"Float", ImGuiColorEditFlags_Float},
    {"PickerHueBar", ImGuiColorEditFlags_PickerHueBar},
    {"PickerHueWheel", ImGuiColorEditFlags_PickerHueWheel},
    {"InputRGB", ImGuiColorEditFlags_InputRGB},
    {"InputHSV", ImGuiColorEditFlags_InputHSV},
    {"AlphaPreview", ImGuiColorEditFlags_AlphaPreview},
};

// Flags for slider and drag widgets, one bit per name except where Dear ImGui defines a union, as
// it does for AlwaysClamp.
constexpr Entry kSliderFlags[] = {
    {"None", ImGuiSliderFlags_None},
    {"Logarithmic", ImGuiSliderFlags_Logarithmic},
    {"NoRoundToFormat", ImGuiSliderFlags_NoRoundToFormat},
    {"NoInput", ImGuiSliderFlags_NoInput},
    {"WrapAround", ImGuiSliderFlags_WrapAround},
    {"ClampOnInput", ImGuiSliderFlags_ClampOnInput},
    {"ClampZeroRange", ImGuiSliderFlags_ClampZeroRange},
    {"NoSpeedTweaks", ImGuiSliderFlags_NoSpeedTweaks},
    {"AlwaysClamp", ImGuiSliderFlags_AlwaysClamp},
};

// Indices into Dear ImGui's per-button state, not bits. COUNT is how many buttons it tracks.
constexpr Entry kMouseButton[] = {
    {"Left", ImGuiMouseButton_Left},
    {"Right", ImGuiMouseButton_Right},
    {"Middle", ImGuiMouseButton_Middle},
    {"COUNT", ImGuiMouseButton_COUNT},
};

// One cursor shape per value. None hides the cursor, and COUNT is the number of shapes, not a
// shape itself.
constexpr Entry kMouseCursor[] = {
    {"None", ImGuiMouseCursor_None},
    {"Arrow", ImGuiMouseCursor_Arrow},
    {"TextInput", ImGuiMouseCursor_TextInput},
    {"ResizeAll", ImGuiMouseCursor_ResizeAll},
    {"ResizeNS", ImGuiMouseCursor_ResizeNS},
    {"ResizeEW", ImGuiMouseCursor_ResizeEW},
    {"ResizeNESW", ImGuiMouseCursor_ResizeNESW},
    {"ResizeNWSE", ImGuiMouseCursor_ResizeNWSE},
    {"Hand", ImGuiMouseCursor_Hand},
    {"Wait", ImGuiMouseCursor_Wait},
    {"Progress", ImGuiMouseCursor_Progress},
    {"NotAllowed", ImGuiMouseCursor_NotAllowed},
    {"COUNT", ImGuiMouseCursor_COUNT},
};

// When a set-call applies its value; in Dear ImGui, None acts as Always.
constexpr Entry kCond[] = {
    {"None", ImGuiCond_None},
    {"Always", ImGuiCond_Always},
    {"Once", ImGuiCond_Once},
    {"FirstUseEver", ImGuiCond_FirstUseEver},
    {"Appearing", ImGuiCond_Appearing},
};

// Borders, BordersV and the other composite border names are unions of the single border bits. The
// Sizing names are alternatives within one sizing mask, so a table takes at most one of them.
constexpr Entry kTableFlags[] = {
    {"None", ImGuiTableFlags_None},
    {"Resizable", ImGuiTableFlags_Resizable},
    {"Reorderable", ImGuiTableFlags_Reorderable},
    {"Hideable", ImGuiTableFlags_Hideable},
    {"Sortable", ImGuiTableFlags_Sortable},
    {"NoSavedSettings", ImGuiTableFlags_NoSavedSettings},
    {"ContextMenuInBody", ImGuiTableFlags_ContextMenuInBody},
    {"RowBg", ImGuiTableFlags_RowBg},
    {"BordersInnerH", ImGuiTableFlags_BordersInnerH},
    {"BordersOuterH", ImGuiTableFlags_BordersOuterH},
    {"BordersInnerV", ImGuiTableFlags_BordersInnerV},
    {"BordersOuterV", ImGuiTableFlags_BordersOuterV},
    {"BordersH", ImGuiTableFlags_BordersH},
    {"BordersV", ImGuiTableFlags_BordersV},
    {"BordersInner", ImGuiTableFlags_BordersInner},
    {"BordersOuter", ImGuiTableFlags_BordersOuter},
    {"Borders", ImGuiTableFlags_Borders},
    {"NoBordersInBody", ImGuiTableFlags_NoBordersInBody},
    {"NoBordersInBodyUntilResize", ImGuiTableFlags_NoBordersInBodyUntilResize},
    {"SizingFixedFit", ImGuiTableFlags_SizingFixedFit},
    {"SizingFixedSame", ImGuiTableFlags_SizingFixedSame},
    {"SizingStretchProp", ImGuiTableFlags_SizingStretchProp},
    {"SizingStretchSame", ImGuiTableFlags_SizingStretchSame},
    {"NoHostExtendX", ImGuiTableFlags_NoHostExtendX},
    {"NoHostExtendY", ImGuiTableFlags_NoHostExtendY},
    {"NoKeepColumnsVisible", ImGuiTableFlags_NoKeepColumnsVisible},
    {"PreciseWidths", ImGuiTableFlags_PreciseWidths},
    {"NoClip", ImGuiTableFlags_NoClip},
    {"PadOuterX", ImGuiTableFlags_PadOuterX},
    {"NoPadOuterX", ImGuiTableFlags_NoPadOuterX},
    {"NoPadInnerX", ImGuiTableFlags_NoPadInnerX},
    {"ScrollX", ImGuiTableFlags_ScrollX},
    {"ScrollY", ImGuiTableFlags_ScrollY},
    {"SortMulti", ImGuiTableFlags_SortMulti},
    {"SortTristate", ImGuiTableFlags_SortTristate},
    {"HighlightHoveredColumn", ImGuiTableFlags_HighlightHoveredColumn},
};

// The Is names are state bits that Dear ImGui reports about a column. The others are passed in
// when a column is set up.
constexpr Entry kTableColumnFlags[] = {
    {"None", ImGuiTableColumnFlags_None},
    {"Disabled", ImGuiTableColumnFlags_Disabled},
    {"DefaultHide", ImGuiTableColumnFlags_DefaultHide},
    {"DefaultSort", ImGuiTableColumnFlags_DefaultSort},
    {"WidthStretch", ImGuiTableColumnFlags_WidthStretch},
    {"WidthFixed", ImGuiTableColumnFlags_WidthFixed},
    {"NoResize", ImGuiTableColumnFlags_NoResize},
    {"NoReorder", ImGuiTableColumnFlags_NoReorder},
    {"NoHide", ImGuiTableColumnFlags_NoHide},
    {"NoClip", ImGuiTableColumnFlags_NoClip},
    {"NoSort", ImGuiTableColumnFlags_NoSort},
    {"NoSortAscending", ImGuiTableColumnFlags_NoSortAscending},
    {"NoSortDescending", ImGuiTableColumnFlags_NoSortDescending},
    {"NoHeaderLabel", ImGuiTableColumnFlags_NoHeaderLabel},
    {"NoHeaderWidth", ImGuiTableColumnFlags_NoHeaderWidth},
    {"PreferSortAscending", ImGuiTableColumnFlags_PreferSortAscending},
    {"PreferSortDescending", ImGuiTableColumnFlags_PreferSortDescending},
    {"IndentEnable", ImGuiTableColumnFlags_IndentEnable},
    {"IndentDisable", ImGuiTableColumnFlags_IndentDisable},
    {"AngledHeader", ImGuiTableColumnFlags_AngledHeader},
    {"IsEnabled", ImGuiTableColumnFlags_IsEnabled},
    {"IsVisible", ImGuiTableColumnFlags_IsVisible},
    {"IsSorted", ImGuiTableColumnFlags_IsSorted},
    {"IsHovered", ImGuiTableColumnFlags_IsHovered},
};

// Headers marks a row as a header row when it is started.
constexpr Entry kTableRowFlags[] = {
    {"None", ImGuiTableRowFlags_None},
    {"Headers", ImGuiTableRowFlags_Headers},
};

// Targets for a table background colour: two row layers and the current cell. None names no
// target.
constexpr Entry kTableBgTarget[] = {
    {"None", ImGuiTableBgTarget_None},
    {"RowBg0", ImGuiTableBgTarget_RowBg0},
    {"RowBg1", ImGuiTableBgTarget_RowBg1},
    {"CellBg", ImGuiTableBgTarget_CellBg},
};

// Options for multi-selection. ScopeWindow and ScopeRect, BoxSelect1d and BoxSelect2d, and
// SelectOnClick and SelectOnClickRelease each form a pair of alternatives.
constexpr Entry kMultiSelectFlags[] = {
    {"None", ImGuiMultiSelectFlags_None},
    {"SingleSelect", ImGuiMultiSelectFlags_SingleSelect},
    {"NoSelectAll", ImGuiMultiSelectFlags_NoSelectAll},
    {"NoRangeSelect", ImGuiMultiSelectFlags_NoRangeSelect},
    {"NoAutoSelect", ImGuiMultiSelectFlags_NoAutoSelect},
    {"NoAutoClear", ImGuiMultiSelectFlags_NoAutoClear},
    {"NoAutoClearOnReselect", ImGuiMultiSelectFlags_NoAutoClearOnReselect},
    {"BoxSelect1d", ImGuiMultiSelectFlags_BoxSelect1d},
    {"BoxSelect2d", ImGuiMultiSelectFlags_BoxSelect2d},
    {"BoxSelectNoScroll", ImGuiMultiSelectFlags_BoxSelectNoScroll},
    {"ClearOnEscape", ImGuiMultiSelectFlags_ClearOnEscape},
    {"ClearOnClickVoid", ImGuiMultiSelectFlags_ClearOnClickVoid},
    {"ScopeWindow", ImGuiMultiSelectFlags_ScopeWindow},
    {"ScopeRect", ImGuiMultiSelectFlags_ScopeRect},
    {"SelectOnClick", ImGuiMultiSelectFlags_SelectOnClick},
    {"SelectOnClickRelease", ImGuiMultiSelectFlags_SelectOnClickRelease},
    {"NavWrapX", ImGuiMultiSelectFlags_NavWrapX},
};

// Viewport state bits, named so that scripts can test a viewport's flags.
constexpr Entry kViewportFlags[] = {
    {"None", ImGuiViewportFlags_None},
    {"IsPlatformWindow", ImGuiViewportFlags_IsPlatformWindow},
    {"IsPlatformMonitor", ImGuiViewportFlags_IsPlatformMonitor},
    {"OwnedByApp", ImGuiViewportFlags_OwnedByApp},
};

// N is deduced from the array bound, so the count always equals the array's length, and a bare
// pointer argument would not compile.
template <int N>
constexpr Family MakeFamily(const char* name, const Entry (&entries)[N]) {
    return {name, entries, N};
}

// Families are built in this order. Lookups go by name, so the order has no effect on scripts, and
// a repeated family name would keep the later table.
constexpr Family kFamilies[] = {
    MakeFamily("WindowFlags", kWindowFlags),
    MakeFamily("ChildFlags", kChildFlags),
    MakeFamily("ItemFlags", kItemFlags),
    MakeFamily("InputTextFlags", kInputTextFlags),
    MakeFamily("TreeNodeFlags", kTreeNodeFlags),
    MakeFamily("PopupFlags", kPopupFlags),
    MakeFamily("SelectableFlags", kSelectableFlags),
    MakeFamily("ComboFlags", kComboFlags),
    MakeFamily("TabBarFlags", kTabBarFlags),
    MakeFamily("TabItemFlags", kTabItemFlags),
    MakeFamily("FocusedFlags", kFocusedFlags),
    MakeFamily("HoveredFlags", kHoveredFlags),
    MakeFamily("DragDropFlags", kDragDropFlags),
    MakeFamily("DataType", kDataType),
    MakeFamily("InputFlags", kInputFlags),
    MakeFamily("ConfigFlags", kConfigFlags),
    MakeFamily("BackendFlags", kBackendFlags),
    MakeFamily("Col", kCol),
    MakeFamily("StyleVar", kStyleVar),
    MakeFamily("ButtonFlags", kButtonFlags),
    MakeFamily("ColorEditFlags", kColorEditFlags),
    MakeFamily("SliderFlags", kSliderFlags),
    MakeFamily("MouseButton", kMouseButton),
    MakeFamily("MouseCursor", kMouseCursor),
    MakeFamily("Cond", kCond),
    MakeFamily("TableFlags", kTableFlags),
    MakeFamily("TableColumnFlags", kTableColumnFlags),
    MakeFamily("TableRowFlags", kTableRowFlags),
    MakeFamily("TableBgTarget", kTableBgTarget),
    MakeFamily("MultiSelectFlags", kMultiSelectFlags),
    MakeFamily("ViewportFlags", kViewportFlags),
};

// Stores a family's table into the constant table, which lies just below the pair.
void PushFamily(lua_State* L, const Family& family) {
    // On entry the constant table is on top. The name and then the new family table go above it,
    // so the family table is at -1 before each pair is pushed and at -3 after.
    lua_pushstring(L, family.name);
    // The count presizes the hash part. No array slots are reserved, because every key is a
    // string.
    lua_createtable(L, 0, family.count);
    for (int i = 0; i < family.count; ++i) {
        lua_pushstring(L, family.entries[i].name);
        lua_pushnumber(L, family.entries[i].value);
        // A raw set, so no metatable can step in. It pops the pair and leaves the family table on
        // top; a repeated name would keep the later value.
        lua_rawset(L, -3);
    }
    // Stores name to family table into the constant table, now at -3, and pops both, leaving the
    // stack as it was on entry.
    lua_rawset(L, -3);
}

}  // namespace

// Adds the constant table under key to the table on top of the stack. Afterwards that table is on
// top again and nothing else is left behind.
void PushImguiConstants(lua_State* L, const char* key) {
    lua_pushstring(L, key);
    // std::size gives the number of families, used as the hint for presizing.
    lua_createtable(L, 0, static_cast<int>(std::size(kFamilies)));
    for (const Family& family : kFamilies) PushFamily(L, family);
    // Stores key to constant table in the caller's table, at -3, and pops both.
    lua_rawset(L, -3);
}
