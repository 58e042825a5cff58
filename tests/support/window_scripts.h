// Script windows in tests: Lua that paints solid rectangles (a plain window's draw callback
// draws with OpenGL itself, here through LuaJIT's FFI), and the host's view of windows and
// pixels.
#pragma once

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "skv/host.h"
#include "tests/support/plugin_fixture.h"

namespace ravlo_test {

// fill(left, bottom, width, height, r, g, b) paints an opaque rectangle in desktop units.
inline constexpr const char* gl_fill_lua = R"lua(
local ffi = require("ffi")
ffi.cdef[[
void glColor4f(float r, float g, float b, float a);
void glRecti(int x1, int y1, int x2, int y2);
]]
function fill(left, bottom, width, height, r, g, b)
    ffi.C.glColor4f(r, g, b, 1)
    ffi.C.glRecti(left, bottom, left + width, bottom + height)
end
)lua";

inline std::optional<skv_host::window_info> window_titled(const std::string& title) {
    for (const skv_host::window_info& w : skv_host::windows())
        if (w.title == title) return w;
    return std::nullopt;
}

struct rgb {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& out, const rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline rgb pixel_at(int x, int y) {
    const skv_host::rgba p = skv_host::read_pixel(x, y);
    return {p.r, p.g, p.b};
}

inline bool near(const rgb& a, const rgb& b, int tolerance = 0) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The colour the host clears the desktop to.
inline constexpr rgb desktop_rgb{32, 48, 64};

// A test whose module "a" runs the given code, with the aircraft loaded and one frame flown.
class flying_module : public testing::Test {
protected:
    void fly(const std::string& code) {
        plane.add_script("a", code);
        plane.start();
        plane.begin_flight();
        plane.run_frames(1);
    }
    plugin_fixture plane;
};

}  // namespace ravlo_test
