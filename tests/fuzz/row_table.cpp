// Writes the rows of the global `imgui` as a Lua chunk for the fuzzer: each row's name, the
// kinds of its parameters (and which of them may be left out) and the kind of its result.
#include <cstdio>

#include "imgui_bindings/imgui_bindings.h"
#include "imgui_bindings/row_descriptions.h"

namespace {

// Gives each parameter kind the name the Lua chunk carries. A value outside the listed cases
// leaves the switch and gets "?", so the function returns a name for every input.
const char* KindName(imgui_bind::ReadKind kind) {
    using K = imgui_bind::ReadKind;
    switch (kind) {
        case K::Text: return "Text";
        case K::OptText: return "OptText";
        case K::AsWritten: return "AsWritten";
        case K::Format: return "Format";
        case K::Float: return "Float";
        case K::Int: return "Int";
        case K::U32: return "U32";
        case K::TextureId: return "TextureId";
        case K::Bool: return "Bool";
        case K::Vec2: return "Vec2";
        case K::Vec4: return "Vec4";
        case K::BoolPtr: return "BoolPtr";
        case K::FloatPtr: return "FloatPtr";
        case K::IntPtr: return "IntPtr";
        case K::U32Ptr: return "U32Ptr";
        case K::OptBoolPtr: return "OptBoolPtr";
    }
    return "?";
}

// Names result kinds the same way, with "?" for any value the switch does not list.
const char* ResultName(imgui_bind::ResultKind kind) {
    using R = imgui_bind::ResultKind;
    switch (kind) {
        case R::None: return "None";
        case R::Bool: return "Bool";
        case R::Number: return "Number";
        case R::Int: return "Int";
        case R::U32: return "U32";
        case R::Vec2: return "Vec2";
        case R::Vec4: return "Vec4";
        case R::Text: return "Text";
    }
    return "?";
}

// Prints one row as a Lua table constructor ending in a comma, so rows can follow one another
// inside the returned table. The params list also keeps a comma after its last entry, which Lua
// accepts. Exactly param_count entries are read from row.params.
void WriteRow(const char* name, const imgui_bind::RowDescription& row) {
    std::printf("  {name = \"%s\", result = \"%s\", params = {", name, ResultName(row.result));
    for (size_t i = 0; i < row.param_count; ++i) {
        const imgui_bind::ParamDescription& param = row.params[i];
        std::printf("{kind = \"%s\", optional = %s}, ", KindName(param.kind), param.optional ? "true" : "false");
    }
    std::printf("}},\n");
}

}  // namespace

int main() {
    std::printf("-- Written by imgui_fuzz_rows from the binding table.\nreturn {\n");
    // The function table ends at the first entry with a null name. ImguiRowDescriptions is read at
    // the same index, so it needs a description for each named row, in the same order.
    for (size_t i = 0; ImguiFunctionTable[i].name; ++i) WriteRow(ImguiFunctionTable[i].name, *ImguiRowDescriptions[i]);
    std::printf("}\n");
    return 0;
}
