// The format texts of drags, sliders and inputs go to Dear ImGui's formatter together with
// exactly one value. A script's text is used only when it cannot make that formatter read
// anything else.
#pragma once

namespace imgui_bind {

enum class ValueKind { Float, Int };

// True when the text holds exactly one conversion and it fits the kind: flags from "-+ #0'",
// a width and a precision of at most two digits each, no length modifier, and one of
// "fFeEgGaA" for a float or "diuxXo" for an int. "%%" is no conversion and may appear anywhere.
bool FitsOneValue(const char* format, ValueKind kind);

}  // namespace imgui_bind
