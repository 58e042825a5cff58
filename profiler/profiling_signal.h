// The engine's sampling timer on POSIX is a process-wide profiling timer whose signal it
// catches only while a profile runs; on stop it puts the earlier disposition back. A signal
// already under way then, or one delivered late to another thread, would meet the default
// disposition and end the process.
#pragma once

// Makes SIGPROF ignored where it would otherwise take its default action, before the engine
// saves the disposition it will restore. A handler someone else installed stays. Nothing to
// do where the engine samples with a timer thread.
void ignore_late_profiling_signals();
