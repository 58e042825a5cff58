// Windows in VR and popped out draw every frame into a buffer of their own; the host must
// not pay a desktop's worth of Mesa buffers for each of those frames.
#include <GL/osmesa.h>

#include "resident_memory.h"
#include "window_probe.h"

namespace {

using test_host::open_probe;
using test_host::probe_window;

enum class away { vr, popped_out };

struct away_case {
    const char* name;
    away how;
};

class away_window_memory : public test_host::fixture, public testing::WithParamInterface<away_case> {
protected:
    // A 300 x 200 window on a 1920 x 1080 desktop, sent away.
    void send_away(probe_window& p) {
        open_probe(p, 100, 300, 400, 100);
        skv_host::run_frame();
        if (GetParam().how == away::vr) {
            skv_host::set_vr(true);
            SKVSetWindowPositioningMode(p.id, skvWindowPosition_VR, -1);
        } else {
            SKVSetWindowPositioningMode(p.id, skvWindowPosition_PopOut, -1);
        }
    }
};

// Mesa makes the buffers of its context anew whenever their size changes, and lets go of
// the old ones only much later: the away window keeps the desktop's size.
TEST_P(away_window_memory, the_away_window_draws_into_buffers_of_the_desktops_size) {
    probe_window p{"away"};
    int width = 0;
    int height = 0;
    p.on_draw = [&](probe_window&) {
        void* pixels = nullptr;
        int format = 0;
        OSMesaGetColorBuffer(OSMesaGetCurrentContext(), &width, &height, &format, &pixels);
    };
    send_away(p);
    skv_host::run_frame();
    ASSERT_EQ(p.draws, 2);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
}

// Hundreds of frames with the window away keep the memory flat; the fault took some 16 MB a
// frame, gigabytes over these frames.
TEST_P(away_window_memory, hundreds_of_frames_keep_the_resident_memory_flat) {
    probe_window p{"away"};
    send_away(p);
    const test_host::memory_growth memory = test_host::growth_over_frames(100, 300);
    ASSERT_GT(memory.before_mb, 0);
    EXPECT_LT(memory.after_mb - memory.before_mb, 400)
        << memory.before_mb << " MB at frame 100, " << memory.after_mb << " MB at frame 400";
    EXPECT_EQ(p.draws, 401);
}

INSTANTIATE_TEST_SUITE_P(windows, away_window_memory,
                         testing::Values(away_case{"in_vr", away::vr}, away_case{"popped_out", away::popped_out}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
