-- The Kestrel's instruments, in two windows of their own:
--   "Kestrel instruments", an ImGui panel built in Lua: the badge (an image of this folder),
--   the fuel tanks and the flaps, sliders for the panel dimmer and the ferry tank, a
--   checkbox that works the landing-light switch, and a plot of the airspeed drawn line by
--   line into the window's draw list;
--   "Landing light", a plain window that draws itself: a lamp, lit while the light is on.
--   A click on it works the landing-light switch.
-- Close either with its close box: the next frame tells this module. Reload the scripts to
-- bring them back.

local ffi = require("ffi")

bind_dataref(namespace, "fuel", "kestrel/fuel/qty")  -- left, right, reserve, ferry (kg)
bind_dataref(namespace, "ferry_tank", "kestrel/fuel/qty[3]")
bind_dataref(namespace, "landing_light", "kestrel/lights/landing")
bind_dataref(namespace, "airspeed", "kestrel/airspeed_kt")

-- The flaps and the dimmer are the systems module's own datarefs, which it makes when it
-- runs, after this module: look them up once every module runs. Until then they read as nil.
local systems_bound = false
function aircraft_load()
    if not systems_bound then
        bind_dataref(namespace, "flaps", "kestrel/flaps/ratio")
        bind_dataref(namespace, "dimmer", "kestrel/panel/dimmer")
        systems_bound = true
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

-- The airspeed of the last four seconds, one sample a frame, oldest first.
local speed_samples, speed_history = 240, {}
function after_physics()
    if #speed_history == speed_samples then table.remove(speed_history, 1) end
    speed_history[#speed_history + 1] = airspeed
end

-- A packed colour for the draw list, from bytes: alpha in the high byte, red in the low.
local function rgba(r, g, b, a)
    return ((a * 256 + b) * 256 + g) * 256 + r
end
local plot_colours = {
    frame = rgba(90, 100, 115, 255),
    grid = rgba(55, 62, 75, 255),
    limit = rgba(255, 178, 51, 255),
    speed = rgba(90, 230, 120, 255),
}
local plot_range = { 60, 130 }  -- knots, bottom to top
local flap_limit_kt = 100

-- The plot fills the rectangle from (left, top) to (right, bottom), in the window's
-- coordinates: the builder's window starts at Dear ImGui's origin.
local function plot_y(kt, top, bottom)
    local low, high = plot_range[1], plot_range[2]
    local t = (math.max(low, math.min(high, kt)) - low) / (high - low)
    return bottom - t * (bottom - top)
end

local function draw_plot_frame(left, top, right, bottom)
    local c = plot_colours.frame
    imgui.DrawList_AddLine(left, top, right, top, c)
    imgui.DrawList_AddLine(right, top, right, bottom, c)
    imgui.DrawList_AddLine(right, bottom, left, bottom, c)
    imgui.DrawList_AddLine(left, bottom, left, top, c)
    for kt = 80, 120, 20 do
        local y = plot_y(kt, top, bottom)
        imgui.DrawList_AddLine(left + 1, y, right - 1, y, plot_colours.grid)
    end
    local limit = plot_y(flap_limit_kt, top, bottom)
    imgui.DrawList_AddLine(left + 1, limit, right - 1, limit, plot_colours.limit)
end

local function draw_plot_trace(left, top, right, bottom)
    local step = (right - left - 2) / (speed_samples - 1)
    local x, y
    for i, kt in ipairs(speed_history) do
        local next_x, next_y = left + 1 + (i - 1) * step, plot_y(kt, top, bottom)
        if x then imgui.DrawList_AddLine(x, y, next_x, next_y, plot_colours.speed, 2) end
        x, y = next_x, next_y
    end
end

local function draw_plot(left, top, right, bottom)
    draw_plot_frame(left, top, right, bottom)
    draw_plot_trace(left, top, right, bottom)
end

local panel_width, panel_height, plot_height = 310, 272, 60
local panel = float_wnd_create(panel_width, panel_height, 1, true)
float_wnd_set_title(panel, "Kestrel instruments")
float_wnd_set_position(panel, 40, 40)
local badge = float_wnd_load_image(module_folder() .. "badge.png")
local amber = { 1.0, 0.7, 0.2, 1.0 }
local Col = imgui.constant.Col
local second_column = 155

local function tank_text(name, kg)
    local line = kg and string.format("%-8s %5.1f kg", name, kg) or string.format("%-8s    --", name)
    if kg and kg < low_fuel_kg then
        imgui.TextColored(amber[1], amber[2], amber[3], amber[4], line)
    else
        imgui.Text(line)
    end
end

local function fuel_and_flaps()
    local total = 0
    for i, name in ipairs(tank_names) do
        local kg = fuel and fuel[i]
        total = total + (kg or 0)
        if i % 2 == 0 then imgui.SameLine(second_column) end
        tank_text(name, kg)
    end
    imgui.Text(string.format("%-8s %5.1f kg", "Total", total))
    imgui.SameLine(second_column)
    imgui.Text(string.format("%-8s %5.0f %%", "Flaps", (flaps or 0) * 100))
end

-- Each slider writes its dataref while the pilot drags it.
local function controls()
    local changed, value = imgui.SliderFloat("Dimmer", dimmer or 0, 0, 1, "%.2f")
    if changed and dimmer then dimmer = value end
    changed, value = imgui.SliderFloat("Ferry tank", ferry_tank or 0, 0, 100, "%.0f kg")
    if changed and ferry_tank then ferry_tank = value end
    -- The checkbox shows the light and works its switch, as the lamp does.
    if imgui.Checkbox("Landing light", landing_light == 1) then landing_light_switch() end
    if lamp_shown then
        imgui.SameLine(second_column)
        local lamp_changed, show = imgui.Checkbox("Lamp window", float_wnd_get_visible(lamp))
        if lamp_changed then float_wnd_set_visible(lamp, show and 1 or 0) end
    end
end

-- The plot takes the bottom of the window, under the last line of text.
local function airspeed_plot(window)
    imgui.Text(string.format("Airspeed %4.0f kt", airspeed or 0))
    local width, height = float_wnd_get_dimensions(window)
    draw_plot(8, height - 8 - plot_height, width - 8, height - 8)
end

float_wnd_set_imgui_builder(panel, function(window, left, bottom)
    -- The dimmer dims the panel's text, down to a third.
    local glow = 0.35 + 0.65 * (dimmer or 1)
    imgui.PushStyleColor_2(Col.Text, glow, glow, glow, 1)
    if badge then
        imgui.Image(badge, 32, 32)
        imgui.SameLine()
    end
    imgui.Text("KESTREL  instruments")
    imgui.Separator()
    fuel_and_flaps()
    imgui.Separator()
    controls()
    imgui.Separator()
    airspeed_plot(window)
    imgui.PopStyleColor()
end)
float_wnd_set_onclose(panel, function()
    print("instruments: the panel window was closed")
end)
