// The host handlers of a command entry. Each slot's function sees every press whole, from a
// begin to an end, also one that began before the slot was filled; the filter's handler
// keeps the main function's view whole when its verdict flips while the command is held.
#include "hostapi/commands.h"

namespace {

command_entry* entry_of(void* ref) { return static_cast<command_entry*>(ref); }

float press_duration(const command_entry* e) { return SKVGetElapsedTime() - e->press_start; }

void mark_press_start(command_entry* e) { e->press_start = SKVGetElapsedTime(); }

// Some handler of the entry has had the begin of the current press.
bool press_known(const command_entry* e) {
    return e->pre_in_press || e->main_in_press || e->post_in_press || e->filter_in_press;
}

// A handler that first hears of a press at a continue or an end (the press began before its
// slot was filled, say before a reload) gets a made-up begin first, so its function sees
// every press whole; the durations then count from the first handler that heard of it.
void hear_of_press(command_entry* e, bool& in_press, int phase, command_handler_fn fn, void* fn_ref) {
    if (phase == skvCommand_Begin) {
        mark_press_start(e);
    } else if (!in_press) {
        if (!press_known(e)) mark_press_start(e);
        in_press = true;
        if (fn) fn(e, skvCommand_Begin, press_duration(e), fn_ref);
    }
    in_press = phase != skvCommand_End;
}

void run_slot(command_entry* e, bool& in_press, int phase, command_handler_fn fn, void* fn_ref) {
    hear_of_press(e, in_press, phase, fn, fn_ref);
    if (fn) fn(e, phase, press_duration(e), fn_ref);
}

// The main function follows the filter's verdict while the command is held: it gets a
// made-up end when the verdict blocks a press it is in, and a made-up begin when the verdict
// passes a press it is not in, so it sees a begin and an end around what it was shown and
// nothing of a press the filter did not pass.
void tell_main_of_verdict(command_entry* e) {
    if (!e->main_fn || e->filter_pass == e->main_in_press) return;
    e->main_in_press = e->filter_pass;
    e->suppress_end = !e->filter_pass;
    e->main_fn(e, e->filter_pass ? skvCommand_Begin : skvCommand_End, press_duration(e), e->main_ref);
}

int filter_held(command_entry* e, int phase, bool first_run) {
    if (phase == skvCommand_Begin || first_run || !press_known(e)) mark_press_start(e);
    e->filter_in_press = true;
    if (e->filter_fn) e->filter_pass = e->filter_fn(e, phase, press_duration(e), e->filter_ref) != 0;
    if (phase == skvCommand_Continue) tell_main_of_verdict(e);
    if (e->filter_pass) e->filter_any = true;
    return e->filter_pass ? 1 : 0;
}

// The end passes when any part of the press passed, so the main function gets its end.
int filter_release(command_entry* e) {
    const bool any = e->filter_any;
    e->filter_any = false;
    e->filter_in_press = false;
    return any ? 1 : 0;
}

}  // namespace

int cmd_pre_handler(SKVCommandRef, int phase, void* ref) {
    command_entry* e = entry_of(ref);
    run_slot(e, e->pre_in_press, phase, e->pre_fn, e->pre_ref);
    return 1;
}

int cmd_post_handler(SKVCommandRef, int phase, void* ref) {
    command_entry* e = entry_of(ref);
    run_slot(e, e->post_in_press, phase, e->post_fn, e->post_ref);
    return 1;
}

// Gives 0 so the host's own action does not run, except for the real end after a
// made-up one, which goes on to the host's action.
int cmd_main_handler(SKVCommandRef, int phase, void* ref) {
    command_entry* e = entry_of(ref);
    if (phase == skvCommand_End && e->suppress_end) {
        e->suppress_end = false;
        return 1;
    }
    run_slot(e, e->main_in_press, phase, e->main_fn, e->main_ref);
    return 0;
}

int cmd_filter_handler(SKVCommandRef, int phase, void* ref) {
    command_entry* e = entry_of(ref);
    const bool first_run = !e->filter_seen;
    e->filter_seen = true;
    if (phase == skvCommand_Begin || phase == skvCommand_Continue) return filter_held(e, phase, first_run);
    return filter_release(e);
}

int cmd_hold_watch_handler(SKVCommandRef, int phase, void* ref) {
    if (phase == skvCommand_End) entry_of(ref)->held_by.clear();
    return 1;
}
