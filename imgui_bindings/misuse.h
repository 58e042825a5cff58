// Some misuses Dear ImGui checks only with an assertion, and then it reads past its stacks
// anyway. A row makes such a call only when it fits; otherwise the misuse goes to Dear
// ImGui's error handling, where its own assertion would have gone (in a script window that
// ends the window's frame with one log line). A macro, so the failed assertion's text holds
// the misuse's message as Dear ImGui's own would.
#pragma once

#include "imgui.h"
#include "imgui_internal.h"

#define RAVLO_IMGUI_FITS_OR_REPORT(fits, misuse)        \
    ([&] {                                               \
        const bool fits_ = (fits);                       \
        if (!fits_) IM_ASSERT_USER_ERROR(false, misuse); \
        return fits_;                                    \
    }())
