// A small aircraft for the profiler: module "calm" does next to nothing, module "hot" spends
// most of every frame on one line of a timer function. Folders list in name order, so calm
// is module 0 and hot module 1.
#pragma once

#include <string>
#include <vector>

#include "tests/support/plugin_fixture.h"

namespace ravlo_test {

inline constexpr const char* calm_lua = R"(function before_physics()
    calm_frames = (calm_frames or 0) + 1
end
)";

// Called from the host's timer pass, burn is the outermost Lua level of its samples. The
// engine names such a level by its chunk and first line, then the line being run.
inline constexpr const char* hot_lua = R"(-- A frame's worth of work, all of it on line 3.
local function burn()
    local x = 0 for i = 1, 300000 do x = (x * 31 + i) % 1000003 end
    burned = x
end
RavloRunTimer(RavloCreateTimer(burn), 0, 0)
)";
inline constexpr const char* hot_call_site = "[string]:2[string]:3";

inline std::vector<script> profiler_plane_scripts() { return {{"calm", calm_lua}, {"hot", hot_lua}}; }

inline constexpr const char* calm_name = "scripts/calm/calm.lua";
inline constexpr const char* hot_name = "scripts/hot/hot.lua";

}  // namespace ravlo_test
