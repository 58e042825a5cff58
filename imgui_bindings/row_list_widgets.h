// Rows of the ImGui namespace: buttons, checkboxes, images, combos, drags, sliders, inputs,
// colour buttons, trees, selectables, list boxes and values.
#pragma once

#define RAVLO_IMGUI_WIDGET_ROWS(ROW) \
    ROW(Button)                      \
    ROW(Checkbox)                    \
    ROW(Image)                       \
    ROW(SliderFloat)
