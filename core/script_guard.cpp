#include "core/script_guard.h"

namespace {
// Depth of protected calls into script code; calls nest when a script's call reaches the
// host and the host calls back into a script.
int g_script_call_depth = 0;
}  // namespace

script_call_scope::script_call_scope() { ++g_script_call_depth; }
script_call_scope::~script_call_scope() { --g_script_call_depth; }

bool script_code_running() { return g_script_call_depth > 0; }
