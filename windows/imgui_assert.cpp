#include "windows/imgui_assert.h"

#include <cstdio>
#include <string_view>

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

}  // namespace

ArmedImguiAsserts::ArmedImguiAsserts(ImguiAssertSink& sink) : sink_(sink) {
    sink_.armed = true;
    sink_.failure.clear();
}

ArmedImguiAsserts::~ArmedImguiAsserts() { sink_.armed = false; }

void RethrowImguiAssertFailure(const ImguiAssertSink& sink) {
    if (!sink.failure.empty()) throw ImguiAssertFailure(sink.failure);
}

void AbandonImguiFrame(ImGuiContext* context) {
    context->WithinFrameScope = false;
    context->WithinFrameScopeWithImplicitWindow = false;
}

bool ImguiAssertFailurePending() {
    const ImguiAssertSink* sink = CurrentSink();
    return sink != nullptr && sink->armed && !sink->failure.empty();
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
        if (sink->failure.empty()) sink->failure = text;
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
