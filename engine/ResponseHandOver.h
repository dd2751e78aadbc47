#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>

// Hands the newest prepared response from the threads that load cabinets to the thread that
// installs it, without either waiting for the other. The taking side moves the response on and
// never allocates or frees: all storage changes hands between three slots, and a slot is only
// ever refilled, and its old contents freed, on the posting side.
//
// One thread at a time posts, and one thread at a time takes.
class ResponseHandOver
{
public:
    struct Prepared
    {
        juce::AudioBuffer<float> response;
        double sampleRate = 0.0;
    };

    // Replaces any response posted before and not yet taken.
    void post (Prepared prepared);

    // Calls install with the response posted last, if one was posted since the last take.
    template <typename Install>
    void take (Install&& install)
    {
        if ((middle.load (std::memory_order_acquire) & fresh) == 0)
            return;

        front = middle.exchange (front, std::memory_order_acq_rel) & slotMask;
        install (slots[static_cast<size_t> (front)]);
    }

private:
    static constexpr int slotMask = 3;
    static constexpr int fresh = 4;

    std::array<Prepared, 3> slots;
    int back = 0; // the poster's
    int front = 1; // the taker's
    std::atomic<int> middle { 2 }; // the slot between them, marked fresh once posted
};
