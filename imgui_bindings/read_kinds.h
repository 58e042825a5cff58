// One type per read kind. A row names the kinds of its parameters in declaration order; each
// kind reads its slots through Args and describes itself for the row's description.
//
//     String, OptString, AsWritten    texts (AsWritten: a format shown as written)
//     FloatFormat<"%.3f">, IntFormat<"%d">   the format of a drag, slider or input, and the
//                                     default used when the script's text does not fit
//     Float, OptFloat<1>, Int, OptInt<0>, U32, TextureId, Bool, OptBool<false>
//     Flags<allowed bits>, OptFlags<0, allowed bits>     an int of which only some bits reach Dear ImGui
//     Index<first, end>, OptIndex<first, end, default>   an int that indexes a table of Dear ImGui
//     Vec2, OptVec2<0, 0>, Vec4, OptVec4<0, 0, 0, 0>
//     BoolPtr, FloatPtr, IntPtr, U32Ptr, OptBoolPtr      pointer parameters, returned after the call
#pragma once

#include <algorithm>
#include <cstddef>

#include "imgui.h"
#include "imgui_bindings/row_description.h"
#include "imgui_bindings/wrapper_args.h"

namespace imgui_bind::read {

// A text usable as a template argument: the default format of a drag or slider.
template <size_t N>
struct FixedText {
    constexpr FixedText(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

// The value of a pointer parameter: Dear ImGui gets its address, the script its value after.
template <class T>
struct Pointee {
    T value;
};

constexpr ParamDescription Required(ReadKind kind) { return {kind, false, {0, 0, 0, 0}}; }
// A format text's description carries its default, which the declaration states.
constexpr ParamDescription RequiredFormat(const char* fallback) {
    return {ReadKind::Format, false, {0, 0, 0, 0}, fallback};
}
constexpr ParamDescription Optional(ReadKind kind, float a, float b = 0, float c = 0, float d = 0) {
    return {kind, true, {a, b, c, d}};
}

struct String {
    using Value = const char*;
    static Value Read(Args& args) { return args.Text(); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Text);
};
// The name of a window to begin (a required text that may refuse the call).
struct WindowName {
    using Value = const char*;
    static Value Read(Args& args) { return args.WindowName(); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Text);
};
struct OptString {
    using Value = const char*;
    static Value Read(Args& args) { return args.OptText(); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::OptText, 0);
};
struct AsWritten {
    using Value = Verbatim;
    static Value Read(Args& args) { return args.AsWritten(); }
    static constexpr ParamDescription kDescription = Required(ReadKind::AsWritten);
};
template <FixedText Fallback>
struct FloatFormat {
    using Value = const char*;
    static Value Read(Args& args) { return args.ValueFormat(ValueKind::Float, Fallback.chars); }
    static constexpr ParamDescription kDescription = RequiredFormat(Fallback.chars);
};
template <FixedText Fallback>
struct IntFormat {
    using Value = const char*;
    static Value Read(Args& args) { return args.ValueFormat(ValueKind::Int, Fallback.chars); }
    static constexpr ParamDescription kDescription = RequiredFormat(Fallback.chars);
};

struct Float {
    using Value = float;
    static Value Read(Args& args) { return args.Float(); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Float);
};
// Defaults may be written as ints or floats: OptFloat<1>, OptVec2<0, 0>, OptFloat<-FLT_MIN>.
template <auto Default>
struct OptFloat {
    using Value = float;
    static Value Read(Args& args) { return args.OptFloat(float(Default)); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Float, float(Default));
};
struct Int {
    using Value = int;
    static Value Read(Args& args) { return args.Int(); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Int);
};
template <int Default>
struct OptInt {
    using Value = int;
    static Value Read(Args& args) { return args.OptInt(Default); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Int, Default);
};
// Flags of which only the bits in Allowed reach Dear ImGui: some bits are Dear ImGui's own
// business (a window begun as a popup that no popup stack holds).
template <int Allowed>
struct Flags {
    using Value = int;
    static Value Read(Args& args) { return args.Int() & Allowed; }
    static constexpr ParamDescription kDescription = Required(ReadKind::Int);
};
template <int Default, int Allowed>
struct OptFlags {
    using Value = int;
    static Value Read(Args& args) { return args.OptFlags(Default, Allowed); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Int, Default);
};
template <int First, int End>
struct Index {
    using Value = int;
    static Value Read(Args& args) { return args.Index(First, End); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Int);
};
template <int First, int End, int Default>
struct OptIndex {
    using Value = int;
    static Value Read(Args& args) { return args.OptIndex(First, End, Default); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Int, Default);
};
struct U32 {
    using Value = ImU32;
    static Value Read(Args& args) { return args.U32(); }
    static constexpr ParamDescription kDescription = Required(ReadKind::U32);
};
struct TextureId {
    using Value = ImTextureID;
    static Value Read(Args& args) { return args.TextureId(); }
    static constexpr ParamDescription kDescription = Required(ReadKind::TextureId);
};
struct Bool {
    using Value = bool;
    static Value Read(Args& args) { return args.Bool(); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Bool);
};
template <bool Default>
struct OptBool {
    using Value = bool;
    static Value Read(Args& args) { return args.OptBool(Default); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Bool, Default ? 1.0f : 0.0f);
};

struct Vec2 {
    using Value = ImVec2;
    static Value Read(Args& args) { return args.Vec2(); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Vec2);
};
template <auto X, auto Y>
struct OptVec2 {
    using Value = ImVec2;
    static Value Read(Args& args) { return args.OptVec2({float(X), float(Y)}); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Vec2, float(X), float(Y));
};
struct Vec4 {
    using Value = ImVec4;
    static Value Read(Args& args) { return args.Vec4(); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Vec4);
};
template <auto X, auto Y, auto Z, auto W>
struct OptVec4 {
    using Value = ImVec4;
    static Value Read(Args& args) { return args.OptVec4({float(X), float(Y), float(Z), float(W)}); }
    static constexpr ParamDescription kDescription =
        Optional(ReadKind::Vec4, float(X), float(Y), float(Z), float(W));
};

struct BoolPtr {
    using Value = Pointee<bool>;
    static Value Read(Args& args) { return {args.Bool()}; }
    static constexpr ParamDescription kDescription = Required(ReadKind::BoolPtr);
};
struct FloatPtr {
    using Value = Pointee<float>;
    static Value Read(Args& args) { return {args.Float()}; }
    static constexpr ParamDescription kDescription = Required(ReadKind::FloatPtr);
};
// int*: the low 32 bits of the script's integer, seen as signed.
struct IntPtr {
    using Value = Pointee<int>;
    static Value Read(Args& args) { return {static_cast<int>(args.U32())}; }
    static constexpr ParamDescription kDescription = Required(ReadKind::IntPtr);
};
struct U32Ptr {
    using Value = Pointee<unsigned int>;
    static Value Read(Args& args) { return {args.U32()}; }
    static constexpr ParamDescription kDescription = Required(ReadKind::U32Ptr);
};
struct OptBoolPtr {
    using Value = OptionalBoolPtr;
    static Value Read(Args& args) { return args.OptBoolPtr(); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::OptBoolPtr, 0);
};

}  // namespace imgui_bind::read
