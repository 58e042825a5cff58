#include "windows/script_windows.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "core/window_hooks.h"
#include "windows/script_state.h"

namespace flwnd {

namespace {

// Both never destroyed: when the plug-in is unloaded every state has been released, and a
// window must not meet the host's teardown from a static destructor.
std::map<lua_State*, ScriptWindowList>& scriptWindows() {
    static auto* const windows = new std::map<lua_State*, ScriptWindowList>();
    return *windows;
}

std::map<lua_State*, std::vector<int>>& scriptTextures() {
    static auto* const textures = new std::map<lua_State*, std::vector<int>>();
    return *textures;
}

ScriptWindowList* ListOf(lua_State* L) {
    const auto found = scriptWindows().find(L);
    return found == scriptWindows().end() ? nullptr : &found->second;
}

// Counts up for the plug-in's whole life and never gives 0, the null pointer.
const void* NewHandle() {
    static uintptr_t last = 0;
    return reinterpret_cast<const void*>(++last);
}

}  // namespace

const void* AddScriptWindow(lua_State* L, std::shared_ptr<FloatingWindow> window) {
    const void* handle = NewHandle();
    scriptWindows()[OwningState(L)].push_back({handle, std::move(window)});
    return handle;
}

std::vector<int>& ScriptTexturesOf(lua_State* L) { return scriptTextures()[OwningState(L)]; }

FloatingWindow* FindScriptWindow(lua_State* L, const void* handle) {
    const ScriptWindowList* list = handle != nullptr ? ListOf(OwningState(L)) : nullptr;
    if (list == nullptr) return nullptr;
    for (const ScriptWindow& each : *list)
        if (each.handle == handle) return each.window.get();
    return nullptr;
}

}  // namespace flwnd

using flwnd::FloatingWindow;
using flwnd::ScriptWindowList;

// Close callbacks are script code and may make new windows for the same state: the list can
// grow while it is walked. Each window that was there at the start is looked at once; the
// new ones wait for the next sweep.
void UpdateScriptWindows(lua_State* L) {
    ScriptWindowList* list = flwnd::ListOf(L);
    if (list == nullptr) return;
    size_t index = 0;
    for (size_t to_examine = list->size(); to_examine > 0; --to_examine) {
        list = flwnd::ListOf(L);
        if (list == nullptr || index >= list->size()) return;
        const std::shared_ptr<FloatingWindow> window = (*list)[index].window;
        if (window->IsVisible() || window->IsHiddenByScript()) {
            window->UpdateVRMode();
            ++index;
            continue;
        }
        window->NotifyClose();
        list = flwnd::ListOf(L);
        if (list == nullptr) return;
        const auto at = std::find_if(list->begin(), list->end(),
                                     [&](const flwnd::ScriptWindow& each) { return each.window == window; });
        if (at != list->end()) list->erase(at);
    }
}

void ReleaseScriptTextures(lua_State* L) {
    // Taken out of the map before they go: a window's destruction never meets a list in
    // mid-change.
    { auto windows = flwnd::scriptWindows().extract(L); }
    auto textures = flwnd::scriptTextures().extract(L);
    if (!textures.empty() && !textures.mapped().empty()) {
        const std::vector<int>& numbers = textures.mapped();
        glDeleteTextures(static_cast<GLsizei>(numbers.size()), reinterpret_cast<const GLuint*>(numbers.data()));
    }
}

