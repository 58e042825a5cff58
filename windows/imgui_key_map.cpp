/*
 * Translates the host's virtual key codes into Dear ImGui keys: first a lookup in a table of named
 * editing keys, then fixed ranges for digits, letters and F1 to F12, and ImGuiKey_None for
 * anything else.
 */
#include "windows/imgui_key_map.h"

#include "skv/skv.h"

namespace flwnd {

namespace {

struct KeyPair {
    int virtual_key;
    ImGuiKey key;
};

// The editing and movement keys a text field needs; letters, digits and F-keys by range.
constexpr KeyPair kNamedKeys[] = {
    {skvVK_Back, ImGuiKey_Backspace}, {skvVK_Tab, ImGuiKey_Tab},         {skvVK_Return, ImGuiKey_Enter},
    {skvVK_Escape, ImGuiKey_Escape},  {skvVK_Space, ImGuiKey_Space},     {skvVK_PageUp, ImGuiKey_PageUp},
    {skvVK_PageDown, ImGuiKey_PageDown}, {skvVK_End, ImGuiKey_End},      {skvVK_Home, ImGuiKey_Home},
    {skvVK_Left, ImGuiKey_LeftArrow}, {skvVK_Up, ImGuiKey_UpArrow},      {skvVK_Right, ImGuiKey_RightArrow},
    {skvVK_Down, ImGuiKey_DownArrow}, {skvVK_Insert, ImGuiKey_Insert},   {skvVK_Delete, ImGuiKey_Delete},
};

constexpr int kFunctionKeys = 12;

}  // namespace

ImGuiKey ImguiKeyForVirtualKey(char virtual_key) {
    // Read as unsigned char so a code above 127 is not negative where char is signed.
    const int code = static_cast<unsigned char>(virtual_key);
    for (const KeyPair& pair : kNamedKeys)
        if (pair.virtual_key == code) return pair.key;
    // Digits and letters are taken to run consecutively in both code sets: skvVK_0 + 3 gives
    // ImGuiKey_3.
    if (code >= skvVK_0 && code <= skvVK_0 + 9) return static_cast<ImGuiKey>(ImGuiKey_0 + (code - skvVK_0));
    if (code >= skvVK_A && code <= skvVK_A + 25) return static_cast<ImGuiKey>(ImGuiKey_A + (code - skvVK_A));
    // Exclusive upper bound: F1 through F12 only.
    if (code >= skvVK_F1 && code < skvVK_F1 + kFunctionKeys)
        return static_cast<ImGuiKey>(ImGuiKey_F1 + (code - skvVK_F1));
    return ImGuiKey_None;
}

}  // namespace flwnd
