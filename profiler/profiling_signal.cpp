#include "profiler/profiling_signal.h"

#if !defined(_WIN32)
#include <signal.h>
#endif

void ignore_late_profiling_signals() {
#if !defined(_WIN32)
    struct sigaction current = {};
    if (sigaction(SIGPROF, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
    // Ignored rather than caught: an ignored signal interrupts no other thread's system call.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPROF, &ignore, nullptr);
#endif
}
