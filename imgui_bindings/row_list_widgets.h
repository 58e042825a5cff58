// Rows of the ImGui namespace: buttons, checkboxes, images, combos, drags, sliders, inputs,
// colour buttons, trees, selectables, list boxes and values.
#pragma once

// The second group that RAVLO_IMGUI_ROWS expands, right after the 13 window rows, so Button is
// table index 13 and Value_3 index 64; the utility rows follow from 65. Every name needs a
// matching wrapper imgui_rows::<name> and description imgui_rows::<name>_row, since
// RAVLO_IMGUI_DECLARE_ROW declares both for it. Suffixed names such as CheckboxFlags_3,
// TreeNodeEx_4 and Value_2_2 are separate rows, each with its own wrapper and description. The
// name is also the script's Lua name, so renaming an entry renames the function scripts call.
#define RAVLO_IMGUI_WIDGET_ROWS(ROW) \
    ROW(Button)                      \
    ROW(SmallButton)                 \
    ROW(InvisibleButton)             \
    ROW(ArrowButton)                 \
    ROW(Checkbox)                    \
    ROW(CheckboxFlags)               \
    ROW(CheckboxFlags_3)             \
    ROW(RadioButton)                 \
    ROW(RadioButton_3)               \
    ROW(ProgressBar)                 \
    ROW(Bullet)                      \
    ROW(TextLink)                    \
    ROW(TextLinkOpenURL)             \
    ROW(Image)                       \
    ROW(ImageWithBg)                 \
    ROW(ImageButton)                 \
    ROW(BeginCombo)                  \
    ROW(EndCombo)                    \
    ROW(Combo)                       \
    ROW(DragFloat)                   \
    ROW(DragFloatRange2)             \
    ROW(DragInt)                     \
    ROW(DragIntRange2)               \
    ROW(SliderFloat)                 \
    ROW(SliderAngle)                 \
    ROW(SliderInt)                   \
    ROW(VSliderFloat)                \
    ROW(VSliderInt)                  \
    ROW(InputFloat)                  \
    ROW(InputInt)                    \
    ROW(ColorButton)                 \
    ROW(SetColorEditOptions)         \
    ROW(TreeNode)                    \
    ROW(TreeNode_3)                  \
    ROW(TreeNodeEx)                  \
    ROW(TreeNodeEx_4)                \
    ROW(TreePush)                    \
    ROW(TreePop)                     \
    ROW(GetTreeNodeToLabelSpacing)   \
    ROW(CollapsingHeader)            \
    ROW(CollapsingHeader_3)          \
    ROW(SetNextItemOpen)             \
    ROW(SetNextItemStorageID)        \
    ROW(Selectable)                  \
    ROW(Selectable_4)                \
    ROW(IsItemToggledSelection)      \
    ROW(BeginListBox)                \
    ROW(EndListBox)                  \
    ROW(Value)                       \
    ROW(Value_2)                     \
    ROW(Value_2_2)                   \
    ROW(Value_3)
