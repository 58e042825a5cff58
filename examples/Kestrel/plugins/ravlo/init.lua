-- The shared runtime of the Kestrel's script modules.
--
-- Ravlo gives every module (a folder of "scripts") a Lua state of its own, runs this file
-- in it, and then calls the three functions below:
--   run_module_in_namespace(chunk)   once, with the module's compiled script;
--   do_callout(event)                for every event: "aircraft_load", "aircraft_unload",
--                                    "flight_start", "flight_crash", "before_physics",
--                                    "after_physics" and "after_replay";
--   setup_callback_var(name, value)  before every event, with "SIM_PERIOD" (seconds per
--                                    frame) and "IN_REPLAY" (1 in a replay, else 0).
--
-- A module handles an event by defining a function of the event's name:
--     function flight_start() print("ready") end

-- The module's own namespace. Names it defines stay here; names it only reads fall back
-- to the shared globals (the standard libraries and Ravlo's functions).
local namespace = setmetatable({}, { __index = _G })

function run_module_in_namespace(chunk)
    setfenv(chunk, namespace)
    chunk()
end

function do_callout(event)
    local handler = rawget(namespace, event)
    if type(handler) == "function" then
        handler()
    end
end

-- Callback variables are shared globals, so every module reads them without a prefix.
function setup_callback_var(name, value)
    _G[name] = value
end
