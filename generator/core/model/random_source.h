#pragma once

#include <cstdint>

namespace forgemap {

// The C runtime's linear congruential generator behind srand()/rand(), reproduced exactly so
// that a seed gives the same map on every platform. One instance is owned by the generator
// state and handed to every pass that draws.
class RandomSource {
public:
    void srand(std::uint32_t seed) { state_ = seed; }
    // A value in 0..32767.
    int rand() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }
    // rand() % n, the form every pass uses.
    int below(int n) { return rand() % n; }

private:
    std::uint32_t state_ = 1;
};

} // namespace forgemap
