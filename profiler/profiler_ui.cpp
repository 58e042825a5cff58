#include "profiler/profiler_ui.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/module.h"
#include "core/plugin.h"
#include "imgui.h"
#include "profiler/profile_dump.h"
#include "profiler/profile_rows.h"
#include "profiler/profiler_settings.h"
#include "profiler/sampling.h"

namespace {
constexpr ImGuiTableFlags results_flags = ImGuiTableFlags_Resizable | ImGuiTableFlags_Sortable |
                                          ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_BordersOuterH |
                                          ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_BordersOuterV;
static_assert(results_flags == 0x789);
constexpr float group_spacing = 20.0f;

bool is_loaded(const module* m) {
    return std::any_of(g_modules.begin(), g_modules.end(), [m](const auto& each) { return each.get() == m; });
}

void show_module_list(const module* selected) {
    if (!ImGui::BeginCombo("##modules", selected ? selected->name().c_str() : "", 0)) return;
    for (size_t i = 0; i < g_modules.size(); ++i) {
        const module* each = g_modules[i].get();
        // The choice takes effect in the next frame.
        if (ImGui::Selectable(each->name().c_str(), each == selected, 0, ImVec2(0.0f, 0.0f)))
            s_profiled_index = static_cast<int>(i);
    }
    ImGui::EndCombo();
}

// A new mode makes the old counts meaningless, for every module.
void choose_mode(int value, module* selected) {
    for (const auto& each : g_modules) each->samples.clear();
    s_profiler_mode = value;
    if (selected) selected->line_mode = value == 1;
}

void show_mode_list(module* selected) {
    if (!ImGui::BeginCombo("Mode", s_profiler_mode == 0 ? "Function" : "Line", ImGuiComboFlags_WidthFitPreview))
        return;
    for (const profiler_mode& row : profiler_modes)
        if (ImGui::Selectable(row.text, row.value == s_profiler_mode, 0, ImVec2(0.0f, 0.0f)))
            choose_mode(row.value, selected);
    ImGui::EndCombo();
}

// "Run Profiler" acts in the next frame; "Show as %" already in the table below.
void show_switches() {
    ImGui::SameLine(0.0f, group_spacing);
    ImGui::Checkbox("Show as %", &s_show_percent);
    ImGui::Checkbox("Run Profiler", &s_run_profiler);
    ImGui::SameLine(0.0f, group_spacing);
}

void show_actions(module* selected) {
    ImGui::BeginDisabled(!selected || selected->samples.empty());
    if (ImGui::Button("Dump to Log", ImVec2(0.0f, 0.0f)) && selected) dump_profile(*selected);
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button("Clear", ImVec2(0.0f, 0.0f)) && selected) selected->samples.clear();
    ImGui::EndDisabled();
}

void show_count(int64_t count) {
    ImGui::TableNextColumn();
    ImGui::Text("%zu", static_cast<size_t>(count));
}

// The share of all samples, in single precision as the table has always shown it.
void show_share(int64_t count, uint64_t total) {
    ImGui::TableNextColumn();
    const float share = 100.0f * static_cast<float>(count) / static_cast<float>(total);
    ImGui::Text("%0.3f%%", static_cast<double>(share));
}

// Sorted in every frame: sampling changes the counts between frames.
void show_rows(const module& selected) {
    uint64_t total = 0;
    std::vector<profile_row> rows = gather_profile_rows(selected.samples, total);
    if (const ImGuiTableSortSpecs* sorting = ImGui::TableGetSortSpecs())
        std::sort(rows.begin(), rows.end(),
                  [sorting](const profile_row& a, const profile_row& b) { return profile_row_order(*sorting, a, b); });
    for (const profile_row& row : rows) {
        ImGui::TableNextRow(0, 0.0f);
        ImGui::TableNextColumn();
        ImGui::Text("%s", row.text->c_str());
        if (s_show_percent) {
            show_share(row.inclusive, total);
            show_share(row.self, total);
        } else {
            show_count(row.inclusive);
            show_count(row.self);
        }
    }
}

void show_results(const module* selected) {
    if (!ImGui::BeginTable("Results", 3, results_flags, ImVec2(0.0f, 0.0f), 0.0f)) return;
    for (const char* column : {"Call Site", "Inclusive", "Self"}) ImGui::TableSetupColumn(column, 0, 0.0f, 0);
    ImGui::TableHeadersRow();
    if (selected) show_rows(*selected);
    ImGui::EndTable();
}
}  // namespace

module* profiler_selected_module() {
    if (s_profiled_index < 0 || static_cast<size_t>(s_profiled_index) >= g_modules.size()) return nullptr;
    return g_modules[static_cast<size_t>(s_profiled_index)].get();
}

// A change of module comes first: a module that is started here, or that the checkbox then
// starts, is started once, and the module sampled until now is stopped before the checkbox
// may stop sampling. While no module is selected, a change of the checkbox waits.
void follow_profiler_settings(module* selected) {
    if (selected != s_profiled_module) {
        if (s_profiler_running) {
            if (s_profiled_module && is_loaded(s_profiled_module)) stop_profiling(*s_profiled_module);
            if (selected) start_profiling(*selected);
        }
        s_profiled_module = selected;
    }
    if (selected && s_run_profiler != s_profiler_running) {
        if (s_run_profiler) {
            start_profiling(*selected);
        } else {
            stop_profiling(*selected);
        }
        s_profiler_running = s_run_profiler;
    }
}

void profiler_ui(flwnd::ImGUIWindow*) {
    module* const selected = profiler_selected_module();
    follow_profiler_settings(selected);
    show_module_list(selected);
    show_mode_list(selected);
    show_switches();
    show_actions(selected);
    show_results(selected);
}
