// A readable name for a parameterised test case that carries no label of its own, made from
// the case's text: each run of characters a test name cannot hold becomes one '_'.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace ravlo_test {

inline std::string param_name(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') name += c;
        else if (name.empty() || name.back() != '_') name += '_';
    }
    while (name.size() > 1 && name.back() == '_') name.pop_back();
    return name.empty() ? "_" : name;
}

}  // namespace ravlo_test
