// The profiler window in the in-process stand-in host, worked as the user works it: the menu
// item, clicks on widgets found by the texts they show, the close box. Every step is also
// written down as a skyvard scenario step, so the same session can be played in skyvard.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/window_hooks.h"
#include "skv/host.h"
#include "tests/support/imgui_text_places.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/window_scripts.h"
#include "windows/imgui_window.h"

namespace ravlo_test {

inline constexpr const char* profiler_title = "Ravlo Profiler";

class profiler_screen {
public:
    explicit profiler_screen(const plugin_fixture& plane, std::string aircraft_menu = "Plugins/Plane")
        : plane_(plane), menu_(std::move(aircraft_menu)) {}

    // "Show Profiler", then two frames: Dear ImGui puts its keyboard navigation on the first
    // item of a window in the frame it appears, and a click then would count as a key.
    void show() {
        menu("Show Profiler");
        frames(2);
    }
    void menu(const std::string& item) {
        const std::string path = menu_ + "/" + item;
        EXPECT_TRUE(skv_host::click_menu(path)) << path;
        step("menu \"" + path + "\"");
    }
    void frames(int count) {
        plane_.run_frames(count);
        step("frames " + std::to_string(count));
    }
    // A frame for the window to show what the last step did (a list that opens keeps its
    // popup hidden in its first frame, one that closes still shows it), then the mouse onto
    // the last place where the text was drawn (an open popup's item rather than the same
    // text beneath it), a press and a release, a frame after each: some widgets, the
    // table's headers among them, take a press only where the mouse already was in the
    // frame before. False when the text is nowhere.
    bool click(std::string_view text) {
        frames(1);
        const std::vector<text_place> found = places(text);
        if (found.empty()) {
            ADD_FAILURE() << "the profiler window shows no \"" << text << "\"";
            return false;
        }
        const int x = window_left() + static_cast<int>(std::lround(found.back().x));
        const int y = window_top() - static_cast<int>(std::lround(found.back().y));
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        skv_host::mouse_move(x, y);
        step("mouse move " + at);
        frames(1);
        skv_host::mouse_press(x, y);
        step("mouse press " + at);
        frames(1);
        skv_host::mouse_release(x, y);
        step("mouse release " + at);
        frames(1);
        return true;
    }
    // The close box, and the frame after it in which the core lets the window go.
    void close() {
        const SKVWindowID id = skv_host::find_window(profiler_title);
        EXPECT_NE(id, nullptr);
        skv_host::close_window(id);
        step(std::string("close \"") + profiler_title + "\"");
        frames(1);
    }

    std::vector<text_place> places(std::string_view text) const {
        if (!g_profiler_window) return {};
        return text_places(g_profiler_window->Context(), text);
    }
    bool shows(std::string_view text) const { return !places(text).empty(); }
    // Where the text stands from the window's top, or -1 when it is not shown.
    float row_of(std::string_view text) const {
        const std::vector<text_place> found = places(text);
        return found.empty() ? -1.0f : found.back().y;
    }

    // The steps so far, one per line, as a scenario for skyvard.
    const std::string& scenario() const { return steps_; }
    void step(const std::string& line) { steps_ += line + "\n"; }

private:
    static skv_host::window_info window() {
        const auto info = window_titled(profiler_title);
        EXPECT_TRUE(info.has_value());
        return info.value_or(skv_host::window_info{});
    }
    static int window_left() { return window().left; }
    static int window_top() { return window().top; }

    const plugin_fixture& plane_;
    std::string menu_;
    std::string steps_;
};

}  // namespace ravlo_test
