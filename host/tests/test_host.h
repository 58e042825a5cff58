// Shared by the host's tests: a fixture that resets the host, and in-process plug-ins
// whose behaviour each test sets.
#ifndef SKV_TEST_HOST_H
#define SKV_TEST_HOST_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "skv/host.h"

namespace test_host {

// What a test plug-in does and what it saw. Events of all plug-ins go to one list, so
// their order shows.
struct plugin_slot {
    std::string name;
    std::string signature;
    std::function<void()> on_start;
    std::function<void(int from, int message, void* param)> on_message;
};

inline plugin_slot slots[2];
inline std::vector<std::string> events;

inline void note(int n, const std::string& what) { events.push_back(slots[n].name + " " + what); }

template <int N>
int start(char* name, char* signature, char* description) {
    std::strcpy(name, slots[N].name.c_str());
    std::strcpy(signature, slots[N].signature.c_str());
    std::strcpy(description, "A test plug-in.");
    note(N, "start as " + std::to_string(SKVGetMyID()));
    if (slots[N].on_start) slots[N].on_start();
    return 1;
}
template <int N>
int enable() {
    note(N, "enable");
    return 1;
}
template <int N>
void disable() {
    note(N, "disable");
}
template <int N>
void stop() {
    note(N, "stop");
}
template <int N>
void receive(int from, int message, void* param) {
    note(N, "message " + std::to_string(message) + " from " + std::to_string(from) + " as " +
                std::to_string(SKVGetMyID()));
    if (slots[N].on_message) slots[N].on_message(from, message, param);
}

template <int N>
SKVPluginID add(const std::string& path = "/aircraft/plugins/test/64/test.svp") {
    return skv_host::add_plugin({start<N>, enable<N>, disable<N>, stop<N>, receive<N>}, path);
}

class fixture : public ::testing::Test {
protected:
    void SetUp() override {
        skv_host::reset();
        slots[0] = plugin_slot{"first", "tests.first", {}, {}};
        slots[1] = plugin_slot{"second", "tests.second", {}, {}};
        events.clear();
    }
    void TearDown() override { skv_host::reset(); }
};

// A fresh folder under the system's temporary folder; tests run in parallel.
inline std::string make_temp_folder() {
    std::string pattern = ::testing::TempDir() + "skv_host_XXXXXX";
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return pattern;
}

}  // namespace test_host

#endif
