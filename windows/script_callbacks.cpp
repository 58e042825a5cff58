#include "windows/script_callbacks.h"

#include "core/log.h"
#include "core/lua_call.h"
#include "core/module.h"
#include "core/refusals.h"
#include "windows/imgui_assert.h"
#include "windows/script_state.h"
#include "windows/script_windows.h"

namespace flwnd {

namespace {

struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
};

Edges HostGeometry(const FloatingWindow* window) {
    Edges e;
    SKVGetWindowGeometry(window->GetHandle(), &e.left, &e.top, &e.right, &e.bottom);
    return e;
}

// Through the core's formatted call, with the module's traceback handler: a failure of any
// value is logged as the events' failures are, and the stack is as it was. A failure that a
// failed Dear ImGui assertion caused is a C++ exception to LuaJIT, which reaches no handler:
// the frame reports it.
template <class... A>
void CallScript(const CallbackGetter& getter, const char* format, A... arguments) {
    lua_State* const L = getter.State();
    getter.Push();
    call_lua_fmt(L, error_handler_index_for_state(L), format, arguments...);
}

void LogAsData(lua_State* L, const char* text) { log_refusal(L, text); }

}  // namespace

CallbackGetter::CallbackGetter(lua_State* L, const sol::object& function, const void* window_handle)
    : function_(L, function), window_handle_(window_handle) {}

void CallbackGetter::Push() const { function_.push(); }

void DrawCallbackLambda::operator()(FloatingWindow* window) const {
    const Edges e = HostGeometry(window);
    SKVSetGraphicsState(0, 0, 0, 1, 1, 0, 0);
    if (StateTakesCalls(getter->State())) CallScript(*getter, "pii", getter->WindowHandle(), e.left, e.bottom);
}

void ClickCallbackLambda::operator()(FloatingWindow* window, int x, int y, int status) const {
    if (!StateTakesCalls(getter->State())) return;
    const Edges e = HostGeometry(window);
    CallScript(*getter, "pddi", getter->WindowHandle(), static_cast<double>(int64_t{x} - e.left),
               static_cast<double>(int64_t{y} - e.bottom), status);
}

// Also while the module goes away: the sweep that its teardown runs gives the windows that
// the user closed their close callbacks, before the state closes.
void CloseCallbackLambda::operator()(FloatingWindow*) const { CallScript(*getter, "p", getter->WindowHandle()); }

void ImguiBuilderLambda::operator()(ImGUIWindow* window) const {
    if (!StateTakesCalls(getter->State())) return;
    const Edges e = HostGeometry(window);
    ScriptBuildingFrame building(window->Asserts(), getter->State());
    CallScript(*getter, "pii", getter->WindowHandle(), e.left, e.bottom);
}

void ImguiErrorLambda::operator()(const std::string& message) const {
    log_message(L, "Lua imgui error: %s\n", message.c_str());
}

void LuaSetOnDrawCallback(FloatingWindow* window, CallbackGetter getter) {
    window->SetDrawCallback(DrawCallbackLambda{std::make_shared<const CallbackGetter>(std::move(getter))});
}

void LuaSetOnClickCallback(FloatingWindow* window, CallbackGetter getter) {
    window->SetClickCallback(ClickCallbackLambda{std::make_shared<const CallbackGetter>(std::move(getter))});
}

void LuaSetOnCloseCallback(FloatingWindow* window, CallbackGetter getter) {
    window->SetCloseCallback(CloseCallbackLambda{std::make_shared<const CallbackGetter>(std::move(getter))});
}

void LuaSetImguiBuilder(FloatingWindow* window, CallbackGetter getter) {
    auto* imgui_window = dynamic_cast<ImGUIWindow*>(window);
    if (imgui_window == nullptr) {
        LogAsData(getter.State(), "Error: Wrong window type passed to float_wnd_set_imgui_builder");
        return;
    }
    lua_State* const L = getter.State();
    imgui_window->SetBuilder(ImguiBuilderLambda{std::make_shared<const CallbackGetter>(std::move(getter))});
    imgui_window->SetErrorHandler(ImguiErrorLambda{L});
}

namespace {

template <CallbackSetter F>
constexpr const char* NoFunctionText() {
    if constexpr (F == &LuaSetImguiBuilder) {
        return "Error: invalid or nil window builder passed to float_wnd_set_imgui_builder";
    } else if constexpr (F == &LuaSetOnDrawCallback) {
        return "Error: invalid or nil window builder passed to float_wnd_set_ondraw";
    } else if constexpr (F == &LuaSetOnClickCallback) {
        return "Error: invalid or nil window builder passed to float_wnd_set_onclick\n"
               "Error: check to see if float_wnd_set_onclick function is defined";
    } else {
        return "Error: invalid or nil window builder passed to float_wnd_set_onclose\n"
               "Error: check to see if float_wnd_set_onclose function is defined";
    }
}

}  // namespace

// A handle that names no live window of the calling state counts as no function given: the
// window is never touched through it. Only the builder's setter tells a missing window apart,
// as a window of the wrong type.
template <CallbackSetter F>
void LuaSetCallbackByRef(sol::this_state state, sol::object window, sol::object function) {
    lua_State* const L = state;
    if (!function.valid()) return LogAsData(L, NoFunctionText<F>());
    void* const handle = window.get_type() == sol::type::lightuserdata ? window.as<void*>() : nullptr;
    FloatingWindow* const found = FindScriptWindow(L, handle);
    if (found == nullptr && (handle != nullptr || F != &LuaSetImguiBuilder))
        return LogAsData(L, NoFunctionText<F>());
    F(found, CallbackGetter(OwningState(L), function, handle));
}

template void LuaSetCallbackByRef<LuaSetImguiBuilder>(sol::this_state, sol::object, sol::object);
template void LuaSetCallbackByRef<LuaSetOnDrawCallback>(sol::this_state, sol::object, sol::object);
template void LuaSetCallbackByRef<LuaSetOnClickCallback>(sol::this_state, sol::object, sol::object);
template void LuaSetCallbackByRef<LuaSetOnCloseCallback>(sol::this_state, sol::object, sol::object);

}  // namespace flwnd
