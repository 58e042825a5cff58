// skyvard's command line, parsed in-process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options.h"

namespace {

// Prepends a program name so the test arguments start at argv[1], as on a real command line.
bool parse(std::vector<const char*> args, skyvard::options& out, std::string& error) {
    args.insert(args.begin(), "skyvard");
    return skyvard::parse_options(static_cast<int>(args.size()), args.data(), out, error);
}

// run.sh names the example aircraft first; an aircraft given after it is the one flown.
TEST(skyvard_options, a_second_aircraft_replaces_the_first) {
    skyvard::options opt;
    std::string error;
    ASSERT_TRUE(parse({"--aircraft", "Kestrel/Kestrel.model", "--log", "Log.txt", "--aircraft", "Mine/Mine.model"},
                      opt, error))
        << error;
    // The later --aircraft overwrites the earlier value instead of being an error.
    EXPECT_EQ(opt.aircraft, "Mine/Mine.model");
    EXPECT_FALSE(opt.help);
}

TEST(skyvard_options, help_needs_no_aircraft_and_stops_the_parse) {
    // Both forms must succeed with help set and no --aircraft given; in the second, -h comes
    // mid-line and the --fast after it raises no error.
    for (const std::vector<const char*>& args : {std::vector<const char*>{"--help"},
                                                  std::vector<const char*>{"--frames", "3", "-h", "--fast"}}) {
        skyvard::options opt;
        std::string error;
        EXPECT_TRUE(parse(args, opt, error)) << error;
        EXPECT_TRUE(opt.help);
    }
}

}  // namespace
