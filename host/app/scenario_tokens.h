// Splitting a scenario line into words, "quoted texts" and [lists], and reading values.
#ifndef SKYVARD_SCENARIO_TOKENS_H
#define SKYVARD_SCENARIO_TOKENS_H

#include <string>
#include <vector>

namespace skyvard {

struct token {
    enum class kind { word, quoted, list };
    kind type = kind::word;
    std::string text;  // a list's text without its brackets; a quoted text unescaped
};

// A '#' that starts a word ends the line. Gives false with the problem on a malformed line.
bool tokenize(const std::string& line, std::vector<token>& out, std::string& problem);

// Whole-text conversions: trailing characters make them fail.
bool parse_integer(const std::string& text, long& out);
bool parse_number(const std::string& text, double& out);
// The inside of a [list]: numbers separated by commas; empty for [].
bool parse_list(const std::string& text, std::vector<double>& out);

}  // namespace skyvard

#endif
