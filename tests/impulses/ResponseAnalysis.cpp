/*
 * Frequency-domain measurements of a sampled impulse response for the tests. Most measures rest on
 * powerAt, which evaluates the discrete-time Fourier transform at any single frequency by direct
 * summation over every sample. This costs O(N) per frequency but is not tied to FFT bins.
 * bandLevelDb averages that power over a 1/24-octave grid, and the shape, presence and notch
 * measures are built from band levels. Only spectralCentroidHz uses an FFT, on the first 16384
 * samples. Levels are returned in dB through toDb.
 */
#include "ResponseAnalysis.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <complex>
#include <numeric>

namespace
{
constexpr double pi = 3.14159265358979323846;

double powerAt (const Response& response, double frequency)
{
    // The unit phasor turns by -2*pi*f/fs per sample, e.g. 1 kHz at 48 kHz gives -0.1309 rad.
    const auto step = std::polar (1.0, -2.0 * pi * frequency / response.sampleRate);
    std::complex<double> rotation (1.0, 0.0), sum (0.0, 0.0);
    for (const auto sample : response.samples)
    {
        sum += static_cast<double> (sample) * rotation;
        // The phasor is advanced by complex multiplication instead of calling polar for every
        // sample.
        rotation *= step;
    }
    // std::norm gives the squared magnitude, so the result is power, and toDb uses 10*log10.
    return std::norm (sum);
}

double toDb (double power)
{
    // The tiny offset keeps log10 finite for zero power, giving a floor of -300 dB.
    return 10.0 * std::log10 (power + 1.0e-30);
}
} // namespace

double magnitudeDb (const Response& response, double frequency)
{
    return toDb (powerAt (response, frequency));
}

double bandLevelDb (const Response& response, double lowHz, double highHz)
{
    double sum = 0.0;
    int count = 0;
    // The 1.0001 slack lets the top point through despite rounding in the repeated multiplication,
    // e.g. 1000 to 2000 Hz gives 25 points.
    for (auto frequency = lowHz; frequency <= highHz * 1.0001; frequency *= std::pow (2.0, 1.0 / 24.0))
    {
        sum += powerAt (response, frequency);
        ++count;
    }
    return toDb (sum / count);
}

double spectralCentroidHz (const Response& response)
{
    constexpr int order = 14;
    juce::dsp::FFT fft (order);
    // The frequency-only transform needs a buffer twice the FFT size. Shorter responses are
    // zero-padded, and samples past 16384 are ignored.
    std::vector<float> data (2u << order, 0.0f);
    std::copy_n (response.samples.begin(), std::min (response.samples.size(), std::size_t (1) << order), data.begin());
    fft.performFrequencyOnlyForwardTransform (data.data());

    double weighted = 0.0, total = 0.0;
    // Bin spacing is fs / 16384, e.g. about 2.93 Hz at 48 kHz.
    const auto binWidth = response.sampleRate / (1 << order);
    for (int bin = 1; bin <= (1 << order) / 2; ++bin)
    {
        const auto frequency = bin * binWidth;
        if (frequency < 20.0 || frequency > 20000.0)
            continue;
        // The transform leaves magnitudes in the first half of the buffer, and squaring each one
        // gives its power.
        const auto power = static_cast<double> (data[static_cast<std::size_t> (bin)]) * data[static_cast<std::size_t> (bin)];
        weighted += frequency * power;
        total += power;
    }
    // Returns 0 when no power falls between 20 Hz and 20 kHz, instead of dividing by zero.
    return total > 0.0 ? weighted / total : 0.0;
}

double energyFraction (const Response& response, int numSamples)
{
    double head = 0.0, total = 0.0;
    for (std::size_t i = 0; i < response.samples.size(); ++i)
    {
        const auto energy = static_cast<double> (response.samples[i]) * response.samples[i];
        total += energy;
        if (i < static_cast<std::size_t> (numSamples))
            head += energy;
    }
    return total > 0.0 ? head / total : 0.0;
}

std::vector<double> spectralShapeDb (const Response& response)
{
    std::vector<double> levels;
    // Centres are 1/6 octave apart from 60 Hz, and each band spans 1/12 octave either side, so
    // neighbouring bands touch.
    for (auto frequency = 60.0; frequency <= 8000.0; frequency *= std::pow (2.0, 1.0 / 6.0))
        levels.push_back (bandLevelDb (response, frequency / std::pow (2.0, 1.0 / 12.0), frequency * std::pow (2.0, 1.0 / 12.0)));
    // Subtracting the mean removes overall gain, so only the shape of the curve remains.
    const auto mean = std::accumulate (levels.begin(), levels.end(), 0.0) / static_cast<double> (levels.size());
    for (auto& level : levels)
        level -= mean;
    return levels;
}

Response head (const Response& response, int numSamples)
{
    // numSamples is clamped to the response length, so asking for more than exists returns the
    // whole response.
    const auto end = response.samples.begin() + std::min<std::ptrdiff_t> (numSamples, static_cast<std::ptrdiff_t> (response.samples.size()));
    return { std::vector<float> (response.samples.begin(), end), response.sampleRate };
}

std::vector<double> cabinetShapeDb (const Response& response)
{
    constexpr int numBands = 24;
    // The ratio 80^(1/24), about 1.2003, splits 100 Hz to 8 kHz into 24 equal log steps, e.g. band
    // 0 covers about 100 to 120 Hz.
    const auto ratio = std::pow (8000.0 / 100.0, 1.0 / numBands);
    const auto reference = bandLevelDb (response, 1000.0, 3000.0);
    std::vector<double> levels;
    for (int band = 0; band < numBands; ++band)
    {
        const auto low = 100.0 * std::pow (ratio, band);
        levels.push_back (bandLevelDb (response, low, low * ratio) - reference);
    }
    return levels;
}

double rmsDifferenceDb (const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    // a sets the length, and b must be at least as long.
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt (sum / static_cast<double> (a.size()));
}

Peak loudestPoint (const Response& response, double lowHz, double highHz, double stepHz)
{
    // Starting from lowHz gives a defined result even when the range is narrower than one step.
    Peak loudest { lowHz, magnitudeDb (response, lowHz) };
    for (auto frequency = lowHz + stepHz; frequency <= highHz; frequency += stepHz)
    {
        const auto level = magnitudeDb (response, frequency);
        if (level > loudest.levelDb)
            loudest = { frequency, level };
    }
    return loudest;
}

namespace
{
double sixthOctaveLevelDb (const Response& response, double centreHz)
{
    // 2^(1/12) on each side of the centre spans 1/6 octave in total.
    const auto halfWidth = std::pow (2.0, 1.0 / 12.0);
    return bandLevelDb (response, centreHz / halfWidth, centreHz * halfWidth);
}
} // namespace

double presencePeakDb (const Response& response)
{
    const auto step = std::pow (2.0, 1.0 / 24.0);
    std::vector<double> centres, levels;
    for (auto centre = 700.0; centre <= 5500.0 * 1.0001; centre *= step)
    {
        centres.push_back (centre);
        levels.push_back (sixthOctaveLevelDb (response, centre));
    }

    double best = 0.0;
    // quietestBelow is a running minimum over every centre from 700 Hz up to and including the
    // current one.
    auto quietestBelow = levels.front();
    for (std::size_t i = 0; i < centres.size(); ++i)
    {
        quietestBelow = std::min (quietestBelow, levels[i]);
        // Centres below 1.5 kHz only feed the running minimum and are never candidates.
        if (centres[i] < 1500.0)
            continue;
        const auto aboveQuietest = levels[i] - quietestBelow;
        // Half an octave above is the centre times sqrt(2), e.g. 2000 Hz is compared with about
        // 2828 Hz.
        const auto aboveHigher = levels[i] - sixthOctaveLevelDb (response, centres[i] * std::sqrt (2.0));
        // The smaller of the two rises counts, so a band must stand above both sides. best starts
        // at 0, so a response with no peak returns 0.
        best = std::max (best, std::min (aboveQuietest, aboveHigher));
    }
    return best;
}

double deepestNotchDb (const Response& response, double lowHz, double highHz)
{
    // 2^(1/6) on each side of the point spans 1/3 octave in total.
    const auto halfWidth = std::pow (2.0, 1.0 / 6.0);
    double deepest = 0.0;
    // Points are 1/48 octave apart. The band average minus the point's own level is positive where
    // the point dips below its surroundings, and deepest starts at 0.
    for (auto frequency = lowHz; frequency <= highHz; frequency *= std::pow (2.0, 1.0 / 48.0))
        deepest = std::max (deepest, bandLevelDb (response, frequency / halfWidth, frequency * halfWidth) - magnitudeDb (response, frequency));
    return deepest;
}
