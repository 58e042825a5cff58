// Read kinds for the numbers that name a mouse button, a key or a mouse cursor. Dear ImGui
// keeps an array entry for each, and a number outside their ranges is refused: the call is
// not made.
#pragma once

#include <climits>

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/read_kinds.h"

namespace imgui_bind::read {

using MouseButton = Index<0, ImGuiMouseButton_COUNT>;
using OptMouseButton = OptIndex<0, ImGuiMouseButton_COUNT, 0>;
// ImGuiMouseCursor_None (-1) hides the cursor; COUNT is no cursor.
using MouseCursor = Index<ImGuiMouseCursor_None, ImGuiMouseCursor_COUNT>;

// A key with data of its own: a named key, or one of ImGuiMod_Ctrl, _Shift, _Alt and _Super
// alone, which Dear ImGui keeps as keys. With AllowNone also ImGuiKey_None, which GetKeyName
// names without looking anything up.
template <bool AllowNone>
struct KeyIndex {
    using Value = ImGuiKey;
    static Value Read(Args& args) {
        // The range is checked on the script's number, before it is cut to an int.
        const auto key = static_cast<ImGuiKey>(args.Index(INT_MIN, INT_MAX));
        if (!ImGui::IsNamedKeyOrMod(key) && !(AllowNone && key == ImGuiKey_None)) args.Refuse();
        return key;
    }
    static constexpr ParamDescription kDescription = Required(ReadKind::Int);
};
using Key = KeyIndex<false>;
using KeyOrNone = KeyIndex<true>;

// The popup flags of the functions that open a popup on a mouse release: their low bits name
// the mouse button (declared default 1, the right button).
struct ClickPopupFlags {
    using Value = int;
    static Value Read(Args& args) {
        const int flags = args.OptInt(ImGuiPopupFlags_MouseButtonRight);
        if ((flags & ImGuiPopupFlags_MouseButtonMask_) >= ImGuiMouseButton_COUNT) args.Refuse();
        return flags;
    }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Int, ImGuiPopupFlags_MouseButtonRight);
};

}  // namespace imgui_bind::read
