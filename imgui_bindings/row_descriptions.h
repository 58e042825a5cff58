// The description of every row of ImguiFunctionTable, at the same index, closed by null.
#pragma once

#include "imgui_bindings/row_description.h"

extern const imgui_bind::RowDescription* const ImguiRowDescriptions[];
