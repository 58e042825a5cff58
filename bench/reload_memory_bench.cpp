// The process's resident memory across many reloads of a module that opens four ImGui
// windows and loads five images, with a frame drawn after each reload. Not a timing: the
// counters give the resident size once the aircraft is loaded and after the first reloads,
// and the growth per reload after that, which is about nothing once the allocator's and
// OpenGL's caches have reached their working size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_aircraft.h"

namespace {

constexpr int window_count = 4;
constexpr int image_count = 5;
constexpr int warm_up_reloads = 20;
constexpr int measured_reloads = 200;

double resident_mb() {
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0.0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0.0;
}

// An uncompressed 24-bit BMP of size x size pixels in a gradient.
void write_bmp(const std::filesystem::path& path, int size) {
    const int row_bytes = (size * 3 + 3) & ~3;
    const uint32_t pixel_bytes = static_cast<uint32_t>(row_bytes * size);
    std::vector<unsigned char> file(54 + pixel_bytes, 0);
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(size));
    put32(22, static_cast<uint32_t>(size));
    file[26] = 1;
    file[28] = 24;
    put32(34, pixel_bytes);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size * 3; ++x) file[54 + y * row_bytes + x] = static_cast<unsigned char>(x ^ y);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
}

class image_folder {
public:
    image_folder() {
        char pattern[] = "/tmp/ravlo-bench-images-XXXXXX";
        root_ = mkdtemp(pattern);
        for (int i = 1; i <= image_count; ++i) write_bmp(path(i), 128 * i);
    }
    ~image_folder() { std::filesystem::remove_all(root_); }
    image_folder(const image_folder&) = delete;
    image_folder& operator=(const image_folder&) = delete;

    std::string path(int i) const { return (root_ / ("image" + std::to_string(i) + ".bmp")).string(); }

private:
    std::filesystem::path root_;
};

std::string windows_script(const image_folder& images) {
    std::string script = "local images = {}\n";
    for (int i = 1; i <= image_count; ++i)
        script += "images[" + std::to_string(i) + "] = float_wnd_load_image(\"" + images.path(i) + "\")\n";
    script += "for i = 1, " + std::to_string(window_count) + R"( do
    local window = float_wnd_create(320, 240, 1, true)
    float_wnd_set_position(window, 40 * i, 40 * i)
    float_wnd_set_imgui_builder(window, function()
        imgui.Text("Window " .. i)
        imgui.Image(images[i], 64, 64)
        if imgui.Button("Press") then end
    end)
end
)";
    return script;
}

void reload_and_draw() {
    reload_command_handler(g_reload_command, skvCommand_Begin, nullptr);
    skv_host::run_frame();
}

void BM_ReloadMemory(benchmark::State& state) {
    image_folder images;
    bench_aircraft aircraft(bench_init_lua, {{"panels", windows_script(images)}}, true);
    if (skv_host::windows().size() != window_count) return state.SkipWithError("the module made no windows");
    for (auto _ : state) {
        const double at_start = resident_mb();
        for (int i = 0; i < warm_up_reloads; ++i) reload_and_draw();
        const double warm = resident_mb();
        for (int i = 0; i < measured_reloads; ++i) reload_and_draw();
        const double end = resident_mb();
        state.counters["loaded_MB"] = at_start;
        state.counters["warm_MB"] = warm;  // after the first reloads
        state.counters["KB_per_reload"] = (end - warm) * 1024 / measured_reloads;
    }
    if (skv_host::windows().size() != window_count) state.SkipWithError("the reloads lost the windows");
}

}  // namespace

// One run's growth figure moves by some kilobytes per reload with where the allocator and Mesa
// happen to return memory; the median of a few runs is the figure to read.
BENCHMARK(BM_ReloadMemory)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
