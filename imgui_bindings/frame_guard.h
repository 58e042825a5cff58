// Dear ImGui may only be called while one of the script windows is building its frame.
// At module load, in a timer or after the frame has ended there is no such frame, and the
// wrappers then leave Dear ImGui alone.
#pragma once

namespace imgui_bind {

// A context is current, its frame has begun and not ended, and a window is current.
bool ImguiFrameActive();

}  // namespace imgui_bind
