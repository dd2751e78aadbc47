#pragma once

#include <cstdint>

namespace vexla::art
{
// The textures' only source of randomness: a fixed seed gives the same pictures on every build
// and machine, which std's distributions do not promise.
class SeededRandom
{
public:
    explicit SeededRandom (std::uint64_t seed) : state (seed) {}

    // splitmix64
    std::uint64_t next()
    {
        auto z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // Uniform in [-1, 1).
    float nextSigned() { return static_cast<float> (next() >> 40) / static_cast<float> (1 << 23) - 1.0f; }

private:
    std::uint64_t state;
};
} // namespace vexla::art
