// Dear ImGui names a window by the hash of its name and stops in a debugger trap when that
// hash is 0, the ID its debug tools keep for "no window". The empty name hashes to 0.
#pragma once

namespace imgui_bind {

// False for a name that would give a window the ID 0.
bool NamesAWindow(const char* name);

}  // namespace imgui_bind
