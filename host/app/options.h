// The command line of skyvard.
#ifndef SKYVARD_OPTIONS_H
#define SKYVARD_OPTIONS_H

#include <string>

namespace skyvard {

struct options {
    std::string aircraft;  // the user's aircraft model file
    int frames = 300;      // frames of the default flight
    std::string log = "Log.txt";
    std::string scenario;  // empty: the default flight
    int screen_width = 1920;
    int screen_height = 1080;
    std::string screenshot;  // empty: none after the last frame
    bool help = false;       // --help: show the options and run nothing
};

extern const char* const usage_text;
extern const char* const options_text;  // what --help shows after the usage

// Gives false with the problem in `error` on bad usage. An option given twice keeps its
// last value, so a wrapper's defaults can be overridden by the options that follow them.
bool parse_options(int argc, const char* const* argv, options& out, std::string& error);

}  // namespace skyvard

#endif
