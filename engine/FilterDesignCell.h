#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

// Hands the inputs of one filter design (sample rate and linear gain) from any thread to the
// audio thread. Both travel in one 64-bit atomic, so the reader always sees a pair that some
// writer published, and neither side ever waits or allocates. The audio thread designs the
// coefficients itself, in place, at the start of a block.
class FilterDesignCell
{
public:
    struct Design
    {
        float sampleRate = 0.0f;
        float gain = 0.0f;

        bool operator== (const Design& other) const noexcept
        {
            return pack (*this) == pack (other);
        }
        bool operator!= (const Design& other) const noexcept { return ! (*this == other); }
    };

    explicit FilterDesignCell (Design initial) noexcept : packed (pack (initial)) {}

    void publish (Design design) noexcept { packed.store (pack (design), std::memory_order_release); }
    Design load() const noexcept { return unpack (packed.load (std::memory_order_acquire)); }

private:
    static std::uint64_t pack (Design design) noexcept
    {
        std::uint32_t rate, gain;
        std::memcpy (&rate, &design.sampleRate, sizeof rate);
        std::memcpy (&gain, &design.gain, sizeof gain);
        return (static_cast<std::uint64_t> (rate) << 32) | gain;
    }

    static Design unpack (std::uint64_t bits) noexcept
    {
        const auto rate = static_cast<std::uint32_t> (bits >> 32);
        const auto gain = static_cast<std::uint32_t> (bits);
        Design design;
        std::memcpy (&design.sampleRate, &rate, sizeof rate);
        std::memcpy (&design.gain, &gain, sizeof gain);
        return design;
    }

    std::atomic<std::uint64_t> packed;
    static_assert (std::atomic<std::uint64_t>::is_always_lock_free);
};
