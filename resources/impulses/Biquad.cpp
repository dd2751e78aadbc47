/*
 * Designs second-order filter sections from cookbook-style formulas and cascades them into impulse
 * responses. Each factory turns frequency and Q into cos w and alpha, builds six coefficients and
 * divides by a0. FilterChain keeps its sections in the order they were added. impulseResponse runs
 * every section over the whole buffer in turn, each starting from rest. The Butterworth helpers
 * add order / 2 sections, each with the Q of one pole pair.
 */
#include "Biquad.h"

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

struct Prototype
{
    double cosW, alpha;
};

Prototype prototypeFor (double sampleRate, double frequency, double q)
{
    // Example: sampleRate 48000 and frequency 12000 give w = pi / 2, so cosW is 0 and alpha is 1 /
    // (2q).
    const auto w = 2.0 * pi * frequency / sampleRate;
    return { std::cos (w), std::sin (w) / (2.0 * q) };
}

Biquad normalised (double b0, double b1, double b2, double a0, double a1, double a2)
{
    // Dividing through by a0 lets process use b0 directly and treat the feedback as subtracting a1
    // and a2.
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

double shelfAmplitude (double gainDb)
{
    // Dividing by 40 makes the amplitude the square root of the linear gain; 6 dB gives about
    // 1.413.
    return std::pow (10.0, gainDb / 40.0);
}

// Q of each section of an even-order Butterworth filter, from its pole pair's angle.
std::vector<double> butterworthQs (int order)
{
    std::vector<double> qs;
    // Odd orders are truncated, so order 3 yields one section. Order 4 gives Qs of about 1.307 and
    // 0.541; order 6 gives about 1.932, 0.707 and 0.518.
    for (int k = 0; k < order / 2; ++k)
        qs.push_back (1.0 / (2.0 * std::sin (pi * (2.0 * k + 1.0) / (2.0 * order))));
    return qs;
}
} // namespace

Biquad Biquad::lowPass (double sampleRate, double frequency, double q)
{
    const auto [c, alpha] = prototypeFor (sampleRate, frequency, q);
    // At DC the numerator and denominator both sum to 2(1 - c), so the gain there is exactly 1.
    return normalised ((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

Biquad Biquad::highPass (double sampleRate, double frequency, double q)
{
    const auto [c, alpha] = prototypeFor (sampleRate, frequency, q);
    // At Nyquist, b0 - b1 + b2 and a0 - a1 + a2 both equal 2(1 + c), so the gain there is 1.
    return normalised ((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

Biquad Biquad::peak (double sampleRate, double frequency, double q, double gainDb)
{
    const auto [c, alpha] = prototypeFor (sampleRate, frequency, q);
    const auto a = shelfAmplitude (gainDb);
    return normalised (1.0 + alpha * a, -2.0 * c, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * c, 1.0 - alpha / a);
}

Biquad Biquad::lowShelf (double sampleRate, double frequency, double q, double gainDb)
{
    const auto [c, alpha] = prototypeFor (sampleRate, frequency, q);
    const auto a = shelfAmplitude (gainDb);
    const auto k = 2.0 * std::sqrt (a) * alpha;
    return normalised (a * ((a + 1.0) - (a - 1.0) * c + k),
                       2.0 * a * ((a - 1.0) - (a + 1.0) * c),
                       a * ((a + 1.0) - (a - 1.0) * c - k),
                       (a + 1.0) + (a - 1.0) * c + k,
                       -2.0 * ((a - 1.0) + (a + 1.0) * c),
                       (a + 1.0) + (a - 1.0) * c - k);
}

Biquad Biquad::highShelf (double sampleRate, double frequency, double q, double gainDb)
{
    const auto [c, alpha] = prototypeFor (sampleRate, frequency, q);
    const auto a = shelfAmplitude (gainDb);
    const auto k = 2.0 * std::sqrt (a) * alpha;
    return normalised (a * ((a + 1.0) + (a - 1.0) * c + k),
                       -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
                       a * ((a + 1.0) + (a - 1.0) * c - k),
                       (a + 1.0) - (a - 1.0) * c + k,
                       2.0 * ((a - 1.0) - (a + 1.0) * c),
                       (a + 1.0) - (a - 1.0) * c - k);
}

void Biquad::process (std::vector<double>& signal) const
{
    // The state is local and zeroed on each call, so a section never carries history from one
    // signal to the next.
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (auto& sample : signal)
    {
        const auto x = sample;
        // Direct form I. The minus signs match the a1 and a2 that normalised stores.
        const auto y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        sample = y;
    }
}

FilterChain& FilterChain::add (const Biquad& section)
{
    sections.push_back (section);
    // Returning the chain lets calls be strung together.
    return *this;
}

FilterChain& FilterChain::addButterworthLowPass (double sampleRate, double frequency, int order)
{
    for (const auto q : butterworthQs (order))
        add (Biquad::lowPass (sampleRate, frequency, q));
    return *this;
}

FilterChain& FilterChain::addButterworthHighPass (double sampleRate, double frequency, int order)
{
    for (const auto q : butterworthQs (order))
        add (Biquad::highPass (sampleRate, frequency, q));
    return *this;
}

std::vector<double> FilterChain::impulseResponse (int length, int onsetDelay) const
{
    std::vector<double> signal (static_cast<std::size_t> (length), 0.0);
    // When onsetDelay is at or past length, no impulse is placed and the result is all zeros.
    if (onsetDelay < length)
        signal[static_cast<std::size_t> (onsetDelay)] = 1.0;
    // Each section filters the previous section's output, so the order of add calls is the order
    // of the cascade.
    for (const auto& section : sections)
        section.process (signal);
    return signal;
}
