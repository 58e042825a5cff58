// Knows whether script code is running, so work that would destroy a running state
// (a reload asked for by a script) waits until the call has returned; and bounds how deep
// calls from the host into scripts may nest.
#pragma once

// Calls nest when a script's call reaches the host and the host calls back into a script: a
// command handler running its own command, a notifier writing its own dataref. Each level
// costs native stack, so the nesting is bounded well inside the 1 MB a host thread may have.
inline constexpr int max_script_call_depth = 48;

namespace script_guard_detail {
// Depth of protected calls into script code.
inline int depth = 0;
// Set when the bound was hit; cleared when the outermost call returns.
inline bool refusing_nested_calls = false;
bool refuse_past_the_bound();
}  // namespace script_guard_detail

class script_call_scope {
public:
    script_call_scope() { ++script_guard_detail::depth; }
    ~script_call_scope() {
        if (--script_guard_detail::depth == 0) script_guard_detail::refusing_nested_calls = false;
    }
    script_call_scope(const script_call_scope&) = delete;
    script_call_scope& operator=(const script_call_scope&) = delete;
};

inline bool script_code_running() { return script_guard_detail::depth > 0; }

// True when a call into a script must be skipped: past the bound, and for every further
// call until the outermost one has returned, so that calls that fan out end quickly too.
// The first refusal writes one log line.
inline bool script_call_refused() {
    using namespace script_guard_detail;
    if (refusing_nested_calls) return true;
    return depth >= max_script_call_depth && refuse_past_the_bound();
}
