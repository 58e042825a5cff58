// What a row must read and return, worked out from the Dear ImGui declaration it binds by the
// binding rules alone:
//   const char*           a text; with the default NULL an optional text; a `format` with a
//                         default text a Format (always read, its default kept); the format
//                         of a format-and-arguments function (`fmt, ...`) AsWritten
//   bool, float, int      Bool, Float, Int; the header's int typedefs and int enums are Int
//   ImU32, ImGuiID, unsigned int   U32, always read whatever their default
//   ImTextureID, ImTextureRef      TextureId, always read
//   ImVec2, ImVec4        Vec2, Vec4
//   bool*, float*, int*, unsigned int*   the pointer kinds; bool* with the default NULL OptBoolPtr
// A parameter is optional when it has a default and its kind is Bool, Float, Int, Vec2, Vec4,
// OptText or OptBoolPtr; the variable list of arguments is not read.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "imgui_bindings/row_description.h"
#include "tests/support/imgui_header.h"

namespace ravlo_test {

using imgui_bind::ParamDescription;
using imgui_bind::ReadKind;
using imgui_bind::ResultKind;
using imgui_bind::RowDescription;

// Names each read kind as the enum spells it, for the difference messages; "?" stands for a value
// no case names.
inline const char* kind_name(ReadKind kind) {
    switch (kind) {
        case ReadKind::Text: return "Text";
        case ReadKind::OptText: return "OptText";
        case ReadKind::AsWritten: return "AsWritten";
        case ReadKind::Format: return "Format";
        case ReadKind::Float: return "Float";
        case ReadKind::Int: return "Int";
        case ReadKind::U32: return "U32";
        case ReadKind::TextureId: return "TextureId";
        case ReadKind::Bool: return "Bool";
        case ReadKind::Vec2: return "Vec2";
        case ReadKind::Vec4: return "Vec4";
        case ReadKind::BoolPtr: return "BoolPtr";
        case ReadKind::FloatPtr: return "FloatPtr";
        case ReadKind::IntPtr: return "IntPtr";
        case ReadKind::U32Ptr: return "U32Ptr";
        case ReadKind::OptBoolPtr: return "OptBoolPtr";
    }
    return "?";
}

// The same for result kinds, in lower case.
inline const char* result_name(ResultKind kind) {
    switch (kind) {
        case ResultKind::None: return "none";
        case ResultKind::Bool: return "bool";
        case ResultKind::Number: return "number";
        case ResultKind::Int: return "int";
        case ResultKind::U32: return "u32";
        case ResultKind::Vec2: return "vec2";
        case ResultKind::Vec4: return "vec4";
        case ResultKind::Text: return "text";
    }
    return "?";
}

// How many numbers an optional parameter's default has.
inline size_t default_size(ReadKind kind) {
    // Vec2 has 2 numbers, Vec4 has 4 and every other kind has 1. expected_from accepts an optional
    // parameter only when its evaluated default has exactly this many.
    return kind == ReadKind::Vec2 ? 2 : kind == ReadKind::Vec4 ? 4 : 1;
}

// The value of an enumerator such as ImGuiPopupFlags_MouseButtonRight, if known.
using enumerator_value = std::function<std::optional<double>(const std::string&)>;

namespace declared_detail {

// Folds any run of leading signs into one, each minus flipping it: "- -1" gives 1 and "-+-2" gives
// 2. It then tries named constants, decimal or hex literals and, last, enumerators. Anything else
// is nullopt, which makes the default unreadable.
inline std::optional<double> scalar(std::string text, const enumerator_value& enumerator) {
    text = header_detail::trimmed(text);
    double sign = 1;
    while (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        if (text[0] == '-') sign = -sign;
        text = header_detail::trimmed(std::string_view(text).substr(1));
    }
    if (text.empty()) return std::nullopt;
    if (text == "FLT_MIN") return sign * FLT_MIN;
    if (text == "FLT_MAX") return sign * FLT_MAX;
    if (text == "true") return sign * 1;
    // These are 0 whatever sign came before them.
    if (text == "false" || text == "NULL" || text == "nullptr") return 0.0;
    if (text == "IM_COL32_WHITE") return sign * 4294967295.0;
    if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.') {
        const bool hex = text.size() > 1 && (text[1] == 'x' || text[1] == 'X');
        // The trailing f or F of a float literal is dropped so strtod can read the whole text. In
        // hex an F is a digit, e.g. "0xFF", so it stays.
        if (!hex && (text.back() == 'f' || text.back() == 'F')) text.pop_back();
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "1.0f" reads as 1, but "2u" or "3 + 1" give nullopt.
        if (end == nullptr || *end != '\0') return std::nullopt;
        return sign * value;
    }
    // A minus before an enumerator negates its value too.
    if (const std::optional<double> value = enumerator(text)) return sign * *value;
    return std::nullopt;
}

}  // namespace declared_detail

// The numbers of a default argument: 1 for a scalar, 2 or 4 for ImVec2(...) and ImVec4(...).
inline std::optional<std::vector<float>> evaluate_default(const std::string& text,
                                                          const enumerator_value& enumerator) {
    std::vector<float> values;
    const std::string whole = header_detail::normalised(text);
    for (const char* vector : {"ImVec2(", "ImVec4("}) {
        // Both prefixes are 7 characters long, so substr(7, size - 8) keeps what stands between
        // "(" and the final ")". A text with the prefix but no closing ")" falls through to the
        // scalar reading.
        if (whole.rfind(vector, 0) != 0 || whole.back() != ')') continue;
        const std::string inside = whole.substr(7, whole.size() - 8);
        for (const std::string& part : header_detail::split_list(inside)) {
            const std::optional<double> value = declared_detail::scalar(part, enumerator);
            // One part that does not evaluate makes the whole default nullopt. The number of parts
            // is checked by the caller against default_size, not here.
            if (!value) return std::nullopt;
            values.push_back(static_cast<float>(*value));
        }
        return values;
    }
    const std::optional<double> value = declared_detail::scalar(whole, enumerator);
    if (!value) return std::nullopt;
    return std::vector<float>{static_cast<float>(*value)};
}

// One parameter as the declaration says it should be read. It holds the kind, whether the
// parameter may be left out, its numeric default when it may, a Format's default text, and the
// declaration's own words for messages.
struct expected_param {
    ReadKind kind = ReadKind::Text;
    bool optional = false;
    std::vector<float> defaults;  // of an optional parameter
    std::string text;             // the default of a Format
    std::string declared;         // the declaration's own words, for messages
};

// The expectation for a whole declaration. result is nullopt when the declared result has no kind.
// Every parameter or default that cannot be bound goes to unbindable instead of params, so params
// may be shorter than the declaration.
struct expected_row {
    std::vector<expected_param> params;
    std::optional<ResultKind> result;
    size_t declared_count = 0;            // declared parameters, a variable list counting as one
    std::vector<std::string> unbindable;  // what no read kind or result kind takes
};

// Maps a declared result type to a result kind. double reads as a number like float, and the
// header's typedef sets add to int and unsigned int. Any other type, pointers besides const char*
// included, has none.
inline std::optional<ResultKind> result_kind_of(const std::string& type, const imgui_header& header) {
    if (type == "void") return ResultKind::None;
    if (type == "bool") return ResultKind::Bool;
    if (type == "float" || type == "double") return ResultKind::Number;
    if (type == "int" || header.int_types.count(type)) return ResultKind::Int;
    if (type == "unsigned int" || header.u32_types.count(type)) return ResultKind::U32;
    if (type == "ImVec2") return ResultKind::Vec2;
    if (type == "ImVec4") return ResultKind::Vec4;
    if (type == "const char*") return ResultKind::Text;
    return std::nullopt;
}

// The const char* checks run in order. A text right before "..." is AsWritten even with a default.
// A NULL or nullptr default makes OptText, any other default with "format" in the name makes
// Format, and the rest, defaults included, are Text. References to ImVec2 and ImVec4 read like the
// values.
inline std::optional<ReadKind> read_kind_of(const declared_param& param, bool before_varargs,
                                            const imgui_header& header) {
    const std::string& type = param.type;
    const bool has_default = !param.default_value.empty();
    const bool null_default = param.default_value == "NULL" || param.default_value == "nullptr";
    if (type == "const char*") {
        if (before_varargs) return ReadKind::AsWritten;
        if (null_default) return ReadKind::OptText;
        if (has_default && param.name.find("format") != std::string::npos) return ReadKind::Format;
        return ReadKind::Text;
    }
    if (type == "bool") return ReadKind::Bool;
    if (type == "float") return ReadKind::Float;
    if (type == "int" || header.int_types.count(type)) return ReadKind::Int;
    if (type == "unsigned int" || header.u32_types.count(type)) return ReadKind::U32;
    if (type == "ImTextureID" || type == "ImTextureRef") return ReadKind::TextureId;
    if (type == "ImVec2" || type == "const ImVec2&") return ReadKind::Vec2;
    if (type == "ImVec4" || type == "const ImVec4&") return ReadKind::Vec4;
    // A bool* defaulting to NULL or nullptr may be left out; any other bool* is BoolPtr.
    if (type == "bool*") return null_default ? ReadKind::OptBoolPtr : ReadKind::BoolPtr;
    if (type == "float*") return ReadKind::FloatPtr;
    if (type == "int*") return ReadKind::IntPtr;
    if (type == "unsigned int*") return ReadKind::U32Ptr;
    return std::nullopt;
}

// Kinds that may be left out when declared with a default. The rest, such as Text, Format, U32,
// TextureId and the other pointer kinds, are read even when a default is declared.
inline bool optional_kind(ReadKind kind) {
    switch (kind) {
        case ReadKind::Bool:
        case ReadKind::Float:
        case ReadKind::Int:
        case ReadKind::Vec2:
        case ReadKind::Vec4:
        case ReadKind::OptText:
        case ReadKind::OptBoolPtr: return true;
        default: return false;
    }
}

inline expected_row expected_from(const declaration& d, const imgui_header& header,
                                  const enumerator_value& enumerator) {
    expected_row row;
    row.result = result_kind_of(d.result, header);
    if (!row.result) row.unbindable.push_back("result " + d.result);
    row.declared_count = d.params.size();
    // Walks the declared parameters in order. "..." adds nothing to params but counts in
    // declared_count. A parameter is before_varargs when "..." comes next.
    for (size_t i = 0; i < d.params.size(); ++i) {
        const declared_param& param = d.params[i];
        if (param.type == "...") continue;
        const bool before_varargs = i + 1 < d.params.size() && d.params[i + 1].type == "...";
        expected_param expected;
        expected.declared = param.type + " " + param.name;
        if (!param.default_value.empty()) expected.declared += " = " + param.default_value;
        const std::optional<ReadKind> kind = read_kind_of(param, before_varargs, header);
        // An unbindable parameter is left out of params, so later parameters move up a place and
        // differences numbers them among the bound ones.
        if (!kind) {
            row.unbindable.push_back(expected.declared);
            continue;
        }
        expected.kind = *kind;
        // Both a default and an optional kind are needed. "ImU32 col = 0" has a default but is
        // U32, so its default is never evaluated.
        expected.optional = !param.default_value.empty() && optional_kind(*kind);
        if (expected.optional) {
            const std::optional<std::vector<float>> values = evaluate_default(param.default_value, enumerator);
            // A default that does not evaluate, or has the wrong count, e.g. ImVec2(0) for a Vec2,
            // makes the parameter unbindable and drops it.
            if (!values || values->size() != default_size(*kind)) {
                row.unbindable.push_back("the default of " + expected.declared);
                continue;
            }
            expected.defaults = *values;
        }
        // Dropping the first and last characters strips the quotes, so a quoted "%.3f" keeps %.3f.
        if (*kind == ReadKind::Format)
            expected.text = param.default_value.substr(1, param.default_value.size() - 2);  // without quotes
        row.params.push_back(expected);
    }
    return row;
}

// Where the row's description departs from what the declaration says, one line each.
inline std::vector<std::string> differences(const RowDescription& row, const expected_row& expected) {
    // The unbindable items come first, each worded "no read kind takes ...". Next comes a
    // differing result, when one was declared. Empty when all agree.
    std::vector<std::string> found = expected.unbindable;
    for (std::string& what : found) what = "no read kind takes " + what;
    if (expected.result && *expected.result != row.result)
        found.push_back(std::string("result ") + result_name(row.result) + ", declared " +
                        result_name(*expected.result));
    // Walking up to the longer list gives a missing or an extra parameter its own line.
    const size_t count = std::max(row.param_count, expected.params.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string at = "parameter " + std::to_string(i + 1) + ": ";
        if (i >= row.param_count) {
            found.push_back(at + "missing (" + expected.params[i].declared + ")");
            continue;
        }
        const ParamDescription& have = row.params[i];
        if (i >= expected.params.size()) {
            found.push_back(at + kind_name(have.kind) + " that the declaration does not have");
            continue;
        }
        const expected_param& want = expected.params[i];
        std::vector<std::string> wrong;
        if (have.kind != want.kind)
            wrong.push_back(std::string("reads ") + kind_name(have.kind) + ", not " + kind_name(want.kind));
        if (have.optional != want.optional)
            wrong.push_back(have.optional ? "optional, but always read" : "always read, but optional");
        // Defaults are compared only when both sides are optional with the same kind: number by
        // number, exactly, with one entry per number that differs.
        if (have.optional && want.optional && have.kind == want.kind) {
            for (size_t c = 0; c < default_size(want.kind); ++c) {
                if (have.defaults[c] == want.defaults[c]) continue;
                std::ostringstream values;
                values << "default " << have.defaults[c] << ", declared " << want.defaults[c];
                wrong.push_back(values.str());
            }
        }
        // A Format's text is compared only when both sides read Format; a missing text on the
        // row's side is reported as "(none)".
        if (want.kind == ReadKind::Format && have.kind == want.kind && (have.text == nullptr || want.text != have.text))
            wrong.push_back(std::string("default format \"") + (have.text ? have.text : "(none)") + "\", declared \"" +
                            want.text + "\"");
        if (wrong.empty()) continue;
        // All faults of one parameter share a line joined by "; ", such as "parameter 2: (float v
        // = 1.0f) reads Int, not Float".
        std::string line = at + "(" + want.declared + ") ";
        for (size_t w = 0; w < wrong.size(); ++w) line += (w ? "; " : "") + wrong[w];
        found.push_back(line);
    }
    return found;
}

}  // namespace ravlo_test
