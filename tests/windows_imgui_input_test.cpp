// flwnd::ImGUIWindow against the stand-in host, with C++ builders: the host's input in Dear
// ImGui's terms, the keyboard following text input, and a frame that fails for good.
#include <gtest/gtest.h>

#include <cfloat>
#include <stdexcept>
#include <string>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"
#include "skv/host.h"
#include "windows/imgui_window.h"

namespace {

using flwnd::ImGUIWindow;

// A 400 x 300 window: on the desktop from (100, 680) to (500, 980).
// The host is made fresh before the window member comes into being.
struct fresh_host {
    fresh_host() {
        skv_host::reset();
        skv_host::open_screen();
    }
};

class ImguiWindowTest : public testing::Test, protected fresh_host {
protected:
    ImGuiIO& io() {
        ImGui::SetCurrentContext(window.Context());
        return ImGui::GetIO();
    }
    // Frames for Dear ImGui's window to settle before it is clicked: navigation moves onto a
    // new window's first item in the frame after it appears.
    void settle() {
        for (int i = 0; i < 3; ++i) skv_host::run_frame();
    }
    void click(int x, int y) {
        skv_host::mouse_press(x, y);
        skv_host::run_frame();
        skv_host::mouse_release(x, y);
        skv_host::run_frame();
    }
    ImGUIWindow window{400, 300, 1};
};

TEST_F(ImguiWindowTest, BeforeTheFirstFrameOnlyTheOriginIsInside) {
    float x = 0, y = 0;
    window.WindowToImgui(0, 0, x, y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    window.WindowToImgui(150, 800, x, y);
    EXPECT_EQ(x, -FLT_MAX);
    EXPECT_EQ(y, -FLT_MAX);
}

TEST_F(ImguiWindowTest, BothEdgesBelongToTheWindow) {
    skv_host::run_frame();
    float x = 0, y = 0;
    window.WindowToImgui(500, 680, x, y);  // right and bottom edges
    EXPECT_EQ(x, 400.0f);
    EXPECT_EQ(y, 300.0f);
    window.WindowToImgui(501, 680, x, y);
    EXPECT_EQ(x, -FLT_MAX);
    EXPECT_EQ(y, -FLT_MAX);
    window.WindowToImgui(100, 981, x, y);
    EXPECT_EQ(x, -FLT_MAX);
    int hx = 0, hy = 0;
    window.ImguiToWindow(10.9f, 20.9f, hx, hy);
    EXPECT_EQ(hx, 110);
    EXPECT_EQ(hy, 959);
}

TEST_F(ImguiWindowTest, ThePointerFollowsMovesClicksAndWheels) {
    skv_host::run_frame();
    skv_host::mouse_move(150, 900);
    EXPECT_EQ(io().MousePos.x, 50.0f);
    EXPECT_EQ(io().MousePos.y, 80.0f);
    skv_host::mouse_press(160, 910);
    EXPECT_TRUE(io().MouseDown[0]);
    skv_host::mouse_drag(600, 910);  // dragged off the window: the pointer is unavailable
    EXPECT_TRUE(io().MouseDown[0]);
    EXPECT_EQ(io().MousePos.x, -FLT_MAX);
    skv_host::mouse_release(170, 920);
    EXPECT_FALSE(io().MouseDown[0]);
    skv_host::right_click(180, 930);  // right clicks never reach Dear ImGui
    EXPECT_EQ(io().MousePos.x, 70.0f);
    EXPECT_FALSE(io().MouseDown[1]);
}

TEST_F(ImguiWindowTest, AWheelTurnReplacesTheOneBeforeIt) {
    skv_host::run_frame();
    EXPECT_TRUE(skv_host::mouse_wheel(150, 900, 0, 3));
    EXPECT_TRUE(skv_host::mouse_wheel(150, 900, 0, -2));
    EXPECT_TRUE(skv_host::mouse_wheel(150, 900, 1, 4));
    EXPECT_TRUE(skv_host::mouse_wheel(150, 900, 2, 9));
    EXPECT_EQ(io().MouseWheel, -2.0f);
    EXPECT_EQ(io().MouseWheelH, 4.0f);
}

// The key events queued in the context: key and down-state, or the character typed.
std::vector<std::string> queued(ImGuiContext* context) {
    std::vector<std::string> events;
    for (const ImGuiInputEvent& e : context->InputEventsQueue) {
        if (e.Type == ImGuiInputEventType_Key)
            events.push_back(std::string(ImGui::GetKeyName(e.Key.Key)) + (e.Key.Down ? " down" : " up"));
        if (e.Type == ImGuiInputEventType_Text) events.push_back(std::string("text ") + static_cast<char>(e.Text.Char));
    }
    return events;
}

TEST_F(ImguiWindowTest, KeysReachDearImguiOnlyWhileItWantsText) {
    skv_host::run_frame();
    window.HandleKey('a', 8 | 1, 'A', false);
    EXPECT_TRUE(queued(window.Context()).empty());
    EXPECT_FALSE(io().KeyShift);

    io().WantTextInput = true;  // as while a text field is active
    window.HandleKey('a', 8 | 1, 'A', false);     // down, with shift
    window.HandleKey('a', 16, 'A', false);        // up: no character
    window.HandleKey('c', 8 | 4, 'C', false);     // control: no character
    window.HandleKey('\r', 8, 0x0D, false);       // not printable
    window.HandleKey('~', 8 | 2, 0x7E, false);    // alt; no key for that code
    window.HandleKey('x', 8, 'X', true);          // losing focus: nothing at all
    EXPECT_EQ(queued(window.Context()), (std::vector<std::string>{"A down", "text a", "A up", "C down", "Enter down"}));
    EXPECT_TRUE(io().KeyAlt);
    EXPECT_FALSE(io().KeyShift);
}

TEST_F(ImguiWindowTest, TheKeyboardFollowsTextInputAndTextArrives) {
    static char text[32] = "";
    window.SetBuilder([](ImGUIWindow*) { ImGui::InputText("##field", text, sizeof text); });
    window.SetTitle("Typing");
    settle();
    click(150, 965);  // on the field, at the window padding
    skv_host::run_frame();
    EXPECT_TRUE(window.HasKeyboardFocus());
    EXPECT_TRUE(skv_host::key_press('h', 8, 'H'));
    EXPECT_TRUE(skv_host::key_press('i', 8, 'I'));
    skv_host::run_frame();
    EXPECT_STREQ(text, "hi");

    click(300, 700);  // off the field: Dear ImGui stops wanting text
    skv_host::run_frame();
    EXPECT_FALSE(window.HasKeyboardFocus());
}

TEST_F(ImguiWindowTest, AFailedFrameIsReportedOnceAndTheWindowDrawsNothingMore) {
    int builds = 0;
    int draws = 0;
    std::vector<std::string> errors;
    window.SetBuilder([&](ImGUIWindow*) {
        ++builds;
        throw std::runtime_error("builder gave up");
    });
    window.SetErrorHandler([&](const std::string& message) { errors.push_back(message); });
    window.SetDrawCallback([&](flwnd::FloatingWindow*) { ++draws; });
    skv_host::run_frame();
    EXPECT_TRUE(window.HasFailed());
    EXPECT_EQ(errors, std::vector<std::string>{"window without a title: builder gave up"});
    EXPECT_EQ(draws, 1);  // still in the failing call
    for (int i = 0; i < 3; ++i) skv_host::run_frame();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(errors.size(), 1u);
    // It still takes input.
    skv_host::mouse_move(150, 900);
    EXPECT_EQ(io().MousePos.x, 50.0f);
}

TEST_F(ImguiWindowTest, WindowsKeepTheirOwnContexts) {
    ImGUIWindow other(200, 100, 1);
    EXPECT_NE(other.Context(), window.Context());
    int built = 0;
    window.SetBuilder([&](ImGUIWindow* w) {
        EXPECT_EQ(ImGui::GetCurrentContext(), w->Context());
        ++built;
    });
    other.SetBuilder([&](ImGUIWindow* w) {
        EXPECT_EQ(ImGui::GetCurrentContext(), w->Context());
        ++built;
    });
    skv_host::run_frame();
    EXPECT_EQ(built, 2);
}

}  // namespace
