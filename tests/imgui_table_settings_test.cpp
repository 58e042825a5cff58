// Table settings a script saves and loads: the ini text Dear ImGui is given, and a table's
// settings taken through a file and back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/ini_text.h"
#include "tests/support/armed_imgui.h"
#include "tests/support/bounded_run.h"
#include "tests/support/imgui_test_frame.h"

namespace {

using ravlo_test::ArmedImguiContext;
using ravlo_test::BoundLuaState;

struct ini_case {
    const char* label;
    const char* text;
    const char* passed;  // what Dear ImGui is given
};

void PrintTo(const ini_case& c, std::ostream* out) { *out << c.label; }

class IniTextWithinBounds : public testing::TestWithParam<ini_case> {};

TEST_P(IniTextWithinBounds, PassesWhatDearImguiHandles) {
    EXPECT_EQ(imgui_bind::IniTextWithinBounds(GetParam().text), GetParam().passed);
}

constexpr const char* kWindow = "[Window][Main]\nPos=60,60\nSize=400,300\nCollapsed=0\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, IniTextWithinBounds,
    testing::Values(
        // As Dear ImGui writes it, blank lines aside.
        ini_case{"DearImguisOwnText",
                 "[Window][Main]\nPos=60,60\nSize=400,300\nCollapsed=0\n\n[Table][0x1A2B3C4D,3]\nRefScale=13\n"
                 "Column 0  Width=50 Order=2 Sort=0^\nColumn 1  Width=60 Order=0\nColumn 2  Weight=1.0000 Order=1\n\n",
                 "[Window][Main]\nPos=60,60\nSize=400,300\nCollapsed=0\n[Table][0x1A2B3C4D,3]\nRefScale=13\n"
                 "Column 0  Width=50 Order=2 Sort=0^\nColumn 1  Width=60 Order=0\nColumn 2  Weight=1.0000 Order=1\n"},
        ini_case{"LinesEndedByCarriageReturns", "[Window][Main]\r\nPos=60,60\r\n", "[Window][Main]\nPos=60,60\n"},
        ini_case{"SixtyFourColumns", "[Table][0x00000001,64]\nColumn 63 Order=63\n",
                 "[Table][0x00000001,64]\nColumn 63 Order=63\n"},
        // Counts: the whole section goes, up to the next heading Dear ImGui takes as one.
        ini_case{"SixtyFiveColumns", "[Table][0x00000001,65]\nColumn 0 Width=5\n[bad]\nColumn 1 Width=5\n[Window][Main]\n"
                 "Pos=60,60\nSize=400,300\nCollapsed=0\n", kWindow},
        ini_case{"CountHuge", "[Table][0x00000001,2000000000]\nColumn 0 Width=5\n", ""},
        ini_case{"CountBeyondInt", "[Table][0x00000001,4294967299]\nColumn 0 Width=5\n", ""},
        ini_case{"CountNegative", "[Table][0x00000001,-5]\n", ""},
        ini_case{"CountZero", "[Table][0x00000001,0]\n", ""},
        // Lines: a column, Order or Sort out of range takes its line out.
        ini_case{"ColumnPastTheCount", "[Table][0x00000001,3]\nColumn 3 Width=5\nColumn 4294967296 Width=5\n",
                 "[Table][0x00000001,3]\n"},
        ini_case{"OrderPastTheCount", "[Table][0x00000001,3]\nColumn 0 Order=70\n", "[Table][0x00000001,3]\n"},
        ini_case{"SortPastTheCount", "[Table][0x00000001,3]\nColumn 0 Sort=3v\nColumn 1 Sort=-2v\n",
                 "[Table][0x00000001,3]\n"},
        ini_case{"SortNone", "[Table][0x00000001,3]\nColumn 0 Sort=-1v\n", "[Table][0x00000001,3]\nColumn 0 Sort=-1v\n"},
        // Dear ImGui reads a line's fields in one order, and stops at the first out of it.
        ini_case{"OrderAfterSortIsNotRead", "[Table][0x00000001,3]\nColumn 0 Sort=1v Order=99\n",
                 "[Table][0x00000001,3]\nColumn 0 Sort=1v Order=99\n"},
        // Some columns ordered and others not: Dear ImGui would take the others' order as -1.
        ini_case{"OrderOnSomeColumnsOnly", "[Table][0x00000001,3]\nColumn 0 Order=0\nColumn 1 Width=40\n[Window][Main]\n"
                 "Pos=60,60\nSize=400,300\nCollapsed=0\n", kWindow},
        ini_case{"OrderGivenOnALaterLine", "[Table][0x00000001,3]\nColumn 0 Width=40\nColumn 0 Order=1\n",
                 "[Table][0x00000001,3]\nColumn 0 Width=40\nColumn 0 Order=1\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- a round trip through a file -------------------------------------------------------------

// Table 't' of three fixed-width columns, resizable, reorderable and multi-sortable.
constexpr const char* kTable =
    "if imgui.BeginTable('t', 3, 1 + 2 + 8 + 2^26) then for i = 1, 3 do imgui.TableSetupColumn('c' .. i, 16) end "
    "imgui.TableHeadersRow() imgui.EndTable() end";

// Per column of table 't' in the builder's window: display order, sort order and direction,
// width.
std::string TableState() {
    const ImGuiTable* table = ImGui::TableFindByID(ImGui::GetID("t"));
    if (table == nullptr) return "no table";
    std::ostringstream state;
    for (int n = 0; n < table->ColumnsCount; ++n) {
        const ImGuiTableColumn& column = table->Columns[n];
        state << int{column.DisplayOrder} << ' ' << int{column.SortOrder} << ' ' << int{column.SortDirection} << ' '
              << column.WidthRequest << ';';
    }
    return state.str();
}

// Two frames of the table; the first runs `before` (C++) and `load` (Lua) ahead of it. Then
// the settings are saved to the file the Lua expression `save` names, if any. The table's
// state, or what went wrong.
std::string LoadAndBuild(const std::string& paths, const std::string& load, const std::function<void()>& before,
                         const std::string& save) {
    BoundLuaState lua;
    if (std::string error = lua.run(paths); !error.empty()) return error;
    ArmedImguiContext imgui;
    std::string state;
    for (int frame = 0; frame < 2; ++frame) {
        const ravlo_test::frame_outcome outcome =
            imgui.frame(lua, (frame == 0 ? load + " " : "") + kTable, frame == 0 ? before : nullptr,
                        [&] { state = TableState(); });
        if (!outcome.lua_error.empty() || !outcome.assertion.empty()) return outcome.lua_error + outcome.assertion;
    }
    if (!save.empty()) imgui.frame(lua, "imgui.SaveIniSettingsToDisk(" + save + ")");
    return state;
}

std::string TempPath(const char* name) {
    const std::string file = "ravlo_table_settings_" + std::to_string(getpid()) + "_" + name;
    return (std::filesystem::temp_directory_path() / file).string();
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Settings a script loads take effect; Dear ImGui writes them back out, and that text loads
// through the script's call just as through Dear ImGui's own.
std::string RoundTrip() {
    const std::string crafted = TempPath("crafted.ini"), saved = TempPath("saved.ini");
    const std::string paths = "crafted, saved = '" + crafted + "', '" + saved + "'";
    const std::string write_crafted =
        "local f = io.open(crafted, 'wb') f:write(('[Table][0x%08X,3]\\nRefScale=13\\n"
        "Column 0  Width=50 Order=2 Sort=1v\\nColumn 1  Width=60 Order=0 Sort=0^\\nColumn 2  Width=70 Order=1\\n')"
        ":format(imgui.GetID('t'))) f:close() imgui.LoadIniSettingsFromDisk(crafted)";
    const std::string first = LoadAndBuild(paths, write_crafted, nullptr, "saved");
    if (first != "2 1 1 50;0 0 2 60;1 -1 0 70;") return "crafted settings: " + first;
    if (ReadAll(saved).find("Order=") == std::string::npos) return "saved: " + ReadAll(saved);
    const std::string by_script = LoadAndBuild(paths, "imgui.LoadIniSettingsFromDisk(saved)", nullptr, "");
    const std::string by_dear_imgui =
        LoadAndBuild(paths, "", [&] { ImGui::LoadIniSettingsFromDisk(saved.c_str()); }, "");
    std::remove(crafted.c_str());
    std::remove(saved.c_str());
    if (by_script != first) return "loaded by the script: " + by_script;
    if (by_dear_imgui != first) return "loaded by Dear ImGui: " + by_dear_imgui;
    return "";
}

TEST(ImguiTableSettings, RoundTripThroughAFile) { EXPECT_EQ(ravlo_test::run_bounded(RoundTrip, 60), ""); }

}  // namespace
