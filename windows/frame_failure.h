// The text that an ImGui window's failed frame is reported with: which window, where the
// frame stood (the script's file and line, or what the window was doing), and what failed.
#pragma once

#include <string>

#include "windows/floating_window.h"
#include "windows/imgui_assert.h"

namespace flwnd {

// The failure kept in the sink when an assertion ended the frame; otherwise the exception's
// own text.
std::string FrameFailureText(const FloatingWindow& window, const ImguiAssertSink& sink, const char* exception_text);

}  // namespace flwnd
