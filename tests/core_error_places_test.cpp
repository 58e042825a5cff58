// The position a Lua error message begins with: where the host log counts a failure whose
// text changes, and where `error(text, 2)` points at the caller.
#include <gtest/gtest.h>

#include <string>

#include "core/error_places.h"

namespace {

struct place_case {
    const char* text;
    const char* place;
};

TEST(ErrorPlaces, MessagePlaceIsThePositionTheMessageBeginsWith) {
    const place_case cases[] = {
        {"a.lua:3: overspeed: 12 kt", "a.lua:3"},
        {"[string \"scripts/a/a.lua\"]:8: the gear lever is missing", "[string \"scripts/a/a.lua\"]:8"},
        // A colon in the source name, and some in the text.
        {"[string \"a:b\"]:12: at 10:30: late", "[string \"a:b\"]:12"},
        {"a.lua:3: boom\nstack traceback:\n\t[C]: in ?", "a.lua:3"},
        // No position: the text is no place, whatever it says.
        {"gc broke at collection 7", ""},
        {"overspeed: 12 kt", ""},
        {"a.lua:3", ""},
        {"gc broke\na.lua:3: later line", ""},
        {"", ""},
    };
    for (const place_case& c : cases) EXPECT_EQ(message_place(c.text), c.place) << c.text;
}

}  // namespace
