// A reload asked for while script code runs waits for the next flight-loop call: run there
// and then, it would close the state that is running and free the registry entry in use.
#pragma once

// Runs a waiting reload, if any, as the command handler would have.
void run_pending_reload();
// Forgets a waiting reload: the modules that asked for it are gone, or the aircraft is.
void drop_pending_reload();

// The reload on flight change, without the replay of message 103 (the message goes on to
// send the events itself). True when it ran there and then.
bool reload_for_new_flight();

// Held while message 103 sends the events of the reload it ran: they belong to that reload,
// so what they ask for is refused as it is during the reload itself.
class reload_events_scope {
public:
    explicit reload_events_scope(bool reloaded);
    ~reload_events_scope();
    reload_events_scope(const reload_events_scope&) = delete;
    reload_events_scope& operator=(const reload_events_scope&) = delete;

private:
    bool was_reloading_;
};
