// Whether a file was opened while a test ran: the kernel reports every open of the watched
// file, whoever opens it, so a test watches only files of its own.
#pragma once

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

namespace ravlo_test {

class open_watch {
public:
    explicit open_watch(const std::filesystem::path& path) : inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (inotify_ < 0 || inotify_add_watch(inotify_, path.c_str(), IN_OPEN) < 0)
            ADD_FAILURE() << "cannot watch " << path;
    }
    ~open_watch() {
        if (inotify_ >= 0) close(inotify_);
    }
    open_watch(const open_watch&) = delete;
    open_watch& operator=(const open_watch&) = delete;

    // True once the file itself has been opened (for a folder: the folder, not a file in it).
    bool opened() {
        alignas(inotify_event) char events[4096];
        for (ssize_t got; (got = read(inotify_, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len == 0 && (event->mask & IN_OPEN) != 0) opened_ = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opened_;
    }

private:
    int inotify_;
    bool opened_ = false;
};

// A character device at `path` like /dev/full (reads give zeros), of the test's own where the
// test may make device nodes, so that a watch sees only the opens of the test. Elsewhere a link
// to /dev/full, which others may open too: gives false then.
inline bool make_device(const std::filesystem::path& path) {
    if (mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0) return true;
    std::filesystem::create_symlink("/dev/full", path);
    return false;
}

}  // namespace ravlo_test
