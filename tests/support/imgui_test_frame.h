// A Dear ImGui context of the test's own and a Lua state with the bindings loaded, so a test
// can run script rows inside a real frame, the way a script window's builder runs them.
#pragma once

#include <string>

#include <lua.hpp>

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/imgui_bindings.h"

namespace ravlo_test {

// A fresh Lua state with the standard libraries and the global `imgui`.
class BoundLuaState {
public:
    BoundLuaState() : L_(luaL_newstate()) {
        luaL_openlibs(L_);
        LoadImguiBindings(L_);
    }
    ~BoundLuaState() { lua_close(L_); }
    BoundLuaState(const BoundLuaState&) = delete;
    BoundLuaState& operator=(const BoundLuaState&) = delete;

    lua_State* get() const { return L_; }

    // Runs the chunk; "" on success, otherwise the error message. The stack is left as found.
    std::string run(const std::string& chunk) const {
        const int top = lua_gettop(L_);
        std::string error;
        if (luaL_loadbuffer(L_, chunk.data(), chunk.size(), "=test") != 0 || lua_pcall(L_, 0, 0, 0) != 0) {
            const char* message = lua_tostring(L_, -1);
            error = message ? message : "(error without text)";
        }
        lua_settop(L_, top);
        return error;
    }
    // tostring() of a Lua expression.
    std::string eval(const std::string& expression) const {
        const int top = lua_gettop(L_);
        std::string text = "<error>";
        const std::string chunk = "return tostring(" + expression + ")";
        if (luaL_loadstring(L_, chunk.c_str()) == 0 && lua_pcall(L_, 0, 1, 0) == 0) text = lua_tostring(L_, -1);
        lua_settop(L_, top);
        return text;
    }

private:
    lua_State* L_;
};

// The display, the frame time and a built font atlas of every test context; no files.
inline void SetUpTestIo(ImGuiIO& io) {
    io.DisplaySize = ImVec2(800.0f, 600.0f);
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    io.Fonts->SetTexID(static_cast<ImTextureID>(1));  // the texture id scripts may draw with
}

// A context with a built font atlas and a display; frames hold one window for the builder.
class ImguiTestContext {
public:
    ImguiTestContext() : context_(ImGui::CreateContext()) { SetUpTestIo(ImGui::GetIO()); }
    ~ImguiTestContext() {
        if (GImGui && GImGui->WithinFrameScope) ImGui::EndFrame();
        ImGui::DestroyContext(context_);
    }
    ImguiTestContext(const ImguiTestContext&) = delete;
    ImguiTestContext& operator=(const ImguiTestContext&) = delete;

    // NewFrame and Begin of the builder's window, with the text log capturing what is shown.
    void begin_frame() {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(500.0f, 400.0f));
        ImGui::Begin("Builder");
        ImGui::LogToBuffer();
    }
    // The texts the frame showed, as Dear ImGui's log captured them; then End and Render.
    std::string end_frame() {
        std::string shown = GImGui->LogBuffer.c_str();
        ImGui::LogFinish();
        ImGui::End();
        ImGui::Render();
        return shown;
    }
    // One frame whose builder is the chunk. Gives the chunk's error, or "".
    std::string frame(const BoundLuaState& lua, const std::string& chunk, std::string* shown = nullptr) {
        begin_frame();
        const std::string error = lua.run(chunk);
        const std::string texts = end_frame();
        if (shown) *shown = texts;
        return error;
    }

private:
    ImGuiContext* context_;
};

}  // namespace ravlo_test
