// How every wrapper reads a script's arguments and decides whether Dear ImGui is called.
//
// A wrapper makes one Args, reads Dear ImGui's parameters in declaration order with one
// reader per parameter, makes its one call through Call (or CallAnywhere), and pushes the
// results with Results:
//
//     int Checkbox(lua_State* L) {
//         Args args(L);
//         const char* label = args.Text();
//         bool value = args.Bool();
//         const bool pressed = args.Call([&] { return ImGui::Checkbox(label, &value); });
//         return args.Results(pressed, value);
//     }
//
// Slots. Each reader takes the next slot: a vector two or four, anything else one. A
// required reader takes its slots whether or not the script passed them; an absent slot
// reads as nil. An optional reader (Opt...) is read only when all its slots are present
// and otherwise gives the declared default and takes no slot. Presence is the count of
// arguments alone: an explicit nil is present.
//
// Pointer parameters. The pointee is read with the reader of its kind into a local (Bool,
// Float, Int for int*: the low 32 bits as a signed number, U32 for unsigned int*), Dear ImGui
// gets the local's address, and the local goes back to the script after the result.
// OptBoolPtr is the bool* that Dear ImGui takes with the default null.
//
// Conversions. Nothing raises a Lua error: numbers come from numbers (and numeric
// strings), anything else reads as 0; bools are Lua truth; a text is a string or a number's
// decimal text, and anything else is no text, which a required text turns into "".
//
// The call. Call runs Dear ImGui only inside a frame with a current window and only when
// no reader refused its value (an index out of range, texture id 0, a window name that
// Dear ImGui cannot take); otherwise nothing is called and the wrapper's results are the
// defaults: false, 0, zero vectors, nil, and the values that pointer parameters were read with.
#pragma once

#include <cmath>
#include <cstddef>
#include <type_traits>

#include <lua.hpp>

#include "imgui.h"
#include "imgui_bindings/frame_guard.h"
#include "imgui_bindings/lua_numbers.h"
#include "imgui_bindings/value_format.h"
#include "imgui_bindings/window_name.h"
#include "imgui_bindings/wrapper_results.h"

namespace imgui_bind {

// A script text for a function that takes a format and further arguments: it goes in as
// the one argument of kAsWritten, so no directive in it is ever interpreted.
struct Verbatim {
    int length;
    const char* text;
};
inline constexpr const char kAsWritten[] = "%.*s";

class Args {
public:
    explicit Args(lua_State* L) : L_(L), count_(lua_gettop(L)) {}
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;

    // Required reads.
    const char* Text() {
        const char* text = TextAt(Take(1), nullptr);
        return text ? text : "";
    }
    Verbatim AsWritten() {
        size_t length = 0;
        const char* text = TextAt(Take(1), &length);
        if (text == nullptr) return {0, ""};
        return {static_cast<int>(length > kMaxTextLength ? kMaxTextLength : length), text};
    }
    // The name of a window to begin; one whose window ID would be 0 refuses the call.
    const char* WindowName() {
        const char* name = Text();
        if (!NamesAWindow(name)) refused_ = true;
        return name;
    }
    // A format for one value; a text that does not fit it gives Dear ImGui's default instead.
    const char* ValueFormat(ValueKind kind, const char* fallback) {
        const char* text = Text();
        return FitsOneValue(text, kind) ? text : fallback;
    }
    float Float() { return ToFloat(Number(Take(1))); }
    int Int() { return ToInt32(Number(Take(1))); }
    // An int that indexes one of Dear ImGui's tables, valid from first to end - 1. The range
    // is checked before the number is cut to 32 bits, so 2^32 is refused rather than taken as 0.
    int Index(int first, int end) {
        const double number = std::trunc(Number(Take(1)));
        if (!(number >= first && number < end)) refused_ = true;
        return ToInt32(number);
    }
    // Colours, identifiers and unsigned ints: the low 32 bits, always read.
    ImU32 U32() { return LowBits32(Number(Take(1))); }
    // All 64 bits, always read. 0 names no texture and refuses the call.
    ImTextureID TextureId() {
        const auto id = static_cast<ImTextureID>(TruncateToInt64(Number(Take(1))));
        if (id == ImTextureID_Invalid) refused_ = true;
        return id;
    }
    bool Bool() { return Truth(Take(1)); }
    ImVec2 Vec2() {
        const int slot = Take(2);
        return {ToFloat(Number(slot)), ToFloat(Number(slot + 1))};
    }
    ImVec4 Vec4() {
        const int slot = Take(4);
        return {ToFloat(Number(slot)), ToFloat(Number(slot + 1)), ToFloat(Number(slot + 2)),
                ToFloat(Number(slot + 3))};
    }

    // Optional reads.
    float OptFloat(float fallback) { return Fits(1) ? Float() : fallback; }
    int OptIndex(int first, int end, int fallback) { return Fits(1) ? Index(first, end) : fallback; }
    int OptInt(int fallback) { return Fits(1) ? Int() : fallback; }
    // Flags of which only the bits in `allowed` reach Dear ImGui: some bits are Dear ImGui's
    // own business (a window begun as a popup that no popup stack holds).
    int OptFlags(int fallback, int allowed) { return OptInt(fallback) & allowed; }
    bool OptBool(bool fallback) { return Fits(1) ? Bool() : fallback; }
    ImVec2 OptVec2(ImVec2 fallback) { return Fits(2) ? Vec2() : fallback; }
    ImVec4 OptVec4(ImVec4 fallback) { return Fits(4) ? Vec4() : fallback; }
    // Null when absent, and when the slot holds nil or anything else that is not a text.
    const char* OptText() { return Fits(1) ? TextAt(Take(1), nullptr) : nullptr; }
    // A bool* declared with the default null (p_open).
    OptionalBoolPtr OptBoolPtr() {
        if (!Fits(1)) return {};
        return {Bool(), true};
    }

    // For read kinds of a row's own: the value read cannot reach Dear ImGui, so the call is
    // not made and the wrapper gives its default results.
    void Refuse() { refused_ = true; }

    // Runs the call inside a frame when no reader refused; otherwise gives the default result.
    template <class F>
    auto Call(F&& call) -> decltype(call()) {
        return Ready(ImguiFrameActive()) ? call() : Default<decltype(call())>();
    }
    // For the functions that need no context at all: only a refusal stops them.
    template <class F>
    auto CallAnywhere(F&& call) -> decltype(call()) {
        return Ready(true) ? call() : Default<decltype(call())>();
    }

    // Pushes the values, first to last, and gives their count for the wrapper to return.
    template <class... T>
    int Results(const T&... values) {
        int count = 0;
        ((count += PushResult(L_, values)), ...);
        return count;
    }

private:
    static constexpr size_t kMaxTextLength = 0x7fffffff;

    int Take(int slots) {
        const int slot = next_;
        next_ += slots;
        return slot;
    }
    bool Fits(int slots) const { return next_ + slots - 1 <= count_; }
    bool Present(int slot) const { return slot <= count_; }
    double Number(int slot) const { return Present(slot) ? lua_tonumber(L_, slot) : 0.0; }
    bool Truth(int slot) const { return Present(slot) && lua_toboolean(L_, slot) != 0; }
    // The slot's text and its length, or null for nil and every type but strings and numbers:
    // lua_tolstring gives null for those itself, so one call of the Lua API does.
    const char* TextAt(int slot, size_t* length) const {
        if (!Present(slot)) return nullptr;
        return lua_tolstring(L_, slot, length);
    }
    bool Ready(bool frame) const { return frame && !refused_; }
    template <class R>
    static R Default() {
        if constexpr (!std::is_void_v<R>) return R{};
    }

    lua_State* L_;
    int count_;
    int next_ = 1;
    bool refused_ = false;
};

}  // namespace imgui_bind
