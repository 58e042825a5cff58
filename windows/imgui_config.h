// Dear ImGui's build configuration for the plug-in, its tests and benchmarks (named by the
// imgui target's IMGUI_USER_CONFIG). A failed assertion never aborts or traps the host:
// while a script window builds or renders its frame it ends that frame (imgui_assert.h);
// anywhere else it is reported and Dear ImGui goes on.
#pragma once

void RavloImguiAssertFailed(const char* expression, const char* file, int line);

#define IM_ASSERT(_EXPR) ((_EXPR) ? (void)0 : RavloImguiAssertFailed(#_EXPR, __FILE__, __LINE__))
#define IM_DEBUG_BREAK() ((void)0)

// 32-bit indices: a script's drawing may put more than 65,536 vertices into one window's draw
// list, which 16-bit indices cannot name.
#define ImDrawIdx unsigned int

// Off Windows, Dear ImGui's default open-in-shell handler runs xdg-open (or open) on a
// clicked link's text, which a script chooses; the stand-in host and the tests open nothing.
#if !defined(_WIN32)
#define IMGUI_DISABLE_DEFAULT_SHELL_FUNCTIONS
#endif
