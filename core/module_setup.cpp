// Building a module's Lua state, stage by stage.
#include <algorithm>

#include "core/error_text.h"
#include "core/file_buffer.h"
#include "core/finalizer_errors.h"
#include "core/global_lookup.h"
#include "core/log.h"
#include "core/lua_call.h"
#include "core/module.h"
#include "core/state_slots.h"
#include "core/window_hooks.h"
#include "hostapi/script_api.h"

namespace {
constexpr const char* jit_defaults =
    R"(jit.opt.start("maxmcode=8192", "maxtrace=4096", "maxirconst=1500", "maxside=500"))";
}  // namespace

// The state always uses the engine's own allocator; alloc and alloc_ud go unused.
module::module(const std::string& folder, const std::string& init_script_path, const std::string& script_path,
               lua_Alloc, void*)
    : folder_(folder) {
    name_ = script_path.substr(std::min(path_dir_length(init_script_path), script_path.size()));
    L = luaL_newstate();
    if (!L) {
        SKVDebugString("Unable to set up Lua.");
        return;
    }
    fill_state_slots(L, this);
    luaL_openlibs(L);
    install_finalizer_error_handler(L);
    guard_script_profiler(L);
    push_slot(L, slot_module);
    lua_setglobal(L, "__module_ptr");
    log_message(L, "Running %s\n", name_.c_str());
    register_script_api(L);
    RegisterFloatingWindowApi(L);
    set_up(init_script_path, script_path);
}

void module::set_up(const std::string& init_script_path, const std::string& script_path) {
    file_buffer init(init_script_path);
    if (!init.valid()) return fail_stage("load init script", -1, false);
    handler = push_error_handler(L);  // the first value on the stack: module_handler_index

    int status = luaL_loadstring(L, jit_defaults);
    if (status != 0) return fail_stage("set jit defaults", status, true);
    run_protected_call(L, 0, 0, handler);  // a failure is logged by the handler and not fatal
    lua_settop(L, handler);

    const char* init_name = init_script_path.c_str() + path_file_name(init_script_path);
    status = luaL_loadbuffer(L, init.data(), static_cast<size_t>(init.size()), init_name);
    if (status != 0) return fail_stage("load init script", status, true);
    status = run_protected_call(L, 0, 0, handler);
    if (status != 0) return fail_stage("run init script", status, true);

    // From here on script code has run: the core allocates nothing on the state outside a
    // protected call, since a collection could run a finalizer that raises.
    push_global(L, slot_name_run_module_in_namespace);
    file_buffer script(script_path);
    if (!script.valid()) return fail_stage("load module", -1, false);
    status = luaL_loadbuffer(L, script.data(), static_cast<size_t>(script.size()), name_.c_str());
    if (status != 0) return fail_stage("load module", status, true);
    status = run_protected_call(L, 1, 0, handler);
    if (status != 0) return fail_stage("run module", status, true);
}

// The state closes, and with it goes everything its scripts registered before the failure:
// timers, command handlers and notifiers of a failed module never run.
void module::fail_stage(const char* stage, int code, bool has_message) {
    const std::string message = has_message ? error_text(L, -1) : "(null)";
    SKVDebugString((log_prefix('E') + "Error during " + stage + " '" + name_ + "'\n").c_str());
    log_message(L, "%s\n%s failed: %d\n", message.c_str(), stage, code);
    close_state();
}
