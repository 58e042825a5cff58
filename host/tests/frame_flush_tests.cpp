// What the host sends out as it goes: its log file holds each text as soon as it is written,
// and each frame's drawing goes out at the frame's end, so Mesa frees what it used.
#include <GL/gl.h>

#include <vector>

#include "resident_memory.h"
#include "skyvard_run.h"
#include "window_probe.h"

namespace {

using test_host::open_probe;
using test_host::probe_window;

class frame_flush : public test_host::fixture {};

// A plug-in or a user reads the log while the host runs (a crash leaves it as it was).
TEST_F(frame_flush, the_log_file_holds_each_text_before_the_next_one_comes) {
    const std::string folder = test_host::make_temp_folder();
    const std::string path = folder + "/Log.txt";
    skv_host::set_log_file(path);
    for (const char* text : {"first\n", "second\n"}) {
        SKVDebugString(text);
        EXPECT_NE(test_host::read_file(path).find(text), std::string::npos) << text;
    }
    skv_host::set_log_file("");
    std::filesystem::remove_all(folder);
}

// A window that draws with a new 4 MB texture every frame and deletes it right after: Mesa
// frees the texture only once the drawing that used it has gone out.
TEST_F(frame_flush, textures_deleted_after_drawing_are_freed_frame_by_frame) {
    probe_window p{"textured"};
    const std::vector<unsigned char> pixels(1024 * 1024 * 4, 200);
    p.on_draw = [&](probe_window&) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glEnable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2i(0, 0);
        glTexCoord2f(1, 0);
        glVertex2i(100, 0);
        glTexCoord2f(1, 1);
        glVertex2i(100, 100);
        glTexCoord2f(0, 1);
        glVertex2i(0, 100);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glDeleteTextures(1, &texture);
    };
    skv_host::set_screen_size(320, 240);
    open_probe(p, 0, 100, 100, 0);
    const test_host::memory_growth memory = test_host::growth_over_frames(20, 120);
    ASSERT_GT(memory.before_mb, 0);
    // Kept until the frames go out, the textures took some 550 MB over these frames.
    EXPECT_LT(memory.after_mb - memory.before_mb, 200)
        << memory.before_mb << " MB at frame 20, " << memory.after_mb << " MB at frame 140";
}

}  // namespace
