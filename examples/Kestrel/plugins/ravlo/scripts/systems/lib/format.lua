-- Texts for the systems' log lines. Loaded with RavloGetCode; gives a table of functions.
-- A value that is not there yet (nil) shows as "--".

local format = {}

local function shown(pattern, value)
    if value == nil then return "--" end
    return string.format(pattern, value)
end

function format.kg(value) return shown("%.1f kg", value) end
function format.knots(value) return shown("%.0f kt", value) end
function format.percent(ratio) return shown("%.0f%%", ratio and ratio * 100) end
function format.seconds(value) return shown("%.2f s", value) end

return format
