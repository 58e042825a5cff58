/*
 * Names the window by its title, then adds the sink's place and message when an assertion ended
 * the frame, or the exception's text otherwise.
 */
#include "windows/frame_failure.h"

namespace flwnd {

namespace {

std::string WindowName(const FloatingWindow& window) {
    const std::optional<std::string>& title = window.Title();
    return title ? "window \"" + *title + "\"" : std::string("window without a title");
}

}  // namespace

std::string FrameFailureText(const FloatingWindow& window, const ImguiAssertSink& sink, const char* exception_text) {
    std::string text = WindowName(window);
    const bool asserted = !sink.failure.empty();
    // For example: window "Map", then the sink's place, then ": " and the sink's message.
    if (asserted && !sink.where.empty()) text += ", " + sink.where;
    text += ": ";
    text += asserted ? sink.message : std::string(exception_text);
    return text;
}

}  // namespace flwnd
