// Every row that takes a float (a position, size, width, ratio, bound, speed or colour) called
// with each value that Dear ImGui cannot take as it is, in each of its float slots in turn: NaN,
// the infinities, the largest floats, 1e30, 1e10 and 2^31. Each where such values went wrong: in
// a window and in a child that keep a horizontal scrollbar, in an auto-resizing window with one,
// and in a tab bar between two tabs. No case may reach a sanitizer report or loop without end,
// and a frame may end only with one of the checks that docs/imgui.md lists as Dear ImGui's own.
// The cases come from the rows' descriptions: there is no list of float rows to keep.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "imgui_bindings/imgui_bindings.h"
#include "imgui_bindings/row_descriptions.h"
#include "tests/support/armed_imgui.h"
#include "tests/support/bounded_run.h"
#include "tests/support/imgui_row_contexts.h"
#include "tests/support/imgui_test_frame.h"
#include "tests/support/row_arguments.h"

namespace {

using imgui_bind::ReadKind;
using imgui_bind::RowDescription;
using ravlo_test::ArmedImguiContext;
using ravlo_test::BoundLuaState;
using ravlo_test::row_context;

// A row's cases of one place run in a child process, which a loop without end or a sanitizer
// report ends.
constexpr int kSeconds = 30;
constexpr int kFramesPerCase = 3;

constexpr const char* kValues[] = {"0/0", "1/0", "-1/0", "3.4e38", "-3.4e38", "1e30", "1e10", "2^31"};

struct place {
    const char* label;
    const char* open;   // Lua before the row's own context
    const char* close;  // and after it
};

constexpr const char* kWindowFlags = "local W = imgui.constant.WindowFlags ";
const place kPlaces[] = {
    {"window", "imgui.SetNextWindowSize(300, 200) imgui.Begin('sweep', nil, W.HorizontalScrollbar + W.AlwaysHorizontalScrollbar) ",
     " imgui.End()"},
    {"auto_resize", "imgui.Begin('sweep', nil, W.AlwaysAutoResize + W.AlwaysHorizontalScrollbar) ", " imgui.End()"},
    {"child", "imgui.BeginChild('sweep', 300, 200, 0, W.HorizontalScrollbar + W.AlwaysHorizontalScrollbar) ",
     " imgui.EndChild()"},
    {"tab_bar", "if imgui.BeginTabBar('sweep') then imgui.TabItemButton('first') ",
     " imgui.TabItemButton('second') imgui.EndTabBar() end"},
};

// The checks of Dear ImGui that a row's values may meet: what docs/imgui.md lists under
// "Values Dear ImGui refuses". Each must be met somewhere in its row's sweep.
struct refusal {
    const char* row;
    const char* check;  // a part of the failed assertion's text
};

const refusal kRefusals[] = {
    {"SliderFloat", "p_min >= -FLT_MAX / 2.0f"},
    {"SliderAngle", "p_min >= -FLT_MAX / 2.0f"},
    {"VSliderFloat", "p_min >= -FLT_MAX / 2.0f"},
    {"SetWindowFontScale", "scale > 0.0f"},
    // The sweep's style variable holds one number.
    {"PushStyleVar_2", "variant with wrong type"},
    {"PushStyleVarX", "variant with wrong type"},
    {"PushStyleVarY", "variant with wrong type"},
    // The sweep's table sets no sizing policy.
    {"TableSetupColumn", "Can only specify width/weight if sizing policy is set explicitly"},
    // NaN is a size of 0.
    {"InvisibleButton", "size_arg.x != 0.0f && size_arg.y != 0.0f"},
};

bool Refused(const std::string& row, const std::string& assertion, std::vector<bool>& met) {
    bool found = false;
    for (size_t i = 0; i < std::size(kRefusals); ++i) {
        if (row == kRefusals[i].row && assertion.find(kRefusals[i].check) != std::string::npos) {
            met[i] = true;
            found = true;
        }
    }
    return found;
}

struct float_row {
    std::string name;
    const RowDescription* description;
};

void PrintTo(const float_row& row, std::ostream* out) { *out << row.name; }

bool IsFloatSlot(ReadKind kind) {
    return kind == ReadKind::Float || kind == ReadKind::FloatPtr || kind == ReadKind::Vec2 || kind == ReadKind::Vec4;
}

std::vector<float_row> FloatRows() {
    std::vector<float_row> rows;
    for (size_t i = 0; ImguiFunctionTable[i].name != nullptr; ++i) {
        const RowDescription& row = *ImguiRowDescriptions[i];
        for (size_t p = 0; p < row.param_count; ++p) {
            if (IsFloatSlot(row.params[p].kind)) {
                rows.push_back({ImguiFunctionTable[i].name, &row});
                break;
            }
        }
    }
    return rows;
}

// The indexes of the float slots among all the row's argument slots.
std::vector<size_t> FloatSlots(const RowDescription& row) {
    std::vector<size_t> slots;
    size_t at = 0;
    for (size_t p = 0; p < row.param_count; ++p) {
        const size_t width = ravlo_test::argument_slots(row.params[p]).size();
        if (IsFloatSlot(row.params[p].kind))
            for (size_t i = 0; i < width; ++i) slots.push_back(at + i);
        at += width;
    }
    return slots;
}

// Every case of the row in one place. What went wrong, "" when nothing did; the stops met are
// marked in `met`.
std::string SweepPlace(const float_row& row, const place& where, std::vector<bool>& met) {
    const row_context* listed = ravlo_test::context_of(row.name);
    const row_context context = listed ? *listed : row_context{.row = row.name.c_str()};
    const std::vector<std::string> plain = ravlo_test::argument_list(*row.description, true);
    std::string problems;
    BoundLuaState lua;
    auto imgui = std::make_unique<ArmedImguiContext>();
    for (const size_t slot : FloatSlots(*row.description)) {
        for (const char* value : kValues) {
            std::vector<std::string> arguments = plain;
            arguments[slot] = value;
            const std::string chunk = std::string(kWindowFlags) + "local function pack(...) return {n = select('#', ...), ...} end " +
                                      where.open + context.before + " results = pack(imgui." + row.name + "(" +
                                      ravlo_test::joined(arguments) + ")) " + context.after + where.close;
            for (int frame = 0; frame < kFramesPerCase; ++frame) {
                const ravlo_test::frame_outcome outcome = imgui->frame(lua, chunk, context.prepare, context.finish);
                const std::string at = std::string(where.label) + ", slot " + std::to_string(slot + 1) + " = " + value;
                // A failed assertion reaches the chunk as an error too.
                if (!outcome.lua_error.empty() && outcome.assertion.empty()) problems += at + ": " + outcome.lua_error + "\n";
                if (!outcome.assertion.empty() && !Refused(row.name, outcome.assertion, met))
                    problems += at + ": " + outcome.assertion + "\n";
                if (!outcome.assertion.empty()) {
                    imgui.reset();  // first: a context keeps the one that was current before it
                    imgui = std::make_unique<ArmedImguiContext>();
                    break;
                }
            }
        }
    }
    return problems;
}

class ImguiFloatSweep : public testing::TestWithParam<float_row> {};

TEST_P(ImguiFloatSweep, NoValueGoesPastWhatDearImguiRefusesItself) {
    const float_row& row = GetParam();
    std::vector<bool> met(std::size(kRefusals), false);
    for (const place& where : kPlaces) {
        // The child gives back its problems and then the refusals it met, as a line of 0s and 1s.
        const std::string found = ravlo_test::run_bounded(
            [&] {
                std::string problems = SweepPlace(row, where, met);
                for (const bool each : met) problems += each ? '1' : '0';
                return problems;
            },
            kSeconds);
        const size_t marks = found.size() >= met.size() ? found.size() - met.size() : 0;
        const std::string tail = found.substr(marks);
        if (tail.find_first_not_of("01") != std::string::npos || tail.size() != met.size()) {
            ADD_FAILURE() << where.label << ": " << found;
            continue;
        }
        EXPECT_EQ(found.substr(0, marks), "");
        for (size_t i = 0; i < met.size(); ++i) met[i] = met[i] || tail[i] == '1';
    }
    for (size_t i = 0; i < std::size(kRefusals); ++i) {
        if (row.name != kRefusals[i].row) continue;
        EXPECT_TRUE(met[i]) << "never met: " << kRefusals[i].check;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ImguiFloatSweep, testing::ValuesIn(FloatRows()),
                         [](const testing::TestParamInfo<float_row>& info) { return info.param.name; });

}  // namespace
