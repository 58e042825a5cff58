-- Counts the simulated frames and reports every 60 of them.

local frames = 0
local seconds = 0

function flight_start()
    frames = 0
    seconds = 0
end

function after_physics()
    frames = frames + 1
    seconds = seconds + SIM_PERIOD
    if frames % 60 == 0 then
        print(string.format("clock: %d frames, %.1f s", frames, seconds))
    end
end
