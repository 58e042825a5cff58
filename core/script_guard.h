// Knows whether script code is running, so work that would destroy a running state
// (a reload asked for by a script) waits until the call has returned.
#pragma once

class script_call_scope {
public:
    script_call_scope();
    ~script_call_scope();
    script_call_scope(const script_call_scope&) = delete;
    script_call_scope& operator=(const script_call_scope&) = delete;
};

bool script_code_running();
