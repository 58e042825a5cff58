// Combo's items come in one text, each item followed by a zero byte; the list ends at the
// first empty item or at the end of the text. Dear ImGui's own reading of that form walks on
// to a double zero, which a Lua string whose last item has no zero byte of its own does not
// hold: past its end. So the items are counted and found here, within the string's length,
// and Dear ImGui gets them through its item-getter form of Combo.
#pragma once

#include <cstddef>

namespace imgui_bind {

class ZeroSeparatedItems {
public:
    // The text must hold a zero byte at text[length], as every Lua string does.
    ZeroSeparatedItems(const char* text, size_t length) : text_(text), end_(text + length) {}

    int Count() const;
    // The item at the index, or null when the list holds no such item.
    const char* At(int index) const;

    // Dear ImGui's item getter; user_data is a ZeroSeparatedItems.
    static const char* Get(void* user_data, int index);

private:
    // The item after the one at `item`, which must lie before the end of the list.
    const char* Next(const char* item) const;
    bool StartsItem(const char* p) const { return p < end_ && *p != '\0'; }

    const char* text_;
    const char* end_;
};

}  // namespace imgui_bind
