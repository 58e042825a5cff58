// The command functions of scripts and the two bridges through which the host's
// command handlers reach a script's Lua functions.
#include "core/lua_call.h"
#include "core/module.h"
#include "hostapi/commands.h"
#include "hostapi/lua_callback.h"
#include "hostapi/script_args.h"

namespace {

constexpr const char* expected_command = "expected command";

command_entry* arg_command(lua_State* L, int slot) {
    return arg_handle<command_entry>(L, slot, expected_command);
}

}  // namespace

int lua_command_bridge(command_entry*, int phase, float duration, void* ref) {
    lua_State* L = callback_push(static_cast<lua_callback*>(ref));
    if (!L) return 1;
    // With the callback variables fresh, a handler reads the current SIM_PERIOD and IN_REPLAY.
    call_lua_fmt_with_vars(L, module_handler_index, "if", phase, static_cast<double>(duration));
    return 1;
}

// A filter that fails passes the command.
int lua_filter_bridge(command_entry*, int, float, void* ref) {
    lua_State* L = callback_push(static_cast<lua_callback*>(ref));
    if (!L) return 1;
    const placed_handler h = place_error_handler(L, module_handler_index);
    int verdict = 1;
    const int status = protected_script_call(L, 0, 1, h.index);
    if (status == 0)
        verdict = lua_toboolean(L, -1) ? 1 : 0;
    else
        report_call_failure(L, h.index, status);
    lua_pop(L, 1);
    remove_error_handler(L, h);
    return verdict;
}

int RavloFindCommand(lua_State* L) {
    command_entry* e = cmd_find(arg_text(L, 1));
    if (e)
        push_ptr_userdata(L, e);
    else
        lua_pushnil(L);
    return 1;
}

int RavloCreateCommand(lua_State* L) {
    const char* name = arg_text(L, 1);
    const char* description = arg_text(L, 2);
    push_ptr_userdata(L, cmd_create(L, name, description));
    return 1;
}

// A handle to nothing (from a refused create) leaves every entry alone.
int RavloReplaceCommand(lua_State* L) {
    command_entry* e = arg_command(L, 1);
    lua_callback* fn = callback_make(L, 2);
    if (e) cmd_install_main(L, e, lua_command_bridge, fn);
    return 0;
}

int RavloWrapCommand(lua_State* L) {
    command_entry* e = arg_command(L, 1);
    lua_callback* before = callback_make(L, 2);
    lua_callback* after = callback_make(L, 3);
    if (!e) return 0;
    cmd_install_pre(L, e, lua_command_bridge, before);
    cmd_install_post(L, e, lua_command_bridge, after);
    return 0;
}

int RavloFilterCommand(lua_State* L) {
    command_entry* e = arg_command(L, 1);
    lua_callback* fn = callback_make(L, 2);
    if (e) cmd_install_filter(L, e, lua_filter_bridge, fn);
    return 0;
}

// The holder is the module's main state: a coroutine that began the command may be gone
// long before the module is.
int RavloCommandStart(lua_State* L) {
    command_entry* e = arg_command(L, 1);
    if (!e) return 0;
    const module* owner = module_of_state(L);
    cmd_begin_held(e, owner && owner->state() ? owner->state() : L);
    return 0;
}

int RavloCommandStop(lua_State* L) {
    if (command_entry* e = arg_command(L, 1)) cmd_end(e);
    return 0;
}

int RavloCommandOnce(lua_State* L) {
    if (command_entry* e = arg_command(L, 1)) cmd_once(e);
    return 0;
}
