#include "core/script_guard.h"

#include "core/log.h"

namespace {
// Depth of protected calls into script code.
int g_script_call_depth = 0;
// Set when the bound was hit; cleared when the outermost call returns.
bool g_refusing_nested_calls = false;
}  // namespace

script_call_scope::script_call_scope() { ++g_script_call_depth; }

script_call_scope::~script_call_scope() {
    if (--g_script_call_depth == 0) g_refusing_nested_calls = false;
}

bool script_code_running() { return g_script_call_depth > 0; }

bool script_call_refused() {
    if (g_refusing_nested_calls) return true;
    if (g_script_call_depth < max_script_call_depth) return false;
    g_refusing_nested_calls = true;
    log_message(nullptr,
                "ERROR: script calls nested %d deep through the host (a handler that runs its own command, a "
                "notifier that writes its own dataref?); the nested calls are skipped.\n",
                max_script_call_depth);
    return true;
}
