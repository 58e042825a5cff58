// Runs a function on a thread with a small native stack: 1 MB is what a host thread may have.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace ravlo_test {

inline bool run_with_stack(size_t bytes, const std::function<void()>& body) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    pthread_t thread;
    auto call = [](void* fn) -> void* {
        (*static_cast<const std::function<void()>*>(fn))();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attr, call, const_cast<std::function<void()>*>(&body)) == 0;
    pthread_attr_destroy(&attr);
    if (started) pthread_join(thread, nullptr);
    return started;
}

}  // namespace ravlo_test
