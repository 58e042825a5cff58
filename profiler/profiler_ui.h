// The profiler window's interface, drawn anew every frame by its builder.
#pragma once

class module;

namespace flwnd {
class ImGUIWindow;
}

// The module at the selected index of g_modules, or none.
module* profiler_selected_module();

// Brings sampling in line with the settings: a change of "Run Profiler" starts or stops the
// selected module; a change of the selected module moves sampling that is on to it.
void follow_profiler_settings(module* selected);

// The builder: the module list, the Mode list, the two checkboxes, "Dump to Log" and
// "Clear", and the sortable results table.
void profiler_ui(flwnd::ImGUIWindow* window);
