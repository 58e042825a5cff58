/*
 * Builds a Markdown reference of the Lua imgui functions from the binding table and splices it
 * into a document between two marker lines. `Reference` walks the rows in binding-table order.
 * Whenever a row opens a family listed in `kFamilies`, it starts a new heading and table, then
 * writes one table line per row. Parameter names come from the parsed ImGui header, taken from the
 * first declaration whose parameter read kinds match the row's description. `WithReference`
 * replaces the marked span and keeps the rest of the document. The families and the rows must
 * agree: a family whose first row is absent makes `Reference` throw before writing anything.
 */
#include "tools/imgui_reference/reference.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <lua.hpp>

#include "imgui_bindings/imgui_bindings.h"
#include "imgui_bindings/row_descriptions.h"
#include "tests/support/declared_row.h"

namespace imgui_reference {

namespace {

using imgui_bind::ParamDescription;
using imgui_bind::ReadKind;
using imgui_bind::ResultKind;
using imgui_bind::RowDescription;
using ravlo_test::declaration;
using ravlo_test::imgui_header;

// A family begins at its first row and runs to the next family's first row. A title gives a
// family of the README's table a heading of its own.
struct family {
    // Must equal a row name exactly. The heading appears wherever that row stands in the binding
    // table.
    const char* first_row;
    const char* title;  // null: the part goes on under the last title
    const char* part;
};

// The order of this list does not shape the output; the rows' order does. If two entries named the
// same row, `FamilyStartingAt` would return only the first.
constexpr family kFamilies[] = {
    {"EndFrame", "Windows and layout", "Frame, demo and information windows"},
    {"Begin", nullptr, "Windows and child windows"},
    {"IsWindowAppearing", nullptr, "Window queries and settings"},
    {"GetScrollX", nullptr, "Scrolling"},
    {"PopFont", nullptr, "Style colours and variables"},
    {"PushItemFlag", nullptr, "Item flags, item widths and text wrapping"},
    {"GetFontSize", nullptr, "Style values"},
    {"GetCursorScreenPos", nullptr, "Layout cursor"},
    {"PushID", nullptr, "ID stack"},
    {"TextUnformatted", "Text", "Plain, coloured, disabled, wrapped, labelled and bulleted text"},
    {"Button", "Widgets", "Buttons, checkboxes, progress bars and links"},
    {"Image", nullptr, "Images"},
    {"BeginCombo", nullptr, "Combos"},
    {"DragFloat", nullptr, "Drags"},
    {"SliderFloat", nullptr, "Sliders"},
    {"InputFloat", nullptr, "Inputs"},
    {"ColorButton", nullptr, "Colour buttons"},
    {"TreeNode", nullptr, "Trees and collapsing headers"},
    {"Selectable", nullptr, "Selectables"},
    {"BeginListBox", nullptr, "List boxes"},
    {"Value", nullptr, "Values"},
    {"BeginMenuBar", "Menus, popups, tables and tabs", "Menus"},
    {"BeginTooltip", nullptr, "Tooltips"},
    {"BeginPopup", nullptr, "Popups and modals"},
    {"BeginTable", nullptr, "Tables"},
    {"Columns", nullptr, "Legacy columns"},
    {"BeginTabBar", nullptr, "Tab bars and tabs"},
    {"LogToTTY", "Utilities", "Logging"},
    {"BeginDragDropSource", nullptr, "Drag and drop"},
    {"BeginDisabled", nullptr, "Disabled blocks and clipping"},
    {"SetItemDefaultFocus", nullptr, "Focus and overlap"},
    {"IsItemHovered", nullptr, "Item queries"},
    {"GetTime", nullptr, "Time, style colour names, text size and colour conversion"},
    {"IsKeyDown", nullptr, "Keyboard"},
    {"IsMouseDown", nullptr, "Mouse"},
    {"GetClipboardText", nullptr, "Clipboard and ini settings"},
    {"DebugTextEncoding", nullptr, "Debugging"},
    {"DrawList_PushClipRect", "Draw list", "Clip rectangles and textures"},
    {"DrawList_AddLine", nullptr, "Shapes, text and images"},
    {"DrawList_PathArcTo", nullptr, "Path points (nothing draws them: see Paths below)"},
    {"DrawList_AddDrawCmd", nullptr, "Commands and primitives"},
    {"DrawList__ResetForNewFrame", nullptr, "Internals"},
};

// Pairs a table entry's Lua name with the description at the same index.
struct row {
    std::string name;
    const RowDescription* description;
};

// The function table ends at its entry with a null name. `ImguiRowDescriptions` is read at the
// same indices, so it needs at least as many entries.
std::vector<row> TableRows() {
    std::vector<row> rows;
    for (size_t i = 0; ImguiFunctionTable[i].name != nullptr; ++i)
        rows.push_back({ImguiFunctionTable[i].name, ImguiRowDescriptions[i]});
    return rows;
}

// ---- the declaration a row binds, for its parameter names ------------------------------------

bool Binds(const declaration& d, const RowDescription& description, const imgui_header& header) {
    // A declaration binds when each of its non-variadic parameters reads as the row's kind, in the
    // same order and with the same count.
    std::vector<ReadKind> kinds;
    for (size_t i = 0; i < d.params.size(); ++i) {
        if (d.params[i].type == "...") continue;
        // For example, in a `(const char* fmt, ...)` declaration `fmt` is flagged as standing
        // before the varargs, so its kind can differ from a plain text parameter's.
        const bool before_varargs = i + 1 < d.params.size() && d.params[i + 1].type == "...";
        const std::optional<ReadKind> kind = ravlo_test::read_kind_of(d.params[i], before_varargs, header);
        if (!kind) return false;
        kinds.push_back(*kind);
    }
    if (kinds.size() != description.param_count) return false;
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] != description.params[i].kind) return false;
    return true;
}

// The declared names of the parameters the row reads, in order; "arg1" and on where the
// header declares nothing the row fits (the header check of the tests reports that).
std::vector<std::string> ParamNames(const RowDescription& description, const imgui_header& header) {
    // For "ImGui::Button" the scope is "ImGui" and the name is "Button". With no "::", `find`
    // gives npos, so both scope and name become the whole callee.
    const std::string callee = description.callee;
    const size_t colons = callee.find("::");
    const std::string scope = callee.substr(0, colons);
    const std::string name = colons == std::string::npos ? callee : callee.substr(colons + 2);
    std::vector<std::string> names;
    for (const declaration& d : header.declarations) {
        // Overloads sharing a name are told apart by `Binds`; the first that binds supplies the
        // names.
        if (d.scope != scope || d.name != name || !Binds(d, description, header)) continue;
        for (const ravlo_test::declared_param& param : d.params)
            if (param.type != "...") names.push_back(param.name);
        return names;
    }
    // The fallback gives one name per read parameter, for example "arg1" and "arg2" for two.
    for (size_t i = 0; i < description.param_count; ++i) names.push_back("arg" + std::to_string(i + 1));
    return names;
}

// ---- the words of a row ----------------------------------------------------------------------

// Whole numbers as integers, others in the shortest form that reads back as the same float.
std::string Number(float value) {
    // 3.0f gives "3", and -0.0f gives "0". 0.5f falls through to `to_chars`, whose shortest
    // round-trip form is "0.5"; 1e10f also falls through, since it fails the 1e9 bound.
    if (value == std::trunc(value) && std::fabs(value) < 1e9f) return std::to_string(static_cast<long long>(value));
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

std::string Default(const ParamDescription& param) {
    switch (param.kind) {
        case ReadKind::Bool: return param.defaults[0] != 0 ? "true" : "false";
        // An optional text always shows nil, whatever its defaults hold.
        case ReadKind::OptText: return "nil";
        case ReadKind::Vec2: return Number(param.defaults[0]) + ", " + Number(param.defaults[1]);
        case ReadKind::Vec4:
            return Number(param.defaults[0]) + ", " + Number(param.defaults[1]) + ", " + Number(param.defaults[2]) +
                   ", " + Number(param.defaults[3]);
        // Every other kind shows only its first default, for example a float's 0.5 as "0.5".
        default: return Number(param.defaults[0]);
    }
}

std::string KindWords(const ParamDescription& param) {
    switch (param.kind) {
        case ReadKind::Text: return "text";
        case ReadKind::OptText: return "text";
        case ReadKind::AsWritten: return "text, shown as written";
        // A null text shows as empty quotes.
        case ReadKind::Format: return std::string("format (\"") + (param.text ? param.text : "") + "\" if it does not fit)";
        case ReadKind::Float: return "number";
        case ReadKind::Int: return "integer";
        case ReadKind::U32: return "u32";
        case ReadKind::TextureId: return "texture id";
        case ReadKind::Bool: return "boolean";
        case ReadKind::Vec2: return "x, y";
        case ReadKind::Vec4: return "x, y, z, w";
        case ReadKind::BoolPtr: return "boolean (returned)";
        case ReadKind::FloatPtr: return "number (returned)";
        case ReadKind::IntPtr: return "integer (returned)";
        case ReadKind::U32Ptr: return "u32 (returned)";
        case ReadKind::OptBoolPtr: return "boolean (optional; returned when given)";
    }
    // Reached only for a value outside the listed kinds.
    return "?";
}

std::string Argument(const std::string& name, const ParamDescription& param) {
    std::string text = "`" + name + "` " + KindWords(param);
    // `OptBoolPtr` gets no default, because its kind words already say it is optional. A `Vec2`
    // named `size` with defaults 0 and 0 reads "`size` x, y = 0, 0".
    if (param.optional && param.kind != ReadKind::OptBoolPtr) text += " = " + Default(param);
    return text;
}

std::string Arguments(const RowDescription& description, const std::vector<std::string>& names) {
    if (description.param_count == 0) return "none";
    std::string text;
    for (size_t i = 0; i < description.param_count; ++i)
        text += (i ? ", " : "") + Argument(names[i], description.params[i]);
    return text;
}

const char* ResultWords(ResultKind kind) {
    switch (kind) {
        case ResultKind::None: return "";
        case ResultKind::Bool: return "boolean";
        case ResultKind::Number: return "number";
        case ResultKind::Int: return "integer";
        case ResultKind::U32: return "u32";
        case ResultKind::Vec2: return "x, y";
        case ResultKind::Vec4: return "x, y, z, w";
        case ResultKind::Text: return "text or nil";
    }
    return "?";
}

const char* PointeeWords(ReadKind kind) {
    switch (kind) {
        case ReadKind::BoolPtr: return "boolean";
        case ReadKind::FloatPtr: return "number";
        case ReadKind::IntPtr: return "integer";
        case ReadKind::U32Ptr: return "u32";
        case ReadKind::OptBoolPtr: return "boolean, when given";
        default: return nullptr;
    }
}

// The function's value first, then the pointer parameters in parameter order.
std::string Results(const RowDescription& description, const std::vector<std::string>& names) {
    // A `None` result gives an empty string, so the first pointer is written without a leading
    // comma. For example, a `Bool` result with a `BoolPtr` named `p_open` gives "boolean, `p_open`
    // boolean".
    std::string text = ResultWords(description.result);
    for (size_t i = 0; i < description.param_count; ++i) {
        const char* pointee = PointeeWords(description.params[i].kind);
        if (pointee == nullptr) continue;
        text += (text.empty() ? "" : ", ") + ("`" + names[i] + "` " + pointee);
    }
    return text.empty() ? "none" : text;
}

// Writes four cells: the Lua name, the called C++ function, the arguments and the results.
std::string TableLine(const row& r, const imgui_header& header) {
    const std::vector<std::string> names = ParamNames(*r.description, header);
    return "| `" + r.name + "` | `" + r.description->callee + "` | " + Arguments(*r.description, names) + " | " +
           Results(*r.description, names) + " |\n";
}

const family* FamilyStartingAt(const std::string& name) {
    for (const family& f : kFamilies)
        if (name == f.first_row) return &f;
    return nullptr;
}

// Runs before any text is built, so a missing family row produces no partial reference.
void CheckEveryFamilyHasItsRow(const std::vector<row>& rows) {
    for (const family& f : kFamilies) {
        bool found = false;
        for (const row& r : rows) found = found || r.name == f.first_row;
        if (!found) throw std::runtime_error(std::string("no row named ") + f.first_row + " begins its family");
    }
}

}  // namespace

std::string Reference(const imgui_header& header) {
    const std::vector<row> rows = TableRows();
    CheckEveryFamilyHasItsRow(rows);
    // The text opens with the begin marker and closes with the end marker and a newline. Because
    // of that, `WithReference` finds both markers again in a document it has already updated, and
    // a second run replaces the same span.
    std::string text(kBeginMarker);
    text += "\n\n## Reference\n\nThe " + std::to_string(rows.size()) +
            " functions of `imgui`, in the order of the binding table, grouped by family.\n";
    for (const row& r : rows) {
        if (const family* f = FamilyStartingAt(r.name)) {
            if (f->title) text += std::string("\n### ") + f->title + "\n";
            text += std::string("\n#### ") + f->part + "\n\n";
            text += "| Lua name | Calls | Arguments, in order | Results, in order |\n|---|---|---|---|\n";
        }
        text += TableLine(r, header);
    }
    text += "\n";
    text += kEndMarker;
    text += "\n";
    return text;
}

std::optional<std::string> WithReference(std::string_view document, std::string_view reference) {
    // The end marker is searched for only after the begin marker, so an end marker standing
    // earlier in the document is ignored.
    const size_t begin = document.find(kBeginMarker);
    if (begin == std::string_view::npos) return std::nullopt;
    size_t end = document.find(kEndMarker, begin);
    if (end == std::string_view::npos) return std::nullopt;
    end += kEndMarker.size();
    // One newline after the end marker is dropped because the reference brings its own. Repeated
    // runs therefore add no blank lines.
    if (end < document.size() && document[end] == '\n') ++end;
    std::string result(document.substr(0, begin));
    result += reference;
    result += document.substr(end);
    return result;
}

}  // namespace imgui_reference
