-- The Kestrel's systems: fuel, airspeed, panel dimmer, landing light and flaps.
--
-- The companion plug-in "Kestrel panel" publishes the fuel tanks, the airspeed and the
-- landing light, and offers the landing-light switch. This module adds the panel dimmer
-- and the flap lever, and reports what happens to them.

local format = RavloGetCode("lib/format.lua")()

local BEGIN, END = 0, 2  -- command phases; 1 is a continue, once per frame while held

-- The panel's datarefs, read as plain names of this module.
bind_dataref(namespace, "fuel", "kestrel/fuel/qty")  -- four tanks in kg, read as a table
bind_dataref(namespace, "airspeed", "kestrel/airspeed_kt")
bind_dataref(namespace, "landing_light", "kestrel/lights/landing")
-- One element of an array, by name: the reserve tank.
local reserve_tank = RavloFindDataRef("kestrel/fuel/qty[2]")

-- Our own datarefs. Other plug-ins turn the dimmer; its notifier tells us.
local function dimmer_turned()
    print("systems: panel dimmer at " .. format.percent(dimmer))
end
bind_dataref(namespace, "dimmer", RavloCreateDataRef("kestrel/panel/dimmer", "number", "yes", dimmer_turned))
bind_dataref(namespace, "flaps", RavloCreateDataRef("kestrel/flaps/ratio", "number", "no"))
dimmer = 1  -- full brightness; our own writes do not call the notifier

-- Flaps: holding "kestrel/flaps/down" lowers them at half their travel a second, but only
-- within the flap speed limit. The filter decides while the lever is held; the main
-- function moves the flaps.
local flap_limit_kt = 100
local flap_travel_per_s = 0.5
local flaps_down = RavloCreateCommand("kestrel/flaps/down", "Lower the flaps while held")

local flaps_locked = nil  -- the filter's last verdict; only changes are printed
RavloFilterCommand(flaps_down, function()
    local locked = airspeed == nil or airspeed > flap_limit_kt
    if locked ~= flaps_locked then
        flaps_locked = locked
        print("systems: flaps " .. (locked and "locked" or "unlocked") .. " at " .. format.knots(airspeed))
    end
    return not locked
end)

local moved_until = 0  -- the press duration up to which the flaps have moved
RavloReplaceCommand(flaps_down, function(phase, duration)
    if phase == BEGIN then
        print("systems: flaps moving down, lever held " .. format.seconds(duration))
    else
        flaps = math.min(1, flaps + flap_travel_per_s * (duration - moved_until))
    end
    moved_until = duration
    if phase == END then
        print("systems: flaps stopped at " .. format.percent(flaps))
    end
end)

-- The landing-light switch belongs to the panel: we watch it around the panel's action.
-- Other plug-ins may start after us; by the aircraft load they all have.
local watching_light_switch = false
local function watch_light_switch()
    local switch = RavloFindCommand("kestrel/lights/landing_toggle")
    if switch == nil or watching_light_switch then return end
    watching_light_switch = true
    RavloWrapCommand(switch, function(phase)
        if phase == BEGIN then print("systems: landing light switch pressed") end
    end, function(phase)
        if phase == BEGIN then print("systems: landing light is " .. (landing_light == 1 and "on" or "off")) end
    end)
end

-- A status line every two seconds of flight, paused during replays.
local function total(elements)
    if elements == nil then return nil end
    local sum = 0
    for _, kg in ipairs(elements) do sum = sum + kg end
    return sum
end

local status = RavloCreateTimer(function()
    print("systems: at " .. format.seconds(sim_time) .. ": fuel " .. format.kg(total(fuel)) .. ", "
          .. format.knots(airspeed) .. ", flaps " .. format.percent(flaps))
end)

function aircraft_load()
    watch_light_switch()
    print("systems: reserve tank holds " .. format.kg(dataref_value(reserve_tank)))
end

function flight_start()
    RavloRunTimer(status, 2, 2)
end

function aircraft_unload()
    RavloRunTimer(status, -1, -1)
end

local replaying = false

function after_replay()
    if not replaying then
        replaying = true
        RavloRunTimer(status, -1, -1)
        print("systems: replay, status paused")
    end
end

function after_physics()
    if replaying then
        replaying = false
        RavloRunTimer(status, 2, 2)
        print("systems: replay over, status resumed")
    end
end
