#include "options.h"

#include "scenario_tokens.h"

namespace skyvard {

const char* const usage_text =
    "usage: skyvard --aircraft PATH/NAME.model [--frames N] [--log FILE] [--scenario FILE]\n";

bool parse_options(int argc, const char* const* argv, options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag != "--aircraft" && flag != "--frames" && flag != "--log" && flag != "--scenario") {
            error = "unknown option " + flag;
            return false;
        }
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
        } else {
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
    if (out.log.empty()) {
        error = "--log needs a file name";
        return false;
    }
    return true;
}

}  // namespace skyvard
