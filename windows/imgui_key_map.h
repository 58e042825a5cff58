// The host's virtual key codes in Dear ImGui's terms.
#pragma once

#include "imgui.h"

namespace flwnd {

// ImGuiKey_None for a virtual key that Dear ImGui has no key for.
ImGuiKey ImguiKeyForVirtualKey(char virtual_key);

}  // namespace flwnd
