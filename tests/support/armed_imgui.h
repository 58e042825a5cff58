// A Dear ImGui context of the test's own whose frames run as a script window runs them: the
// builder's window, and Dear ImGui's assertions armed throughout, so that a failed one ends the
// frame where it stands instead of letting Dear ImGui go on past its own check.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "imgui.h"
#include "imgui_internal.h"
#include "tests/support/imgui_test_frame.h"
#include "windows/imgui_assert.h"

namespace ravlo_test {

struct frame_outcome {
    std::string lua_error;  // the chunk's, "" when it ran through
    std::string assertion;  // the failed assertion that ended the frame, "" when none did
};

class ArmedImguiContext {
public:
    ArmedImguiContext() : previous_(ImGui::GetCurrentContext()), context_(ImGui::CreateContext()) {
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        SetUpTestIo(io);
        io.UserData = &asserts_;
        io.ConfigErrorRecoveryEnableDebugLog = false;
        io.ConfigErrorRecoveryEnableTooltip = false;
    }
    ~ArmedImguiContext() {
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous_);
    }
    ArmedImguiContext(const ArmedImguiContext&) = delete;
    ArmedImguiContext& operator=(const ArmedImguiContext&) = delete;

    // Where the mouse is from the next frame on, in the display's points.
    void move_mouse(float x, float y) {
        ImGui::SetCurrentContext(context_);
        ImGui::GetIO().AddMousePosEvent(x, y);
    }

    // One frame whose builder's window (at the display's top left, 500 x 400) runs the chunk,
    // with `before` and `after` around it. After a failed assertion the frame is abandoned, and
    // the context takes no further frames.
    frame_outcome frame(const BoundLuaState& lua, const std::string& chunk, const std::function<void()>& before = {},
                        const std::function<void()>& after = {}) {
        ImGui::SetCurrentContext(context_);
        frame_outcome outcome;
        try {
            flwnd::ArmedImguiAsserts armed(asserts_);
            ImGui::NewFrame();
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImVec2(500.0f, 400.0f));
            ImGui::Begin("Builder");
            ImGuiWindow* const builder = GImGui->CurrentWindow;
            if (before) before();
            outcome.lua_error = lua.run(chunk);
            if (after) after();
            flwnd::RethrowImguiAssertFailure(asserts_);
            // The chunk may have ended the builder's window, or the frame, itself.
            if (GImGui->WithinFrameScope && GImGui->CurrentWindow == builder) ImGui::End();
            ImGui::Render();
        } catch (const std::exception& failure) {
            outcome.assertion = failure.what();
            flwnd::AbandonImguiFrame(context_);
        }
        return outcome;
    }

private:
    ImGuiContext* previous_;
    ImGuiContext* context_;
    flwnd::ImguiAssertSink asserts_;
};

}  // namespace ravlo_test
