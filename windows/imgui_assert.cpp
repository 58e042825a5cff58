#include "windows/imgui_assert.h"

#include <cstdio>
#include <string_view>

#include <lua.hpp>

#include "imgui.h"
#include "imgui_internal.h"

namespace flwnd {

namespace {

// Read without Dear ImGui's accessors, which assert themselves.
ImguiAssertSink* CurrentSink() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context != nullptr ? static_cast<ImguiAssertSink*>(context->IO.UserData) : nullptr;
}

std::string_view FileName(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Dear ImGui words its checks as `condition && "message"`: the message is what a script's
// author can read.
std::string MessageOf(std::string_view expression) {
    const size_t open = expression.find("&& \"");
    if (open == std::string_view::npos || expression.size() < open + 5 || expression.back() != '"') return {};
    return std::string(expression.substr(open + 4, expression.size() - open - 5));
}

// The innermost level that runs Lua code, as Lua's own error positions show it.
std::string ScriptPlace(lua_State* L) {
    lua_Debug ar;
    for (int level = 0; lua_getstack(L, level, &ar); ++level) {
        lua_getinfo(L, "Sl", &ar);
        if (ar.currentline > 0) return std::string(ar.short_src) + ":" + std::to_string(ar.currentline);
    }
    return {};
}

std::string WhereTheFrameStands(const ImguiAssertSink& sink) {
    std::string place = sink.script != nullptr ? ScriptPlace(sink.script) : std::string();
    if (place.empty() && sink.stage != nullptr) place = sink.stage;
    return place;
}

}  // namespace

ArmedImguiAsserts::ArmedImguiAsserts(ImguiAssertSink& sink) : sink_(sink) {
    sink_.armed = true;
    sink_.failure.clear();
    sink_.message.clear();
    sink_.where.clear();
    sink_.script = nullptr;
    sink_.stage = nullptr;
}

ScriptBuildingFrame::ScriptBuildingFrame(ImguiAssertSink& sink, lua_State* L) : sink_(sink), previous_(sink.script) {
    sink_.script = L;
}

ScriptBuildingFrame::~ScriptBuildingFrame() { sink_.script = previous_; }

ArmedImguiAsserts::~ArmedImguiAsserts() { sink_.armed = false; }

void RethrowImguiAssertFailure(const ImguiAssertSink& sink) {
    if (!sink.failure.empty()) throw ImguiAssertFailure(sink.failure);
}

void AbandonImguiFrame(ImGuiContext* context) {
    context->WithinFrameScope = false;
    context->WithinFrameScopeWithImplicitWindow = false;
}

}  // namespace flwnd

void RavloImguiAssertFailed(const char* expression, const char* file, int line) {
    std::string text = "Dear ImGui assertion failed: ";
    text.append(expression);
    text.append(" (");
    text.append(flwnd::FileName(file ? file : ""));
    text.push_back(':');
    text.append(std::to_string(line));
    text.push_back(')');
    flwnd::ImguiAssertSink* sink = flwnd::CurrentSink();
    if (sink != nullptr && sink->armed) {
        if (sink->failure.empty()) {
            sink->failure = text;
            sink->message = flwnd::MessageOf(expression);
            if (sink->message.empty()) sink->message = text;
            sink->where = flwnd::WhereTheFrameStands(*sink);
        }
        // The throw leaves Dear ImGui wherever the assertion stood, possibly halfway through a
        // function. The frame counts as over from here: the bindings call nothing more into
        // it (a script's pcall may have caught the throw), and nothing ends it either.
        flwnd::AbandonImguiFrame(ImGui::GetCurrentContext());
        throw flwnd::ImguiAssertFailure(text);
    }
    // Outside a script window's frame only the plug-in's own code calls Dear ImGui, and
    // stopping the host there would be worse than going on.
    std::fprintf(stderr, "%s\n", text.c_str());
}
