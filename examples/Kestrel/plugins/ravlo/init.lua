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
--
-- Namespaces. A module's global names live in its namespace, a table of three fields:
--   values     plain values by name: what the module assigns lands here;
--   functions  accessors by name, tables { __get = function(accessor) ... end,
--              __set = function(accessor, value) ... end (optional), dref = a dataref handle
--              (optional) }: the name reads as what __get gives, an assignment calls __set;
--   parent     where a name that this namespace lacks is looked up next.
-- The module's namespace (its own name for it is `namespace`) has the aircraft-wide one,
-- `aircraft`, as its parent; that holds the callback variables and falls back to the
-- globals: the standard libraries, Ravlo's functions and the helpers of this file.
--
-- A read goes through Ravlo's namespace_read_native: values, accessors, then the parent.
-- An accessor whose "dref" is a number or string dataref is read straight from the dataref
-- after its first use, without calling __get, under that name in every namespace of the
-- module: give one name one dataref. A number key is a name too: ns[1] and ns["1"] are one
-- variable. The names "values", "functions" and "parent" are the namespace's own fields; do
-- not use them as variables.

-- Reads look a number key up as its text (ns[1] finds "1"), so writes store it so too.
local function name_of(key)
    if type(key) == "number" then return tostring(key) end
    return key
end

local function namespace_write(ns, key, value)
    key = name_of(key)
    local accessor = ns.functions[key]
    if accessor == nil then
        ns.values[key] = value
    elseif accessor.__set then
        accessor:__set(value)
    else
        error("'" .. tostring(key) .. "' is read-only", 2)
    end
end

local namespace_meta = { __index = namespace_read_native, __newindex = namespace_write }

function new_namespace(parent)
    return setmetatable({ values = {}, functions = {}, parent = parent }, namespace_meta)
end

-- The value of a dataref: a number, a text, a table of the elements of an array (from 1),
-- or nil while nobody defines it.
function dataref_value(handle)
    local kind = RavloGetDataRefType(handle)
    if kind == "number" then return RavloGetNumber(handle) end
    if kind == "string" then return RavloGetString(handle) end
    local size = tonumber(kind:match("^array%[(%d+)%]$"))
    if not size then return nil end
    local elements = {}
    for i = 1, size do elements[i] = RavloGetArray(handle, i - 1) end
    return elements
end

function set_dataref_value(handle, value)
    if type(value) == "table" then
        RavloSetArrayFromArray(handle, value)
    elseif type(value) == "string" then
        RavloSetString(handle, value)
    else
        RavloSetNumber(handle, value)
    end
end

-- Makes `key` in the namespace `ns` read and write a dataref, given by name (an element of
-- an array as "name[index]") or by handle. Gives the handle.
function bind_dataref(ns, key, dataref)
    if type(dataref) == "string" then dataref = RavloFindDataRef(dataref) end
    ns.functions[name_of(key)] = {
        dref = dataref,
        __get = function(accessor) return dataref_value(accessor.dref) end,
        __set = function(accessor, value) set_dataref_value(accessor.dref, value) end,
    }
    return dataref
end

aircraft = new_namespace(_G)
bind_dataref(aircraft, "sim_time", "sim/time/total_running_time_sec")

local namespace = new_namespace(aircraft)
namespace.values.namespace = namespace

function run_module_in_namespace(chunk)
    setfenv(chunk, namespace)
    chunk()
end

-- Only the module's own functions handle events, not names it would inherit.
function do_callout(event)
    local handler = namespace.values[event]
    if type(handler) == "function" then
        handler()
    end
end

function setup_callback_var(name, value)
    aircraft.values[name] = value
end
