-- The Kestrel's instruments, in two windows of their own:
--   "Kestrel fuel and flaps", an ImGui window: the badge (an image of this folder), the four
--   fuel tanks, the flaps, and buttons for the landing light and the lamp window;
--   "Landing light", a plain window that draws itself: a lamp, lit while the light is on.
--   A click on it works the landing-light switch.
-- Close either with its close box: the next frame tells this module. Reload the scripts to
-- bring them back.

local ffi = require("ffi")

bind_dataref(namespace, "fuel", "kestrel/fuel/qty")  -- left, right, reserve, ferry (kg)
bind_dataref(namespace, "landing_light", "kestrel/lights/landing")

-- The flaps are the systems module's own dataref, which it makes when it runs, after this
-- module: look it up once every module runs. Until then `flaps` reads as nil.
local flaps_bound = false
function aircraft_load()
    if not flaps_bound then
        bind_dataref(namespace, "flaps", "kestrel/flaps/ratio")
        flaps_bound = true
    end
end

local tank_names = { "Left", "Right", "Reserve", "Ferry" }
local low_fuel_kg = 10

-- float_wnd_load_image takes its path as it is, not relative to the module. This module's
-- folder: the plug-in's folder (the one above its "64" folder, as the host reports the
-- plug-in's file), then the module's script path, which Ravlo names relative to it.
ffi.cdef [[
int SKVGetMyID(void);
void SKVGetPluginInfo(int plugin, char* out_name, char* out_file_path, char* out_signature,
                      char* out_description);
]]
local function module_folder()
    local file = ffi.new("char[512]")
    ffi.C.SKVGetPluginInfo(ffi.C.SKVGetMyID(), nil, file, nil, nil)
    local plugin_folder = ffi.string(file):match("^(.*[/\\])[^/\\]+[/\\][^/\\]+$")
    local script = debug.getinfo(1, "S").source
    return plugin_folder .. script:match("^(.*[/\\])")
end

local function landing_light_switch()
    local switch = RavloFindCommand("kestrel/lights/landing_toggle")
    if switch then RavloCommandOnce(switch) end
end

-- The lamp: a plain window draws with OpenGL itself (here through the FFI; the stand-in host
-- gives plug-ins OpenGL with its own library).
ffi.cdef [[
void glColor4f(float red, float green, float blue, float alpha);
void glRecti(int x1, int y1, int x2, int y2);
]]
local gl = ffi.C

local lamp = float_wnd_create(90, 90, 1, false)
float_wnd_set_title(lamp, "Landing light")
float_wnd_set_position(lamp, 360, 40)
float_wnd_set_ondraw(lamp, function(window, left, bottom)
    gl.glColor4f(0.15, 0.15, 0.18, 1)  -- the bezel
    gl.glRecti(left, bottom, left + 90, bottom + 90)
    if landing_light == 1 then
        gl.glColor4f(1.0, 0.85, 0.3, 1)
    else
        gl.glColor4f(0.3, 0.27, 0.2, 1)
    end
    gl.glRecti(left + 15, bottom + 15, left + 75, bottom + 75)
end)
float_wnd_set_onclick(lamp, function(window, x, y, status)
    if status == 1 then landing_light_switch() end  -- on the press
end)
local lamp_shown = true
float_wnd_set_onclose(lamp, function()
    lamp_shown = false
    print("instruments: the lamp window was closed")
end)

local panel = float_wnd_create(300, 210, 1, true)
float_wnd_set_title(panel, "Kestrel fuel and flaps")
float_wnd_set_position(panel, 40, 40)
local badge = float_wnd_load_image(module_folder() .. "badge.png")
local amber = { 1.0, 0.7, 0.2, 1.0 }

float_wnd_set_imgui_builder(panel, function(window, left, bottom)
    if badge then
        imgui.Image(badge, 32, 32)
        imgui.SameLine()
    end
    imgui.Text("KESTREL  fuel and flaps")
    imgui.Separator()
    local total = 0
    for i, name in ipairs(tank_names) do
        local kg = fuel and fuel[i]
        if kg == nil then
            imgui.Text(string.format("%-8s   --", name))
        else
            total = total + kg
            local line = string.format("%-8s %6.1f kg", name, kg)
            if kg < low_fuel_kg then
                imgui.TextColored(amber[1], amber[2], amber[3], amber[4], line)
            else
                imgui.Text(line)
            end
        end
    end
    imgui.Text(string.format("%-8s %6.1f kg", "Total", total))
    imgui.Separator()
    imgui.Text(string.format("Flaps    %5.0f %%", (flaps or 0) * 100))
    if imgui.Button(landing_light == 1 and "Landing light off" or "Landing light on") then
        landing_light_switch()
    end
    if lamp_shown then
        local changed, show = imgui.Checkbox("Lamp window", float_wnd_get_visible(lamp))
        if changed then float_wnd_set_visible(lamp, show and 1 or 0) end
    end
end)
float_wnd_set_onclose(panel, function()
    print("instruments: the fuel and flaps window was closed")
end)
