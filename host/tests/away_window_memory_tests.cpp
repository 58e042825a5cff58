// Windows in VR and popped out draw every frame into a buffer of their own; the host must
// not pay a new set of Mesa buffers for each of those frames, whatever the window's size.
#include <GL/osmesa.h>

#include <algorithm>

#include "resident_memory.h"
#include "window_probe.h"

namespace {

using test_host::open_probe;
using test_host::probe_window;

enum class away { vr, popped_out };

struct away_case {
    const char* name;
    away how;
    int width;
    int height;
    int settle_frames;
    int measured_frames;
    long bound_mb;
};

struct buffer_size {
    int width = 0;
    int height = 0;
};

buffer_size current_buffer_size() {
    buffer_size size;
    void* pixels = nullptr;
    int format = 0;
    OSMesaGetColorBuffer(OSMesaGetCurrentContext(), &size.width, &size.height, &format, &pixels);
    return size;
}

class away_window_memory : public test_host::fixture, public testing::WithParamInterface<away_case> {
protected:
    // The window, on the 1920 x 1080 desktop, sent away.
    void send_away(probe_window& p) {
        open_probe(p, 0, GetParam().height, GetParam().width, 0);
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
// the old ones only much later: the desktop and the away window draw at one size, the
// larger of the two.
TEST_P(away_window_memory, the_desktop_and_the_away_window_draw_into_buffers_of_one_size) {
    probe_window desktop{"desktop"};
    probe_window p{"away"};
    buffer_size on_desktop;
    buffer_size away_from_it;
    desktop.on_draw = [&](probe_window&) { on_desktop = current_buffer_size(); };
    p.on_draw = [&](probe_window&) { away_from_it = current_buffer_size(); };
    open_probe(desktop, 10, 20, 20, 10);
    send_away(p);
    skv_host::run_frame();  // the first frame away makes the buffers larger when it must
    skv_host::run_frame();
    ASSERT_EQ(p.draws, 3);
    EXPECT_EQ(away_from_it.width, std::max(GetParam().width, 1920));
    EXPECT_EQ(away_from_it.height, std::max(GetParam().height, 1080));
    EXPECT_EQ(on_desktop.width, away_from_it.width);
    EXPECT_EQ(on_desktop.height, away_from_it.height);
}

// Frames with the window away keep the memory flat; the fault took some 16 MB a frame for a
// small window, some 30 MB for one larger than the desktop: gigabytes over these frames.
TEST_P(away_window_memory, frames_away_keep_the_resident_memory_flat) {
    const away_case& c = GetParam();
    probe_window p{"away"};
    send_away(p);
    const test_host::memory_growth memory = test_host::growth_over_frames(c.settle_frames, c.measured_frames);
    ASSERT_GT(memory.before_mb, 0);
    EXPECT_LT(memory.after_mb - memory.before_mb, c.bound_mb)
        << memory.before_mb << " MB at frame " << c.settle_frames << ", " << memory.after_mb << " MB at frame "
        << c.settle_frames + c.measured_frames;
    EXPECT_EQ(p.draws, 1 + c.settle_frames + c.measured_frames);
}

INSTANTIATE_TEST_SUITE_P(windows, away_window_memory,
                         // Fewer frames for the large windows: the fault would take its
                         // gigabytes sooner.
                         testing::Values(away_case{"in_vr", away::vr, 300, 200, 100, 300, 400},
                                         away_case{"popped_out", away::popped_out, 300, 200, 100, 300, 400},
                                         away_case{"larger_than_the_desktop_in_vr", away::vr, 2000, 2000, 30, 60, 200},
                                         away_case{"larger_than_the_desktop_popped_out", away::popped_out, 2000,
                                                   2000, 30, 60, 200},
                                         away_case{"wider_than_the_desktop_popped_out", away::popped_out, 2500, 600,
                                                   30, 60, 200}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
