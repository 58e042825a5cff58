// The declarations of Dear ImGui's interface, read from the text of the linked imgui.h: the
// functions of the ImGui namespace and the methods of ImDrawList, in the order the header
// declares them, and the header's integer type names. Enough of C++ for that header only:
// comments, preprocessor lines (every branch counts), inline bodies and default arguments.
#pragma once

#include <cctype>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ravlo_test {

struct declared_param {
    std::string type;           // "const char*", "const ImVec2&", "ImGuiCol", "..." for a variable list
    std::string name;           // "" for the variable list and for what has no plain name
    std::string default_value;  // as written, "" when there is none
};

struct declaration {
    std::string scope;   // "ImGui" or "ImDrawList"
    std::string name;    // "Button", "_SetTexture"
    std::string result;  // "bool", "const char*", "ImVec2"
    std::vector<declared_param> params;
    size_t position;  // in the order of the header
};

struct imgui_header {
    std::vector<declaration> declarations;
    std::set<std::string> int_types;  // typedefs of int and enums based on int
    std::set<std::string> u32_types;  // typedefs of unsigned int
};

namespace header_detail {

// The text without comments and preprocessor lines; string and character literals stay.
inline std::string without_comments(std::string_view text) {
    std::string out;
    bool line_start = true;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (line_start && c == '#') {
            while (i < text.size() && text[i] != '\n') i += (text[i] == '\\' && i + 1 < text.size()) ? 2 : 1;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
            out += ' ';
            continue;
        }
        if (c == '"' || c == '\'') {
            const size_t start = i++;
            while (i < text.size() && text[i] != c) i += text[i] == '\\' ? 2 : 1;
            ++i;
            out.append(text.substr(start, i - start));
            line_start = false;
            continue;
        }
        if (c == '\n') line_start = true;
        else if (!std::isspace(static_cast<unsigned char>(c))) line_start = false;
        out += c;
        ++i;
    }
    return out;
}

inline bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

inline std::string trimmed(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

// One space between words, none around '*', '&', '(', ')', ',', '[' and ']'.
inline std::string normalised(std::string_view text) {
    std::string out;
    bool space = false;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            continue;
        }
        if (space && !out.empty() && is_word_char(out.back()) && is_word_char(c)) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// The index after the bracket that closes the one at `open`, or the text's size.
inline size_t after_closing(std::string_view text, size_t open) {
    const char opening = text[open];
    const char closing = opening == '(' ? ')' : opening == '{' ? '}' : ']';
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            for (++i; i < text.size() && text[i] != quote; i += text[i] == '\\' ? 2 : 1) {
            }
            continue;
        }
        if (text[i] == opening) ++depth;
        else if (text[i] == closing && --depth == 0) return i + 1;
    }
    return text.size();
}

// The parts of a list split at its top-level commas.
inline std::vector<std::string> split_list(std::string_view list) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '"' || c == '\'') {
            for (++i; i < list.size() && list[i] != c; i += list[i] == '\\' ? 2 : 1) {
            }
        } else if (c == '(' || c == '{' || c == '[') {
            i = after_closing(list, i) - 1;
        } else if (c == ',') {
            parts.push_back(trimmed(list.substr(start, i - start)));
            start = i + 1;
        }
    }
    const std::string last = trimmed(list.substr(start));
    if (!last.empty() || !parts.empty()) parts.push_back(last);
    return parts;
}

inline declared_param parse_param(const std::string& text) {
    declared_param param;
    std::string head = text;
    // The default follows the first '=' outside brackets.
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '[') ++depth;
        else if (c == ')' || c == ']') --depth;
        else if (c == '=' && depth == 0) {
            head = text.substr(0, i);
            param.default_value = trimmed(std::string_view(text).substr(i + 1));
            break;
        }
    }
    head = normalised(head);
    if (head == "...") {
        param.type = "...";
        return param;
    }
    // A function pointer or an array has no plain "type name" form; it stays whole as the type.
    if (head.find('(') != std::string::npos || head.find('[') != std::string::npos) {
        param.type = head;
        return param;
    }
    size_t name_start = head.size();
    while (name_start > 0 && is_word_char(head[name_start - 1])) --name_start;
    param.name = head.substr(name_start);
    param.type = trimmed(std::string_view(head).substr(0, name_start));
    return param;
}

// Adds the functions declared in one scope's body, statement by statement.
inline void read_scope(std::string_view body, const std::string& scope, std::vector<declaration>& out) {
    size_t statement = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c != ';' && c != '{' && c != '(') continue;
        if (c == ';') {
            statement = i + 1;
            continue;
        }
        if (c == '{') {  // a body that is not a function's (there are none here) ends the statement too
            i = after_closing(body, i) - 1;
            statement = i + 1;
            continue;
        }
        // The first '(' of the statement: what stands before it is the result and the name.
        std::string head = normalised(body.substr(statement, i - statement));
        const size_t params_end = after_closing(body, i);
        const std::string_view params = body.substr(i + 1, params_end - i - 2);
        // The rest of the statement: qualifiers, IM_FMTARGS(...), an inline body or ';'.
        size_t j = params_end;
        while (j < body.size() && body[j] != ';' && body[j] != '{') {
            j = body[j] == '(' ? after_closing(body, j) : j + 1;
        }
        const size_t end = j < body.size() && body[j] == '{' ? after_closing(body, j) : j + 1;
        size_t name_start = head.size();
        while (name_start > 0 && is_word_char(head[name_start - 1])) --name_start;
        declaration d;
        d.scope = scope;
        d.name = head.substr(name_start);
        std::string result = head.substr(0, name_start);
        for (const char* word : {"IMGUI_API", "inline", "static"}) {
            const std::string prefix = std::string(word) + " ";
            while (result.rfind(prefix, 0) == 0) result.erase(0, prefix.size());
            if (result == word) result.clear();
        }
        d.result = trimmed(result);
        // Constructors, destructors and operators have no result; they are no bindings.
        if (!d.name.empty() && !d.result.empty() && head.find('~') == std::string::npos &&
            head.find("operator") == std::string::npos) {
            for (const std::string& part : split_list(params))
                if (!part.empty() && part != "void") d.params.push_back(parse_param(part));
            d.position = out.size();
            out.push_back(std::move(d));
        }
        i = end - 1;
        statement = end;
    }
}

// The body of every block that opens with `opening` (e.g. "namespace ImGui"), in order.
inline std::vector<std::string_view> blocks(std::string_view text, std::string_view opening) {
    std::vector<std::string_view> found;
    for (size_t at = text.find(opening); at != std::string_view::npos; at = text.find(opening, at + 1)) {
        const bool whole = (at == 0 || !is_word_char(text[at - 1])) && at + opening.size() < text.size() &&
                           !is_word_char(text[at + opening.size()]);
        if (!whole) continue;
        size_t open = at + opening.size();
        while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
        if (open >= text.size() || text[open] != '{') continue;  // a forward declaration
        const size_t close = after_closing(text, open);
        found.push_back(text.substr(open + 1, close - open - 2));
    }
    return found;
}

inline void read_int_types(std::string_view text, imgui_header& header) {
    auto words_after = [&](std::string_view opening, auto&& take) {
        for (size_t at = text.find(opening); at != std::string_view::npos; at = text.find(opening, at + 1)) {
            if (at > 0 && is_word_char(text[at - 1])) continue;
            size_t i = at + opening.size();
            while (i < text.size() && text[i] == ' ') ++i;
            const size_t start = i;
            while (i < text.size() && is_word_char(text[i])) ++i;
            take(std::string(text.substr(start, i - start)), text.substr(i, 8));
        }
    };
    words_after("typedef int ", [&](std::string name, std::string_view) { header.int_types.insert(name); });
    words_after("typedef unsigned int ", [&](std::string name, std::string_view) { header.u32_types.insert(name); });
    words_after("enum ", [&](std::string name, std::string_view rest) {
        if (normalised(rest).rfind(":int", 0) == 0) header.int_types.insert(name);
    });
}

}  // namespace header_detail

// Reads the header's text. Positions count the ImGui namespace's blocks first, then
// ImDrawList's body, each in the header's own order.
inline imgui_header read_imgui_header(std::string_view header_text) {
    const std::string text = header_detail::without_comments(header_text);
    imgui_header header;
    for (std::string_view body : header_detail::blocks(text, "namespace ImGui"))
        header_detail::read_scope(body, "ImGui", header.declarations);
    for (std::string_view body : header_detail::blocks(text, "struct ImDrawList"))
        header_detail::read_scope(body, "ImDrawList", header.declarations);
    header_detail::read_int_types(text, header);
    return header;
}

}  // namespace ravlo_test
