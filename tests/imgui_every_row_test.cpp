// Every row of the binding table called from Lua inside a real frame, once with its minimal
// arguments (the required ones) and once with all of them. Arguments and the expected results
// come from the row's own description: the result, then the pointer parameters (an open flag
// only when it was given). The frame must stay whole: Dear ImGui's assertions are armed as in a
// script window, and every stack is as the row found it once its scope is closed again
// (tests/support/imgui_row_contexts.h). Each row of the table is a case; there is no list of
// rows to keep up to date and none is skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <lua.hpp>

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/imgui_bindings.h"
#include "imgui_bindings/row_descriptions.h"
#include "tests/support/armed_imgui.h"
#include "tests/support/imgui_row_contexts.h"
#include "tests/support/imgui_test_frame.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/row_arguments.h"

namespace {

using imgui_bind::ParamDescription;
using imgui_bind::ReadKind;
using imgui_bind::ResultKind;
using imgui_bind::RowDescription;
using ravlo_test::ArmedImguiContext;
using ravlo_test::BoundLuaState;
using ravlo_test::frame_outcome;
using ravlo_test::row_context;

// ---- results from the description ----------------------------------------------------------

enum class lua_value { boolean, number, int32, uint32, text_or_nil };

// Gives the phrase that result mismatches print for each expected kind; "?" is reached only by a
// value outside the enumeration.
const char* Name(lua_value value) {
    switch (value) {
        case lua_value::boolean: return "a boolean";
        case lua_value::number: return "a number";
        case lua_value::int32: return "a signed 32-bit number";
        case lua_value::uint32: return "an unsigned 32-bit number";
        case lua_value::text_or_nil: return "a string or nil";
    }
    return "?";
}

// Lists the Lua values the call should return, in return order: the row's result first, then one
// value per pointer parameter. For example, a Vec2 result with one FloatPtr and one OptBoolPtr
// gives number, number, number in the minimal pass and adds a boolean in the full one, because the
// open flag comes back only when it was passed. Read kinds that are not pointers add nothing.
std::vector<lua_value> ExpectedResults(const RowDescription& row, bool full) {
    std::vector<lua_value> values;
    switch (row.result) {
        case ResultKind::None: break;
        case ResultKind::Bool: values = {lua_value::boolean}; break;
        case ResultKind::Number: values = {lua_value::number}; break;
        case ResultKind::Int: values = {lua_value::int32}; break;
        case ResultKind::U32: values = {lua_value::uint32}; break;
        case ResultKind::Vec2: values.assign(2, lua_value::number); break;
        case ResultKind::Vec4: values.assign(4, lua_value::number); break;
        case ResultKind::Text: values = {lua_value::text_or_nil}; break;
    }
    for (size_t i = 0; i < row.param_count; ++i) {
        switch (row.params[i].kind) {
            case ReadKind::BoolPtr: values.push_back(lua_value::boolean); break;
            case ReadKind::FloatPtr: values.push_back(lua_value::number); break;
            case ReadKind::IntPtr: values.push_back(lua_value::int32); break;
            case ReadKind::U32Ptr: values.push_back(lua_value::uint32); break;
            case ReadKind::OptBoolPtr:
                if (full) values.push_back(lua_value::boolean);
                break;
            default: break;
        }
    }
    return values;
}

// Checks one stack slot against an expected kind. Integer kinds must be whole and in range: 3.5 or
// 2147483648 fail int32, -1 fails uint32, 4294967295 passes uint32. Plain numbers accept any Lua
// number.
bool Fits(lua_State* L, int index, lua_value value) {
    const int type = lua_type(L, index);
    if (value == lua_value::boolean) return type == LUA_TBOOLEAN;
    if (value == lua_value::text_or_nil) return type == LUA_TSTRING || type == LUA_TNIL;
    if (type != LUA_TNUMBER) return false;
    const double number = lua_tonumber(L, index);
    const bool whole = number == std::trunc(number);
    if (value == lua_value::int32) return whole && number >= -2147483648.0 && number <= 2147483647.0;
    if (value == lua_value::uint32) return whole && number >= 0 && number <= 4294967295.0;
    return true;
}

// What differs between the results the chunk kept in `results` and the expected ones.
std::string ResultProblems(lua_State* L, const std::vector<lua_value>& expected) {
    // The stack top is saved so that every push below is undone at the end, whichever branch ran.
    const int top = lua_gettop(L);
    std::string problems;
    lua_getglobal(L, "results");
    // The chunk sets results to nil before its own before-code, so a nil here means the call never
    // ran, for example when a guarded Begin returned false.
    if (!lua_istable(L, -1)) {
        problems = "the row was not called: its scope did not open";
    } else {
        lua_getfield(L, -1, "n");
        // n comes from select('#'), so trailing nil results, such as a Text result that is nil,
        // still count.
        const int count = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        if (count != static_cast<int>(expected.size()))
            problems += std::to_string(count) + " results, not " + std::to_string(expected.size()) + "; ";
        // Only the common prefix is type-checked; a count mismatch has already been reported on
        // its own.
        for (int i = 1; i <= count && i <= static_cast<int>(expected.size()); ++i) {
            lua_rawgeti(L, -1, i);
            if (!Fits(L, -1, expected[i - 1]))
                problems += "result " + std::to_string(i) + " is " + luaL_typename(L, -1) + " " +
                            (lua_tostring(L, -1) ? lua_tostring(L, -1) : "") + ", not " + Name(expected[i - 1]) + "; ";
            lua_pop(L, 1);
        }
    }
    lua_settop(L, top);
    return problems;
}

// ---- a frame as a script window runs it ----------------------------------------------------

// Everything a scope can leave open, of the frame and of the current window.
struct open_scopes {
    // Holds the stack sizes Dear ImGui records for error recovery; the fields after it cover state
    // those sizes do not include.
    ImGuiErrorRecoveryState stacks;
    ImGuiWindow* window = nullptr;
    ImGuiTable* table = nullptr;
    ImGuiTabBar* tab_bar = nullptr;
    ImGuiOldColumns* columns = nullptr;
    int menus = 0, combos = 0;
    bool logging = false, drag_source = false, drag_target = false;
    int item_widths = 0, wrap_positions = 0, clip_rects = 0, textures = 0;
};

// Takes a snapshot of the scope state at one instant; two snapshots are compared by Unbalanced.
open_scopes OpenScopes() {
    ImGuiContext& g = *GImGui;
    open_scopes s;
    ImGui::ErrorRecoveryStoreState(&s.stacks);
    s.window = g.CurrentWindow;
    s.table = g.CurrentTable;
    s.tab_bar = g.CurrentTabBar;
    s.menus = g.BeginMenuDepth;
    s.combos = g.BeginComboDepth;
    s.logging = g.LogEnabled;
    s.drag_source = g.DragDropWithinSource;
    s.drag_target = g.DragDropWithinTarget;
    // Window-local stacks are read only when a window is current; otherwise they stay zero and the
    // columns pointer stays null.
    if (ImGuiWindow* window = g.CurrentWindow) {
        s.columns = window->DC.CurrentColumns;
        s.item_widths = window->DC.ItemWidthStack.Size;
        s.wrap_positions = window->DC.TextWrapPosStack.Size;
        s.clip_rects = window->DrawList->_ClipRectStack.Size;
        s.textures = window->DrawList->_TextureStack.Size;
    }
    return s;
}

// The names of what differs, "" when nothing does.
std::string Unbalanced(const open_scopes& a, const open_scopes& b) {
    std::string names;
    // Generic, so the same check serves sizes, pointers and flags; names are joined with ", ".
    auto compare = [&](auto x, auto y, const char* name) {
        if (x != y) names += std::string(names.empty() ? "" : ", ") + name;
    };
    compare(a.stacks.SizeOfWindowStack, b.stacks.SizeOfWindowStack, "window stack");
    compare(a.stacks.SizeOfIDStack, b.stacks.SizeOfIDStack, "ID stack");
    compare(a.stacks.SizeOfTreeStack, b.stacks.SizeOfTreeStack, "tree depth");
    compare(a.stacks.SizeOfColorStack, b.stacks.SizeOfColorStack, "style colours");
    compare(a.stacks.SizeOfStyleVarStack, b.stacks.SizeOfStyleVarStack, "style variables");
    compare(a.stacks.SizeOfFontStack, b.stacks.SizeOfFontStack, "fonts");
    compare(a.stacks.SizeOfFocusScopeStack, b.stacks.SizeOfFocusScopeStack, "focus scopes");
    compare(a.stacks.SizeOfGroupStack, b.stacks.SizeOfGroupStack, "groups");
    compare(a.stacks.SizeOfItemFlagsStack, b.stacks.SizeOfItemFlagsStack, "item flags");
    compare(a.stacks.SizeOfBeginPopupStack, b.stacks.SizeOfBeginPopupStack, "popups");
    compare(a.stacks.SizeOfDisabledStack, b.stacks.SizeOfDisabledStack, "disabled blocks");
    // Pointers are compared too: a scope left open can change the current window, table or tab bar
    // while every stack size stays the same.
    compare(a.window, b.window, "current window");
    compare(a.table, b.table, "table");
    compare(a.tab_bar, b.tab_bar, "tab bar");
    compare(a.columns, b.columns, "columns");
    compare(a.menus, b.menus, "menus");
    compare(a.combos, b.combos, "combos");
    compare(a.logging, b.logging, "logging");
    compare(a.drag_source, b.drag_source, "drag source");
    compare(a.drag_target, b.drag_target, "drag target");
    compare(a.item_widths, b.item_widths, "item widths");
    compare(a.wrap_positions, b.wrap_positions, "text wrap positions");
    compare(a.clip_rects, b.clip_rects, "draw-list clip rectangles");
    compare(a.textures, b.textures, "draw-list textures");
    return names;
}

// ---- every row -----------------------------------------------------------------------------

struct table_row {
    std::string name;
    const RowDescription* description;
};

void PrintTo(const table_row& row, std::ostream* out) { *out << row.name; }

// Walks the function table up to its entry with a null name and pairs each row with the
// description at the same index, so both arrays must line up entry for entry.
std::vector<table_row> TableRows() {
    std::vector<table_row> rows;
    for (size_t i = 0; ImguiFunctionTable[i].name != nullptr; ++i)
        rows.push_back({ImguiFunctionTable[i].name, ImguiRowDescriptions[i]});
    return rows;
}

// Each case runs with the working directory set to its own temporary folder.
class ImguiEveryRow : public testing::TestWithParam<table_row> {
protected:
    // Rows such as SaveIniSettingsToDisk and LogToFile write files named by their arguments.
    void SetUp() override {
        // The old directory is saved before switching so that TearDown can restore it.
        home_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
    }
    void TearDown() override { std::filesystem::current_path(home_); }

    ravlo_test::temp_folder folder_;
    std::filesystem::path home_;
};

TEST_P(ImguiEveryRow, RunsWithItsMinimalAndWithAllItsArguments) {
    const table_row& row = GetParam();
    ASSERT_NE(row.description, nullptr);
    const row_context* listed = ravlo_test::context_of(row.name);
    // Rows without a listed context get one that only names the row; the c_str stays valid because
    // the parameter outlives the test body.
    const row_context context = listed ? *listed : row_context{.row = row.name.c_str()};
    for (const bool full : {false, true}) {
        // Argument text written in the row's context takes precedence over the list generated from
        // the description.
        const char* given = full ? context.full : context.minimal;
        const std::string arguments = given ? given : ravlo_test::joined(ravlo_test::argument_list(*row.description, full));
        const std::string call = "imgui." + row.name + "(" + arguments + ")";
        SCOPED_TRACE(call);
        // pack keeps the exact count of returned values in n, and results is cleared first so that
        // a call that was skipped is seen.
        const std::string chunk = "local function pack(...) return {n = select('#', ...), ...} end results = nil " +
                                  std::string(context.before) + " results = pack(" + call + ") " + context.after;
        // A fresh Lua state and ImGui context for each pass keeps the minimal pass from leaving
        // anything for the full one.
        BoundLuaState lua;
        ArmedImguiContext imgui;
        if (context.mouse_on_first_item) imgui.move_mouse(20.0f, 36.0f);
        // Some contexts ask for several frames; the call runs in each one and every frame is
        // checked for balance, assertions and Lua errors.
        for (int frame = 1; frame <= context.frames; ++frame) {
            open_scopes found;
            std::string unbalanced;
            const frame_outcome outcome = imgui.frame(
                lua, chunk,
                [&] {
                    // The snapshot is taken before prepare, so anything prepare opens has to be
                    // closed again by finish for the comparison to match.
                    found = OpenScopes();
                    if (context.prepare) context.prepare();
                },
                [&] {
                    if (context.finish) context.finish();
                    // Rows whose context sets leaves_builder skip the comparison, and unbalanced
                    // stays empty for them.
                    if (!context.leaves_builder) unbalanced = Unbalanced(found, OpenScopes());
                });
            // A non-fatal expectation, so a frame left unbalanced still reports its assertion or
            // Lua error below.
            EXPECT_EQ(unbalanced, "") << "left other than found: give the row its scope in imgui_row_contexts.h";
            // Fatal, so later frames do not run on top of a frame that has already failed.
            ASSERT_EQ(outcome.assertion, "") << "frame " << frame;
            ASSERT_EQ(outcome.lua_error, "") << "frame " << frame;
        }
        // Results are read only after the last frame; each frame assigns the global again, so only
        // the final call's values are checked.
        EXPECT_EQ(ResultProblems(lua.get(), ExpectedResults(*row.description, full)), "");
    }
}

// Each case is named after its row, so a failure names the row it belongs to.
INSTANTIATE_TEST_SUITE_P(Rows, ImguiEveryRow, testing::ValuesIn(TableRows()),
                         [](const testing::TestParamInfo<table_row>& info) { return info.param.name; });

}  // namespace
