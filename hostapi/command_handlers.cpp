// The four host handlers of a command entry. The filter's handler also keeps the main
// function's view of a press whole when its verdict flips while the command is held.
#include "hostapi/commands.h"

namespace {

command_entry* entry_of(void* ref) { return static_cast<command_entry*>(ref); }

float press_duration(const command_entry* e) { return SKVGetElapsedTime() - e->press_start; }

void mark_press_start(command_entry* e) { e->press_start = SKVGetElapsedTime(); }

int run_wrapper_slot(command_entry* e, int phase, command_handler_fn fn, void* fn_ref) {
    if (phase == skvCommand_Begin) mark_press_start(e);
    if (fn) fn(e, phase, press_duration(e), fn_ref);
    return 1;
}

// A held command whose verdict flips: the main function gets the made-up end or begin
// so that it always sees a begin and an end around what it was shown.
void tell_main_of_flip(command_entry* e, bool was_passing) {
    if (!e->main_fn || was_passing == e->filter_pass) return;
    if (was_passing) {
        e->main_fn(e, skvCommand_End, press_duration(e), e->main_ref);
        e->suppress_end = true;
    } else {
        e->main_fn(e, skvCommand_Begin, press_duration(e), e->main_ref);
        e->suppress_end = false;
    }
}

int filter_held(command_entry* e, int phase, bool first_run) {
    if (phase == skvCommand_Begin || first_run) mark_press_start(e);
    const bool was_passing = e->filter_pass;
    if (e->filter_fn) e->filter_pass = e->filter_fn(e, phase, press_duration(e), e->filter_ref) != 0;
    if (phase == skvCommand_Continue) tell_main_of_flip(e, was_passing);
    if (e->filter_pass) e->filter_any = true;
    return e->filter_pass ? 1 : 0;
}

// The end passes when any part of the press passed, so the main function gets its end.
int filter_release(command_entry* e) {
    const bool any = e->filter_any;
    e->filter_any = false;
    return any ? 1 : 0;
}

}  // namespace

int cmd_pre_handler(SKVCommandRef, int phase, void* ref) {
    command_entry* e = entry_of(ref);
    return run_wrapper_slot(e, phase, e->pre_fn, e->pre_ref);
}

int cmd_post_handler(SKVCommandRef, int phase, void* ref) {
    command_entry* e = entry_of(ref);
    return run_wrapper_slot(e, phase, e->post_fn, e->post_ref);
}

// Gives 0 so the host's own action does not run, except for the real end after a
// made-up one, which goes on to the host's action.
int cmd_main_handler(SKVCommandRef, int phase, void* ref) {
    command_entry* e = entry_of(ref);
    if (phase == skvCommand_Begin) mark_press_start(e);
    if (phase == skvCommand_End && e->suppress_end) {
        e->suppress_end = false;
        return 1;
    }
    if (e->main_fn) e->main_fn(e, phase, press_duration(e), e->main_ref);
    return 0;
}

int cmd_filter_handler(SKVCommandRef, int phase, void* ref) {
    command_entry* e = entry_of(ref);
    const bool first_run = !e->filter_seen;
    e->filter_seen = true;
    if (phase == skvCommand_Begin || phase == skvCommand_Continue) return filter_held(e, phase, first_run);
    return filter_release(e);
}
