// The rows of the binding table run from Lua inside a real Dear ImGui frame, and outside one.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/imgui_bindings.h"
#include "tests/support/armed_imgui.h"
#include "tests/support/imgui_test_frame.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::BoundLuaState;
using ravlo_test::ImguiTestContext;

// Each test gets a fresh Lua state and test context. Members are built in declaration order, lua
// before imgui, and destroyed in reverse, so the context goes before the Lua state that drove it.
class ImguiRows : public testing::Test {
protected:
    // Runs the chunk as a builder and expects it to finish without a Lua error.
    std::string shown_by(const std::string& chunk) {
        // Collects the texts the builder showed. On a Lua error the EXPECT fails, the test keeps
        // running, and whatever was shown is still returned.
        std::string shown;
        // imgui.frame opens a frame, runs the chunk as the builder, ends the frame and returns ""
        // when Lua raised no error.
        EXPECT_EQ(imgui.frame(lua, chunk, &shown), "");
        return shown;
    }
    // Runs the chunk in the frame that is open.
    void run(const std::string& chunk) { EXPECT_EQ(lua.run(chunk), "") << chunk; }
    // Evaluates a Lua expression and returns its text form, so results are compared as "true",
    // "1", "0.75" and so on.
    std::string got(const char* expression) { return lua.eval(expression); }

    BoundLuaState lua;
    ImguiTestContext imgui;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The first check runs with no frame open; the second runs the same call as a builder. Both must
// match the IMGUI_VERSION of the headers this test was built with.
TEST_F(ImguiRows, GetVersionReportsTheLinkedLibraryEvenOutsideAFrame) {
    EXPECT_EQ(got("imgui.GetVersion()"), IMGUI_VERSION);
    shown_by("in_frame = imgui.GetVersion()");
    EXPECT_EQ(got("in_frame"), IMGUI_VERSION);
}

TEST_F(ImguiRows, BeginReturnsTheOpenFlagOnlyWhenOneIsGiven) {
    // The 'Nil flag' line begins that window twice, once to count results and once to read the
    // flag, which is why two End calls follow it.
    shown_by(R"(
        plain = select('#', imgui.Begin('Plain')) imgui.End()
        shown, open = imgui.Begin('With flag', true) imgui.End()
        nil_count, _, nil_open = select('#', imgui.Begin('Nil flag', nil)), imgui.Begin('Nil flag', nil)
        imgui.End() imgui.End()
        demo_plain = select('#', imgui.ShowDemoWindow())
        demo_open = imgui.ShowDemoWindow(true)
    )");
    // Begin with only a name gives one result.
    EXPECT_EQ(got("plain"), "1");
    EXPECT_EQ(got("shown"), "true");
    EXPECT_EQ(got("open"), "true");
    // A nil flag still makes Begin return two results, and the open flag comes back false.
    EXPECT_EQ(got("nil_count"), "2");
    EXPECT_EQ(got("nil_open"), "false");
    // ShowDemoWindow with no flag returns nothing; with a flag it returns that flag.
    EXPECT_EQ(got("demo_plain"), "0");
    EXPECT_EQ(got("demo_open"), "true");
}

// One case for ImguiShownText. The chunk runs as a builder, and the label becomes the test's name.
struct shown_case {
    const char* label;
    const char* chunk;
    const char* shown;      // must appear in what the frame showed
    const char* not_shown;  // must not
};

// gtest calls PrintTo to describe a parameter in failure output; only the label is printed.
void PrintTo(const shown_case& c, std::ostream* out) { *out << c.label; }

class ImguiShownText : public ImguiRows, public testing::WithParamInterface<shown_case> {};

TEST_P(ImguiShownText, ShowsScriptTextAsWritten) {
    // shown holds the texts the frame drew, collected by the test context when the frame ends.
    const std::string shown = shown_by(GetParam().chunk);
    EXPECT_TRUE(Contains(shown, GetParam().shown)) << shown;
    // The first character of not_shown is tested, so an empty not_shown skips the negative check.
    if (*GetParam().not_shown) {
        EXPECT_FALSE(Contains(shown, GetParam().not_shown)) << shown;
    }
}

// The name generator uses each label as the test name, so labels must be unique identifiers.
// Format directives in script text must appear literally, and extra arguments must not be
// substituted. For sliders, a '%s' or '%n' format is replaced by the default, so 0.5 shows as
// "0.500". '%.1f km' is used as given and shows "0.5 km".
INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiShownText,
    testing::Values(
        shown_case{"TextWithPercent", "imgui.Text('100%')", "100%", ""},
        shown_case{"TextWithDirectives", "imgui.Text('%s%s%n', 'not an argument')", "%s%s%n", "not an argument"},
        shown_case{"TextOfANumber", "imgui.Text(10)", "10", ""},
        shown_case{"TextColoredWithDirectives", "imgui.TextColored(1, 0, 0, 1, '50% %d')", "50% %d", ""},
        shown_case{"TextUnformattedIgnoresTheSecondText", "imgui.TextUnformatted('first', 'second')", "first",
                   "second"},
        shown_case{"TextUnformattedWithNil", "imgui.TextUnformatted('whole text', nil)", "whole text", ""},
        shown_case{"LabelTextValueWithPercent", "imgui.LabelText('Fuel', '100% %s', 'not read')", "100% %s",
                   "not read"},
        shown_case{"LabelTextShowsItsLabel", "imgui.LabelText('Fuel', '100%')", "Fuel", ""},
        shown_case{"BulletTextWithPercent", "imgui.BulletText('50% %d%n', 7)", "50% %d%n", "7"},
        shown_case{"TextDisabledWithPercent", "imgui.TextDisabled('%s', 'not read')", "%s", "not read"},
        shown_case{"TextWrappedWithPercent", "imgui.TextWrapped('%%')", "%%", ""},
        shown_case{"SeparatorTextWithPercent", "imgui.SeparatorText('10%')", "10%", ""},
        shown_case{"SliderFormatIsUsed", "imgui.SliderFloat('alt', 0.5, 0, 1, '%.1f km')", "0.5 km", ""},
        shown_case{"SliderStringFormatIsReplaced", "imgui.SliderFloat('alt', 0.5, 0, 1, '%s')", "0.500", "%s"},
        shown_case{"SliderCountFormatIsReplaced", "imgui.SliderFloat('alt', 0.5, 0, 1, '%n')", "0.500", "%n"},
        shown_case{"SliderWithoutFormatUsesTheDefault", "imgui.SliderFloat('alt', 0.25, 0, 1)", "0.250", ""}),
    [](const testing::TestParamInfo<shown_case>& info) { return info.param.label; });

TEST_F(ImguiRows, ButtonSizeNeedsBothNumbers) {
    ImVec2 plain, one_number, sized;
    // The frame is opened by hand so that each button's rectangle can be read right after its
    // chunk, before end_frame.
    imgui.begin_frame();
    // select('#') counts Button's results; exactly one is expected.
    run("pressed_count = select('#', imgui.Button('OK'))");
    plain = ImGui::GetItemRectSize();
    // A lone width is not taken as a size; this button must match the plain one.
    run("imgui.Button('OK', 120)");
    one_number = ImGui::GetItemRectSize();
    run("imgui.Button('OK', 120, 40)");
    sized = ImGui::GetItemRectSize();
    imgui.end_frame();

    EXPECT_EQ(got("pressed_count"), "1");
    // One number changes nothing: both sides equal the unsized button.
    EXPECT_EQ(one_number.x, plain.x);
    EXPECT_EQ(one_number.y, plain.y);
    // With both numbers the button is exactly 120 by 40.
    EXPECT_EQ(sized.x, 120.0f);
    EXPECT_EQ(sized.y, 40.0f);
}

TEST_F(ImguiRows, SameLineKeepsTheNextItemOnTheLineAndSeparatorEndsIt) {
    imgui.begin_frame();
    run("imgui.Button('a')");
    const ImVec2 first = ImGui::GetItemRectMin();
    run("imgui.SameLine() imgui.Button('b')");
    const ImVec2 beside = ImGui::GetItemRectMin();
    // SameLine(300) places the item 300 pixels from the window's left edge, which is why placed.x
    // is compared with window_x + 300.
    run("imgui.SameLine(300) imgui.Button('c')");
    const ImVec2 placed = ImGui::GetItemRectMin();
    run("imgui.Separator() imgui.Button('d')");
    const ImVec2 below = ImGui::GetItemRectMin();
    // The window position is read before end_frame, while the builder's window is still current.
    const float window_x = ImGui::GetWindowPos().x;
    imgui.end_frame();
    EXPECT_EQ(beside.y, first.y);
    EXPECT_GT(beside.x, first.x);
    EXPECT_EQ(placed.y, first.y);
    EXPECT_EQ(placed.x, window_x + 300.0f);
    // After a Separator the next item starts on a new line, lower than the first button and at the
    // same x.
    EXPECT_GT(below.y, first.y);
    EXPECT_EQ(below.x, first.x);
}

TEST_F(ImguiRows, CheckboxReturnsItsValueAfterAClick) {
    const char* builder = "pressed, value = imgui.Checkbox('Gear down', value)";
    // value starts as nil. The builder feeds the global back into Checkbox each frame, so a
    // toggled value carries from frame to frame.
    ASSERT_EQ(lua.run("value = nil"), "");
    EXPECT_EQ(imgui.frame(lua, builder), "");  // a new window is hidden in its first frame and takes no clicks
    // This second frame shows the window, so the checkbox's rectangle is real and its centre can
    // be clicked.
    imgui.begin_frame();
    run(builder);
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    // The centre is the midpoint of the item rectangle. For example, min (10, 20) and max (30, 40)
    // give (20, 30).
    const ImVec2 centre((min.x + max.x) / 2, (min.y + max.y) / 2);
    imgui.end_frame();
    // Nil goes in as false, and without input nothing is pressed.
    EXPECT_EQ(got("pressed"), "false");
    EXPECT_EQ(got("value"), "false");

    ImGuiIO& io = ImGui::GetIO();
    // The press and the release go into separate frames. The click only completes in the frame
    // that sees the release, and pressed is read after that frame.
    io.AddMousePosEvent(centre.x, centre.y);
    io.AddMouseButtonEvent(0, true);
    EXPECT_EQ(imgui.frame(lua, builder), "");
    io.AddMouseButtonEvent(0, false);
    EXPECT_EQ(imgui.frame(lua, builder), "");
    EXPECT_EQ(got("pressed"), "true");
    EXPECT_EQ(got("value"), "true");
}

TEST_F(ImguiRows, SliderReturnsWhetherItChangedAndTheValue) {
    // Without input the slider reports no change and gives back its value, 0.75.
    shown_by("changed, value = imgui.SliderFloat('Flaps', 0.75, 0, 1)");
    EXPECT_EQ(got("changed"), "false");
    EXPECT_EQ(got("value"), "0.75");
}

TEST_F(ImguiRows, PushStyleColorTakesPackedColoursWhole) {
    ImVec4 white, green;
    int pushed = 0;
    imgui.begin_frame();
    // GImGui is the current context. The depth of its colour stack is recorded inside the frame so
    // that the two pushes can be counted.
    const int before = GImGui->ColorStack.Size;
    // -1 must be taken as the whole 32-bit pattern 0xFFFFFFFF, which is opaque white.
    run("imgui.PushStyleColor(imgui.constant.Col.Text, -1)");
    white = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    // 4278255360 is 0xFF00FF00, which the check below expects back unchanged.
    run("imgui.PushStyleColor(imgui.constant.Col.Text, 4278255360)");
    green = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    pushed = GImGui->ColorStack.Size - before;
    run("imgui.PopStyleColor() imgui.PopStyleColor()");
    // Both pops must bring the stack back to its depth before the pushes; this is checked before
    // the frame ends.
    EXPECT_EQ(GImGui->ColorStack.Size, before);
    imgui.end_frame();

    EXPECT_EQ(pushed, 2);
    EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(white), 0xFFFFFFFFu);
    EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(green), 0xFF00FF00u);
}

// index is Lua source spliced into both push calls, so it may be any expression, such as "0/0".
struct index_case {
    const char* label;
    const char* index;  // Lua source
};

void PrintTo(const index_case& c, std::ostream* out) { *out << c.label; }

class ImguiStyleIndex : public ImguiRows, public testing::WithParamInterface<index_case> {};

// An out-of-range index must make both PushStyleColor and PushStyleColor_2 push nothing and raise
// no Lua error.
TEST_P(ImguiStyleIndex, OutOfRangeChangesNothing) {
    imgui.begin_frame();
    const int before = GImGui->ColorStack.Size;
    const std::string index = GetParam().index;
    EXPECT_EQ(lua.run("imgui.PushStyleColor(" + index + ", -1) imgui.PushStyleColor_2(" + index + ", 1, 1, 1, 1)"),
              "");
    EXPECT_EQ(GImGui->ColorStack.Size, before);
    imgui.end_frame();
}

// The cases are just below zero, the count itself, values past 32-bit ranges, NaN and infinity.
INSTANTIATE_TEST_SUITE_P(Cases, ImguiStyleIndex,
                         testing::Values(index_case{"MinusOne", "-1"}, index_case{"Count", "imgui.constant.Col.COUNT"},
                                         index_case{"TwoTo31", "2^31"}, index_case{"TwoTo32", "2^32"},
                                         index_case{"NaN", "0/0"}, index_case{"Infinity", "math.huge"}),
                         [](const testing::TestParamInfo<index_case>& info) { return info.param.label; });

// GetColorU32_1 returns a packed colour as an unsigned number: white is 4294967295, not -1.
TEST_F(ImguiRows, PackedColourResultsAreNeverNegative) {
    shown_by("white = imgui.GetColorU32_1(1, 1, 1, 1)");
    EXPECT_EQ(got("white"), "4294967295");
}

// The texture ids of the current window's draw commands.
std::vector<ImTextureID> WindowTextures() {
    // Commands with no elements draw nothing and are skipped.
    std::vector<ImTextureID> ids;
    for (const ImDrawCmd& cmd : ImGui::GetWindowDrawList()->CmdBuffer)
        if (cmd.ElemCount > 0) ids.push_back(cmd.TexRef.GetTexID());
    return ids;
}

TEST_F(ImguiRows, ImageDrawsWithAll64BitsOfItsTextureId) {
    imgui.begin_frame();
    // 2^40 + 7 is exact as a Lua number and needs more than 32 bits.
    run("imgui.Image(2^40 + 7, 32, 32)");
    const std::vector<ImTextureID> drawn = WindowTextures();
    imgui.end_frame();
    // The draw list must hold (1 << 40) + 7 exactly; any narrowing to 32 bits would lose the high
    // bit.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), (ImTextureID{1} << 40) + 7), drawn.end());
}

TEST_F(ImguiRows, ImageWithoutATextureDrawsNothing) {
    imgui.begin_frame();
    const ImVec2 before = ImGui::GetCursorPos();
    // A texture id of 0 and a nil id must both be refused.
    run("imgui.Image(0, 32, 32) imgui.Image(nil, 32, 32)");
    const ImVec2 after = ImGui::GetCursorPos();
    imgui.end_frame();
    // Any drawn image would move the cursor down; an unchanged y shows that neither call made an
    // item.
    EXPECT_EQ(before.y, after.y);
}

TEST_F(ImguiRows, DrawListLineGoesIntoTheCurrentWindow) {
    imgui.begin_frame();
    // The draw list of the builder's current window, whose vertex count shows what the line added.
    ImDrawList* list = ImGui::GetWindowDrawList();
    const int before = list->VtxBuffer.Size;
    run("imgui.DrawList_AddLine(10, 10, 100, 10, -1)");
    const int after = list->VtxBuffer.Size;
    // The colour of the first new vertex is read only if vertices were added; otherwise 0 avoids
    // indexing past the buffer.
    const ImU32 colour = after > before ? list->VtxBuffer[before].col : 0;
    imgui.end_frame();
    EXPECT_GT(after, before);
    // A colour of -1 must reach the vertex as 0xFFFFFFFF.
    EXPECT_EQ(colour, 0xFFFFFFFFu);
}

// ---- outside a frame ---------------------------------------------------------------------

// Calls every row with no arguments: the results must be the defaults (false, 0, nil for a
// text), but for the text of the rows that need no frame (GetVersion).
std::string CallEveryRowBare(const BoundLuaState& lua) {
    // Each function is called twice, once to count its results (including trailing nils) and once
    // to collect them. Any result other than nil, false, 0 or a string raises a Lua error naming
    // the row, and lua.run returns that error.
    return lua.run(R"(
        for name, row in pairs(imgui) do
            if type(row) == 'function' then
                local results = {n = select('#', row()), row()}
                for i = 1, results.n do
                    local value = results[i]
                    if value ~= nil and value ~= false and value ~= 0 and type(value) ~= 'string' then
                        error(name .. ' gave ' .. tostring(value))
                    end
                end
            end
        end)");
}

// Calls every row with the same arguments, for the rows that must not crash.
std::string CallEveryRow(const BoundLuaState& lua, const std::string& arguments) {
    // The argument list is spliced into every call. The first Lua error stops the loop and is
    // returned.
    return lua.run("for name, row in pairs(imgui) do if type(row) == 'function' then row(" + arguments +
                   ") end end");
}

TEST(ImguiRowsOutsideAFrame, DoNothingWithoutAContext) {
    BoundLuaState lua;
    // Asserts that no context is current before calling anything, so the rows really run with no
    // context.
    ASSERT_EQ(ImGui::GetCurrentContext(), nullptr);
    EXPECT_EQ(CallEveryRowBare(lua), "");
    EXPECT_EQ(CallEveryRow(lua, "'x', 1, 2, 3, 4, 5, 6, 7, 8"), "");
    EXPECT_EQ(lua.run("a, b = imgui.SliderFloat('s', 0.25, 0, 1) c, d = imgui.Begin('w', true)"), "");
    // With no context, SliderFloat returns false and the value it was given, and Begin returns
    // false with its flag unchanged.
    EXPECT_EQ(lua.eval("tostring(a) .. ' ' .. b .. ' ' .. tostring(c) .. ' ' .. tostring(d)"), "false 0.25 false true");
}

TEST(ImguiRowsOutsideAFrame, DoNothingBetweenFrames) {
    BoundLuaState lua;
    ImguiTestContext imgui;
    // One full frame makes the context, its windows and its stacks exist before the rows are
    // called between frames.
    EXPECT_EQ(imgui.frame(lua, "imgui.Text('once')"), "");
    const int windows = GImGui->Windows.Size;
    const int colours = GImGui->ColorStack.Size;
    EXPECT_EQ(CallEveryRowBare(lua), "");
    EXPECT_EQ(CallEveryRow(lua, "'x', 1, 2, 3, 4, 5, 6, 7, 8"), "");
    // No row may create a window or leave a colour pushed between frames.
    EXPECT_EQ(GImGui->Windows.Size, windows);
    EXPECT_EQ(GImGui->ColorStack.Size, colours);
    // A later frame must still work after the sweep.
    EXPECT_EQ(imgui.frame(lua, "imgui.Text('again')"), "");
}

// ---- hostile arguments inside a frame ------------------------------------------------------

struct hostile_case {
    const char* label;
    const char* arguments;
};

void PrintTo(const hostile_case& c, std::ostream* out) { *out << c.label; }

// Rows such as SaveIniSettingsToDisk and LogToFile write files named by these arguments.
class ImguiHostileArguments : public testing::TestWithParam<hostile_case> {
    // Held for the whole test; every parameterised instance gets its own.
    ravlo_test::temp_working_folder working_;
};

// In a frame as a script window runs it, with Dear ImGui's assertions armed: arguments that make
// a row misuse Dear ImGui meet its checks, which end the frame (and the window) there; nothing
// goes past them. Otherwise the row raises no error and the context goes on drawing.
TEST_P(ImguiHostileArguments, EveryRowSurvivesThemInAFrame) {
    // One Lua state serves every row. Each row gets a new armed context (below), so a context
    // abandoned by an assertion is never reused.
    BoundLuaState lua;
    // 5 * 1024 * 1024 copies of the two-byte '%n' give a 10,485,760-byte text, used by the
    // TenMegabyteTexts case.
    ASSERT_EQ(lua.run("big = string.rep('%n', 5 * 1024 * 1024)"), "");
    // ImguiFunctionTable ends with an entry whose name is null, as luaL_Reg tables do.
    for (const luaL_Reg* row = ImguiFunctionTable; row->name != nullptr; ++row) {
        const std::string call = std::string("imgui.") + row->name + "(" + GetParam().arguments + ")";
        ravlo_test::ArmedImguiContext imgui;
        const ravlo_test::frame_outcome outcome = imgui.frame(lua, call);
        // An assertion ended the frame and the window there, so the Lua result and the follow-up
        // frame are not checked.
        if (!outcome.assertion.empty()) continue;
        EXPECT_EQ(outcome.lua_error, "") << call;
        // The second frame proves that the context still begins, draws and ends normally after the
        // row ran.
        EXPECT_EQ(imgui.frame(lua, "imgui.Text('still drawing')").assertion, "") << call;
    }
}

// The names of the table's rows as a Lua list.
std::string RowNames() {
    // Builds a Lua table constructor such as {'Begin', 'End', }; Lua accepts the trailing comma.
    std::string list = "{";
    for (const luaL_Reg* row = ImguiFunctionTable; row->name != nullptr; ++row)
        list += std::string("'") + row->name + "', ";
    return list + "}";
}

// The same arguments to every row outside a frame, in a real module: at load, before any Dear
// ImGui context exists, and in a timer, while the module's window has left its context current
// between two of its frames.
TEST_P(ImguiHostileArguments, EveryRowSurvivesThemOutsideAFrame) {
    // Module "a" sweeps every row once at load. It then makes a window whose builder counts
    // builds, and a timer that sweeps again on its second pass. The counters are read back as
    // globals after the frames.
    ravlo_test::plugin_fixture plane{{{"a", "rows = " + RowNames() + R"(
big = string.rep('%n', 5 * 1024 * 1024)
function sweep()
    for _, name in ipairs(rows) do imgui[name]()" + GetParam().arguments + R"() end
end
sweep()
swept_at_load = 1
builds = 0
g = float_wnd_create(200, 100, 1, true)
float_wnd_set_imgui_builder(g, function() builds = builds + 1 imgui.Text('still drawing') end)
passes, swept_in_timer = 0, 0
t = RavloCreateTimer(function()
    passes = passes + 1
    if passes == 2 then sweep() swept_in_timer = swept_in_timer + 1 end
end)
RavloRunTimer(t, 0, 0)
)"}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(1);
    // After one frame a context exists but no frame is open, which is the state the timer's sweep
    // runs in.
    ASSERT_NE(ImGui::GetCurrentContext(), nullptr);
    EXPECT_FALSE(GImGui->WithinFrameScope);
    plane.run_frames(2);
    // Each flag is set only after a sweep finished, so 1 means that sweep raised no Lua error.
    EXPECT_EQ(ravlo_test::global_number("swept_at_load"), 1);
    EXPECT_EQ(ravlo_test::global_number("swept_in_timer"), 1);
    // Three frames ran in all, and the builder must have run in each, even after the sweep in the
    // timer.
    EXPECT_EQ(ravlo_test::global_number("builds"), 3);
    // No "E/LUA" line may appear in the plugin log.
    EXPECT_EQ(plane.log().find("E/LUA"), std::string::npos) << plane.log();
}

// The Functions case passes print as a Lua function value. In ZeroBytes the doubled backslashes
// reach Lua as '\0' escapes, so Lua strings with embedded zero bytes arrive at the rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiHostileArguments,
    testing::Values(hostile_case{"Nothing", ""}, hostile_case{"Nils", "nil, nil, nil, nil, nil, nil, nil, nil, nil"},
                    hostile_case{"NaN", "0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0"},
                    hostile_case{"Infinities", "math.huge, -math.huge, math.huge, -math.huge, math.huge, math.huge"},
                    hostile_case{"HugeNumbers", "1e300, -1e300, 2^63, -2^63, 2^53, 1e300, 1e300, 1e300, 1e300"},
                    hostile_case{"NegativeNumbers", "-1, -1, -1, -1, -1, -1, -1, -1, -1, -1"},
                    hostile_case{"FormatTexts", "'%n%s', '%s%n', '%*d', '%.999999f', '%', '%n', '%s', '%d%d'"},
                    hostile_case{"Tables", "{}, {}, {}, {}, {}, {}, {}, {}, {}, {}"},
                    hostile_case{"Functions", "print, print, print, print, print, print, print, print"},
                    hostile_case{"TenMegabyteTexts", "big, big, 1, 2, big, big, 3, 4, big"},
                    hostile_case{"EmptyTexts", "'', '', '', '', '', '', '', '', ''"},
                    hostile_case{"ZeroBytes", "'a\\0b', 'a\\0%n', 'a\\0', '\\0', 1, 2, 3, 4, '\\0'"}),
    [](const testing::TestParamInfo<hostile_case>& info) { return info.param.label; });

}  // namespace
