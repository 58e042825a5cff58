#include "profiler/profiler_window.h"

#include <exception>
#include <memory>

#include "core/log.h"
#include "core/window_hooks.h"
#include "profiler/profiler_settings.h"
#include "profiler/profiler_ui.h"
#include "windows/imgui_window.h"

namespace {
constexpr int window_width = 800;
constexpr int window_height = 300;
constexpr int window_decoration = 1;

void open_profiler_window() {
    auto window = std::make_shared<flwnd::ImGUIWindow>(window_width, window_height, window_decoration);
    window->SetTitle("Ravlo Profiler");
    window->SetBuilder(profiler_ui);
    window->SetCloseCallback(profiler_on_close);
    g_profiler_window = std::move(window);
}
}  // namespace

// Called from the menu: nothing may reach the host from here.
void ShowProfiler() {
    if (g_profiler_window) {
        g_profiler_window->SetVisible(true);
        return;
    }
    try {
        open_profiler_window();
    } catch (const std::exception& error) {
        log_message(nullptr, "Error: %s\n", error.what());
    }
}

// Hiding leaves another window's keyboard focus alone, as giving the keyboard back would not.
void profiler_on_close(flwnd::FloatingWindow* window) { window->SetVisible(false); }

void release_hidden_profiler_window() {
    if (!g_profiler_window || g_profiler_window->IsVisible()) return;
    g_profiler_window->NotifyClose();
    g_profiler_window.reset();
}

void close_profiler() {
    g_profiler_window.reset();
    reset_profiler_settings();
}
