// Rows that draw into the current window's draw list. All arguments are read before the
// draw list is fetched.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_DRAW_ROW(AddLine, Vec2, Vec2, U32, OptFloat<1.0f>)

}  // namespace imgui_rows
