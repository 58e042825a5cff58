// The test process's resident memory, from the kernel's own count: for checks that memory
// stays flat over many frames.
#ifndef SKV_RESIDENT_MEMORY_H
#define SKV_RESIDENT_MEMORY_H

#include <fstream>
#include <sstream>
#include <string>

#include "skv/host.h"

namespace test_host {

// In MB; -1 when the kernel does not say.
inline long resident_mb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        long kb = 0;
        fields >> kb;
        return kb / 1024;
    }
    return -1;
}

struct memory_growth {
    long before_mb;
    long after_mb;
};

// The resident memory once `settle` frames have flown, and again after `frames` more.
inline memory_growth growth_over_frames(int settle, int frames) {
    for (int frame = 0; frame < settle; ++frame) skv_host::run_frame();
    const long before = resident_mb();
    for (int frame = 0; frame < frames; ++frame) skv_host::run_frame();
    return {before, resident_mb()};
}

}  // namespace test_host

#endif
