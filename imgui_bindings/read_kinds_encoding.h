// The read kind for the text that DebugTextEncoding lists byte by byte. Dear ImGui walks it
// one UTF-8 character at a time without an end, reading the whole length that a character's
// first byte announces, so a last character cut short would make it read past the text's
// terminating zero. It lists each character in a table row of its own, so a long text would
// hold up the host's frame.
#pragma once

#include <cstring>

#include "imgui_bindings/read_kinds.h"

namespace imgui_bind::read {

// More than enough for the labels and texts the tool is meant to inspect.
inline constexpr size_t kMaxEncodingText = 4096;

// False when one of the last three bytes begins a character longer than what is left.
inline bool EndsOnWholeCharacter(const char* text, size_t length) {
    for (size_t i = length > 3 ? length - 3 : 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const size_t announced = byte >= 0xF8 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (i + announced > length) return false;
    }
    return true;
}

// A text (up to its first zero byte, as Dear ImGui sees it) of at most kMaxEncodingText bytes
// that ends on a whole character; any other text is refused.
struct EncodingText {
    using Value = const char*;
    static Value Read(Args& args) {
        const char* text = args.Text();
        const size_t length = strnlen(text, kMaxEncodingText + 1);
        if (length > kMaxEncodingText || !EndsOnWholeCharacter(text, length)) args.Refuse();
        return text;
    }
    static constexpr ParamDescription kDescription = Required(ReadKind::Text);
};

}  // namespace imgui_bind::read
