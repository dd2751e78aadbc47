#pragma once

#include <vector>

// One second-order section, normalised so that a0 = 1, designed after the RBJ audio-EQ cookbook.
// Everything runs in double precision so that the generated files are the same on every build.
struct Biquad
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    static Biquad lowPass (double sampleRate, double frequency, double q);
    static Biquad highPass (double sampleRate, double frequency, double q);
    static Biquad peak (double sampleRate, double frequency, double q, double gainDb);
    static Biquad lowShelf (double sampleRate, double frequency, double q, double gainDb);
    static Biquad highShelf (double sampleRate, double frequency, double q, double gainDb);

    // Filters the signal in place, starting from rest.
    void process (std::vector<double>& signal) const;
};

// A cascade of sections; Butterworth sections of higher order come from the pole angles.
class FilterChain
{
public:
    FilterChain& add (const Biquad& section);
    FilterChain& addButterworthLowPass (double sampleRate, double frequency, int order);
    FilterChain& addButterworthHighPass (double sampleRate, double frequency, int order);

    // The cascade's response to a unit impulse placed at sample onsetDelay.
    std::vector<double> impulseResponse (int length, int onsetDelay) const;

private:
    std::vector<Biquad> sections;
};
