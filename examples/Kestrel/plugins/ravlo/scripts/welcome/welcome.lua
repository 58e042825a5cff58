-- Greets the pilot.

function aircraft_load()
    print("welcome: Kestrel loaded")
end

function flight_start()
    print("welcome: flight started, have a good one")
end

function aircraft_unload()
    print("welcome: Kestrel unloaded")
end
