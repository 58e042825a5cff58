/*
 * Splits one scenario line into tokens and converts token texts into numbers. tokenize walks the
 * line with a single index, skipping whitespace, and stops at the end of the line or at a '#' that
 * starts a token. A leading quote goes to read_quoted, which unescapes through read_escape, and a
 * leading bracket goes to read_list, which keeps the raw inside for parse_list. Each token must be
 * followed by whitespace or the end of the line. The parse functions accept only a whole text,
 * with no leading space and nothing trailing.
 */
#include "scenario_tokens.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace skyvard {

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the escape after a backslash at `i`; advances `i` past it.
bool read_escape(const std::string& line, std::size_t& i, std::string& out, std::string& problem) {
    // A backslash at the very end returns false with no problem set, and read_quoted then reports
    // unterminated quoted text.
    if (i >= line.size()) return false;
    const char c = line[i++];
    switch (c) {
        case '\\': out += '\\'; return true;
        case '"': out += '"'; return true;
        case 'n': out += '\n'; return true;
        case 't': out += '\t'; return true;
        case '0': out += '\0'; return true;
        case 'x': {
            // \x takes exactly two hex digits: \x4fz gives the byte 0x4f followed by z, while \x4
            // at the end of the text fails as unknown escape \x.
            const int high = i < line.size() ? hex_digit(line[i]) : -1;
            const int low = i + 1 < line.size() ? hex_digit(line[i + 1]) : -1;
            if (high < 0 || low < 0) break;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            return true;
        }
        default: break;
    }
    problem = std::string("unknown escape \\") + c;
    return false;
}

bool read_quoted(const std::string& line, std::size_t& i, std::string& out, std::string& problem) {
    ++i;  // the opening quote
    while (i < line.size() && line[i] != '"') {
        if (line[i] != '\\') {
            out += line[i++];
            continue;
        }
        ++i;
        if (!read_escape(line, i, out, problem)) {
            if (problem.empty()) problem = "unterminated quoted text";
            return false;
        }
    }
    if (i >= line.size()) {
        problem = "unterminated quoted text";
        return false;
    }
    ++i;  // the closing quote
    return true;
}

bool read_list(const std::string& line, std::size_t& i, std::string& out, std::string& problem) {
    // The first ']' closes the list, with no nesting and no quoting. In "[1, 2]]" the second
    // bracket then fails the space check in tokenize.
    const std::size_t close = line.find(']', i);
    if (close == std::string::npos) {
        problem = "unterminated [list]";
        return false;
    }
    out = line.substr(i + 1, close - i - 1);
    i = close + 1;
    return true;
}

std::string trim(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_space(text[begin])) ++begin;
    while (end > begin && is_space(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

bool tokenize(const std::string& line, std::vector<token>& out, std::string& problem) {
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_space(line[i])) ++i;
        if (i >= line.size() || line[i] == '#') return true;
        token t;
        if (line[i] == '"') {
            t.type = token::kind::quoted;
            if (!read_quoted(line, i, t.text, problem)) return false;
        } else if (line[i] == '[') {
            t.type = token::kind::list;
            if (!read_list(line, i, t.text, problem)) return false;
        } else {
            while (i < line.size() && !is_space(line[i]) && line[i] != '"') t.text += line[i++];
        }
        if (i < line.size() && !is_space(line[i])) {
            problem = "missing space after " + (t.type == token::kind::word ? t.text : "\"" + t.text + "\"");
            return false;
        }
        out.push_back(std::move(t));
    }
}

bool parse_integer(const std::string& text, long& out) {
    if (text.empty() || is_space(text[0])) return false;
    errno = 0;
    char* end = nullptr;
    // Base 0 accepts a 0x prefix for hex and a leading 0 for octal, so "010" reads as 8. A leading
    // space is rejected above, because strtol would otherwise skip it.
    const long value = std::strtol(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

bool parse_number(const std::string& text, double& out) {
    if (text.empty() || is_space(text[0])) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // An overflowing value sets ERANGE and is rejected. strtod also accepts forms such as inf, nan
    // and hex floats.
    if (errno == ERANGE || *end != '\0') return false;
    out = value;
    return true;
}

bool parse_list(const std::string& text, std::vector<double>& out) {
    out.clear();
    // A blank inside gives an empty list. An empty element, as in "1,,2" or after a trailing
    // comma, fails parse_number and fails the whole list.
    if (trim(text).empty()) return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        double value = 0.0;
        // When no comma remains, comma - start runs past the end, and substr takes the rest of the
        // text.
        if (!parse_number(trim(text.substr(start, comma - start)), value)) return false;
        out.push_back(value);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

}  // namespace skyvard
