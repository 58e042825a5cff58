// One ordered record of what command handlers did during a test: the entries that slot
// functions add (from C++ or, through the Lua global `note`, from scripts) interleaved with
// the host's own command actions, which appear as "host:PHASE".
#pragma once

#include <string>
#include <vector>

#include <lua.hpp>

#include "skv/host.h"

namespace ravlo_test {

class command_timeline {
public:
    // Host actions taken before this point are not part of the record.
    command_timeline() : actions_seen_(skv_host::command_actions().size()) {}

    void add(const std::string& text) {
        catch_up();
        entries_.push_back(text);
    }
    void add_duration(double seconds) { durations_.push_back(seconds); }

    const std::vector<std::string>& entries() {
        catch_up();
        return entries_;
    }
    const std::vector<double>& durations() const { return durations_; }

    // Sets the global note(text [, duration]) in a state; scripts look it up when they call it.
    void install(lua_State* L) {
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, note, 1);
        lua_setglobal(L, "note");
    }

private:
    static int note(lua_State* L) {
        auto* self = static_cast<command_timeline*>(lua_touserdata(L, lua_upvalueindex(1)));
        self->add(luaL_checkstring(L, 1));
        if (lua_isnumber(L, 2)) self->add_duration(lua_tonumber(L, 2));
        return 0;
    }

    void catch_up() {
        const std::vector<std::string>& actions = skv_host::command_actions();
        for (; actions_seen_ < actions.size(); ++actions_seen_) {
            const std::string& action = actions[actions_seen_];
            entries_.push_back("host:" + action.substr(action.rfind(':') + 1));
        }
    }

    std::vector<std::string> entries_;
    std::vector<double> durations_;
    size_t actions_seen_;
};

}  // namespace ravlo_test
