// Every row of the binding table held against the linked imgui.h: the declaration it binds
// gives its read kinds, optional parameters, defaults and result kind (tests/support/
// declared_row.h), its Lua name and its place in the table. A wrong default or a missing
// parameter shows here without anyone restating the row by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <lua.hpp>

#include "imgui_bindings/imgui_bindings.h"
#include "imgui_bindings/read_kinds.h"
#include "imgui_bindings/row_descriptions.h"
#include "imgui_bindings/row_list.h"
#include "tests/support/declared_row.h"
#include "tests/support/imgui_header.h"
#include "tests/support/imgui_test_frame.h"

namespace {

using namespace ravlo_test;

// ---- what the rules do not give: each with its reason --------------------------------------

// Draw-list rows whose method Dear ImGui has renamed since the table's names were chosen; the
// row keeps its Lua name and calls the method that does the job now.
struct renamed_method {
    const char* row;
    const char* method;
    const char* reason;
};
const renamed_method kRenamedMethods[] = {
    {"DrawList_PushTextureID", "PushTexture", "1.92 renamed it; PushTextureID is left as an obsolete forwarder"},
    {"DrawList_PopTextureID", "PopTexture", "1.92 renamed it; PopTextureID is left as an obsolete forwarder"},
    {"DrawList__SetTextureID", "_SetTexture", "1.92 renamed it"},
    {"DrawList__OnChangedTextureID", "_OnChangedTexture", "1.92 renamed it"},
};

// Rows that keep their place in the table although the header now declares their function
// elsewhere.
struct out_of_order {
    const char* row;
    const char* reason;
};
const out_of_order kOutOfOrder[] = {
    {"SetWindowFontScale", "1.92 moved it among the obsolete functions at the header's end; the row stays "
                           "after SetWindowFocus, where the function used to be declared"},
    {"GetFontSize", "1.92 declares it beside PopFont; the row stays among the style reads after "
                    "PopTextWrapPos, where the function used to be declared"},
};

// ---- the header and the rows -----------------------------------------------------------------

std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const imgui_header& Header() {
    static const imgui_header header = read_imgui_header(ReadText(IMGUI_HEADER_PATH));
    return header;
}

// An enumerator by the constant family that scripts see it in: ImGuiPopupFlags_MouseButtonRight
// is imgui.constant.PopupFlags.MouseButtonRight.
std::optional<double> Enumerator(const std::string& name) {
    static const BoundLuaState lua;
    const size_t underscore = name.find('_');
    if (name.rfind("ImGui", 0) != 0 || underscore == std::string::npos) return std::nullopt;
    lua_State* L = lua.get();
    const int top = lua_gettop(L);
    lua_getglobal(L, "imgui");
    lua_getfield(L, -1, "constant");
    lua_getfield(L, -1, name.substr(5, underscore - 5).c_str());
    std::optional<double> value;
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, name.substr(underscore + 1).c_str());
        if (lua_isnumber(L, -1)) value = lua_tonumber(L, -1);
    }
    lua_settop(L, top);
    return value;
}

#define RAVLO_COUNT_ROW(name) +1
constexpr size_t kListedRows = 0 RAVLO_IMGUI_ROWS(RAVLO_COUNT_ROW);
#undef RAVLO_COUNT_ROW

struct table_row {
    std::string name;
    const RowDescription* description;
    std::string scope;   // "ImGui" or "ImDrawList"
    std::string callee;  // the function's or method's own name
};

std::vector<table_row> TableRows() {
    std::vector<table_row> rows;
    for (size_t i = 0; ImguiFunctionTable[i].name != nullptr; ++i) {
        table_row row{ImguiFunctionTable[i].name, ImguiRowDescriptions[i], "", ""};
        const std::string callee = row.description ? row.description->callee : "";
        const size_t colons = callee.find("::");
        if (colons != std::string::npos) {
            row.scope = callee.substr(0, colons);
            row.callee = callee.substr(colons + 2);
        }
        rows.push_back(row);
    }
    return rows;
}

void PrintTo(const table_row& row, std::ostream* out) { *out << row.name; }

struct match {
    const declaration* declared = nullptr;
    expected_row expected;
    std::vector<std::string> problems;
};

// The overload that the description fits best, with what still differs; none when the header
// declares no function of that name. An overload that no script could call fits worst.
std::optional<match> Match(const std::string& scope, const std::string& callee, const RowDescription& row) {
    std::optional<match> best;
    size_t best_misfit = 0;
    for (const declaration& d : Header().declarations) {
        if (d.scope != scope || d.name != callee) continue;
        match candidate{&d, expected_from(d, Header(), Enumerator), {}};
        candidate.problems = differences(row, candidate.expected);
        const size_t misfit = candidate.problems.size() + 100 * candidate.expected.unbindable.size();
        if (!best || misfit < best_misfit) {
            best = std::move(candidate);
            best_misfit = misfit;
        }
    }
    return best;
}

template <class T, size_t N>
const T* Find(const T (&list)[N], const std::string& row) {
    for (const T& entry : list)
        if (row == entry.row) return &entry;
    return nullptr;
}

std::optional<match> Match(const table_row& row) { return Match(row.scope, row.callee, *row.description); }

std::string Declared(const declaration& d) {
    std::string text = d.result + " " + d.scope + "::" + d.name + "(";
    for (size_t i = 0; i < d.params.size(); ++i) {
        if (i) text += ", ";
        text += d.params[i].type;
        if (!d.params[i].name.empty()) text += " " + d.params[i].name;
        if (!d.params[i].default_value.empty()) text += " = " + d.params[i].default_value;
    }
    return text + ")";
}

// ---- each row against its declaration --------------------------------------------------------

class ImguiRowDeclaration : public testing::TestWithParam<table_row> {};

TEST_P(ImguiRowDeclaration, FollowsFromTheDeclarationItBinds) {
    const table_row& row = GetParam();
    ASSERT_NE(row.description, nullptr);
    ASSERT_TRUE(row.scope == "ImGui" || row.scope == "ImDrawList") << "callee " << row.description->callee;
    const std::optional<match> found = Match(row);
    ASSERT_TRUE(found.has_value()) << "imgui.h declares no " << row.description->callee;
    std::string problems;
    for (const std::string& problem : found->problems) problems += "\n  " + problem;
    EXPECT_TRUE(found->problems.empty()) << row.name << " binds " << Declared(*found->declared) << problems;
}

INSTANTIATE_TEST_SUITE_P(Rows, ImguiRowDeclaration, testing::ValuesIn(TableRows()),
                         [](const testing::TestParamInfo<table_row>& info) { return info.param.name; });

// ---- the table as a whole --------------------------------------------------------------------

// The Lua name each row gets by the naming rule: a function's first bound overload in
// declaration order keeps the name, later ones add _ and their declared parameter count (and
// _2 once more when that is taken); a draw-list method gets DrawList_ before its name.
// While the table is being filled, a function's first overload may have no row yet: when no
// row has the plain name, it counts as held by that overload.
std::map<std::string, std::string> NamesByTheRule(const std::vector<table_row>& rows) {
    std::multimap<size_t, const table_row*> by_position;
    for (const table_row& row : rows)
        if (const std::optional<match> found = Match(row)) by_position.emplace(found->declared->position, &row);
    std::map<std::string, std::string> names;  // row -> name by the rule
    std::set<std::string> taken, bound_functions;
    std::set<std::string> row_names;
    for (const table_row& row : rows) row_names.insert(row.name);
    for (const auto& [position, row] : by_position)
        if (row->scope == "ImGui" && !row_names.count(row->callee)) bound_functions.insert(row->callee);
    for (const auto& [position, row] : by_position) {
        std::string name;
        if (row->scope == "ImDrawList") {
            const renamed_method* renamed = Find(kRenamedMethods, row->name);
            name = renamed && row->callee == renamed->method ? row->name : "DrawList_" + row->callee;
        } else if (bound_functions.insert(row->callee).second) {
            name = row->callee;
        } else {
            name = row->callee + "_" + std::to_string(Match(*row)->declared->params.size());
            if (taken.count(name)) name += "_2";
        }
        taken.insert(name);
        names[row->name] = name;
    }
    return names;
}

TEST(ImguiRowTable, LuaNamesAreUniqueAndFollowTheOverloadRule) {
    const std::vector<table_row> rows = TableRows();
    std::set<std::string> seen;
    for (const table_row& row : rows) EXPECT_TRUE(seen.insert(row.name).second) << "two rows are named " << row.name;
    const std::map<std::string, std::string> names = NamesByTheRule(rows);
    for (const table_row& row : rows) {
        const auto named = names.find(row.name);
        if (named == names.end()) continue;  // no declaration: reported by the row's own check
        EXPECT_EQ(row.name, named->second) << "the row binding " << row.description->callee;
    }
}

// Where each row's declaration stands in the header; ImGui functions come before the methods.
std::vector<std::pair<const table_row*, size_t>> Places(const std::vector<table_row>& rows) {
    std::vector<std::pair<const table_row*, size_t>> places;
    for (const table_row& row : rows)
        if (const std::optional<match> found = Match(row))
            places.emplace_back(&row, (row.scope == "ImDrawList" ? 1000000 : 0) + found->declared->position);
    return places;
}

bool OutOfPlace(const std::vector<std::pair<const table_row*, size_t>>& places, size_t i) {
    for (size_t j = 0; j < places.size(); ++j)
        if ((j < i && places[j].second > places[i].second) || (j > i && places[j].second < places[i].second))
            return true;
    return false;
}

TEST(ImguiRowTable, FollowsTheDeclarationOrderOfTheHeader) {
    const std::vector<table_row> rows = TableRows();
    std::vector<std::pair<const table_row*, size_t>> places = Places(rows);
    std::erase_if(places, [](const auto& place) { return Find(kOutOfOrder, place.first->name) != nullptr; });
    for (size_t i = 1; i < places.size(); ++i)
        EXPECT_LT(places[i - 1].second, places[i].second)
            << places[i - 1].first->name << " is declared after " << places[i].first->name;
}

TEST(ImguiRowTable, EveryExceptionIsStillNeeded) {
    const std::vector<table_row> rows = TableRows();
    const std::vector<std::pair<const table_row*, size_t>> places = Places(rows);
    for (size_t i = 0; i < places.size(); ++i) {
        if (const out_of_order* entry = Find(kOutOfOrder, places[i].first->name)) {
            EXPECT_TRUE(OutOfPlace(places, i)) << entry->row << " is in its place: drop it from the exceptions";
        }
    }
    for (const table_row& row : rows) {
        if (const renamed_method* entry = Find(kRenamedMethods, row.name)) {
            EXPECT_EQ(row.callee, entry->method) << entry->row << ": " << entry->reason;
        }
    }
}

TEST(ImguiRowTable, EndsWithOneEndRowAfterTheListedRows) {
    for (size_t i = 0; i < kListedRows; ++i) {
        ASSERT_NE(ImguiFunctionTable[i].name, nullptr) << "row " << i;
        EXPECT_NE(ImguiFunctionTable[i].func, nullptr) << ImguiFunctionTable[i].name;
        EXPECT_NE(ImguiRowDescriptions[i], nullptr) << ImguiFunctionTable[i].name;
    }
    EXPECT_EQ(ImguiFunctionTable[kListedRows].name, nullptr);
    EXPECT_EQ(ImguiFunctionTable[kListedRows].func, nullptr);
    EXPECT_EQ(ImguiRowDescriptions[kListedRows], nullptr);
}

// ---- the check itself -----------------------------------------------------------------------

TEST(ImguiHeaderCheck, EvaluatesTheDefaultsTheHeaderWrites) {
    const std::pair<const char*, std::vector<float>> cases[] = {
        {"ImVec2(-FLT_MIN, 0)", {-FLT_MIN, 0}},
        {"ImVec4(0, 0, 0, 0)", {0, 0, 0, 0}},
        {"+360.0f", {360}},
        {"-1", {-1}},
        {"true", {1}},
        {"NULL", {0}},
        {"ImGuiPopupFlags_MouseButtonRight", {1}},
        {"ImGuiCond_Appearing", {8}},
    };
    for (const auto& [text, values] : cases) EXPECT_EQ(evaluate_default(text, Enumerator), values) << text;
    EXPECT_EQ(evaluate_default("ImGuiNoSuchFamily_None", Enumerator), std::nullopt);
    EXPECT_EQ(evaluate_default("GetFont()", Enumerator), std::nullopt);
}

// ---- the check finds faults ------------------------------------------------------------------

namespace read = imgui_bind::read;

struct faulty_row {
    const char* label;
    const char* scope;
    const char* callee;
    std::vector<ParamDescription> params;
    ResultKind result;
    const char* reported;  // part of what the check must say
};

void PrintTo(const faulty_row& row, std::ostream* out) { *out << row.label; }

class ImguiHeaderCheck : public testing::TestWithParam<faulty_row> {};

TEST_P(ImguiHeaderCheck, ReportsAFaultyRow) {
    const faulty_row& row = GetParam();
    const RowDescription description{row.callee, row.params.data(), row.params.size(), row.result};
    const std::optional<match> found = Match(row.scope, row.callee, description);
    ASSERT_TRUE(found.has_value());
    std::string problems;
    for (const std::string& problem : found->problems) problems += problem + "\n";
    EXPECT_NE(problems.find(row.reported), std::string::npos) << problems;
}

constexpr ParamDescription kOptionalColour{ReadKind::U32, true, {4294967295.0f, 0, 0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiHeaderCheck,
    testing::Values(
        faulty_row{"WrongSizeDefault", "ImGui", "Button",
                   {read::String::kDescription, read::OptVec2<1, 0>::kDescription}, ResultKind::Bool,
                   "default 1, declared 0"},
        faulty_row{"MissingParameter", "ImGui", "SameLine", {read::OptFloat<0>::kDescription}, ResultKind::None,
                   "parameter 2: missing (float spacing = -1.0f)"},
        faulty_row{"ExtraParameter", "ImGui", "Separator", {read::Int::kDescription}, ResultKind::None,
                   "Int that the declaration does not have"},
        faulty_row{"TextForAFormat", "ImGui", "SliderFloat",
                   {read::String::kDescription, read::FloatPtr::kDescription, read::Float::kDescription,
                    read::Float::kDescription, read::String::kDescription, read::OptInt<0>::kDescription},
                   ResultKind::Bool, "reads Text, not Format"},
        faulty_row{"AnotherFormatsDefault", "ImGui", "SliderFloat",
                   {read::String::kDescription, read::FloatPtr::kDescription, read::Float::kDescription,
                    read::Float::kDescription, read::FloatFormat<"%.2f">::kDescription,
                    read::OptInt<0>::kDescription},
                   ResultKind::Bool, "default format \"%.2f\", declared \"%.3f\""},
        faulty_row{"OptionalColour", "ImDrawList", "AddLine",
                   {read::Vec2::kDescription, read::Vec2::kDescription, kOptionalColour,
                    read::OptFloat<1>::kDescription},
                   ResultKind::None, "optional, but always read"},
        faulty_row{"FormatTakenAsText", "ImGui", "Text", {read::String::kDescription}, ResultKind::None,
                   "reads Text, not AsWritten"},
        faulty_row{"SignedColourResult", "ImGui", "GetColorU32", {read::Vec4::kDescription}, ResultKind::Int,
                   "result int, declared u32"},
        faulty_row{"PopupFlagsDefault", "ImGui", "OpenPopupOnItemClick",
                   {read::OptString::kDescription, read::OptInt<0>::kDescription}, ResultKind::None,
                   "default 0, declared 1"}),
    [](const testing::TestParamInfo<faulty_row>& info) { return info.param.label; });

}  // namespace
