#include "hostapi/lua_callback.h"

#include "core/log.h"
#include "core/lua_call.h"
#include "core/module.h"
#include "hostapi/script_args.h"

// Records are the only things carved from the module's unaligned block allocator; at 16 bytes
// each they stay on 8-byte boundaries behind the 24-byte block header.
static_assert(sizeof(lua_callback) == 16 && alignof(lua_callback) <= 8);

lua_callback* callback_make(lua_State* L, int slot) {
    const int idx = arg_slot(L, slot);
    if (lua_isnoneornil(L, idx)) luaL_argerror(L, idx, "nil not allowed for callback");
    luaL_checktype(L, idx, LUA_TFUNCTION);
    module* owner = module_for_state(L);
    if (!owner->accepts_calls()) {
        log_message(L, "ERROR: %s is going away; no callback is made.\n", owner->name().c_str());
        luaL_error(L, "no callback is made while the module is going away");
    }
    auto* cb = static_cast<lua_callback*>(owner->arena_alloc(sizeof(lua_callback)));
    // The module's main state, not L: L may be a coroutine that is gone by the time the
    // callback fires. Both share one registry.
    cb->L = owner->state() != nullptr ? owner->state() : L;
    lua_pushvalue(L, idx);
    cb->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return cb;
}

lua_callback* callback_make_optional(lua_State* L, int slot) {
    if (lua_isnoneornil(L, arg_slot(L, slot))) return nullptr;
    return callback_make(L, slot);
}

// A record is reachable only while its module takes calls: the registries drop it when the
// module stops taking them, before its state closes.
lua_State* callback_push(lua_callback* cb) {
    if (cb == nullptr) return nullptr;
    lua_State* L = cb->L;
    lua_rawgeti(L, LUA_REGISTRYINDEX, cb->ref);
    if (!lua_isfunction(L, -1)) {
        log_message(L, "ERROR: we did not persist a closure?!?");
        lua_pop(L, 1);
        return nullptr;
    }
    return L;
}

// Fired by the host, outside any Lua call, so nothing here may raise. The plain call: timers
// and notifiers run between events, and the callback variables belong to events.
static void fire(void* ref) {
    lua_State* L = callback_push(static_cast<lua_callback*>(ref));
    if (L == nullptr) return;
    call_lua_fmt(L, module_handler_index, "");
}

void callback_fire_timer(void* ref) { fire(ref); }

void callback_fire_notify(dataref_entry* /*entry*/, void* ref) { fire(ref); }
