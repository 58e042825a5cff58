// A reload asked for while script code runs waits for the next flight-loop call: run there
// and then, it would close the state that is running and free the registry entry in use.
#pragma once

// Runs a waiting reload, if any, as the command handler would have.
void run_pending_reload();
void drop_pending_reload();
