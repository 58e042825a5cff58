// What each row reads and returns, kept beside the rows as constant data, so a test can hold
// every row against the declaration of the Dear ImGui function it calls.
#pragma once

#include <cstddef>

namespace imgui_bind {

enum class ReadKind : unsigned char {
    Text,       // a required text (a number's decimal text; "" when there is none)
    OptText,    // a text with the declared default null
    AsWritten,  // the format of a format-and-arguments function, shown as written
    Format,     // the format of a drag, slider or input, checked against its one value
    Float,
    Int,
    U32,
    TextureId,
    Bool,
    Vec2,
    Vec4,
    BoolPtr,
    FloatPtr,
    IntPtr,
    U32Ptr,
    OptBoolPtr,  // a bool* with the declared default null
};

enum class ResultKind : unsigned char { None, Bool, Number, Int, U32, Vec2, Vec4, Text };

struct ParamDescription {
    ReadKind kind;
    bool optional;
    float defaults[4];  // the default of an optional number, bool (0 or 1) or vector
    const char* text = nullptr;  // the declared default of a Format text
};

struct RowDescription {
    const char* callee;  // "ImGui::Button", "ImDrawList::AddLine"
    const ParamDescription* params;
    size_t param_count;
    ResultKind result;
};

}  // namespace imgui_bind
