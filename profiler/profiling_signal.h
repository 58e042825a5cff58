// The engine's sampling timer on POSIX is a process-wide profiling timer whose signal it
// catches only while a profile runs; on stop it puts the earlier disposition back. A signal
// already under way then, or one delivered late to another thread, would meet the default
// disposition and end the process. Another library with an engine of its own may also put
// this copy's handler back after this copy has stopped: that handler would then sample a
// profile that no longer exists.
#pragma once

// This copy of the engine profiles one Lua state at a time, for the profiler window or for a
// script's own jit.profile; the owner is that state's module. Every start and stop, and the
// closing of the owner's state, goes through these.

// Before a start: SIGPROF ignored where it would otherwise take its default action. A handler
// someone else installed stays. Nothing to do where the engine samples with a timer thread.
void ignore_late_profiling_signals();
// After a start: this copy's handler, which the engine has just installed, is wrapped so that
// it samples only while this copy profiles. A start refused because another state profiles
// changes nothing.
void profiling_started(const void* owner);
// Before a stop, or before the owner's state closes (which stops the engine too).
void profiling_stopping(const void* owner);
