// Rows of the global `imgui` called from a Lua loop inside a Dear ImGui frame, against the
// same Dear ImGui calls made from C++ in the same kind of frame:
//   - 1000 imgui.Button("OK") against 1000 ImGui::Button("OK");
//   - 1000 imgui.DrawList_AddLine against ImGui::GetWindowDrawList()->AddLine;
//   - one frame of a builder that draws 1000 mixed widgets, in Lua and in C++.
// The first two keep one frame open and start a new one between iterations, untimed; the
// builder's frames are timed whole, NewFrame to Render. A Lua loop of calls to a C function
// that does nothing shows what the Lua-to-C call alone costs: LuaJIT does not compile calls
// to a lua_CFunction, so every row pays it.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "bench_aircraft.h"
#include "bench_imgui_frame.h"
#include "bench_ratio.h"
#include "imgui.h"

namespace {

constexpr int calls_per_loop = 1000;
constexpr int builder_groups = 100;  // of ten widgets each

int bench_nothing(lua_State*) { return 0; }

// The rows are looked up in the table on every call, as a builder does. `empty` holds the
// C function that does nothing under the same kind of name.
constexpr const char* loops = R"(
local imgui = imgui
local empty = { Button = bench_nothing, DrawList_AddLine = bench_nothing }
function button_loop(n) for i = 1, n do imgui.Button("OK") end return n end
function empty_button_loop(n) for i = 1, n do empty.Button("OK") end return n end
function add_line_loop(n) for i = 1, n do imgui.DrawList_AddLine(10, 20, 300, 40, 0xFF00FF00) end return n end
function empty_add_line_loop(n) for i = 1, n do empty.DrawList_AddLine(10, 20, 300, 40, 0xFF00FF00) end return n end

local names, pumps, valves, flows, open, flow = {}, {}, {}, {}, {}, {}
for i = 1, 100 do
    names[i], pumps[i], valves[i], flows[i] = "Tank " .. i, "Pump " .. i, "Valve " .. i, "Flow " .. i
    open[i], flow[i] = i % 2 == 0, i / 100
end
local Col_Text = imgui.constant.Col.Text
local presses = 0
function builder()
    for i = 1, 100 do
        imgui.Text(names[i])
        imgui.SameLine()
        if imgui.Button(pumps[i]) then presses = presses + 1 end
        local _, is_open = imgui.Checkbox(valves[i], open[i])
        open[i] = is_open
        local _, value = imgui.SliderFloat(flows[i], flow[i], 0, 1)
        flow[i] = value
        imgui.PushStyleColor(Col_Text, 0xFF4080FF)
        imgui.Text("pressure low")
        imgui.PopStyleColor()
        imgui.DrawList_AddLine(400, 10 * i, 600, 10 * i, 0xFFFFFFFF)
        imgui.Separator()
    end
end
)";

// The builder above, written in C++.
class cpp_builder {
public:
    cpp_builder() {
        for (int i = 1; i <= builder_groups; ++i) {
            const std::string n = std::to_string(i);
            names_.push_back("Tank " + n);
            pumps_.push_back("Pump " + n);
            valves_.push_back("Valve " + n);
            flows_.push_back("Flow " + n);
            open_.push_back(i % 2 == 0);
            flow_.push_back(static_cast<float>(i) / 100.0f);
        }
    }

    void build() {
        for (int i = 0; i < builder_groups; ++i) {
            ImGui::Text("%s", names_[i].c_str());
            ImGui::SameLine();
            if (ImGui::Button(pumps_[i].c_str())) ++presses_;
            bool is_open = open_[i];
            ImGui::Checkbox(valves_[i].c_str(), &is_open);
            open_[i] = is_open;
            ImGui::SliderFloat(flows_[i].c_str(), &flow_[i], 0.0f, 1.0f);
            ImGui::PushStyleColor(ImGuiCol_Text, 0xFF4080FFu);
            ImGui::Text("pressure low");
            ImGui::PopStyleColor();
            const float y = 10.0f * static_cast<float>(i + 1);
            ImGui::GetWindowDrawList()->AddLine(ImVec2(400.0f, y), ImVec2(600.0f, y), 0xFFFFFFFFu);
            ImGui::Separator();
        }
    }

private:
    std::vector<std::string> names_, pumps_, valves_, flows_;
    std::vector<bool> open_;
    std::vector<float> flow_;
    int presses_ = 0;
};

// A module's state with the loops above, and a frame to run them in.
class bench_setup {
public:
    explicit bench_setup(benchmark::State& state) : aircraft_(bench_init_lua, bench_modules(1)) {
        L = bench_aircraft::first_state();
        lua_register(L, "bench_nothing", bench_nothing);
        if (const std::string error = bench_run_lua(L, loops); !error.empty()) {
            state.SkipWithError(error.c_str());
            ready_ = false;
        }
    }
    bool ready() const { return ready_; }

    // Runs the Lua loop of n calls; false when it raised an error.
    bool lua_loop(const char* loop, int n) const { return bench_call_loop(L, loop, n) == n; }
    bool lua_builder() const {
        lua_getglobal(L, "builder");
        if (lua_pcall(L, 0, 0, 0) == 0) return true;
        lua_pop(L, 1);
        return false;
    }

private:
    bench_aircraft aircraft_;  // before the frame: the plug-in starts without a Dear ImGui context
    bool ready_ = true;

public:
    lua_State* L = nullptr;
    bench_imgui_frame frame;
};

// Vertices that a few calls of the loop add to the frame: 0 when they drew nothing.
template <class Loop>
int drawn_by(bench_imgui_frame& frame, Loop loop) {
    frame.begin();
    const int before = bench_imgui_frame::vertices();
    loop();
    const int drawn = bench_imgui_frame::vertices() - before;
    frame.end();
    return drawn;
}

// 1000 calls per iteration in an open frame; the frame is renewed between iterations.
template <class Loop>
void run_calls_in_frame(benchmark::State& state, bench_setup& setup, Loop loop) {
    setup.frame.begin();
    for (auto _ : state) {
        loop();
        state.PauseTiming();
        setup.frame.end();
        setup.frame.begin();
        state.ResumeTiming();
    }
    setup.frame.end();
    state.counters["per_call"] = benchmark::Counter(calls_per_loop, benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}

// A Lua loop whose rows must draw what the C++ loop draws.
template <class CppLoop>
void run_lua_rows(benchmark::State& state, const char* loop, CppLoop cpp_loop) {
    bench_setup setup(state);
    if (!setup.ready()) return;
    setup.frame.begin();  // a window's first frame does not count
    setup.frame.end();
    const int lua_drawn = drawn_by(setup.frame, [&] { setup.lua_loop(loop, 4); });
    const int cpp_drawn = drawn_by(setup.frame, [&] {
        for (int i = 0; i < 4; ++i) cpp_loop();
    });
    if (lua_drawn == 0 || lua_drawn != cpp_drawn) return state.SkipWithError("the Lua rows draw other things");
    run_calls_in_frame(state, setup, [&] { benchmark::DoNotOptimize(setup.lua_loop(loop, calls_per_loop)); });
}

template <class Call>
void run_cpp_calls(benchmark::State& state, Call call) {
    bench_setup setup(state);
    if (!setup.ready()) return;
    run_calls_in_frame(state, setup, [&] {
        for (int i = 0; i < calls_per_loop; ++i) call();
    });
}

void cpp_button() { benchmark::DoNotOptimize(ImGui::Button("OK")); }
void cpp_add_line() {
    ImGui::GetWindowDrawList()->AddLine(ImVec2(10.0f, 20.0f), ImVec2(300.0f, 40.0f), 0xFF00FF00u);
}

void BM_ImguiButtonLua(benchmark::State& state) { run_lua_rows(state, "button_loop", cpp_button); }
void BM_ImguiButtonCpp(benchmark::State& state) { run_cpp_calls(state, cpp_button); }

// The least any row can take: the C++ call and a Lua-to-C call that does nothing.
void BM_ImguiButtonCppAndEmptyCall(benchmark::State& state) {
    bench_setup setup(state);
    if (!setup.ready()) return;
    run_calls_in_frame(state, setup, [&] {
        for (int i = 0; i < calls_per_loop; ++i) cpp_button();
        benchmark::DoNotOptimize(setup.lua_loop("empty_button_loop", calls_per_loop));
    });
}

void BM_ImguiEmptyCall(benchmark::State& state) {
    bench_setup setup(state);
    if (!setup.ready()) return;
    run_calls_in_frame(state, setup,
                       [&] { benchmark::DoNotOptimize(setup.lua_loop("empty_button_loop", calls_per_loop)); });
}

void BM_ImguiAddLineLua(benchmark::State& state) { run_lua_rows(state, "add_line_loop", cpp_add_line); }
void BM_ImguiAddLineCpp(benchmark::State& state) { run_cpp_calls(state, cpp_add_line); }

// A C++ author would fetch the draw list once.
void BM_ImguiAddLineCppHeldList(benchmark::State& state) {
    bench_setup setup(state);
    if (!setup.ready()) return;
    run_calls_in_frame(state, setup, [&] {
        ImDrawList* list = ImGui::GetWindowDrawList();
        for (int i = 0; i < calls_per_loop; ++i)
            list->AddLine(ImVec2(10.0f, 20.0f), ImVec2(300.0f, 40.0f), 0xFF00FF00u);
    });
}

void BM_ImguiAddLineCppAndEmptyCall(benchmark::State& state) {
    bench_setup setup(state);
    if (!setup.ready()) return;
    run_calls_in_frame(state, setup, [&] {
        for (int i = 0; i < calls_per_loop; ++i) cpp_add_line();
        benchmark::DoNotOptimize(setup.lua_loop("empty_add_line_loop", calls_per_loop));
    });
}

void BM_ImguiAddLineEmptyCall(benchmark::State& state) {
    bench_setup setup(state);
    if (!setup.ready()) return;
    run_calls_in_frame(state, setup,
                       [&] { benchmark::DoNotOptimize(setup.lua_loop("empty_add_line_loop", calls_per_loop)); });
}

// Whole frames of the builder; the Lua one must draw what the C++ one draws.
void BM_ImguiBuilderLua(benchmark::State& state) {
    bench_setup setup(state);
    if (!setup.ready()) return;
    cpp_builder reference;
    setup.frame.begin();
    setup.frame.end();
    const int lua_drawn = drawn_by(setup.frame, [&] { setup.lua_builder(); });
    const int cpp_drawn = drawn_by(setup.frame, [&] { reference.build(); });
    if (lua_drawn == 0 || lua_drawn != cpp_drawn) return state.SkipWithError("the Lua builder draws other things");
    for (auto _ : state) {
        setup.frame.begin();
        benchmark::DoNotOptimize(setup.lua_builder());
        setup.frame.end();
    }
}

void BM_ImguiBuilderCpp(benchmark::State& state) {
    bench_setup setup(state);
    if (!setup.ready()) return;
    cpp_builder builder;
    for (auto _ : state) {
        setup.frame.begin();
        builder.build();
        setup.frame.end();
    }
}

[[maybe_unused]] const bool ratios_added =
    add_bench_ratio("imgui.Button('OK'), 1000 from Lua", "BM_ImguiButtonLua", "BM_ImguiButtonCpp", 1.3) &&
    add_bench_ratio("  against C++ + an empty Lua-to-C call", "BM_ImguiButtonLua", "BM_ImguiButtonCppAndEmptyCall",
                    0) &&
    add_bench_ratio("  1000 empty Lua-to-C calls (\"OK\")", "BM_ImguiEmptyCall", "", 0) &&
    add_bench_ratio("imgui.DrawList_AddLine, 1000 from Lua", "BM_ImguiAddLineLua", "BM_ImguiAddLineCpp", 1.3) &&
    add_bench_ratio("  against C++ + an empty Lua-to-C call", "BM_ImguiAddLineLua", "BM_ImguiAddLineCppAndEmptyCall",
                    0) &&
    add_bench_ratio("  against C++ with the draw list held", "BM_ImguiAddLineLua", "BM_ImguiAddLineCppHeldList", 0) &&
    add_bench_ratio("  1000 empty Lua-to-C calls (5 numbers)", "BM_ImguiAddLineEmptyCall", "", 0) &&
    add_bench_ratio("builder of 1000 mixed widgets, a frame", "BM_ImguiBuilderLua", "BM_ImguiBuilderCpp", 1.5);

}  // namespace

BENCHMARK(BM_ImguiButtonCpp);
BENCHMARK(BM_ImguiButtonCppAndEmptyCall);
BENCHMARK(BM_ImguiEmptyCall);
BENCHMARK(BM_ImguiButtonLua);
BENCHMARK(BM_ImguiAddLineCpp);
BENCHMARK(BM_ImguiAddLineCppAndEmptyCall);
BENCHMARK(BM_ImguiAddLineCppHeldList);
BENCHMARK(BM_ImguiAddLineEmptyCall);
BENCHMARK(BM_ImguiAddLineLua);
BENCHMARK(BM_ImguiBuilderCpp);
BENCHMARK(BM_ImguiBuilderLua);
