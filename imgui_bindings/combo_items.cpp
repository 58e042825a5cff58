/*
 * Reads Combo's zero-separated items without looking past the recorded end.
 */
#include "imgui_bindings/combo_items.h"

#include <climits>
#include <cstring>

namespace imgui_bind {

const char* ZeroSeparatedItems::Next(const char* item) const {
    // A last item with no zero byte of its own ends at end_.
    const void* zero = std::memchr(item, '\0', static_cast<size_t>(end_ - item));
    return zero ? static_cast<const char*>(zero) + 1 : end_;
}

int ZeroSeparatedItems::Count() const {
    int count = 0;
    // The INT_MAX bound keeps the count from overflowing.
    for (const char* p = text_; StartsItem(p) && count < INT_MAX; p = Next(p)) ++count;
    return count;
}

const char* ZeroSeparatedItems::At(int index) const {
    if (index < 0) return nullptr;
    const char* p = text_;
    // An index past the last item gives null.
    for (int i = 0; i < index && StartsItem(p); ++i) p = Next(p);
    return StartsItem(p) ? p : nullptr;
}

const char* ZeroSeparatedItems::Get(void* user_data, int index) {
    return static_cast<const ZeroSeparatedItems*>(user_data)->At(index);
}

}  // namespace imgui_bind
