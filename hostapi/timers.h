// The registry of timers of all modules.
#pragma once

#include <lua.hpp>

using timer_fn = void (*)(void* ref);

struct timer_entry {
    timer_entry* next = nullptr;
    timer_fn fn = nullptr;
    void* ref = nullptr;
    double next_fire = -1;  // -1: not scheduled
    double period = -1;     // -1: fires once
};

extern timer_entry* g_timer_list;

timer_entry* timer_create(lua_State* L, timer_fn fn, void* ref);
void timer_run(timer_entry* entry, double delay, double period);
bool timer_is_scheduled(const timer_entry* entry);
double timer_remaining(const timer_entry* entry);
void timer_fire_due(double now);
double timer_clock();
void timer_cleanup_all();
// Unlinks and destroys every timer the predicate picks. Not to be called during a pass.
void timer_remove_if(bool (*pick)(const timer_entry& entry, void* context), void* context);
template <class Pick>
void timer_remove_if(Pick pick) {
    timer_remove_if([](const timer_entry& entry, void* context) { return (*static_cast<Pick*>(context))(entry); },
                    &pick);
}

// The Lua functions.
int RavloCreateTimer(lua_State* L);
int RavloRunTimer(lua_State* L);
int RavloIsTimerScheduled(lua_State* L);
int RavloGetTimerRemaining(lua_State* L);
