-- Calls random rows of the global `imgui` with random argument lists, from a seed, in a few
-- ImGui windows that are destroyed and made again. Each window replays a small program of
-- calls for some frames (so that the user's presses and drags meet the same widgets), and the
-- program mutates as it goes. Scopes open and close at random; now and then one is left
-- unbalanced on purpose.
--
--   local tend, report = RavloGetCode("imgui_fuzz.lua")(){
--       seed = 7, mode = "wild" or "typed", rows = RavloGetCode("rows.lua")(), screen = {640, 480}}
--   function before_physics() tend() end          -- windows come and go
--   function aircraft_unload() report() end       -- one line of figures in the log
--
-- "typed" gives each row arguments that fit its description (edge values included);
-- "wild" gives any value of any kind, in any number. Everything is drawn from math.random,
-- so a seed replays the same calls.

local unpack = unpack or table.unpack

return function(config)
    math.randomseed(config.seed)
    local R = math.random
    local function chance(p) return R() < p end
    local function pick(list, count) return list[R(count or #list)] end
    local wild = config.mode == "wild"
    local screen_w, screen_h = config.screen[1], config.screen[2]
    local made, built, calls = 0, 0, 0  -- windows made, frames built, rows called: for the report

    -- Values ------------------------------------------------------------------------------

    local nan = 0 / 0
    local texts = {
        "", "a", "OK", "##hidden", "label##id", "label###id", "%n%s%d", "%s%s%s%s%s%s%s%s",
        "%999999999d", "%.9999f", "%", "%%", "%*.*f", "%ls", "a\0b", "\0", "\255\254\253",
        "line\nline\n", ".", "/", "..", "##", "###", string.rep("%n", 3000),
        string.rep("abc%n%s\n", 8750), string.rep("\0", 70000), string.rep("\228\184\173", 24000),
    }
    local labels = {"A", "B", "##a", "Pump", "x###y", "Tanks", "%n%s%d"}
    local formats = {
        "%.3f", "%d", "%.0f", "%5.2f ft", "%x", "%e", "%g", "%n", "%s", "%d%d", "%", "",
        "%.999999f", "%*d", "%lld", "%hhd", "%u", "%08X", "%+d %%", "%.2f%n", "%'d", "%-99999d",
    }
    local edge_numbers = {
        0, -0.0, 1, -1, nan, 1 / 0, -1 / 0, 2 ^ 31, -2 ^ 31, 2 ^ 31 - 1, 2 ^ 32, 2 ^ 32 - 1,
        2 ^ 53, -2 ^ 53, 1e308, -1e308, 2 ^ 63, 5e-324, 1e-12, 1e30, -1e30, 3e9, -3e9, 0.5,
        65535, 65536, 1e19, -1e19, 3.4e38, -3.4e38, 1e10, -2 ^ 31 - 1,
    }
    local edge_ints = {-1, 0, 2 ^ 31 - 1, -2 ^ 31, 2 ^ 31, 2 ^ 32 - 1, 2 ^ 32, 65536, 1e9, -1e9, 2 ^ 53}
    local odd_values = {
        {}, {1, 2, 3}, function() end, function() error({}) end,
        setmetatable({}, {__tostring = function() error("no text") end, __index = function() error("no key") end}),
        setmetatable({}, {__tostring = function() return "an object" end}),
        coroutine.create(function() end), io.stdout, true, false,
    }

    local recent = {}  -- values that calls gave back
    local function remember(...)
        for i = 1, select("#", ...) do
            local value = select(i, ...)
            if #recent < 64 then recent[#recent + 1] = value else recent[R(64)] = value end
        end
    end

    local windows = {}  -- the open windows, in the order they were made
    local stale = {}    -- handles of windows that are gone
    local RECENT, HANDLE = {}, {}  -- placeholders resolved when a call runs

    -- A well-typed value of each kind. Most calls get plain values, so that windows live long
    -- enough to meet the user's input; an edgy call draws about a third of its values from
    -- the edges (and any text, empty labels and formats among them).
    local edgy = false
    local edginess = 0.25  -- the share of edgy calls, set for each window
    local function edge(p) return edgy and chance(p or 0.3) end
    local function typed_number()
        if edge() then return pick(edge_numbers) end
        local r = R()
        if r < 0.4 then return R() end
        if r < 0.7 then return R() * 300 end
        return R(-50, 50) + R()
    end
    local function typed_int()
        if edge() then
            if chance(0.5) then return R(0, 2 ^ 31 - 1) end
            return pick(edge_ints)
        end
        if chance(0.5) then return 0 end
        return R(0, 8)
    end
    local function typed_text()
        if edge() then return pick(texts) end
        return pick(labels)
    end
    local function typed_colour()
        if edge() then return pick(edge_ints) end
        return R(0, 2 ^ 32 - 1)
    end

    local typed_reads = {
        Text = typed_text,
        OptText = function() if chance(0.3) then return nil end return typed_text() end,
        AsWritten = function() if edge(0.5) then return pick(texts) end return typed_text() end,
        Format = function() if edge(0.7) then return pick(formats) end return pick(formats, 4) end,
        Float = typed_number,
        FloatPtr = typed_number,
        Int = typed_int,
        IntPtr = typed_int,
        U32 = typed_colour,
        U32Ptr = typed_colour,
        TextureId = function() if edge() then return pick(edge_ints) end return R(0, 8) end,
        Bool = function() return chance(0.5) end,
        BoolPtr = function() return chance(0.5) end,
        OptBoolPtr = function() if chance(0.5) then return nil end return chance(0.5) end,
    }

    local function wild_value()
        local r = R(8)
        if r == 1 then return nil end
        if r == 2 then return pick(edge_numbers) end
        if r == 3 then return pick(texts) end
        if r == 4 then return pick(odd_values) end
        if r == 5 then return RECENT end
        if r == 6 then return HANDLE end
        if r == 7 then return R(-100, 100) end
        return chance(0.5)
    end

    -- The values of one parameter, appended to args; a vector is two or four numbers.
    local function add_typed(args, kind)
        local width = (kind == "Vec2" and 2) or (kind == "Vec4" and 4) or 1
        for _ = 1, width do
            local read = typed_reads[kind] or typed_number
            args.n = args.n + 1
            args[args.n] = read()
            if wild and chance(0.5) then args[args.n] = wild_value() end
        end
    end

    -- Where each pointer parameter's new value comes back among the results, and which
    -- argument takes it the next time.
    local pointer_kinds = {BoolPtr = true, FloatPtr = true, IntPtr = true, U32Ptr = true, OptBoolPtr = true}

    local function make_args(row)
        local args, feeds = {n = 0}, {}
        edgy = chance(edginess)
        local result_at = row.result == "None" and 0 or 1
        for _, param in ipairs(row.params) do
            if param.optional and chance(0.3) then break end
            if pointer_kinds[param.kind] then
                result_at = result_at + 1
                feeds[#feeds + 1] = {arg = args.n + 1, result = result_at}
            end
            add_typed(args, param.kind)
        end
        if wild then
            for _ = 1, R(0, 3) do
                if chance(0.5) and args.n > 0 then args.n = args.n - 1 else args.n = args.n + 1; args[args.n] = wild_value() end
            end
        end
        return args, feeds
    end

    local function resolve(value)
        if value == RECENT then
            if #recent == 0 then return nil end
            return recent[R(#recent)]
        elseif value == HANDLE then
            if #stale > 0 and chance(0.5) then return pick(stale) end
            if #windows > 0 then return pick(windows).handle end
            return nil
        end
        return value
    end

    -- Rows -------------------------------------------------------------------------------

    local rows_by_name = {}
    for _, row in ipairs(config.rows) do rows_by_name[row.name] = row end

    -- What closes each opening row: `always` closes whatever it gave, otherwise only when its
    -- first result is true.
    local scopes = {
        Begin = {"End", true}, BeginChild = {"EndChild", true}, BeginChild_4 = {"EndChild", true},
        BeginGroup = {"EndGroup", true}, BeginDisabled = {"EndDisabled", true},
        BeginTooltip = {"EndTooltip"}, BeginItemTooltip = {"EndTooltip"},
        BeginMenuBar = {"EndMenuBar"}, BeginMainMenuBar = {"EndMainMenuBar"}, BeginMenu = {"EndMenu"},
        BeginPopup = {"EndPopup"}, BeginPopupModal = {"EndPopup"}, BeginPopupContextItem = {"EndPopup"},
        BeginPopupContextWindow = {"EndPopup"}, BeginPopupContextVoid = {"EndPopup"},
        BeginTable = {"EndTable"}, BeginTabBar = {"EndTabBar"}, BeginTabItem = {"EndTabItem"},
        BeginCombo = {"EndCombo"}, BeginListBox = {"EndListBox"},
        BeginDragDropSource = {"EndDragDropSource"}, BeginDragDropTarget = {"EndDragDropTarget"},
        TreeNode = {"TreePop"}, TreeNode_3 = {"TreePop"}, TreeNodeEx = {"TreePop"}, TreeNodeEx_4 = {"TreePop"},
        TreePush = {"TreePop", true},
        PushStyleColor = {"PopStyleColor", true}, PushStyleColor_2 = {"PopStyleColor", true},
        PushStyleVar = {"PopStyleVar", true}, PushStyleVar_2 = {"PopStyleVar", true},
        PushStyleVarX = {"PopStyleVar", true}, PushStyleVarY = {"PopStyleVar", true},
        PushItemFlag = {"PopItemFlag", true}, PushItemWidth = {"PopItemWidth", true},
        PushTextWrapPos = {"PopTextWrapPos", true},
        PushID = {"PopID", true}, PushID_2 = {"PopID", true}, PushID_1 = {"PopID", true},
        PushClipRect = {"PopClipRect", true},
        DrawList_PushClipRect = {"DrawList_PopClipRect", true},
        DrawList_PushClipRectFullScreen = {"DrawList_PopClipRect", true},
        DrawList_PushTextureID = {"DrawList_PopTextureID", true},
        Indent = {"Unindent", true},
    }
    local closers = {}
    for _, scope in pairs(scopes) do closers[scope[1]] = true end
    closers.PopFont = true
    local max_depth = 48

    -- Rows that Dear ImGui takes only inside a scope, by the row that closes it, and how the
    -- fuzzer opens that scope in front of them.
    local inside = {}
    for _, name in ipairs{"TableNextRow", "TableNextColumn", "TableSetColumnIndex", "TableSetupColumn",
                          "TableSetupScrollFreeze", "TableHeader", "TableHeadersRow", "TableAngledHeadersRow",
                          "TableSetColumnEnabled", "TableSetBgColor", "TableGetColumnName", "TableGetColumnFlags"} do
        inside[name] = "EndTable"
    end
    for _, name in ipairs{"BeginTabItem", "TabItemButton", "SetTabItemClosed"} do inside[name] = "EndTabBar" end
    local openers = {
        EndTable = function() return {row = rows_by_name.BeginTable, args = {n = 2, "t", R(1, 6)}, feeds = {}} end,
        EndTabBar = function() return {row = rows_by_name.BeginTabBar, args = {n = 1, "tabs"}, feeds = {}} end,
    }
    local function holds(stack, closer)
        for i = #stack, 1, -1 do
            if stack[i] == closer then return true end
        end
        return false
    end
    -- TreeNodeEx with ImGuiTreeNodeFlags_NoTreePushOnOpen opens no tree to pop.
    local function pushes(step, args, results)
        local scope = scopes[step.row.name]
        if not scope or not (scope[2] or results[1]) then return false end
        local flags = step.row.name:find("^TreeNodeEx") and args[2]
        return not (type(flags) == "number" and math.abs(flags) < 2 ^ 31 and bit.band(flags, 8) ~= 0)
    end

    -- Programs ---------------------------------------------------------------------------

    -- Steps: a call, the close of the innermost open scope, or a window made or destroyed.
    -- A row that needs a scope mostly comes with one opened in front of it; a closing row is
    -- mostly the close of what is open. Now and then either is called as it comes.
    local function make_steps()
        local r = R()
        if r < 0.08 then return {{close = true}} end
        if r < 0.09 then return {{window = true}} end
        local row = pick(config.rows)
        local args, feeds = make_args(row)
        local step = {row = row, args = args, feeds = feeds, protected = chance(0.15)}
        local raw = chance(wild and 0.03 or 0.01)
        if closers[row.name] and not raw then return {{close = true}} end
        step.raw = raw
        local need = inside[row.name]
        if need and chance(0.6) then return {openers[need](), step, {close = true}} end
        return {step}
    end

    local function make_program(record)
        edginess = record.edginess
        local program = {}
        for _ = 1, R(1, 30) do
            for _, step in ipairs(make_steps()) do program[#program + 1] = step end
        end
        return program
    end

    local function call_row(name, ...)
        return imgui[name](...)
    end

    local function resolved_args(args)
        local out = {n = args.n}
        for i = 1, args.n do out[i] = resolve(args[i]) end
        return out
    end

    local function close_top(stack)
        local name = table.remove(stack)
        if name then call_row(name) end
    end

    local function feed_back(step, results)
        if wild and not chance(0.5) then return end
        for _, feed in ipairs(step.feeds) do
            local value = results[feed.result]
            if value ~= nil then step.args[feed.arg] = value end
        end
    end

    local make_window, destroy_window

    local function run_call(step, stack)
        if scopes[step.row.name] and #stack >= max_depth then return end
        local need = inside[step.row.name]
        if need and not step.raw and not holds(stack, need) then return end
        local args = resolved_args(step.args)
        calls = calls + 1
        local results
        if step.protected then
            results = {pcall(call_row, step.row.name, unpack(args, 1, args.n))}
            if not table.remove(results, 1) then return end
        else
            results = {call_row(step.row.name, unpack(args, 1, args.n))}
        end
        remember(unpack(results, 1, 4))
        feed_back(step, results)
        if pushes(step, args, results) then stack[#stack + 1] = scopes[step.row.name][1] end
    end

    local function run_window_step(self)
        local r = R()
        if r < 0.4 then make_window()
        elseif r < 0.7 and #windows > 0 then destroy_window(pick(windows))
        elseif r < 0.8 then destroy_window(self)
        else float_wnd_bring_to_front(resolve(HANDLE)) end
    end

    local function run_program(record)
        local stack = {}
        for _, step in ipairs(record.program) do
            if step.close then close_top(stack)
            elseif step.window then run_window_step(record)
            else run_call(step, stack) end
        end
        -- What is still open closes innermost first, but now and then stays open.
        if chance(wild and 0.02 or 0.005) then return end
        while #stack > 0 do close_top(stack) end
    end

    local function mutate(record)
        if chance(1 / 15) then
            record.program = make_program(record)
        elseif chance(0.2) then
            edginess = record.edginess
            local program = record.program
            for _ = 1, R(1, 3) do
                local at = R(#program + 1)
                local steps = make_steps()
                if at <= #program and chance(0.5) then table.remove(program, at) end
                for i = #steps, 1, -1 do table.insert(program, at, steps[i]) end
            end
        end
    end

    -- Windows ----------------------------------------------------------------------------

    local frame = 0
    local by_handle = {}

    local function build(handle)
        local record = by_handle[handle]
        if not record then return end
        record.built = frame
        built = built + 1
        mutate(record)
        run_program(record)
    end

    function make_window()
        if #windows >= 6 then return end
        local width, height = R(120, math.floor(screen_w * 0.7)), R(90, math.floor(screen_h * 0.7))
        local handle = float_wnd_create(width, height, 1, true)
        if not handle then return end
        made = made + 1
        -- Some windows are calm and live long, meeting more of the user's input; others
        -- are mostly edges.
        local record = {handle = handle, built = frame, edginess = R() * 0.4}
        record.program = make_program(record)
        windows[#windows + 1] = record
        by_handle[handle] = record
        float_wnd_set_title(handle, "fuzz " .. made)
        float_wnd_set_position(handle, R(0, screen_w - width), R(0, screen_h - height))
        float_wnd_set_imgui_builder(handle, build)
        float_wnd_set_onclose(handle, function(w) remember(w) end)
    end

    function destroy_window(record)
        for i, each in ipairs(windows) do
            if each == record then
                table.remove(windows, i)
                by_handle[record.handle] = nil
                stale[#stale + 1] = record.handle
                float_wnd_destroy(record.handle)
                return
            end
        end
    end

    -- Every frame: windows come and go, and a few rows are called outside any frame, where
    -- they must do nothing.
    local function tend_windows()
        frame = frame + 1
        for i = #windows, 1, -1 do
            local record = windows[i]
            local stopped = frame - record.built > 2
            if chance(stopped and 0.3 or 1 / 40) then destroy_window(record) end
        end
        local wanted = R(1, 4)
        while #windows < wanted do
            local count = #windows
            make_window()
            if #windows == count then break end
        end
        for _ = 1, R(0, 2) do
            local row = pick(config.rows)
            local args = resolved_args((make_args(row)))
            pcall(call_row, row.name, unpack(args, 1, args.n))
        end
    end

    -- One line for the log: how much the run did.
    local function report()
        print(string.format("imgui fuzz: seed %d, %s, %d frames, %d windows made, %d window frames built, %d calls",
                            config.seed, config.mode, frame, made, built, calls))
    end

    return tend_windows, report
end
