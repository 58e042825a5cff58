// The draw-list rows inside a real Dear ImGui frame: they draw what the methods draw, into the
// current window's list, and hostile arguments and call sequences leave that list sound, with
// no assertion of Dear ImGui's and nothing read or written out of bounds (run under ASan).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/draw_list_guards.h"
#include "imgui_bindings/imgui_bindings.h"
#include "tests/support/imgui_test_frame.h"
#include "windows/imgui_assert.h"

namespace {

using ravlo_test::BoundLuaState;
using ravlo_test::ImguiTestContext;

// All four channels at 255; the cases pass -1 from Lua where the reference uses this, so each row
// is expected to read -1 as a colour with every bit set.
constexpr ImU32 kWhite = 0xFFFFFFFFu;
constexpr ImU32 kRed = 0xFF0000FFu;  // 4278190335: IM_COL32(255, 0, 0, 255)

// Every index names a vertex of the list, and the commands cover the index buffer in order.
void ExpectIndicesNameVertices(const ImDrawList& list) {
    // The index offset the next command must start at; the first command has to begin at index 0.
    unsigned next = 0;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        EXPECT_EQ(cmd.IdxOffset, next);
        // The loop also stops at IdxBuffer.Size, so a command that claims more elements than the
        // buffer holds is caught by the total check below instead of being read past the end. An
        // index is relative to its command's VtxOffset, so the vertex it names is VtxOffset plus
        // the index.
        for (unsigned i = cmd.IdxOffset; i < cmd.IdxOffset + cmd.ElemCount && i < unsigned(list.IdxBuffer.Size); ++i)
            ASSERT_LT(cmd.VtxOffset + list.IdxBuffer[int(i)], unsigned(list.VtxBuffer.Size)) << "index " << i;
        // Summing ElemCount and comparing the total with the buffer size means no index lies
        // outside every command and none is counted by two.
        next += cmd.ElemCount;
    }
    EXPECT_EQ(next, unsigned(list.IdxBuffer.Size));
}

// Everything the renderer and the rest of the frame rely on, checked from the outside.
void ExpectSound(const ImDrawList& list) {
    // ASSERT rather than EXPECT, because back() on an empty buffer would read out of bounds.
    ASSERT_GE(list.CmdBuffer.Size, 1);
    const ImDrawCmd& last = list.CmdBuffer.back();
    // Dear ImGui appends new primitives to the last command as if that command carried the
    // header's clip rectangle, texture and vertex offset. A mismatch here would give later drawing
    // the wrong clipping or texture.
    EXPECT_EQ(last.UserCallback, nullptr);
    // memcmp compares bits, so a NaN that reached both the command and the header still counts as
    // equal.
    EXPECT_EQ(std::memcmp(&last.ClipRect, &list._CmdHeader.ClipRect, sizeof(ImVec4)), 0);
    EXPECT_TRUE(last.TexRef == list._CmdHeader.TexRef);
    EXPECT_EQ(last.VtxOffset, list._CmdHeader.VtxOffset);
    ExpectIndicesNameVertices(list);
    // The index Dear ImGui gives the next vertex must equal the number of vertices already
    // present, or new indices would name the wrong vertices.
    EXPECT_EQ(int(list._VtxCurrentIdx), list.VtxBuffer.Size);
    // The rows may pop only what a script pushed, so the window's own entries at the bottom of
    // both stacks must remain. ASSERT on the texture stack guards the [0] read below.
    EXPECT_GE(list._ClipRectStack.Size, imgui_bind::draw::kWindowClipRects);
    ASSERT_GE(list._TextureStack.Size, imgui_bind::draw::kWindowTextures);
    // The bottom texture is the font atlas the window started with, and the top one is what new
    // commands use.
    EXPECT_TRUE(list._TextureStack[0] == ImGui::GetIO().Fonts->TexRef);
    EXPECT_TRUE(list._TextureStack.back() == list._CmdHeader.TexRef);
    EXPECT_LE(list._Path.Size, imgui_bind::draw::kMaxPathPoints);
}

// The sizes of a list that the rows change.
struct Sizes {
    // One field per buffer or stack that a row can grow or shrink; the zero defaults make a
    // value-initialised Sizes mean "no change".
    int clip_rects = 0, textures = 0, commands = 0, vertices = 0, indices = 0, path = 0;
};

// A snapshot taken before and after a chunk, so the test sees how much each size moved.
Sizes SizesOf(const ImDrawList& list) {
    return {list._ClipRectStack.Size, list._TextureStack.Size, list.CmdBuffer.Size,
            list.VtxBuffer.Size,      list.IdxBuffer.Size,     list._Path.Size};
}

// After minus before for each field; a negative field means that size shrank.
Sizes Change(const Sizes& before, const Sizes& after) {
    return {after.clip_rects - before.clip_rects, after.textures - before.textures,
            after.commands - before.commands,     after.vertices - before.vertices,
            after.indices - before.indices,       after.path - before.path};
}

// One expectation per field, each labelled, so a failure names which size moved and by how much.
void ExpectChange(const Sizes& got, const Sizes& want) {
    EXPECT_EQ(got.clip_rects, want.clip_rects) << "clip rectangles";
    EXPECT_EQ(got.textures, want.textures) << "textures";
    EXPECT_EQ(got.commands, want.commands) << "commands";
    EXPECT_EQ(got.vertices, want.vertices) << "vertices";
    EXPECT_EQ(got.indices, want.indices) << "indices";
    EXPECT_EQ(got.path, want.path) << "path points";
}

// Frames of the builder's window with Dear ImGui's assertions armed, as a script window arms
// them: a failed one is kept (and the frame abandoned) instead of only reported.
class DrawListRows : public testing::Test {
protected:
    // The sink is installed in io.UserData before any frame begins, so the assertions of every
    // frame in the test report into it.
    DrawListRows() { ImGui::GetIO().UserData = &sink; }

    // Begins a frame and runs the chunk in it; then `inspect` sees the window's list, and the
    // frame ends and renders. Gives the chunk's Lua error, or "".
    std::string frame(const std::string& chunk, const std::function<void(ImDrawList&)>& inspect = {}) {
        imgui.begin_frame();
        // Assertions stay armed until the function returns, which also covers end_frame below.
        flwnd::ArmedImguiAsserts armed(sink);
        const std::string error = lua.run(chunk);
        // Once an assertion has been kept, the frame is abandoned: neither the inspection nor the
        // end of frame runs on a context that stopped partway through.
        if (!sink.failure.empty()) return error;
        // The inspection runs inside the frame, after the chunk, while the builder's window is
        // still current, so the list it gets is the one the rows drew into.
        if (inspect) inspect(*ImGui::GetWindowDrawList());
        if (!sink.failure.empty()) return error;
        // Ending the frame can itself assert. The failure is already held in the sink, so the
        // exception is swallowed here and the caller checks sink.failure.
        try {
            imgui.end_frame();
        } catch (const flwnd::ImguiAssertFailure&) {
        }
        // The chunk's own Lua error is returned on every path, and the callers check assertions
        // separately.
        return error;
    }

    flwnd::ImguiAssertSink sink;  // outlives the context, which may still assert as it goes
    BoundLuaState lua;
    // Declared last, so it is destroyed first, while the Lua state and the sink still exist.
    ImguiTestContext imgui;
};

// ---- what the rows draw --------------------------------------------------------------------

struct drawn_case {
    // Also the name of the instantiated test, through the name generator in the instantiation.
    const char* label;
    const char* chunk;
    std::function<void(ImDrawList&)> reference;  // the same drawing, made in C++
};

// Lets gtest print a case by its label instead of dumping the struct's bytes.
void PrintTo(const drawn_case& c, std::ostream* out) { *out << c.label; }

class DrawListDrawn : public DrawListRows, public testing::WithParamInterface<drawn_case> {};

// The vertices and indices the row adds are those the method adds when called directly with
// the values the row is to read: its defaults, the slots its arguments come from, its colours.
TEST_P(DrawListDrawn, DrawsWhatTheMethodDraws) {
    // The chunk is empty. All the work runs in the inspection so that the buffer sizes can be read
    // before the row, between the row and the reference, and after both.
    EXPECT_EQ(frame("",
                    [&](ImDrawList& list) {
                        // The row's output will occupy [v0, v1) and [i0, i1); the reference's
                        // output follows it at [v1, v2) and [i1, i2).
                        const int v0 = list.VtxBuffer.Size, i0 = list.IdxBuffer.Size;
                        ASSERT_EQ(lua.run(GetParam().chunk), "");
                        const int v1 = list.VtxBuffer.Size, i1 = list.IdxBuffer.Size;
                        GetParam().reference(list);
                        const int v2 = list.VtxBuffer.Size, i2 = list.IdxBuffer.Size;
                        // Requires the row to draw something, so matching counts cannot pass
                        // because both drew nothing.
                        ASSERT_GT(v1, v0);
                        ASSERT_EQ(v2 - v1, v1 - v0);
                        ASSERT_EQ(i2 - i1, i1 - i0);
                        for (int k = 0; k < v1 - v0; ++k) {
                            // The vertices are paired by position within each block; exact float
                            // equality is expected because both blocks come from the same method
                            // fed the same values.
                            const ImDrawVert &row = list.VtxBuffer[v0 + k], &method = list.VtxBuffer[v1 + k];
                            EXPECT_EQ(row.pos.x, method.pos.x) << "vertex " << k;
                            EXPECT_EQ(row.pos.y, method.pos.y) << "vertex " << k;
                            EXPECT_EQ(row.uv.x, method.uv.x) << "vertex " << k;
                            EXPECT_EQ(row.uv.y, method.uv.y) << "vertex " << k;
                            EXPECT_EQ(row.col, method.col) << "vertex " << k;
                        }
                        for (int k = 0; k < i1 - i0; ++k)
                            EXPECT_EQ(list.IdxBuffer[i0 + k] - v0, list.IdxBuffer[i1 + k] - v1) << "index " << k;
                        // The list must still be sound after the row and the reference have both
                        // drawn into it.
                        ExpectSound(list);
                    }),
              "");
    EXPECT_EQ(sink.failure, "");
}

// Each label says which argument slot a row must read: a value missing from the chunk stands for
// the default the reference passes. Examples are segment count 0 for AddCircle, so Dear ImGui
// picks its own, and the full texture coordinates for AddImage. A trailing second text must be
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListDrawn,
    testing::Values(
        drawn_case{"AddLineOfThicknessOne", "imgui.DrawList_AddLine(10, 10, 100, 10, -1)",
                   [](ImDrawList& l) { l.AddLine({10, 10}, {100, 10}, kWhite, 1.0f); }},
        drawn_case{"AddLineSixthArgumentIsTheThickness", "imgui.DrawList_AddLine(10, 10, 100, 10, -1, 5)",
                   [](ImDrawList& l) { l.AddLine({10, 10}, {100, 10}, kWhite, 5.0f); }},
        drawn_case{"ColourOpaqueRed", "imgui.DrawList_AddTriangleFilled(10, 10, 60, 10, 30, 50, 4278190335)",
                   [](ImDrawList& l) { l.AddTriangleFilled({10, 10}, {60, 10}, {30, 50}, kRed); }},
        drawn_case{"AddRectFilledMultiColor",
                   "imgui.DrawList_AddRectFilledMultiColor(10, 10, 60, 60, -1, 4278190335, -1, 4278190335)",
                   [](ImDrawList& l) { l.AddRectFilledMultiColor({10, 10}, {60, 60}, kWhite, kRed, kWhite, kRed); }},
        drawn_case{"AddQuad", "imgui.DrawList_AddQuad(10, 10, 60, 10, 60, 60, 10, 60, -1)",
                   [](ImDrawList& l) { l.AddQuad({10, 10}, {60, 10}, {60, 60}, {10, 60}, kWhite, 1.0f); }},
        drawn_case{"AddCircleChoosesItsSegments", "imgui.DrawList_AddCircle(100, 100, 50, -1)",
                   [](ImDrawList& l) { l.AddCircle({100, 100}, 50, kWhite, 0, 1.0f); }},
        drawn_case{"AddCircleWithSegments", "imgui.DrawList_AddCircle(100, 100, 50, -1, 7, 3)",
                   [](ImDrawList& l) { l.AddCircle({100, 100}, 50, kWhite, 7, 3.0f); }},
        drawn_case{"AddNgonSegmentsFromSlotFive", "imgui.DrawList_AddNgon(100, 100, 50, -1, 5)",
                   [](ImDrawList& l) { l.AddNgon({100, 100}, 50, kWhite, 5, 1.0f); }},
        drawn_case{"AddEllipseTurned", "imgui.DrawList_AddEllipseFilled(100, 100, 50, 20, -1, 0.5)",
                   [](ImDrawList& l) { l.AddEllipseFilled({100, 100}, {50, 20}, kWhite, 0.5f, 0); }},
        drawn_case{"AddText", "imgui.DrawList_AddText(10, 10, -1, 'Flaps 10')",
                   [](ImDrawList& l) { l.AddText({10, 10}, kWhite, "Flaps 10"); }},
        drawn_case{"AddTextSecondTextChangesNothing", "imgui.DrawList_AddText(10, 10, -1, 'Flaps', ' 10')",
                   [](ImDrawList& l) { l.AddText({10, 10}, kWhite, "Flaps"); }},
        drawn_case{"AddBezierCubic", "imgui.DrawList_AddBezierCubic(10, 10, 40, 80, 80, -20, 110, 50, -1, 2)",
                   [](ImDrawList& l) { l.AddBezierCubic({10, 10}, {40, 80}, {80, -20}, {110, 50}, kWhite, 2.0f); }},
        drawn_case{"AddImageColourInSlotSix", "imgui.DrawList_AddImage(5, 10, 10, 60, 60, 4278190335)",
                   [](ImDrawList& l) { l.AddImage(ImTextureID{5}, {10, 10}, {60, 60}, {0, 0}, {1, 1}, kRed); }},
        drawn_case{"AddImageFirstCoordinatesAndColourInSlotEight",
                   "imgui.DrawList_AddImage(5, 10, 10, 60, 60, 0.25, 0.5, 4278190335)",
                   [](ImDrawList& l) { l.AddImage(ImTextureID{5}, {10, 10}, {60, 60}, {0.25f, 0.5f}, {1, 1}, kRed); }},
        drawn_case{"AddImageQuadDefaultCoordinatesColourInSlotTen",
                   "imgui.DrawList_AddImageQuad(5, 10, 10, 60, 10, 60, 60, 10, 60, 4278190335)",
                   [](ImDrawList& l) {
                       // The default texture corners run from (0,0) round to (0,1). The colour
                       // sits in slot ten, after the texture id and the eight coordinates.
                       l.AddImageQuad(ImTextureID{5}, {10, 10}, {60, 10}, {60, 60}, {10, 60}, {0, 0}, {1, 0}, {1, 1},
                                      {0, 1}, kRed);
                   }},
        drawn_case{"PathArcThenLine",
                   "imgui.DrawList_PathArcTo(100, 100, 40, 0, 3) imgui.DrawList_AddLine(0, 0, 5, 5, -1)",
                   [](ImDrawList& l) {
                       // PathArcTo only adds points to the path. The line after it meets that same
                       // pending path in both the row and the reference, whatever the path does to
                       // the line.
                       l.PathArcTo({100, 100}, 40, 0, 3);
                       l.AddLine({0, 0}, {5, 5}, kWhite);
                   }},
        drawn_case{"PrimReserveAndPrimRect",
                   "imgui.DrawList_PrimReserve(6, 4) imgui.DrawList_PrimRect(10, 10, 60, 60, 4278190335)",
                   [](ImDrawList& l) {
                       // PrimRect writes exactly 4 vertices and 6 indices, filling the reservation
                       // just made.
                       l.PrimReserve(6, 4);
                       l.PrimRect({10, 10}, {60, 60}, kRed);
                   }},
        drawn_case{"PrimReserveMoreAndGiveTheRestBack",
                   "imgui.DrawList_PrimReserve(12, 8) imgui.DrawList_PrimRectUV(10, 10, 60, 60, 0, 0, 1, 1, -1) "
                   "imgui.DrawList_PrimUnreserve(6, 4)",
                   [](ImDrawList& l) {
                       // The row reserves 12 indices and 8 vertices, writes one rectangle and
                       // gives back 6 and 4. The net result must equal reserving exactly one
                       // rectangle's worth, which is all the reference does.
                       l.PrimReserve(6, 4);
                       l.PrimRectUV({10, 10}, {60, 60}, {0, 0}, {1, 1}, kWhite);
                   }}),
    [](const testing::TestParamInfo<drawn_case>& info) { return info.param.label; });

TEST_F(DrawListRows, ClipRectReplacesOrIntersectsTheCurrentOne) {
    // The results are copied out of the frame, so the checks run after it has ended.
    ImVec4 replaced, intersected, current;
    EXPECT_EQ(frame("imgui.DrawList_PushClipRect(-100, -100, 10000, 10000)",
                    [&](ImDrawList& list) {
                        // Pushed without intersecting, the rectangle replaces the current one as
                        // given, so its -100 edges are not clipped to the window.
                        replaced = list._ClipRectStack.back();
                        ASSERT_EQ(lua.run("imgui.DrawList_PopClipRect()"), "");
                        // After the pop, the top entry is the window's own clip rectangle again.
                        current = list._ClipRectStack.back();
                        // Intersecting a rectangle that encloses the window's own yields the
                        // window's rectangle unchanged, which is why the test expects it to equal
                        // `current`.
                        ASSERT_EQ(lua.run("imgui.DrawList_PushClipRect(-100, -100, 10000, 10000, true)"), "");
                        intersected = list._ClipRectStack.back();
                        ASSERT_EQ(lua.run("imgui.DrawList_PopClipRect()"), "");
                        ExpectSound(list);
                    }),
              "");
    EXPECT_EQ(replaced.x, -100.0f);
    EXPECT_EQ(replaced.w, 10000.0f);
    EXPECT_EQ(std::memcmp(&intersected, &current, sizeof(ImVec4)), 0);
    EXPECT_EQ(sink.failure, "");
}

// Both ids need more than 32 bits, and they differ only in their lowest bits. A conversion through
// a 32-bit integer or a single float would lose or merge them.
TEST_F(DrawListRows, ImagesDrawWithAll64BitsOfTheirTextureId) {
    std::vector<ImTextureID> textures;
    EXPECT_EQ(frame("imgui.DrawList_AddImage(2^40 + 7, 0, 0, 9, 9, -1) "
                    "imgui.DrawList_AddImageQuad(2^40 + 8, 0, 0, 9, 0, 9, 9, 0, 9, -1)",
                    [&](ImDrawList& list) {
                        // Only commands that hold indices are counted; an empty trailing command
                        // may carry a different texture.
                        for (const ImDrawCmd& cmd : list.CmdBuffer)
                            if (cmd.ElemCount > 0) textures.push_back(cmd.TexRef.GetTexID());
                    }),
              "");
    EXPECT_NE(std::find(textures.begin(), textures.end(), (ImTextureID{1} << 40) + 7), textures.end());
    EXPECT_NE(std::find(textures.begin(), textures.end(), (ImTextureID{1} << 40) + 8), textures.end());
    EXPECT_EQ(sink.failure, "");
}

TEST_F(DrawListRows, TextureStackTakesTheScriptsTextures) {
    ImTextureID pushed = 0, replaced = 0, popped = 0;
    EXPECT_EQ(frame("imgui.DrawList_PushTextureID(5)",
                    [&](ImDrawList& list) {
                        // Pushing a texture sets the header, so the pushed id is what new commands
                        // would use.
                        pushed = list._CmdHeader.TexRef.GetTexID();
                        // The test expects _SetTextureID to overwrite the top entry without
                        // pushing, so `replaced` reads 9.
                        ASSERT_EQ(lua.run("imgui.DrawList__SetTextureID(9)"), "");
                        replaced = list._CmdHeader.TexRef.GetTexID();
                        // Because the overwritten entry was the script's pushed one, popping it
                        // leaves the window's atlas on top.
                        ASSERT_EQ(lua.run("imgui.DrawList_PopTextureID()"), "");
                        popped = list._CmdHeader.TexRef.GetTexID();
                        ExpectSound(list);
                    }),
              "");
    EXPECT_EQ(pushed, ImTextureID{5});
    EXPECT_EQ(replaced, ImTextureID{9});
    EXPECT_EQ(popped, ImGui::GetIO().Fonts->TexRef.GetTexID());
    EXPECT_EQ(sink.failure, "");
}

TEST_F(DrawListRows, DrawsIntoTheCurrentChildWindow) {
    Sizes parent_change, child_change;
    imgui.begin_frame();
    // The parent's list is captured before BeginChild, while the parent is still the current
    // window.
    ImDrawList* parent = ImGui::GetWindowDrawList();
    const Sizes parent_before = SizesOf(*parent);
    // BeginChild makes the child current, with a list of its own.
    ImGui::BeginChild("Gauges", ImVec2(100, 100));
    ImDrawList* child = ImGui::GetWindowDrawList();
    const Sizes child_before = SizesOf(*child);
    // The row draws into whichever window is current, here the child.
    EXPECT_EQ(lua.run("imgui.DrawList_AddLine(10, 10, 50, 50, -1)"), "");
    child_change = Change(child_before, SizesOf(*child));
    ImGui::EndChild();
    // Measured after EndChild, so anything EndChild adds to the parent counts too; the test
    // expects no vertices there.
    parent_change = Change(parent_before, SizesOf(*parent));
    imgui.end_frame();
    EXPECT_GT(child_change.vertices, 0);
    EXPECT_EQ(parent_change.vertices, 0);
}

// ---- hostile arguments and sequences ---------------------------------------------------------

struct hostile_case {
    const char* label;
    const char* chunk;
    Sizes change;  // what the chunk changes in the builder window's list
};

void PrintTo(const hostile_case& c, std::ostream* out) { *out << c.label; }

class DrawListHostile : public DrawListRows, public testing::WithParamInterface<hostile_case> {};

// The refused calls change nothing, the list stays sound, takes further primitives, ends its
// frame without an assertion, and the next frame draws.
TEST_P(DrawListHostile, LeavesTheListSound) {
    // Sizes are read inside the inspection, directly around the hostile chunk, so nothing else in
    // the frame adds to the change.
    EXPECT_EQ(frame("",
                    [&](ImDrawList& list) {
                        const Sizes before = SizesOf(list);
                        // The chunk must not raise a Lua error: the refused calls are expected to
                        // return quietly.
                        ASSERT_EQ(lua.run(GetParam().chunk), "");
                        ExpectChange(Change(before, SizesOf(list)), GetParam().change);
                        ExpectSound(list);
                        // A rectangle drawn afterwards shows that the list still accepts
                        // primitives.
                        ASSERT_EQ(lua.run("imgui.DrawList_AddRectFilledMultiColor(1, 1, 9, 9, -1, -1, -1, -1)"), "");
                        // The count must exceed the size before the chunk plus the chunk's
                        // expected change, so the rectangle really landed in the list.
                        EXPECT_GT(list.VtxBuffer.Size, before.vertices + GetParam().change.vertices);
                        ExpectSound(list);
                    }),
              "");
    EXPECT_EQ(sink.failure, "");
    // A second frame shows that nothing left in the context breaks the frame that follows.
    EXPECT_EQ(frame("imgui.DrawList_AddLine(0, 0, 9, 9, -1) imgui.Text('still drawing')"), "");
    EXPECT_EQ(sink.failure, "");
}

// The zero-initialised Sizes: the chunk must leave every size as it was.
constexpr Sizes kNothing{};
// One filled rectangle, drawn as two triangles: 4 vertices and 6 indices.
constexpr Sizes kRectangle{0, 0, 0, 4, 6, 0};
// One point added to the path and nothing drawn.
constexpr Sizes kPathPoint{0, 0, 0, 0, 0, 1};

// kRectangle in the Prim cases means only one rectangle's worth lands. PrimRect past its
// reservation, or with no reservation, is refused, and an unreserve that is partial or from an
// empty command leaves the reservation for PrimRect to fill. The cases with two commands or one
// command count the commands the clip-rectangle push and AddDrawCmd leave. For the curves, the
// expected single point is the zero-radius arc's; the curves with huge counts add none.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListHostile,
    testing::Values(
        hostile_case{"PopClipRectPastTheWindowsOwn", "for i = 1, 5 do imgui.DrawList_PopClipRect() end", kNothing},
        hostile_case{"PopClipRectOnlyWhatWasPushed",
                     "imgui.DrawList_PushClipRect(0, 0, 50, 50) imgui.DrawList_PushClipRectFullScreen() "
                     "for i = 1, 5 do imgui.DrawList_PopClipRect() end",
                     kNothing},
        hostile_case{"PushClipRectWithNaN", "imgui.DrawList_PushClipRect(0/0, 0, 50, 50, true) "
                                            "imgui.DrawList_PushClipRect(0, 0, 50, 0/0)",
                     kNothing},
        hostile_case{"PopTextureIdPastTheWindowsAtlas", "for i = 1, 5 do imgui.DrawList_PopTextureID() end",
                     kNothing},
        hostile_case{"PushTextureIdZero", "imgui.DrawList_PushTextureID(0) imgui.DrawList_PushTextureID(nil)",
                     kNothing},
        hostile_case{"SetTextureIdOverTheWindowsAtlas", "imgui.DrawList__SetTextureID(7)", kNothing},
        hostile_case{"ResetForNewFrameInTheFrame", "imgui.DrawList__ResetForNewFrame()", kNothing},
        hostile_case{"ClearFreeMemoryInTheFrame", "imgui.DrawList__ClearFreeMemory()", kNothing},
        // The rectangle drawn after the refused pop keeps its own clip rectangle and command.
        hostile_case{"PopUnusedDrawCmdOfAnotherClipRect",
                     "imgui.DrawList_AddRectFilledMultiColor(0, 0, 9, 9, -1, -1, -1, -1) "
                     "imgui.DrawList_PushClipRect(0, 0, 50, 50) imgui.DrawList__PopUnusedDrawCmd() "
                     "imgui.DrawList_AddRectFilledMultiColor(0, 0, 9, 9, -1, -1, -1, -1) imgui.DrawList_PopClipRect()",
                     {0, 0, 2, 8, 12, 0}},
        hostile_case{"PopUnusedDrawCmdAfterAddDrawCmd",
                     "imgui.DrawList_AddRectFilledMultiColor(0, 0, 9, 9, -1, -1, -1, -1) imgui.DrawList_AddDrawCmd() "
                     "imgui.DrawList__PopUnusedDrawCmd() imgui.DrawList__PopUnusedDrawCmd()",
                     kRectangle},
        hostile_case{"OnChangedVtxOffsetAfterDrawing",
                     "imgui.DrawList__OnChangedVtxOffset() imgui.DrawList__OnChangedClipRect() "
                     "imgui.DrawList__OnChangedTextureID() imgui.DrawList__TryMergeDrawCmds()",
                     kNothing},
        hostile_case{"PrimReserveNegativeCounts",
                     "imgui.DrawList_PrimReserve(-6, -4) imgui.DrawList_PrimReserve(6, -4) "
                     "imgui.DrawList_PrimReserve(-1, 4)",
                     kNothing},
        hostile_case{"PrimReserveHugeCounts",
                     "imgui.DrawList_PrimReserve(2^31 - 1, 2^31 - 1) imgui.DrawList_PrimReserve(6, 2^32 + 4) "
                     "imgui.DrawList_PrimReserve(1e300, 4) imgui.DrawList_PrimReserve(6, 0/0 + 4)",
                     kNothing},
        hostile_case{"PrimReserveIndicesWithoutVertices", "imgui.DrawList_PrimReserve(6, 0)", kNothing},
        hostile_case{"PrimRectWithoutReserve",
                     "imgui.DrawList_AddRectFilledMultiColor(0, 0, 9, 9, -1, -1, -1, -1) "
                     "imgui.DrawList_PrimRect(0, 0, 9, 9, -1) "
                     "imgui.DrawList_PrimRectUV(0, 0, 9, 9, 0, 0, 1, 1, -1) "
                     "imgui.DrawList_PrimQuadUV(0, 0, 9, 0, 9, 9, 0, 9, 0, 0, 1, 0, 1, 1, 0, 1, -1)",
                     kRectangle},
        hostile_case{"PrimRectPastItsReserve",
                     "imgui.DrawList_PrimReserve(6, 4) for i = 1, 5 do imgui.DrawList_PrimRect(0, 0, 9, 9, -1) end",
                     kRectangle},
        hostile_case{"PrimUnreserveWrittenSpace",
                     "imgui.DrawList_AddRectFilledMultiColor(0, 0, 9, 9, -1, -1, -1, -1) "
                     "imgui.DrawList_PrimUnreserve(6, 4)",
                     kRectangle},
        hostile_case{"PrimUnreserveHugeCounts",
                     "imgui.DrawList_PrimUnreserve(2^31 - 1, 2^31 - 1) imgui.DrawList_PrimUnreserve(-6, -4)", kNothing},
        hostile_case{"PrimUnreserveFromAnEmptyCommand",
                     "imgui.DrawList_PrimReserve(6, 4) imgui.DrawList_AddDrawCmd() imgui.DrawList_PrimUnreserve(6, 4) "
                     "imgui.DrawList_PrimRect(0, 0, 9, 9, -1)",
                     {0, 0, 1, 4, 6, 0}},
        hostile_case{"PrimUnreserveVerticesOfIndicesLeft",
                     "imgui.DrawList_PrimReserve(6, 4) imgui.DrawList_PrimUnreserve(0, 4) "
                     "imgui.DrawList_PrimRect(0, 0, 9, 9, -1)",
                     kRectangle},
        hostile_case{"ArcToNHugeSegments", "imgui.DrawList__PathArcToN(100, 100, 50, 0, 1, 2^31 - 1)", kNothing},
        hostile_case{"ArcToFastExExtremeSamples",
                     "imgui.DrawList__PathArcToFastEx(100, 100, 50, -2^31, 2^31 - 1, 0) "
                     "imgui.DrawList__PathArcToFastEx(100, 100, 50, 2^31 - 1, 2^31 - 1, 2^31 - 1)",
                     kNothing},
        hostile_case{"ArcToFastHugeTwelfths",
                     "imgui.DrawList_PathArcToFast(100, 100, 50, -2^31, 2^31 - 1) "
                     "imgui.DrawList_PathArcToFast(100, 100, 50, 2^30, 2^30)",
                     kNothing},
        hostile_case{"ArcToHugeSegments", "imgui.DrawList_PathArcTo(100, 100, 50, 0, 1, 2^31 - 1)", kNothing},
        hostile_case{"ArcToTinyAutomaticArc", "imgui.DrawList_PathArcTo(100, 100, 1000, 0, 1e-8)", kNothing},
        hostile_case{"ArcToHugeAngles",
                     "imgui.DrawList_PathArcTo(100, 100, 10, -1e30, 1e30) "
                     "imgui.DrawList_PathArcTo(100, 100, 10, 0, 1e9) "
                     "imgui.DrawList_PathArcTo(100, 100, 1000, 0, math.huge) "
                     "imgui.DrawList_PathArcTo(100, 100, 10, 0/0, 1)",
                     kNothing},
        hostile_case{"EllipticalArcHugeSegments",
                     "imgui.DrawList_PathEllipticalArcTo(100, 100, 50, 20, 0, 0, 1, 2^31 - 1)", kNothing},
        hostile_case{"CurveOnAnEmptyPath",
                     "imgui.DrawList_PathBezierCubicCurveTo(1, 2, 3, 4, 5, 6) "
                     "imgui.DrawList_PathBezierQuadraticCurveTo(1, 2, 3, 4, 7)",
                     kNothing},
        hostile_case{"CurveWithHugeSegments",
                     "imgui.DrawList__PathArcToN(100, 100, 0, 0, 1, 1) "
                     "imgui.DrawList_PathBezierCubicCurveTo(1, 2, 3, 4, 5, 6, 2^31 - 1) "
                     "imgui.DrawList_PathBezierQuadraticCurveTo(1, 2, 3, 4, 2^31 - 1)",
                     kPathPoint},
        hostile_case{"NgonHugeOrNegativeSegments",
                     "imgui.DrawList_AddNgon(100, 100, 50, -1, 2^31 - 1) "
                     "imgui.DrawList_AddNgonFilled(100, 100, 50, -1, 2^31 - 1) "
                     "imgui.DrawList_AddNgon(100, 100, 50, -1, -5) "
                     "imgui.DrawList_AddNgonFilled(100, 100, 50, -1, -2^31)",
                     kNothing},
        hostile_case{"EllipseHugeSegments",
                     "imgui.DrawList_AddEllipse(100, 100, 50, 20, -1, 0, 2^31 - 1) "
                     "imgui.DrawList_AddEllipseFilled(100, 100, 50, 20, -1, 0, 2^31 - 1)",
                     kNothing},
        hostile_case{"BezierHugeSegments",
                     "imgui.DrawList_AddBezierCubic(0, 0, 9, 9, 19, 0, 29, 9, -1, 1, 2^31 - 1) "
                     "imgui.DrawList_AddBezierQuadratic(0, 0, 9, 9, 19, 0, -1, 1, 2^31 - 1)",
                     kNothing},
        hostile_case{"TextTooLongToReserveFor", "imgui.DrawList_AddText(10, 10, -1, string.rep('x', 2^21))", kNothing}),
    [](const testing::TestParamInfo<hostile_case>& info) { return info.param.label; });

// Every draw-list row, in table order and three times over, in one frame with the same
// arguments: what one row leaves behind is what the next one meets. Dear ImGui's assertions
// only report here, so anything read or written out of bounds after one is ASan's to see.
struct sweep_case {
    // Used as the generated test name.
    const char* label;
    // Pasted as the argument list of every row; an empty string calls each row with no arguments.
    const char* arguments;
};

void PrintTo(const sweep_case& c, std::ostream* out) { *out << c.label; }

// Not a DrawListRows fixture: no sink is installed and no assertions are armed, so Dear ImGui's
// assertions report without stopping the sweep.
class DrawListSweep : public testing::TestWithParam<sweep_case> {};

TEST_P(DrawListSweep, EveryRowInOneFrame) {
    // A fresh Lua state and context for each case, so no case meets state another case left
    // behind.
    BoundLuaState lua;
    ImguiTestContext imgui;
    std::string calls;
    // Walks the table up to the entry whose name is null, which ends it, as a luaL_Reg table is
    // ended.
    for (const luaL_Reg* row = ImguiFunctionTable; row->name != nullptr; ++row)
        if (std::strncmp(row->name, "DrawList_", 9) == 0)
            calls += std::string("imgui.") + row->name + "(" + GetParam().arguments + ")\n";
    imgui.begin_frame();
    ImDrawList* list = ImGui::GetWindowDrawList();
    // Three passes, so each row also meets the state that every row, itself included, left in the
    // pass before. Every call must return without a Lua error.
    for (int pass = 0; pass < 3; ++pass) ASSERT_EQ(lua.run(calls), "");
    // Fewer checks than ExpectSound: index coverage, the window's floor on both stacks, and the
    // path cap.
    ExpectIndicesNameVertices(*list);
    EXPECT_GE(list->_ClipRectStack.Size, imgui_bind::draw::kWindowClipRects);
    EXPECT_GE(list->_TextureStack.Size, imgui_bind::draw::kWindowTextures);
    EXPECT_LE(list->_Path.Size, imgui_bind::draw::kMaxPathPoints);
    imgui.end_frame();
    // One more whole frame must still draw after all that.
    EXPECT_EQ(imgui.frame(lua, "imgui.DrawList_AddLine(0, 0, 9, 9, -1) imgui.Text('still drawing')"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListSweep,
    testing::Values(sweep_case{"Nothing", ""},
                    sweep_case{"SmallNumbers", "7, 6, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13"},
                    // Opaque colours in many slots, and reservations larger than what is written.
                    sweep_case{"Drawing", "30, 20, 60, 40, -1, 2, 1, -1, -1, 3, 5, 40, 4, 7, 3, 1, -1, -1, 9"},
                    sweep_case{"MinusOnes", "-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1"},
                    sweep_case{"Zeros", "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"},
                    sweep_case{"IntLimits", "2^31 - 1, -2^31, 2^31 - 1, -2^31, 2^31 - 1, -2^31, 2^31 - 1, -2^31, "
                                            "2^31 - 1, -2^31, 2^31 - 1, -2^31, 2^31 - 1, -2^31, 2^31 - 1, -2^31, -1"},
                    sweep_case{"NaN", "0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, -1"},
                    sweep_case{"Infinities", "math.huge, -math.huge, 1e30, -1e30, math.huge, 1e30, -math.huge, "
                                             "1e30, math.huge, -1e30, 1e30, math.huge, -math.huge, 1e30, 5, 5, -1"}),
    [](const testing::TestParamInfo<sweep_case>& info) { return info.param.label; });

// Dear ImGui clamps these counts itself: the rows pass them on.
TEST_F(DrawListRows, CircleSegmentsAreClampedByDearImgui) {
    // Segment counts of 2^31 - 1 and -7 reach Dear ImGui unchanged; the list must stay sound and
    // no assertion may be kept.
    EXPECT_EQ(frame("imgui.DrawList_AddCircle(100, 100, 50, -1, 2^31 - 1) "
                    "imgui.DrawList_AddCircle(100, 100, 50, -1, -7) "
                    "imgui.DrawList_AddCircleFilled(100, 100, 50, -1, 2^31 - 1)",
                    [](ImDrawList& list) { ExpectSound(list); }),
              "");
    EXPECT_EQ(sink.failure, "");
}

TEST_F(DrawListRows, PopClipRectLeavesDearImguisOwn) {
    imgui.begin_frame();
    ImDrawList* list = ImGui::GetWindowDrawList();
    // Dear ImGui's own push lands on the same list the rows use.
    ImGui::PushClipRect(ImVec2(0, 0), ImVec2(50, 50), true);
    const int pushed = list->_ClipRectStack.Size;
    // The row must refuse to pop an entry the script did not push, so the stack keeps its size.
    EXPECT_EQ(lua.run("imgui.DrawList_PopClipRect()"), "");
    EXPECT_EQ(list->_ClipRectStack.Size, pushed);
    // Dear ImGui's own pop still finds its entry on top.
    ImGui::PopClipRect();
    ExpectSound(*list);
    imgui.end_frame();
}

// A child window without a background has one command and nothing in it: nothing to merge
// with and nothing to pop to.
TEST_F(DrawListRows, SingleCommandIsNeitherMergedNorPopped) {
    imgui.begin_frame();
    ImGui::BeginChild("Empty", ImVec2(100, 100));
    ImDrawList* child = ImGui::GetWindowDrawList();
    // The preconditions of the test: a single command holding no indices.
    ASSERT_EQ(child->CmdBuffer.Size, 1);
    ASSERT_EQ(child->CmdBuffer[0].ElemCount, 0u);
    // Both merging and popping must be refused: with a single command there is nothing to merge
    // with and nothing would be left.
    EXPECT_EQ(lua.run("imgui.DrawList__TryMergeDrawCmds() imgui.DrawList__PopUnusedDrawCmd() "
                      "imgui.DrawList_AddLine(10, 10, 50, 50, -1)"),
              "");
    // The line lands in that same single command.
    EXPECT_EQ(child->CmdBuffer.Size, 1);
    EXPECT_GT(child->CmdBuffer[0].ElemCount, 0u);
    ExpectSound(*child);
    ImGui::EndChild();
    imgui.end_frame();
}

// Space reserved and left unwritten draws nothing and names no vertex outside the list; that
// it was left unwritten is Dear ImGui's own check when the frame renders.
TEST_F(DrawListRows, UnwrittenReservedSpaceDrawsNothing) {
    // The reservation of 12 indices and 8 vertices is only half filled by PrimRect, leaving 6
    // indices and 4 vertices unwritten before the line is drawn.
    EXPECT_EQ(frame("imgui.DrawList_PrimReserve(12, 8) imgui.DrawList_PrimRect(0, 0, 9, 9, -1) "
                    "imgui.DrawList_AddLine(0, 0, 9, 9, -1)",
                    [](ImDrawList& list) {
                        ExpectIndicesNameVertices(list);
                        int transparent = 0;
                        // The test expects at least the four unwritten vertex slots to read as
                        // fully transparent, so they draw nothing even though they sit in the
                        // list.
                        for (const ImDrawVert& vertex : list.VtxBuffer) transparent += vertex.col == 0 ? 1 : 0;
                        EXPECT_GE(transparent, 4);
                    }),
              "");
    // The frame ran without a Lua error, yet Dear ImGui's render-time check about _VtxCurrentIdx
    // must have been kept in the sink.
    EXPECT_NE(sink.failure.find("_VtxCurrentIdx"), std::string::npos) << sink.failure;
}

TEST_F(DrawListRows, PathStopsGrowingAtItsLimit) {
    // Each call asks for 999 segments, which is about 1000 points, so 100 calls would add roughly
    // 100,000 points without a cap.
    EXPECT_EQ(frame("for i = 1, 100 do imgui.DrawList__PathArcToN(100, 100, 50, 0, 6, 999) end",
                    [](ImDrawList& list) {
                        EXPECT_LE(list._Path.Size, imgui_bind::draw::kMaxPathPoints);
                        // The path comes within one call's worth of the limit: calls are accepted
                        // until the next one would pass it.
                        EXPECT_GT(list._Path.Size, imgui_bind::draw::kMaxPathPoints - 1000);
                    }),
              "");
    EXPECT_EQ(sink.failure, "");
}

}  // namespace
