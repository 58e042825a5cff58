-- Exterior lights: on for a flight, off after a crash.

local lights_on = false

local function set_lights(on, why)
    if on ~= lights_on then
        lights_on = on
        print("lights: " .. (on and "on" or "off") .. " (" .. why .. ")")
    end
end

function flight_start()
    set_lights(true, "flight start")
end

function flight_crash()
    set_lights(false, "crash")
end

function aircraft_unload()
    set_lights(false, "unload")
end
