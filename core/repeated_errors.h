// Tracebacks for the host log. An error that comes back every frame, or at every collection
// from a finalizer, would bury the log: a traceback seen before is not written again; its
// count is, at 10, 100, 1000... and when the modules unload.
#pragma once

// Writes "traceback: %s\n", or counts a repeat.
void log_traceback(const char* text);
// Writes the counts not yet written and forgets every traceback.
void flush_repeated_tracebacks();
