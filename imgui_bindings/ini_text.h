// Which ini text Dear ImGui's settings readers are given when a script loads a file. Dear
// ImGui takes a table's numbers unchecked: the count in a [Table][0x<id>,<count>] heading
// sizes an allocation, and a column's index, Order and Sort reach 64-bit masks as shift counts.
// The text is split into sections and lines as Dear ImGui splits it and passed on less:
//   - a [Table] section whose count is not 1 to kMaxSettingsColumns, and
//   - a Column line whose index or Order is not 0 to count - 1, or whose Sort is neither that
//     nor -1 (not sorted),
// and without a [Table] section in which some columns have an Order and others none (Dear
// ImGui would take those as order -1). Everything else, such as every window section, passes
// unchanged, so texts Dear ImGui wrote load as they always did.
#pragma once

#include <string>
#include <string_view>

namespace imgui_bind {

// The lines of `text` that Dear ImGui's readers handle, each ended by '\n'.
std::string IniTextWithinBounds(std::string_view text);

}  // namespace imgui_bind
