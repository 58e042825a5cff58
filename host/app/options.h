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
};

extern const char* const usage_text;

// Gives false with the problem in `error` on bad usage.
bool parse_options(int argc, const char* const* argv, options& out, std::string& error);

}  // namespace skyvard

#endif
