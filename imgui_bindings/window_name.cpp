#include "imgui_bindings/window_name.h"

#include "imgui.h"
#include "imgui_internal.h"

namespace imgui_bind {

// The same hash that Begin gives the window, "###" included.
bool NamesAWindow(const char* name) { return ImHashStr(name) != 0; }

}  // namespace imgui_bind
