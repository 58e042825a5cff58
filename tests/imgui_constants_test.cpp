// The constant families under imgui.constant: the values as listed for Dear ImGui 1.92.0,
// with the values that the linked Dear ImGui has moved since, and every value checked against
// the linked imgui.h, read as text.
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/imgui_test_frame.h"

namespace {

using ravlo_test::BoundLuaState;

// One parameter of the family suite: the key under imgui.constant, plus its expected key/value
// pairs before the overrides in kMovedInLinkedVersion are applied. Different keys may share a
// value, as ChildFlags Border and Borders both do with 1. A repeated key would collapse into one
// entry once the list becomes a map.
struct family_case {
    // Used in three ways: as the field read from imgui.constant, as the suffix of the header enum
    // looked up as "ImGui" + name, and as the gtest parameter name. For that last use it must
    // contain only letters, digits and underscores.
    const char* name;
    // long long so that negative entries such as MouseCursor None (-1) fit. Each value is turned
    // into a double before it is compared with a Lua number.
    std::vector<std::pair<const char*, long long>> entries;  // as listed, for 1.92.0
};

// Drives the parameterized suite with one instance per family, and also gives the exact set of
// families that HoldTheListedFamiliesAndNothingElse expects. Combined entries are written as their
// final numbers; for example TableFlags Borders is 1920, which equals BordersH 384 | BordersV
// 1536.
const std::vector<family_case> kListedFamilies = {
    {"WindowFlags",
     {{"None", 0}, {"NoTitleBar", 1}, {"NoResize", 2}, {"NoMove", 4}, {"NoScrollbar", 8},
      {"NoScrollWithMouse", 16}, {"NoCollapse", 32}, {"AlwaysAutoResize", 64}, {"NoBackground", 128},
      {"NoSavedSettings", 256}, {"NoMouseInputs", 512}, {"MenuBar", 1024}, {"HorizontalScrollbar", 2048},
      {"NoFocusOnAppearing", 4096}, {"NoBringToFrontOnFocus", 8192}, {"AlwaysVerticalScrollbar", 16384},
      {"AlwaysHorizontalScrollbar", 32768}, {"NoNavInputs", 65536}, {"NoNavFocus", 131072},
      {"UnsavedDocument", 262144}, {"NoNav", 196608}, {"NoDecoration", 43}, {"NoInputs", 197120},
      {"ChildWindow", 16777216}, {"Tooltip", 33554432}, {"Popup", 67108864}, {"Modal", 134217728},
      {"ChildMenu", 268435456}, {"NavFlattened", 536870912}, {"AlwaysUseWindowPadding", 1073741824}}},
    {"ChildFlags",
     {{"None", 0}, {"Borders", 1}, {"AlwaysUseWindowPadding", 2}, {"ResizeX", 4}, {"ResizeY", 8},
      {"AutoResizeX", 16}, {"AutoResizeY", 32}, {"AlwaysAutoResize", 64}, {"FrameStyle", 128},
      {"NavFlattened", 256}, {"Border", 1}}},
    {"ItemFlags",
     {{"None", 0}, {"NoTabStop", 1}, {"NoNav", 2}, {"NoNavDefaultFocus", 4}, {"ButtonRepeat", 8},
      {"AutoClosePopups", 16}, {"AllowDuplicateId", 32}}},
    {"InputTextFlags",
     {{"None", 0}, {"CharsDecimal", 1}, {"CharsHexadecimal", 2}, {"CharsScientific", 4}, {"CharsUppercase", 8},
      {"CharsNoBlank", 16}, {"AllowTabInput", 32}, {"EnterReturnsTrue", 64}, {"EscapeClearsAll", 128},
      {"CtrlEnterForNewLine", 256}, {"ReadOnly", 512}, {"Password", 1024}, {"AlwaysOverwrite", 2048},
      {"AutoSelectAll", 4096}, {"ParseEmptyRefVal", 8192}, {"DisplayEmptyRefVal", 16384},
      {"NoHorizontalScroll", 32768}, {"NoUndoRedo", 65536}, {"ElideLeft", 131072},
      {"CallbackCompletion", 262144}, {"CallbackHistory", 524288}, {"CallbackAlways", 1048576},
      {"CallbackCharFilter", 2097152}, {"CallbackResize", 4194304}, {"CallbackEdit", 8388608}}},
    {"TreeNodeFlags",
     {{"None", 0}, {"Selected", 1}, {"Framed", 2}, {"AllowOverlap", 4}, {"NoTreePushOnOpen", 8},
      {"NoAutoOpenOnLog", 16}, {"DefaultOpen", 32}, {"OpenOnDoubleClick", 64}, {"OpenOnArrow", 128},
      {"Leaf", 256}, {"Bullet", 512}, {"FramePadding", 1024}, {"SpanAvailWidth", 2048}, {"SpanFullWidth", 4096},
      {"SpanLabelWidth", 8192}, {"SpanAllColumns", 16384}, {"LabelSpanAllColumns", 32768},
      {"NavLeftJumpsBackHere", 131072}, {"CollapsingHeader", 26}, {"AllowItemOverlap", 4},
      {"SpanTextWidth", 8192}}},
    {"PopupFlags",
     {{"None", 0}, {"MouseButtonLeft", 0}, {"MouseButtonRight", 1}, {"MouseButtonMiddle", 2}, {"NoReopen", 32},
      {"NoOpenOverExistingPopup", 128}, {"NoOpenOverItems", 256}, {"AnyPopupId", 1024}, {"AnyPopupLevel", 2048},
      {"AnyPopup", 3072}}},
    {"SelectableFlags",
     {{"None", 0}, {"NoAutoClosePopups", 1}, {"SpanAllColumns", 2}, {"AllowDoubleClick", 4}, {"Disabled", 8},
      {"AllowOverlap", 16}, {"Highlight", 32}, {"DontClosePopups", 1}, {"AllowItemOverlap", 16}}},
    {"ComboFlags",
     {{"None", 0}, {"PopupAlignLeft", 1}, {"HeightSmall", 2}, {"HeightRegular", 4}, {"HeightLarge", 8},
      {"HeightLargest", 16}, {"NoArrowButton", 32}, {"NoPreview", 64}, {"WidthFitPreview", 128}}},
    {"TabBarFlags",
     {{"None", 0}, {"Reorderable", 1}, {"AutoSelectNewTabs", 2}, {"TabListPopupButton", 4},
      {"NoCloseWithMiddleMouseButton", 8}, {"NoTabListScrollingButtons", 16}, {"NoTooltip", 32},
      {"DrawSelectedOverline", 64}, {"FittingPolicyResizeDown", 128}, {"FittingPolicyScroll", 256}}},
    {"TabItemFlags",
     {{"None", 0}, {"UnsavedDocument", 1}, {"SetSelected", 2}, {"NoCloseWithMiddleMouseButton", 4},
      {"NoPushId", 8}, {"NoTooltip", 16}, {"NoReorder", 32}, {"Leading", 64}, {"Trailing", 128},
      {"NoAssumedClosure", 256}}},
    {"FocusedFlags",
     {{"None", 0}, {"ChildWindows", 1}, {"RootWindow", 2}, {"AnyWindow", 4}, {"NoPopupHierarchy", 8},
      {"RootAndChildWindows", 3}}},
    {"HoveredFlags",
     {{"None", 0}, {"ChildWindows", 1}, {"RootWindow", 2}, {"AnyWindow", 4}, {"NoPopupHierarchy", 8},
      {"AllowWhenBlockedByPopup", 32}, {"AllowWhenBlockedByActiveItem", 128},
      {"AllowWhenOverlappedByItem", 256}, {"AllowWhenOverlappedByWindow", 512}, {"AllowWhenDisabled", 1024},
      {"NoNavOverride", 2048}, {"AllowWhenOverlapped", 768}, {"RectOnly", 928}, {"RootAndChildWindows", 3},
      {"ForTooltip", 4096}, {"Stationary", 8192}, {"DelayNone", 16384}, {"DelayShort", 32768},
      {"DelayNormal", 65536}, {"NoSharedDelay", 131072}}},
    {"DragDropFlags",
     {{"None", 0}, {"SourceNoPreviewTooltip", 1}, {"SourceNoDisableHover", 2}, {"SourceNoHoldToOpenOthers", 4},
      {"SourceAllowNullID", 8}, {"SourceExtern", 16}, {"PayloadAutoExpire", 32}, {"PayloadNoCrossContext", 64},
      {"PayloadNoCrossProcess", 128}, {"AcceptBeforeDelivery", 1024}, {"AcceptNoDrawDefaultRect", 2048},
      {"AcceptNoPreviewTooltip", 4096}, {"AcceptPeekOnly", 3072}, {"SourceAutoExpirePayload", 32}}},
    {"DataType",
     {{"S8", 0}, {"U8", 1}, {"S16", 2}, {"U16", 3}, {"S32", 4}, {"U32", 5}, {"S64", 6}, {"U64", 7},
      {"Float", 8}, {"Double", 9}, {"Bool", 10}, {"String", 11}, {"COUNT", 12}}},
    {"InputFlags",
     {{"None", 0}, {"Repeat", 1}, {"RouteActive", 1024}, {"RouteFocused", 2048}, {"RouteGlobal", 4096},
      {"RouteAlways", 8192}, {"RouteOverFocused", 16384}, {"RouteOverActive", 32768},
      {"RouteUnlessBgFocused", 65536}, {"RouteFromRootWindow", 131072}, {"Tooltip", 262144}}},
    {"ConfigFlags",
     {{"None", 0}, {"NavEnableKeyboard", 1}, {"NavEnableGamepad", 2}, {"NoMouse", 16},
      {"NoMouseCursorChange", 32}, {"NoKeyboard", 64}, {"IsSRGB", 1048576}, {"IsTouchScreen", 2097152},
      {"NavEnableSetMousePos", 4}, {"NavNoCaptureKeyboard", 8}}},
    {"BackendFlags",
     {{"None", 0}, {"HasGamepad", 1}, {"HasMouseCursors", 2}, {"HasSetMousePos", 4}, {"RendererHasVtxOffset", 8}}},
    {"Col",
     {{"Text", 0}, {"TextDisabled", 1}, {"WindowBg", 2}, {"ChildBg", 3}, {"PopupBg", 4}, {"Border", 5},
      {"BorderShadow", 6}, {"FrameBg", 7}, {"FrameBgHovered", 8}, {"FrameBgActive", 9}, {"TitleBg", 10},
      {"TitleBgActive", 11}, {"TitleBgCollapsed", 12}, {"MenuBarBg", 13}, {"ScrollbarBg", 14},
      {"ScrollbarGrab", 15}, {"ScrollbarGrabHovered", 16}, {"ScrollbarGrabActive", 17}, {"CheckMark", 18},
      {"SliderGrab", 19}, {"SliderGrabActive", 20}, {"Button", 21}, {"ButtonHovered", 22}, {"ButtonActive", 23},
      {"Header", 24}, {"HeaderHovered", 25}, {"HeaderActive", 26}, {"Separator", 27}, {"SeparatorHovered", 28},
      {"SeparatorActive", 29}, {"ResizeGrip", 30}, {"ResizeGripHovered", 31}, {"ResizeGripActive", 32},
      {"InputTextCursor", 33}, {"TabHovered", 34}, {"Tab", 35}, {"TabSelected", 36},
      {"TabSelectedOverline", 37}, {"TabDimmed", 38}, {"TabDimmedSelected", 39},
      {"TabDimmedSelectedOverline", 40}, {"PlotLines", 41}, {"PlotLinesHovered", 42}, {"PlotHistogram", 43},
      {"PlotHistogramHovered", 44}, {"TableHeaderBg", 45}, {"TableBorderStrong", 46}, {"TableBorderLight", 47},
      {"TableRowBg", 48}, {"TableRowBgAlt", 49}, {"TextLink", 50}, {"TextSelectedBg", 51},
      {"DragDropTarget", 52}, {"NavCursor", 53}, {"NavWindowingHighlight", 54}, {"NavWindowingDimBg", 55},
      {"ModalWindowDimBg", 56}, {"COUNT", 57}, {"TabActive", 36}, {"TabUnfocused", 38},
      {"TabUnfocusedActive", 39}, {"NavHighlight", 53}}},
    {"StyleVar",
     {{"Alpha", 0}, {"DisabledAlpha", 1}, {"WindowPadding", 2}, {"WindowRounding", 3}, {"WindowBorderSize", 4},
      {"WindowMinSize", 5}, {"WindowTitleAlign", 6}, {"ChildRounding", 7}, {"ChildBorderSize", 8},
      {"PopupRounding", 9}, {"PopupBorderSize", 10}, {"FramePadding", 11}, {"FrameRounding", 12},
      {"FrameBorderSize", 13}, {"ItemSpacing", 14}, {"ItemInnerSpacing", 15}, {"IndentSpacing", 16},
      {"CellPadding", 17}, {"ScrollbarSize", 18}, {"ScrollbarRounding", 19}, {"GrabMinSize", 20},
      {"GrabRounding", 21}, {"ImageBorderSize", 22}, {"TabRounding", 23}, {"TabBorderSize", 24},
      {"TabBarBorderSize", 25}, {"TabBarOverlineSize", 26}, {"TableAngledHeadersAngle", 27},
      {"TableAngledHeadersTextAlign", 28}, {"ButtonTextAlign", 29}, {"SelectableTextAlign", 30},
      {"SeparatorTextBorderSize", 31}, {"SeparatorTextAlign", 32}, {"SeparatorTextPadding", 33}, {"COUNT", 34}}},
    {"ButtonFlags",
     {{"None", 0}, {"MouseButtonLeft", 1}, {"MouseButtonRight", 2}, {"MouseButtonMiddle", 4}, {"EnableNav", 8}}},
    {"ColorEditFlags",
     {{"None", 0}, {"NoAlpha", 2}, {"NoPicker", 4}, {"NoOptions", 8}, {"NoSmallPreview", 16}, {"NoInputs", 32},
      {"NoTooltip", 64}, {"NoLabel", 128}, {"NoSidePreview", 256}, {"NoDragDrop", 512}, {"NoBorder", 1024},
      {"AlphaOpaque", 2048}, {"AlphaNoBg", 4096}, {"AlphaPreviewHalf", 8192}, {"AlphaBar", 65536},
      {"HDR", 524288}, {"DisplayRGB", 1048576}, {"DisplayHSV", 2097152}, {"DisplayHex", 4194304},
      {"Uint8", 8388608}, {"Float", 16777216}, {"PickerHueBar", 33554432}, {"PickerHueWheel", 67108864},
      {"InputRGB", 134217728}, {"InputHSV", 268435456}, {"AlphaPreview", 0}}},
    {"SliderFlags",
     {{"None", 0}, {"Logarithmic", 32}, {"NoRoundToFormat", 64}, {"NoInput", 128}, {"WrapAround", 256},
      {"ClampOnInput", 512}, {"ClampZeroRange", 1024}, {"NoSpeedTweaks", 2048}, {"AlwaysClamp", 1536}}},
    {"MouseButton",
     {{"Left", 0}, {"Right", 1}, {"Middle", 2}, {"COUNT", 5}}},
    {"MouseCursor",
     {{"None", -1}, {"Arrow", 0}, {"TextInput", 1}, {"ResizeAll", 2}, {"ResizeNS", 3}, {"ResizeEW", 4},
      {"ResizeNESW", 5}, {"ResizeNWSE", 6}, {"Hand", 7}, {"Wait", 8}, {"Progress", 9}, {"NotAllowed", 10},
      {"COUNT", 11}}},
    {"Cond",
     {{"None", 0}, {"Always", 1}, {"Once", 2}, {"FirstUseEver", 4}, {"Appearing", 8}}},
    {"TableFlags",
     {{"None", 0}, {"Resizable", 1}, {"Reorderable", 2}, {"Hideable", 4}, {"Sortable", 8},
      {"NoSavedSettings", 16}, {"ContextMenuInBody", 32}, {"RowBg", 64}, {"BordersInnerH", 128},
      {"BordersOuterH", 256}, {"BordersInnerV", 512}, {"BordersOuterV", 1024}, {"BordersH", 384},
      {"BordersV", 1536}, {"BordersInner", 640}, {"BordersOuter", 1280}, {"Borders", 1920},
      {"NoBordersInBody", 2048}, {"NoBordersInBodyUntilResize", 4096}, {"SizingFixedFit", 8192},
      {"SizingFixedSame", 16384}, {"SizingStretchProp", 24576}, {"SizingStretchSame", 32768},
      {"NoHostExtendX", 65536}, {"NoHostExtendY", 131072}, {"NoKeepColumnsVisible", 262144},
      {"PreciseWidths", 524288}, {"NoClip", 1048576}, {"PadOuterX", 2097152}, {"NoPadOuterX", 4194304},
      {"NoPadInnerX", 8388608}, {"ScrollX", 16777216}, {"ScrollY", 33554432}, {"SortMulti", 67108864},
      {"SortTristate", 134217728}, {"HighlightHoveredColumn", 268435456}}},
    {"TableColumnFlags",
     {{"None", 0}, {"Disabled", 1}, {"DefaultHide", 2}, {"DefaultSort", 4}, {"WidthStretch", 8},
      {"WidthFixed", 16}, {"NoResize", 32}, {"NoReorder", 64}, {"NoHide", 128}, {"NoClip", 256},
      {"NoSort", 512}, {"NoSortAscending", 1024}, {"NoSortDescending", 2048}, {"NoHeaderLabel", 4096},
      {"NoHeaderWidth", 8192}, {"PreferSortAscending", 16384}, {"PreferSortDescending", 32768},
      {"IndentEnable", 65536}, {"IndentDisable", 131072}, {"AngledHeader", 262144}, {"IsEnabled", 16777216},
      {"IsVisible", 33554432}, {"IsSorted", 67108864}, {"IsHovered", 134217728}}},
    {"TableRowFlags",
     {{"None", 0}, {"Headers", 1}}},
    {"TableBgTarget",
     {{"None", 0}, {"RowBg0", 1}, {"RowBg1", 2}, {"CellBg", 3}}},
    {"MultiSelectFlags",
     {{"None", 0}, {"SingleSelect", 1}, {"NoSelectAll", 2}, {"NoRangeSelect", 4}, {"NoAutoSelect", 8},
      {"NoAutoClear", 16}, {"NoAutoClearOnReselect", 32}, {"BoxSelect1d", 64}, {"BoxSelect2d", 128},
      {"BoxSelectNoScroll", 256}, {"ClearOnEscape", 512}, {"ClearOnClickVoid", 1024}, {"ScopeWindow", 2048},
      {"ScopeRect", 4096}, {"SelectOnClick", 8192}, {"SelectOnClickRelease", 16384}, {"NavWrapX", 65536}}},
    {"ViewportFlags",
     {{"None", 0}, {"IsPlatformWindow", 1}, {"IsPlatformMonitor", 2}, {"OwnedByApp", 4}}},
};

// Enumerators that the linked 1.92.2b renumbered: a colour and four style variables came in
// before them, and the tab-bar fitting policies gained a bit. Scripts must get these numbers.
const std::map<std::pair<std::string, std::string>, long long> kMovedInLinkedVersion = {
    {{"TabBarFlags", "FittingPolicyResizeDown"}, 256},
    {{"TabBarFlags", "FittingPolicyScroll"}, 512},
    {{"Col", "DragDropTarget"}, 53},
    {{"Col", "NavCursor"}, 54},
    {{"Col", "NavWindowingHighlight"}, 55},
    {{"Col", "NavWindowingDimBg"}, 56},
    {{"Col", "ModalWindowDimBg"}, 57},
    {{"Col", "COUNT"}, 58},
    {{"Col", "NavHighlight"}, 54},
    {{"StyleVar", "TabBarBorderSize"}, 27},
    {{"StyleVar", "TabBarOverlineSize"}, 28},
    {{"StyleVar", "TableAngledHeadersAngle"}, 29},
    {{"StyleVar", "TableAngledHeadersTextAlign"}, 30},
    {{"StyleVar", "ButtonTextAlign"}, 33},
    {{"StyleVar", "SelectableTextAlign"}, 34},
    {{"StyleVar", "SeparatorTextBorderSize"}, 35},
    {{"StyleVar", "SeparatorTextAlign"}, 36},
    {{"StyleVar", "SeparatorTextPadding"}, 37},
    {{"StyleVar", "COUNT"}, 38},
};

// Enumerators that the linked header declares but 1.92.0 did not have; they are not published.
const std::set<std::pair<std::string, std::string>> kNewerThanPublished = {
    {"TreeNodeFlags", "NavLeftJumpsToParent"}, {"TreeNodeFlags", "DrawLinesNone"},
    {"TreeNodeFlags", "DrawLinesFull"},        {"TreeNodeFlags", "DrawLinesToNodes"},
    {"TabBarFlags", "FittingPolicyMixed"},     {"TabBarFlags", "FittingPolicyShrink"},
    {"BackendFlags", "RendererHasTextures"},   {"Col", "TreeLines"},
    {"StyleVar", "TabMinWidthBase"},           {"StyleVar", "TabMinWidthShrink"},
    {"StyleVar", "TreeLinesSize"},             {"StyleVar", "TreeLinesRounding"},
};

// ---- imgui.h read as text -------------------------------------------------------------

using header_enums = std::map<std::string, std::vector<std::pair<std::string, long long>>>;

// Evaluates an enumerator's value: numbers, other enumerators, unary minus, '<<', '|', brackets.
class value_expression {
public:
    // Keeps references, not copies, so text and known must outlive the object. In
    // read_header_enums the temporary from item.substr stays alive until the end of the full
    // expression that calls evaluate(), so the reference stays valid.
    value_expression(const std::string& text, const std::map<std::string, long long>& known)
        : text_(text), known_(known) {}
    // Grammar, from loosest to tightest binding: either is shift ('|' shift)*, shift is unary
    // ('<<' unary)?, and unary is '-' unary, '(' either ')' or a word. at_ is never reset, so each
    // object supports one call; a second call starts at the end and throws "no value".
    long long evaluate() {
        const long long value = either();
        skip_space();
        // Rejects operators the grammar lacks: "1 + 2" stops after 1 and leaves "+ 2" unread.
        // Trailing spaces and newlines from the header are consumed first, so they don't trip this
        // check.
        if (at_ < text_.size()) throw std::runtime_error("unread text in '" + text_ + "'");
        return value;
    }

private:
    // The cast to unsigned char keeps std::isspace defined for characters with the high bit set.
    void skip_space() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    // Leading whitespace before a token is skipped even when the match fails. compare clamps the
    // length at the end of the text, so a match attempt near the end just returns false.
    bool take(const char* token) {
        skip_space();
        if (text_.compare(at_, std::strlen(token), token) != 0) return false;
        at_ += std::strlen(token);
        return true;
    }
    // '|' binds loosest, as in C, so "1 << 2 | 1 << 3" evaluates to 4 | 8 = 12. Terms are ORed
    // from left to right.
    long long either() {
        long long value = shift();
        while (take("|")) value |= shift();
        return value;
    }
    // Takes at most one '<<' per term; "1 << 2 << 3" leaves "<< 3" unread, and evaluate then
    // throws.
    long long shift() {
        long long value = unary();
        // The shift count is parsed as a unary, so "1 << (2)" and "1 << -x" are both accepted.
        if (take("<<")) value <<= unary();
        return value;
    }
    // A '-' recurses, so "-1" gives -1, as for MouseCursor None. A '(' restarts at the loosest
    // level and requires a matching ')'.
    long long unary() {
        if (take("-")) return -unary();
        if (take("(")) {
            const long long value = either();
            if (!take(")")) throw std::runtime_error("no ')' in '" + text_ + "'");
            return value;
        }
        skip_space();
        // The scan accepts letters, digits and underscores, so one word covers both an identifier
        // and a numeric literal such as 0x10.
        const size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
        const std::string word = text_.substr(start, at_ - start);
        if (word.empty()) throw std::runtime_error("no value in '" + text_ + "'");
        // Base 0 lets strtoll read decimal, 0x hex and leading-zero octal. Because the end pointer
        // is ignored, any suffix letters the word scan swallowed (such as 1u) are silently
        // dropped.
        if (std::isdigit(static_cast<unsigned char>(word[0]))) return std::strtoll(word.c_str(), nullptr, 0);
        const auto found = known_.find(word);
        // A name resolves only if it was declared earlier in the header, because known is filled
        // in declaration order. Names from any earlier enum are accepted, not just the current
        // one.
        if (found == known_.end()) throw std::runtime_error("unknown name " + word);
        return found->second;
    }

    const std::string& text_;
    const std::map<std::string, long long>& known_;
    // Read position into text_, advanced by skip_space, take and the word scan.
    size_t at_ = 0;
};

// Cuts each line at "//" so that a trailing comment can't leak commas or words into an
// enumerator's value text. Lines whose first non-blank character is '#' are dropped whole, but the
// lines between directives are kept, so every conditional branch stays in the text.
std::string without_comments(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    // getline strips each '\n' and the loop puts it back, so names on neighbouring lines never run
    // together.
    for (std::string line; std::getline(lines, line);) {
        const size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] == '#') continue;  // #ifndef and #endif
        out += line + "\n";
    }
    return out;
}

// Every enumeration named ImGui<Name>_, as (enumerator, value) in declaration order.
header_enums read_header_enums(const std::string& path) {
    // If the file can't be opened, the copy below yields nothing, the text is empty and the result
    // has no enums. FollowsTheLinkedHeader then stops at its ASSERT_NE.
    std::ifstream file(path);
    std::stringstream whole;
    whole << file.rdbuf();
    const std::string text = without_comments(whole.str());

    header_enums enums;
    std::map<std::string, long long> known;
    const std::string opening = "enum ImGui";
    // Restarts at at + 1 so each "enum ImGui" is visited once. Matches whose name lacks a trailing
    // underscore, or has no body after it, are filtered out below.
    for (size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
        // "enum ImGuiWindowFlags_ {": the name ends in an underscore and a body follows.
        const size_t name_start = at + 5;
        const size_t name_end = text.find_first_of(" \t\n:{;", name_start);
        const size_t brace = text.find_first_not_of(" \t\n", name_end);
        // A body must follow the name directly. A name followed by ':' or ';', such as a forward
        // declaration, has something other than '{' at brace and is skipped.
        if (text[name_end - 1] != '_' || brace == std::string::npos || text[brace] != '{') continue;
        // The body runs to the first '}' after the brace, which works because enum bodies hold no
        // nested braces.
        const std::string block = text.substr(brace + 1, text.find('}', brace) - brace - 1);
        // The stored name drops the trailing underscore: "ImGuiWindowFlags_" is filed as
        // "ImGuiWindowFlags", which is the form FollowsTheLinkedHeader looks up. operator[]
        // appends to the same vector if a name repeats.
        auto& entries = enums[text.substr(name_start, name_end - 1 - name_start)];
        // Enumerators without '=' follow the C rule of previous value + 1, starting at 0: a first
        // enumerator with no initializer gets 0 and the next gets 1.
        long long next = 0;
        std::istringstream items(block);
        // Splits on ','. The whitespace-only piece after a trailing comma trims to empty and is
        // skipped.
        for (std::string item; std::getline(items, item, ',');) {
            const size_t equals = item.find('=');
            std::string name = item.substr(0, equals);
            // For an all-blank piece, find_first_not_of returns npos and erase clears the whole
            // string. The next line then computes npos + 1 = 0, and erase(0) leaves it empty.
            name.erase(0, name.find_first_not_of(" \t\n"));
            name.erase(name.find_last_not_of(" \t\n") + 1);
            if (name.empty()) continue;
            const long long value =
                equals == std::string::npos ? next : value_expression(item.substr(equals + 1), known).evaluate();
            // known is keyed by full enumerator names (for example ImGuiWindowFlags_NoTitleBar)
            // and shared across all enums. That sharing lets a later value such as "A | B"
            // resolve.
            known[name] = value;
            entries.emplace_back(name, value);
            // Sets the base for the next implicit value. After an explicit 1024, an unassigned
            // successor gets 1025.
            next = value + 1;
        }
    }
    return enums;
}

// Parsed once, on first use, and shared by every test in the process. If parsing throws, the
// static is left uninitialized and the next call tries again. RAVLO_SOURCE_DIR must expand to a
// string literal so it can concatenate with the path.
const header_enums& linked_header() {
    static const header_enums enums = read_header_enums(RAVLO_SOURCE_DIR "/third_party/imgui/imgui.h");
    return enums;
}

// The published families read back from a fresh state: key -> value.
std::map<std::string, double> published_family(const BoundLuaState& lua, const char* family) {
    lua_State* L = lua.get();
    std::map<std::string, double> entries;
    lua_getglobal(L, "imgui");
    lua_getfield(L, -1, "constant");
    lua_getfield(L, -1, family);
    // A missing family leaves nil here and gives an empty map, so the comparison in the test fails
    // with every expected key shown as absent.
    if (lua_istable(L, -1)) {
        // lua_next pops the key and pushes key and value; popping one afterwards keeps the key for
        // the next step. Index -2 is the family table whenever lua_next is called, because at that
        // moment only the key sits above it.
        for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1))
            entries[lua_tostring(L, -2)] = lua_tonumber(L, -1);
    }
    // Restores the stack to its depth on entry.
    lua_pop(L, 3);
    return entries;
}

// gtest finds this through argument-dependent lookup in the same namespace, so failure messages
// name the family instead of dumping the struct's bytes.
void PrintTo(const family_case& c, std::ostream* out) { *out << c.name; }

// Holds no state; every test builds its own BoundLuaState, so tests don't affect each other.
class ImguiConstantFamily : public testing::TestWithParam<family_case> {};

// Expects each listed key with its listed value unless kMovedInLinkedVersion overrides it. For
// example, TabBarFlags FittingPolicyScroll is listed as 256 but expected as 512. Whole maps are
// compared, so an extra or missing key fails as well.
TEST_P(ImguiConstantFamily, HoldsTheListedKeysWithTheLinkedValues) {
    BoundLuaState lua;
    const family_case& family = GetParam();
    std::map<std::string, double> expected;
    for (const auto& [key, listed] : family.entries) {
        const auto moved = kMovedInLinkedVersion.find({family.name, key});
        // Converting to double is exact here, since every listed value is far below 2^53.
        expected[key] = static_cast<double>(moved == kMovedInLinkedVersion.end() ? listed : moved->second);
    }
    EXPECT_EQ(published_family(lua, family.name), expected);
}

TEST_P(ImguiConstantFamily, FollowsTheLinkedHeader) {
    BoundLuaState lua;
    const family_case& family = GetParam();
    // For WindowFlags the prefix is "WindowFlags_", so "ImGuiWindowFlags_NoTitleBar" yields the
    // key "NoTitleBar".
    const std::string prefix = std::string(family.name) + "_";
    const auto declared = linked_header().find("ImGui" + std::string(family.name));
    // ASSERT rather than EXPECT, because dereferencing declared below needs the enum to exist.
    ASSERT_NE(declared, linked_header().end());

    // Every enumerator named ImGui<Family>_<Key> without a trailing underscore, COUNT and
    // the old aliases included, less those newer than the published set.
    std::map<std::string, double> from_header;
    for (const auto& [name, value] : declared->second) {
        const std::string key = name.substr(("ImGui" + prefix).size());
        // rfind(..., 0) == 0 is a starts-with test. Keys ending in '_' are skipped, which is why
        // ReadAsScriptsReadThem expects TableFlags.SizingMask_ to be nil.
        if (name.rfind("ImGui" + prefix, 0) != 0 || key.back() == '_') continue;
        // Header entries newer than the published set are left out, so they don't count as missing
        // from the Lua table.
        if (kNewerThanPublished.count({family.name, key}) != 0) continue;
        from_header[key] = static_cast<double>(value);
    }
    // Together with the previous test, this ties the listed table, the moved values and the header
    // together: a mismatch in any of the three fails one of the two.
    EXPECT_EQ(published_family(lua, family.name), from_header);
}

// The generator names each instance after its family, for example .../WindowFlags. The names must
// be unique and made of identifier characters, which every listed name is.
INSTANTIATE_TEST_SUITE_P(Families, ImguiConstantFamily, testing::ValuesIn(kListedFamilies),
                         [](const testing::TestParamInfo<family_case>& info) { return info.param.name; });

// Compares the set of keys in imgui.constant against the listed family names in both directions:
// an unlisted extra family fails, and so does a missing one.
TEST(ImguiConstants, HoldTheListedFamiliesAndNothingElse) {
    BoundLuaState lua;
    std::set<std::string> listed;
    for (const family_case& family : kListedFamilies) listed.insert(family.name);
    lua_State* L = lua.get();
    lua_getglobal(L, "imgui");
    lua_getfield(L, -1, "constant");
    std::set<std::string> published;
    // Same lua_next walk as published_family, with the constant table at -2 during each call.
    for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1)) published.insert(lua_tostring(L, -2));
    // Pops constant and imgui, restoring the stack.
    lua_pop(L, 2);
    EXPECT_EQ(published, listed);
}

// Checks values the way a script would see them, through lua.eval's string result. TabActive
// equals TabSelected because both are listed as 36 and neither moved. NavHighlight equals
// NavCursor because both moved from 53 to 54.
TEST(ImguiConstants, ReadAsScriptsReadThem) {
    BoundLuaState lua;
    EXPECT_EQ(lua.eval("imgui.constant.WindowFlags.NoDecoration"), "43");
    EXPECT_EQ(lua.eval("imgui.constant.WindowFlags.NoInputs"), "197120");
    EXPECT_EQ(lua.eval("imgui.constant.MouseCursor.None"), "-1");
    EXPECT_EQ(lua.eval("imgui.constant.MouseButton.COUNT"), "5");
    // Both entries are listed as 0 and neither moved, so the comparison holds.
    EXPECT_EQ(lua.eval("imgui.constant.PopupFlags.MouseButtonLeft == imgui.constant.PopupFlags.None"), "true");
    EXPECT_EQ(lua.eval("imgui.constant.Col.TabActive == imgui.constant.Col.TabSelected"), "true");
    EXPECT_EQ(lua.eval("imgui.constant.Col.NavHighlight == imgui.constant.Col.NavCursor"), "true");
    EXPECT_EQ(lua.eval("imgui.constant.ChildFlags.Border"), "1");
    EXPECT_EQ(lua.eval("imgui.constant.ColorEditFlags.AlphaPreview"), "0");
    // Masks ending in '_' are not published, and reading one gives nil rather than an error.
    EXPECT_EQ(lua.eval("imgui.constant.TableFlags.SizingMask_"), "nil");
    // No metatables means plain tables with no __index fallback, so an absent key reads as nil, as
    // the line above relies on.
    EXPECT_EQ(lua.eval("getmetatable(imgui.constant)"), "nil");
    EXPECT_EQ(lua.eval("getmetatable(imgui.constant.Col)"), "nil");
}

}  // namespace
