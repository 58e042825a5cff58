/*
 * Reads skyvard's command line into an options record. Flags are read left to right, and each flag
 * takes the next argument as its value; --help ends the reading at once. Screen sides and frame
 * counts are range-checked through parse_integer. After the loop, a missing aircraft or an empty
 * log name is refused. main prints usage_text with each usage error, and usage_text then
 * options_text for --help.
 */
#include "options.h"

#include "scenario_tokens.h"

namespace skyvard {

const char* const usage_text =
    "usage: skyvard --aircraft PATH/NAME.model [--frames N] [--log FILE] [--scenario FILE]\n"
    "               [--screen WIDTHxHEIGHT] [--screenshot FILE.png]\n";

const char* const options_text =
    "Loads the plug-ins at PATH/plugins/*/64/*.svp and flies the default flight or a scenario.\n"
    "  --aircraft PATH/NAME.model  the user's aircraft (the file must exist)\n"
    "  --frames N                  frames of the default flight (300)\n"
    "  --log FILE                  the host log (Log.txt)\n"
    "  --scenario FILE             plays the steps of FILE instead of the default flight\n"
    "  --screen WIDTHxHEIGHT       the desktop's size, 1 to 16384 each (1920x1080)\n"
    "  --screenshot FILE.png       saves the desktop after the last frame\n"
    "  --help                      shows this\n"
    "An option given twice keeps its last value.\n";

namespace {

// The leading-digit test refuses text such as "-5" or "+5" before parse_integer sees it, whatever
// that would accept; the 1 to 16384 range keeps the cast to int exact.
bool parse_side(const std::string& text, int& out) {
    long value = 0;
    if (text.empty() || text[0] < '0' || text[0] > '9' || !parse_integer(text, value) || value < 1 || value > 16384) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// WIDTHxHEIGHT, each from 1 to 16384.
bool parse_screen(const std::string& text, options& out) {
    // The first 'x' splits the text: "1920x1080" gives 1920 and 1080, while "x1080" or "1920x"
    // fail on their empty side, and text with no 'x' fails at once.
    const std::size_t x = text.find('x');
    return x != std::string::npos && parse_side(text.substr(0, x), out.screen_width) &&
           parse_side(text.substr(x + 1), out.screen_height);
}

}  // namespace

bool parse_options(int argc, const char* const* argv, options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // --help returns before the aircraft check, so it needs no other option; a bad option
        // earlier on the line has already failed by then.
        if (flag == "--help" || flag == "-h") {
            out.help = true;
            return true;
        }
        if (flag != "--aircraft" && flag != "--frames" && flag != "--log" && flag != "--scenario" &&
            flag != "--screen" && flag != "--screenshot") {
            error = "unknown option " + flag;
            return false;
        }
        // A flag given as the last argument has no value; any other value is taken as it is, even
        // one that looks like a flag: "--log --frames" names the log "--frames".
        if (i + 1 >= argc) {
            error = flag + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (flag == "--aircraft") {
            out.aircraft = value;
        } else if (flag == "--log") {
            out.log = value;
        } else if (flag == "--scenario") {
            out.scenario = value;
        } else if (flag == "--screenshot") {
            out.screenshot = value;
        } else if (flag == "--screen") {
            if (!parse_screen(value, out)) {
                error = "--screen needs WIDTHxHEIGHT (1 to 16384 each), not " + value;
                return false;
            }
        } else {
            // Only --frames can reach this branch, since unknown flags returned above; the cap of
            // 100000000 keeps the cast to int exact.
            long frames = 0;
            if (!parse_integer(value, frames) || frames < 0 || frames > 100000000) {
                error = "--frames needs a count of frames, not " + value;
                return false;
            }
            out.frames = static_cast<int>(frames);
        }
    }
    if (out.aircraft.empty()) {
        error = "--aircraft is missing";
        return false;
    }
    // Caught after the loop because "--log" with an empty argument passes it.
    if (out.log.empty()) {
        error = "--log needs a file name";
        return false;
    }
    return true;
}

}  // namespace skyvard
