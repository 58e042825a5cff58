// The built plug-in in the built skyvard, flying the example aircraft.
#include <gtest/gtest.h>

#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::split_lines;

// The lines the example's modules print, without print's trailing separator.
std::vector<std::string> module_lines(const std::string& output) {
    std::vector<std::string> lines;
    // Trailing spaces are trimmed, and a line is kept only if it starts with one of the three
    // prefixes (`rfind` at position 0).
    for (std::string line : split_lines(output)) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        for (const char* module : {"welcome: ", "lights: ", "clock: "})
            if (line.rfind(module, 0) == 0) lines.push_back(line);
    }
    return lines;
}

TEST(EndToEnd, KestrelFliesAndReloadsFromTheMenu) {
    ravlo_test::temp_folder temp;
    const auto scenario = temp.path() / "flight.txt";
    // The scenario sends messages, runs 120 frames, clicks the reload item in the menu, sends one
    // more message and stops.
    ravlo_test::write_file(scenario, R"(message 102 0
message 103
frames 120
menu "Plugins/Kestrel/Reload Scripts"
message 106
stop
)");
    auto run = ravlo_test::run_skyvard(std::filesystem::path(RAVLO_SOURCE_DIR) / "examples" / "Kestrel",
                                       "Kestrel.model", "--scenario '" + scenario.string() + "'");
    ASSERT_EQ(run.exit_code, 0) << run.output;

    // Time stamps become "T", so the expected text can match whole entries.
    const std::string log = ravlo_test::without_times(run.log);
    const std::string running = "T I/LUA: Running scripts/clock/clock.lua\n"
                                "T I/LUA: Running scripts/instruments/instruments.lua\n"
                                "T I/LUA: Running scripts/lights/lights.lua\n"
                                "T I/LUA: Running scripts/systems/systems.lua\n"
                                "T I/LUA: Running scripts/welcome/welcome.lua\n";
    // The same block must appear a second time after the first, because the reload runs every
    // module's script again.
    size_t first = log.find(running);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(running, first + running.size()), std::string::npos) << "the reload builds them anew";

    // The clock prints at frame 60 and frame 120 of the first flight; after the reload no frames
    // run, so no clock lines follow. The unload lines appear twice: once at the reload and once at
    // the stop.
    EXPECT_EQ(module_lines(run.output), (std::vector<std::string>{
                                            "welcome: Kestrel loaded",
                                            "lights: on (flight start)",
                                            "welcome: flight started, have a good one",
                                            "clock: 60 frames, 1.0 s",
                                            "clock: 120 frames, 2.0 s",
                                            "lights: off (unload)",
                                            "welcome: Kestrel unloaded",
                                            "welcome: Kestrel loaded",
                                            "lights: on (flight start)",
                                            "welcome: flight started, have a good one",
                                            "lights: off (unload)",
                                            "welcome: Kestrel unloaded",
                                        }))
        << run.output;
}

}  // namespace
