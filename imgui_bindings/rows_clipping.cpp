// Rows for the clip rectangles of the current window.
#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/misuse.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

namespace {
// The window's draw list holds the two clip rectangles that Begin pushed, the window's and
// its inner one, which End pops and reads back. Popping one of them would make that read
// pass the stack's start.
constexpr int kClipRectsOfBegin = 2;
void PopClipRectIfPushed() {
    const int pushed = ImGui::GetCurrentContext()->CurrentWindow->DrawList->_ClipRectStack.Size;
    if (RAVLO_IMGUI_FITS_OR_REPORT(pushed > kClipRectsOfBegin, "Calling PopClipRect() too many times!"))
        ImGui::PopClipRect();
}
}  // namespace

RAVLO_IMGUI_ROW(PushClipRect, ImGui::PushClipRect, Length2, Length2, Bool)
// Checked first: see PopClipRectIfPushed.
RAVLO_IMGUI_ROW_AS(PopClipRect, ImGui::PopClipRect, ([] { PopClipRectIfPushed(); }))

}  // namespace imgui_rows
