// skyvard's screen: scenario steps for the mouse, keys, close box, pop-out and VR, pixel
// and window checks, and screenshots, with the window probe plug-in in the aircraft.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "skyvard_run.h"

namespace {

using test_host::read_file;
using test_host::run_result;

class skyvard_screen : public test_host::skyvard {
protected:
    void SetUp() override {
        skyvard::SetUp();
        // The base SetUp must run first, because it creates the folder in folder_ and copies in
        // the probe. This line then adds a second plug-in beside the probe, under
        // plugins/windows/64/windows.svp.
        add_plugin(WINDOW_PROBE_SVP_PATH, "windows");
    }

    // The window probe's lines of the log, without their prefix.
    std::string probe_lines(const std::string& log_name) {
        // The log is read from the test folder. A missing file reads as empty text, so the result
        // is then empty too.
        std::istringstream in(read_file(folder_ + "/" + log_name));
        std::string line, out;
        while (std::getline(in, line)) {
            // rfind with position 0 is a prefix test. substr(14) drops the 14 characters of
            // "window probe: ". Lines from the other plug-in, such as "probe: start", are skipped,
            // and getline's dropped newline is put back.
            if (line.rfind("window probe: ", 0) == 0) out += line.substr(14) + "\n";
        }
        return out;
    }
};

// A decoded image with three bytes per pixel, held row by row from the top, the way stb_image
// returns it.
struct picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::string at(int x, int y) const {  // x, y from the bottom left, as on the desktop
        // The row is flipped because the stored rows start at the top. For example, on an 800 x
        // 600 shot the point (150, 450) reads row 149, at byte (149 * 800 + 150) * 3. Callers pass
        // points inside the picture.
        const unsigned char* p = &rgb[((height - 1 - y) * width + x) * 3];
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    }
};

picture load_png(const std::string& path) {
    picture pic;
    int channels = 0;
    // Passing 3 as the last argument makes stb_image convert any PNG to three channels. So rgb
    // always has width * height * 3 bytes, whatever the file's own channel count is.
    unsigned char* data = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 3);
    // A load that fails returns with rgb empty.
    if (data == nullptr) return pic;
    // The bytes are copied into the vector before stb's buffer is freed, so the picture owns its
    // pixels.
    pic.rgb.assign(data, data + pic.width * pic.height * 3);
    stbi_image_free(data);
    return pic;
}

TEST_F(skyvard_screen, scenario_works_the_windows_as_a_user) {
    write_scenario(R"(frames 1
expect pixel 150 450 255 0 0      # Red alone
expect pixel 250 350 0 0 255      # where they overlap, Blue is in front
expect pixel 399 200 0 0 255
expect pixel 400 200 32 48 64     # the desktop
expect window "Red" visible
mouse press 250 350
mouse drag 120 480
mouse release 50 50
key "a" 8 0x41                    # Blue took the keyboard with the press
mouse right 150 450
wheel 150 450 0 -2
mouse press 150 450               # Red takes the keyboard from Blue and comes forward
mouse release 150 450
frames 1
expect pixel 250 350 255 0 0
close "Red"
expect window "Red" hidden
frames 1
expect pixel 250 350 0 0 255
pop-out "Blue"
frames 1
expect pixel 250 350 32 48 64
screenshot shot.png
vr on
frames 1
vr off
frames 1
expect window "Green" gone
stop
expect window "Blue" gone
)");
    // On the 800 x 600 screen, Red spans x 100..300 and y 300..500, and Blue spans x 200..400 and
    // y 200..400. The scenario's x 399 is Blue's last column and x 400 is already desktop.
    const run_result r = run("--aircraft Probe/Probe.model --scenario s.txt --screen 800x600");
    EXPECT_EQ(r.status, 0) << r.err;
    // Geometry is logged as left, top, right, bottom. The key line shows 'a' as 97 and 0x41 as 65.
    // The popped-out and VR lines show Blue's 200 x 200 size in a space that starts at 0.
    EXPECT_EQ(probe_lines("Log.txt"),
              "Red visible at 100 500 300 300\n"
              "Blue visible at 200 400 400 200\n"
              "Blue cursor 250 350\n"  // a press where the mouse was not: it moves there first
              "Blue click 250 350 1\n"
              "Blue click 120 480 2\n"
              "Blue click 50 50 3\n"
              "Blue key 97 8 65 0\n"
              "Red cursor 150 450\n"
              "Red right click 150 450 1\n"
              "Red right click 150 450 3\n"
              "Red wheel 150 450 0 -2\n"
              "Red click 150 450 1\n"
              "Blue key 0 0 0 1\n"
              "Red click 150 450 3\n"
              "Red key 0 0 0 1\n"
              "Red hidden at 100 500 300 300\n"
              "Blue visible popped out at 0 200 200 0\n"
              "Red hidden in VR at 0 200 200 0\n"
              "Blue visible in VR at 0 200 200 0\n"
              "Red hidden at 100 500 300 300\n"
              "Blue visible at 200 400 400 200\n");
    // The screenshot step ran after Red was closed and Blue popped out, so a point inside Red's
    // old area shows the desktop.
    const picture shot = load_png(folder_ + "/shot.png");
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    EXPECT_EQ(shot.at(150, 450), "32 48 64");
}

// With no scenario, --screenshot is taken after the last of the 2 frames, with both windows still
// in place. (639, 479) is the top-right pixel of a 640 x 480 screen.
TEST_F(skyvard_screen, screenshot_after_the_last_frame) {
    const run_result r = run("--aircraft Probe/Probe.model --frames 2 --screen 640x480 --screenshot end.png");
    EXPECT_EQ(r.status, 0) << r.err;
    const picture shot = load_png(folder_ + "/end.png");
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    EXPECT_EQ(shot.at(150, 450), "255 0 0");
    EXPECT_EQ(shot.at(250, 350), "0 0 255");
    EXPECT_EQ(shot.at(639, 479), "32 48 64");
}

// One failing run. args is appended after the fixed aircraft and scenario options, status is the
// expected exit code, and err only has to appear somewhere in stderr.
struct screen_failure {
    const char* name;
    const char* args;
    const char* scenario;
    int status;
    const char* err;
};

// gtest prints just the case name instead of the raw bytes of the struct.
void PrintTo(const screen_failure& c, std::ostream* os) { *os << c.name; }

class skyvard_screen_failures : public skyvard_screen, public ::testing::WithParamInterface<screen_failure> {};

TEST_P(skyvard_screen_failures, exit_status_and_message) {
    write_scenario(GetParam().scenario);
    const run_result r = run(std::string("--aircraft Probe/Probe.model --scenario s.txt ") + GetParam().args);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_NE(r.err.find(GetParam().err), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    skyvard, skyvard_screen_failures,
    ::testing::Values(
        screen_failure{"pixel_differs", "", "frames 1\nexpect pixel 150 450 250 0 0 4\n", 1,
                       "s.txt:2: pixel (150, 450) is (255, 0, 0), expected (250, 0, 0) within 4"},
        screen_failure{"pixel_within_tolerance_passes", "", "frames 1\nexpect pixel 150 450 250 0 0 5\nlog \"x\"\n"
                                                            "expect-log \"y\"\n",
                       1, "s.txt:4:"},
        screen_failure{"pixel_off_the_screen", "--screen 800x600", "expect pixel 800 10 0 0 0\n", 1,
                       "s.txt:1: pixel (800, 10) is off the 800 x 600 screen"},
        screen_failure{"window_state", "", "close \"Red\"\nexpect window \"Red\" visible\n", 1,
                       "s.txt:2: window \"Red\" is hidden, expected visible"},
        screen_failure{"no_such_window", "", "pop-out \"Green\"\n", 1, "s.txt:1: no window \"Green\""},
        screen_failure{"closing_a_hidden_window", "", "close \"Red\"\nclose \"Red\"\n", 1,
                       "s.txt:2: window \"Red\" is hidden: no close box to click"},
        screen_failure{"unwritable_screenshot", "", "screenshot /nonexistent-folder/s.png\n", 1,
                       "s.txt:1: cannot write the screenshot /nonexistent-folder/s.png"},
        screen_failure{"bad_screen_size", "--screen 0x600", "frames 1\n", 2, "--screen needs WIDTHxHEIGHT"},
        screen_failure{"screen_size_without_height", "--screen 800", "frames 1\n", 2, "--screen needs WIDTHxHEIGHT"},
        screen_failure{"bad_step", "", "mouse click 1 2\n", 2,
                       "s.txt:1: mouse: expected move|press|drag|release|right, not 'click'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
