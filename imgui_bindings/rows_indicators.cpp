// Rows for the progress bar and the bullet.
#include <cfloat>

#include "imgui.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(ProgressBar, ImGui::ProgressBar, Float, OptLength2<-FLT_MIN, 0>, OptString)
RAVLO_IMGUI_ROW(Bullet, ImGui::Bullet)

}  // namespace imgui_rows
