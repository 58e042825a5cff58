// A row as data: its Lua name, the Dear ImGui function it calls and the kinds of that
// function's parameters in declaration order. One template reads them, makes the call and
// pushes the result and then the pointer parameters; the same list describes the row.
//
//     RAVLO_IMGUI_ROW(Button, ImGui::Button, Text, OptVec2<0, 0>)
//     RAVLO_IMGUI_DRAW_ROW(AddLine, Vec2, Vec2, U32, OptFloat<1.0f>)   // DrawList_AddLine
//
// Rows whose call is more than the function's name (a format shown as written, a second text
// that is read but not passed) give the call themselves:
//
//     RAVLO_IMGUI_ROW_AS(Text, ImGui::Text, ([](Verbatim t) { ImGui::Text(kAsWritten, t.length, t.text); }),
//                        AsWritten)
//
// The plain macros call Dear ImGui only inside a window's frame; the _ANYWHERE forms also
// outside one (functions that need no context, such as GetVersion).
#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "imgui.h"
#include "imgui_bindings/read_kinds.h"
#include "imgui_bindings/row_description.h"
#include "imgui_bindings/wrapper_args.h"

namespace imgui_bind {

// What Dear ImGui receives for a value read: the value, or the address of a pointee.
template <class T>
T& Pass(T& value) {
    return value;
}
template <class T>
T* Pass(read::Pointee<T>& pointee) {
    return &pointee.value;
}
inline bool* Pass(OptionalBoolPtr& flag) { return flag.pointer(); }

// The pointer parameters go back after the result; other values push nothing.
template <class T>
int PushPointee(lua_State*, const T&) {
    return 0;
}
template <class T>
int PushPointee(lua_State* L, const read::Pointee<T>& pointee) {
    return PushResult(L, pointee.value);
}
inline int PushPointee(lua_State* L, const OptionalBoolPtr& flag) { return PushResult(L, flag); }

enum class Reach { InFrame, Anywhere };

template <Reach reach, class... Reads, class F>
int Wrap(lua_State* L, F call) {
    Args args(L);
    // A braced list reads the slots left to right.
    std::tuple<typename Reads::Value...> values{Reads::Read(args)...};
    return std::apply(
        [&](auto&... value) {
            auto invoke = [&] { return call(Pass(value)...); };
            int count = 0;
            if constexpr (std::is_void_v<decltype(invoke())>) {
                if constexpr (reach == Reach::Anywhere) args.CallAnywhere(invoke);
                else args.Call(invoke);
            } else if constexpr (reach == Reach::Anywhere) {
                count = PushResult(L, args.CallAnywhere(invoke));
            } else {
                count = PushResult(L, args.Call(invoke));
            }
            ((count += PushPointee(L, value)), ...);
            return count;
        },
        values);
}

template <class R>
constexpr ResultKind ResultKindOf() {
    using T = std::remove_cvref_t<R>;
    if constexpr (std::is_void_v<T>) return ResultKind::None;
    else if constexpr (std::is_same_v<T, bool>) return ResultKind::Bool;
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return ResultKind::Number;
    else if constexpr (std::is_same_v<T, int>) return ResultKind::Int;
    else if constexpr (std::is_same_v<T, unsigned int>) return ResultKind::U32;
    else if constexpr (std::is_same_v<T, ImVec2>) return ResultKind::Vec2;
    else if constexpr (std::is_same_v<T, ImVec4>) return ResultKind::Vec4;
    else {
        static_assert(std::is_same_v<T, const char*>, "a result kind that no script can receive");
        return ResultKind::Text;
    }
}

template <class... Reads>
inline constexpr std::array<ParamDescription, sizeof...(Reads)> kParams{Reads::kDescription...};

template <class... Reads, class F>
constexpr RowDescription Describe(const char* callee, F call) {
    using R = decltype(call(Pass(std::declval<typename Reads::Value&>())...));
    return {callee, kParams<Reads...>.data(), sizeof...(Reads), ResultKindOf<R>()};
}

}  // namespace imgui_bind

#define RAVLO_IMGUI_CALL_OF(callee) [](auto&&... a) { return callee(a...); }

#define RAVLO_IMGUI_ROW_WITH(reach, name, callee, call, ...)                                         \
    int name(lua_State* L) {                                                                          \
        return ::imgui_bind::Wrap<::imgui_bind::Reach::reach __VA_OPT__(, ) __VA_ARGS__>(L, call);    \
    }                                                                                                 \
    extern const ::imgui_bind::RowDescription name##_row =                                            \
        ::imgui_bind::Describe<__VA_ARGS__>(callee, call);

#define RAVLO_IMGUI_ROW(name, function, ...) \
    RAVLO_IMGUI_ROW_WITH(InFrame, name, #function, RAVLO_IMGUI_CALL_OF(function), __VA_ARGS__)
#define RAVLO_IMGUI_ROW_ANYWHERE(name, function, ...) \
    RAVLO_IMGUI_ROW_WITH(Anywhere, name, #function, RAVLO_IMGUI_CALL_OF(function), __VA_ARGS__)
#define RAVLO_IMGUI_ROW_AS(name, function, call, ...) \
    RAVLO_IMGUI_ROW_WITH(InFrame, name, #function, call, __VA_ARGS__)
#define RAVLO_IMGUI_DRAW_ROW(method, ...)                                                       \
    RAVLO_IMGUI_ROW_WITH(InFrame, DrawList_##method, "ImDrawList::" #method,                    \
                         [](auto&&... a) { return ImGui::GetWindowDrawList()->method(a...); }, \
                         __VA_ARGS__)
#define RAVLO_IMGUI_DRAW_ROW_AS(method, callee, call, ...) \
    RAVLO_IMGUI_ROW_WITH(InFrame, DrawList_##method, "ImDrawList::" #callee, call, __VA_ARGS__)
