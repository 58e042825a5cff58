// Fuzzes image loading: crafted headers and random mutations of small whole files of every
// format the decoder reads, loaded through LoadImageTexture one after another in a child
// process, each under a CPU limit of its own. An input on which the child ends badly (a
// sanitizer report aborts it) or that runs past its CPU limit is a failure: it is kept, and a
// new child goes on after it. Prints per format the worst CPU time of a load and the peak
// resident memory of the children (their own memory included).
//
//   image_fuzz [--inputs N] [--seed S] [--cpu SECONDS] [--rss-mb MB] [--keep DIR] [--format NAME]
//   image_fuzz [--cpu SECONDS] [--rss-mb MB] --replay FILE...   loads kept inputs again
#include <lua.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "skv/skv.h"
#include "tests/support/image_files.h"
#include "windows/script_windows.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace {

using namespace ravlo_test;

std::string Written(const std::function<int(stbi_write_func*, void*)>& write) {
    std::string out;
    write([](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
          &out);
    return out;
}

// A small picture with some detail, RGBA.
std::vector<unsigned char> Picture(int width, int height) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {static_cast<unsigned char>(x * 37), static_cast<unsigned char>(y * 53),
                                         static_cast<unsigned char>((x ^ y) * 11), static_cast<unsigned char>(200 + x)});
    return pixels;
}

struct Format {
    std::string name;
    std::vector<std::string> seeds;
    // A header of random sizes, as the crafted part of the inputs.
    std::function<std::string(std::mt19937&)> crafted;
};

int AnySide(std::mt19937& random) {
    static const int sides[] = {0, 1, 2, 7, 8, 9, 127, 128, 129, 255, 256, 4095, 4096, 8192, 16384, 16385, 32767, 32768, 65535};
    return random() % 2 ? sides[random() % std::size(sides)] : static_cast<int>(random() % 300);
}

std::vector<Format> Formats() {
    const std::vector<unsigned char> p = Picture(16, 12);
    std::vector<float> floats(p.begin(), p.end());
    for (float& f : floats) f /= 64.0f;
    auto png = [&](int comp) {
        return Written([&](stbi_write_func* f, void* c) { return stbi_write_png_to_func(f, c, 16, 12, comp, p.data(), 16 * comp); });
    };
    auto jpg = [&](int comp, int quality) {
        return Written([&](stbi_write_func* f, void* c) { return stbi_write_jpg_to_func(f, c, 16, 12, comp, p.data(), quality); });
    };
    const std::string pixels48(reinterpret_cast<const char*>(p.data()), 48);
    std::vector<Format> formats = {
        {"png", {png(4), png(3), png(1), png(2)}, [](std::mt19937& r) {
             return png_of(AnySide(r), AnySide(r), std::string(1, "\x01\x02\x04\x08\x10"[r() % 5]) + std::string(1, "\x00\x02\x03\x04\x06"[r() % 5]),
                           zeros_deflated(1 + r() % 100000));
         }},
        {"jpeg", {jpg(3, 90), jpg(1, 50), jpg(3, 10)}, [](std::mt19937& r) {
             return grey_jpeg_of_empty_scans(false, AnySide(r), AnySide(r), static_cast<int>(r() % 80));
         }},
        {"progressive_jpeg", {grey_jpeg_of_empty_scans(true, 16, 16, 4), grey_jpeg_of_empty_scans(true, 40, 24, 10)},
         [](std::mt19937& r) { return grey_jpeg_of_empty_scans(true, AnySide(r), AnySide(r), static_cast<int>(r() % 400)); }},
        {"gif", {one_pixel_gif(4, 4), one_pixel_gif(1, 1), one_pixel_gif(64, 3)},
         [](std::mt19937& r) { return one_pixel_gif(AnySide(r), AnySide(r)) + std::string(r() % 20000, '\0'); }},
        {"bmp",
         {Written([&](stbi_write_func* f, void* c) { return stbi_write_bmp_to_func(f, c, 16, 12, 4, p.data()); }),
          Written([&](stbi_write_func* f, void* c) { return stbi_write_bmp_to_func(f, c, 16, 12, 3, p.data()); })},
         [](std::mt19937& r) { return bmp(AnySide(r), (r() % 2 ? -1 : 1) * AnySide(r), "\x01\x04\x08\x10\x18\x20"[r() % 6], r() % 5000); }},
        {"tga",
         {Written([&](stbi_write_func* f, void* c) { return stbi_write_tga_to_func(f, c, 16, 12, 4, p.data()); }),
          Written([&](stbi_write_func* f, void* c) { return stbi_write_tga_to_func(f, c, 16, 12, 1, p.data()); })},
         [](std::mt19937& r) { return tga(r() % 2 ? 2 : 10, AnySide(r), AnySide(r), "\x08\x10\x18\x20"[r() % 4], std::string(r() % 5000, '\x81')); }},
        {"psd", {psd(4, 4) + pixels48, psd(16, 1) + pixels48},
         [](std::mt19937& r) { return psd(AnySide(r), AnySide(r)) + std::string(r() % 5000, '\x01'); }},
        {"pic", {pic(1, 1), pic(2, 1) + std::string(3, '\x40')},
         [](std::mt19937& r) { return pic(AnySide(r), AnySide(r)) + std::string(r() % 5000, '\x7f'); }},
        {"pnm", {"P6 4 4 255\n" + pixels48, "P5 8 6 255\n" + pixels48},
         [](std::mt19937& r) { return "P6 " + std::to_string(AnySide(r)) + " " + std::to_string(AnySide(r)) + " 255\n" + std::string(r() % 5000, 'x'); }},
        {"hdr",
         {Written([&](stbi_write_func* f, void* c) { return stbi_write_hdr_to_func(f, c, 16, 12, 4, floats.data()); }),
          Written([&](stbi_write_func* f, void* c) { return stbi_write_hdr_to_func(f, c, 4, 12, 4, floats.data()); }),
          hdr(8, 2) + hdr_row() + hdr_row()},
         [](std::mt19937& r) {
             std::string body;
             for (int rows = static_cast<int>(r() % 20); rows > 0; --rows) body += hdr_row();
             return hdr(AnySide(r), AnySide(r)) + body + std::string(r() % 3000, '\x80');
         }},
    };
    return formats;
}

// Values that sit on the edges of sizes and counts.
uint32_t Edge(std::mt19937& random) {
    static const uint32_t edges[] = {0, 1, 2, 7, 8, 0x7f, 0x80, 0xff, 0x100, 0x7fff, 0x8000, 0xffff, 0x10000,
                                     0x7fffffff, 0x80000000, 0xffffffff};
    return edges[random() % std::size(edges)];
}

void Mutate(std::string& data, std::mt19937& random) {
    if (data.empty()) data = "\0";
    const int count = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < count && !data.empty(); ++i) {
        const size_t at = random() % data.size();
        switch (random() % 8) {
            case 0:
                data[at] = static_cast<char>(data[at] ^ (1 << (random() % 8)));
                break;
            case 1:
                data[at] = static_cast<char>(Edge(random));
                break;
            case 2: {  // a 16- or 32-bit field, either order
                const int bytes = random() % 2 ? 2 : 4;
                const uint32_t value = Edge(random);
                const std::string field = random() % 2 ? le(value, bytes) : be(value, bytes);
                data.replace(at, std::min(field.size(), data.size() - at), field);
                break;
            }
            case 3:
                data.insert(at, std::string(1 + random() % 16, static_cast<char>(random())));
                break;
            case 4:
                data.erase(at, 1 + random() % 16);
                break;
            case 5: {  // a stretch repeated: more chunks, scans, runs
                const size_t length = 1 + random() % std::min<size_t>(64, data.size() - at);
                const std::string piece = data.substr(at, length);
                for (int n = 1 + static_cast<int>(random() % 20); n > 0; --n) data.insert(at, piece);
                break;
            }
            case 6:
                data.resize(at);
                break;
            default:
                data[at] = static_cast<char>(random());
        }
    }
}

struct Worst {
    double cpu = 0;
    long peak_kb = 0;
    int inputs = 0;
    int loaded = 0;
    int failures = 0;
    int cpu_input = -1;
    int peak_input = -1;
};

constexpr long kRestartGrowthKb = 64 * 1024;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What a worker reports: before each load the input's number, after it the costs.
struct Report {
    int input;
    int done;  // 0 starting, 1 refused, 2 loaded
    double cpu;
    long peak_kb;
};

// Loads inputs from `first` on in a child, each under a CPU limit of its own, until one
// takes the child's resident memory past `rss_mb`; returns the number of the input the child
// ended on badly, or the count when all went through.
int RunWorker(lua_State* L, const std::vector<std::filesystem::path>& paths, int first, int cpu_seconds, long rss_mb,
              Worst& worst) {
    int channel[2];
    if (pipe(channel) != 0) std::exit(2);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const long start_kb = PeakKb();
        for (int n = first; n < static_cast<int>(paths.size()); ++n) {
            Report report{n, 0, 0, 0};
            if (write(channel[1], &report, sizeof report) != sizeof report) _exit(2);
            const double before = CpuSeconds();
            const rlimit limit{static_cast<rlim_t>(before) + static_cast<rlim_t>(cpu_seconds) + 1, RLIM_INFINITY};
            setrlimit(RLIMIT_CPU, &limit);
            report.done = 1;
            try {
                flwnd::LoadImageTexture(L, paths[n].string());
                report.done = 2;
            } catch (const std::runtime_error&) {
            }
            report.cpu = CpuSeconds() - before;
            report.peak_kb = PeakKb();
            if (report.cpu > cpu_seconds) _exit(4);
            if (report.peak_kb > rss_mb * 1024) _exit(5);
            if (write(channel[1], &report, sizeof report) != sizeof report) _exit(2);
            // The allocator keeps what a large load took: the next loads start in a new child.
            if (report.peak_kb > start_kb + kRestartGrowthKb) _exit(6);
        }
        _exit(0);
    }
    close(channel[1]);
    Report report{first, 0, 0, 0};
    int current = first;
    bool finished = true;
    while (read(channel[0], &report, sizeof report) == sizeof report) {
        current = report.input;
        finished = report.done != 0;
        if (!finished) continue;
        ++worst.inputs;
        if (report.done == 2) ++worst.loaded;
        if (report.cpu > worst.cpu) {
            worst.cpu = report.cpu;
            worst.cpu_input = report.input;
        }
        if (report.peak_kb > worst.peak_kb) {
            worst.peak_kb = report.peak_kb;
            worst.peak_input = report.input;
        }
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (clean && finished) return static_cast<int>(paths.size());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 6 && finished) return RunWorker(L, paths, current + 1, cpu_seconds, rss_mb, worst);
    ++worst.inputs;
    return current;
}

}  // namespace

// Under AddressSanitizer, freed memory waits in a small quarantine only, so that the peak
// memory reported is the loads' own rather than what the sanitizer holds back.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=8"; }

int main(int argc, char** argv) {
    int inputs = 1000;
    unsigned seed = 1;
    int cpu_seconds = 10;
    long rss_mb = 1024;
    std::string keep = "image_fuzz_failures";
    std::string only;
    std::vector<std::filesystem::path> replay;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--replay") {
            replay.assign(argv + i + 1, argv + argc);
            break;
        }
        if (option == "--inputs") inputs = std::atoi(argv[i + 1]);
        else if (option == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (option == "--cpu") cpu_seconds = std::atoi(argv[i + 1]);
        else if (option == "--rss-mb") rss_mb = std::atol(argv[i + 1]);
        else if (option == "--keep") keep = argv[i + 1];
        else if (option == "--format") only = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: image_fuzz [--inputs N] [--seed S] [--cpu SECONDS] [--rss-mb MB] [--keep DIR] [--format NAME] [--replay FILE...]\n");
            return 2;
        }
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("image_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    lua_State* L = luaL_newstate();
    // The host's screen, made once here: a load's costs are then its own.
    int texture = 0;
    SKVGenerateTextureNumbers(&texture, 1);
    int failures = 0;
    if (!replay.empty()) {
        Worst worst;
        for (int next = 0; next < static_cast<int>(replay.size());) {
            const int failed = RunWorker(L, replay, next, cpu_seconds, rss_mb, worst);
            if (failed >= static_cast<int>(replay.size())) break;
            std::printf("failed: %s\n", replay[failed].c_str());
            ++failures;
            next = failed + 1;
        }
        std::printf("replayed %d, loaded %d, worst cpu %.2fs, peak rss %.1f MB\n", worst.inputs, worst.loaded, worst.cpu,
                    static_cast<double>(worst.peak_kb) / 1024.0);
        lua_close(L);
        return failures == 0 ? 0 : 1;
    }
    std::printf("%-17s %8s %7s %9s %12s %8s\n", "format", "inputs", "loaded", "worst_cpu", "peak_rss_MB", "failed");
    for (const Format& format : Formats()) {
        if (!only.empty() && format.name != only) continue;
        std::mt19937 random(seed * 7919u + static_cast<unsigned>(std::hash<std::string>{}(format.name)));
        Worst worst;
        std::vector<std::filesystem::path> paths;
        for (int n = 0; n < inputs; ++n) {
            // One in eight a crafted header, the rest mutations of a whole file.
            std::string data = random() % 8 == 0 ? format.crafted(random) : format.seeds[random() % format.seeds.size()];
            if (random() % 4 != 0) Mutate(data, random);
            paths.push_back(folder / (format.name + "_" + std::to_string(n)));
            std::ofstream(paths.back(), std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
        }
        for (int next = 0; next < inputs;) {
            const int failed = RunWorker(L, paths, next, cpu_seconds, rss_mb, worst);
            if (failed >= inputs) break;
            ++worst.failures;
            std::filesystem::create_directories(keep);
            const std::filesystem::path kept =
                std::filesystem::path(keep) / (format.name + "_" + std::to_string(seed) + "_" + std::to_string(failed));
            std::filesystem::copy_file(paths[failed], kept, std::filesystem::copy_options::overwrite_existing);
            std::printf("failed: %s (seed %u, input %d) kept as %s\n", format.name.c_str(), seed, failed, kept.c_str());
            next = failed + 1;
        }
        // The costliest inputs, to look at or replay.
        std::filesystem::create_directories(keep);
        for (const auto& [what, input] : {std::pair{"cpu", worst.cpu_input}, std::pair{"rss", worst.peak_input}})
            if (input >= 0)
                std::filesystem::copy_file(paths[input],
                                           std::filesystem::path(keep) / (format.name + "_" + std::to_string(seed) + "_worst_" + what),
                                           std::filesystem::copy_options::overwrite_existing);
        for (const std::filesystem::path& path : paths) std::filesystem::remove(path);
        std::printf("%-17s %8d %7d %8.2fs %12.1f %8d\n", format.name.c_str(), worst.inputs, worst.loaded, worst.cpu,
                    static_cast<double>(worst.peak_kb) / 1024.0, worst.failures);
        failures += worst.failures;
    }
    lua_close(L);
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
