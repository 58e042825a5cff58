// Dear ImGui's assertions while a script window's frame runs. Scripts drive Dear ImGui
// directly, so their mistakes (an End too many, a Pop without its Push) reach its
// assertions. While a frame is armed, a failed assertion throws ImguiAssertFailure; the
// window catches it at its frame boundary and stops for good.
//
// The throw may pass through Lua frames, and a protected call there (the builder's own, or
// a pcall of the script) turns it into a Lua error. So the failure is also kept in the
// context's sink, and the window raises it again once the builder has returned.
#pragma once

#include <stdexcept>
#include <string>

struct ImGuiContext;
struct lua_State;

namespace flwnd {

class ImguiAssertFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One per Dear ImGui context of a script window, reached through the context's
// IO.UserData.
struct ImguiAssertSink {
    bool armed = false;
    std::string failure;  // the frame's first failed assertion; empty when none
    std::string message;  // its message as Dear ImGui words it, or the whole text without one
    std::string where;    // where the frame stood: the script's file and line, or a stage
    lua_State* script = nullptr;  // the state whose builder is running, while it runs
    const char* stage = nullptr;  // what the window is doing, where no script runs
};

// Arms the context's sink for the life of the scope and clears its failure.
class ArmedImguiAsserts {
public:
    explicit ArmedImguiAsserts(ImguiAssertSink& sink);
    ~ArmedImguiAsserts();
    ArmedImguiAsserts(const ArmedImguiAsserts&) = delete;
    ArmedImguiAsserts& operator=(const ArmedImguiAsserts&) = delete;

private:
    ImguiAssertSink& sink_;
};

// For the life of the scope the script of the given state builds the frame: a failure names
// its file and line.
class ScriptBuildingFrame {
public:
    ScriptBuildingFrame(ImguiAssertSink& sink, lua_State* L);
    ~ScriptBuildingFrame();
    ScriptBuildingFrame(const ScriptBuildingFrame&) = delete;
    ScriptBuildingFrame& operator=(const ScriptBuildingFrame&) = delete;

private:
    ImguiAssertSink& sink_;
    lua_State* previous_;
};

// Throws the failure kept in the sink, if there is one.
void RethrowImguiAssertFailure(const ImguiAssertSink& sink);

// Makes the context's frame count as over where it stands, without ending it: the bindings
// call nothing more into it. For a frame that an exception left halfway.
void AbandonImguiFrame(ImGuiContext* context);

}  // namespace flwnd
