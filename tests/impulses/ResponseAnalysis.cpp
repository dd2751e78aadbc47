#include "ResponseAnalysis.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>
#include <numeric>

namespace
{
constexpr double pi = 3.14159265358979323846;

double powerAt (const Response& response, double frequency)
{
    const auto step = std::polar (1.0, -2.0 * pi * frequency / response.sampleRate);
    std::complex<double> rotation (1.0, 0.0), sum (0.0, 0.0);
    for (const auto sample : response.samples)
    {
        sum += static_cast<double> (sample) * rotation;
        rotation *= step;
    }
    return std::norm (sum);
}

double toDb (double power)
{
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
    std::vector<float> data (2u << order, 0.0f);
    std::copy_n (response.samples.begin(), std::min (response.samples.size(), std::size_t (1) << order), data.begin());
    fft.performFrequencyOnlyForwardTransform (data.data());

    double weighted = 0.0, total = 0.0;
    const auto binWidth = response.sampleRate / (1 << order);
    for (int bin = 1; bin <= (1 << order) / 2; ++bin)
    {
        const auto frequency = bin * binWidth;
        if (frequency < 20.0 || frequency > 20000.0)
            continue;
        const auto power = static_cast<double> (data[static_cast<std::size_t> (bin)]) * data[static_cast<std::size_t> (bin)];
        weighted += frequency * power;
        total += power;
    }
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
    for (auto frequency = 60.0; frequency <= 8000.0; frequency *= std::pow (2.0, 1.0 / 6.0))
        levels.push_back (bandLevelDb (response, frequency / std::pow (2.0, 1.0 / 12.0), frequency * std::pow (2.0, 1.0 / 12.0)));
    const auto mean = std::accumulate (levels.begin(), levels.end(), 0.0) / static_cast<double> (levels.size());
    for (auto& level : levels)
        level -= mean;
    return levels;
}
