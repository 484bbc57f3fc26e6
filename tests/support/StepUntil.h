#pragma once
// Steps the director at 60 frames a second until `done` holds, or false after a
// generous deadline of real time: what it waits for (a server's reply, a worker
// thread's result) arrives on another thread, and CI's cores may be loaded.
#include "engine/core/Director.h"

#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

inline bool stepUntil(const std::function<bool()>& done, double seconds = 20)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Director::getInstance()->step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace test_support
