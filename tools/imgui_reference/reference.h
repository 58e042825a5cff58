// The reference of the imgui functions in docs/imgui.md: every row of the binding table with
// its arguments and results, written from the rows' own descriptions. The parameter names come
// from the declarations of the linked imgui.h that the rows bind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tests/support/imgui_header.h"

namespace imgui_reference {

// The lines that open and close the generated part of the document.
inline constexpr std::string_view kBeginMarker =
    "<!-- Generated from the binding table by `build-test/tools/imgui_reference docs/imgui.md`: edit the rows, "
    "not this part. -->";
inline constexpr std::string_view kEndMarker = "<!-- End of the generated part. -->";

// The generated part, markers included. Throws std::runtime_error when a family named here
// has no row in the table.
std::string Reference(const ravlo_test::imgui_header& header);

// The document with its generated part replaced; none when it lacks the markers.
std::optional<std::string> WithReference(std::string_view document, std::string_view reference);

}  // namespace imgui_reference
