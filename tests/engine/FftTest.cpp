// The framework's FFT, which the convolutions run on, against a transform in double precision, at
// sizes on both sides of those where FFTW changes its algorithms, with arrays placed anywhere, up
// to the 65536 points a convolution runs for hosts that render offline in 32768-sample blocks.
#include "TestSignals.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace
{
using Complex = std::complex<float>;

// The DFT by recursive halving, in double precision: as exact as a direct evaluation of the sum,
// and fast enough for the largest sizes.
std::vector<std::complex<double>> referenceDft (const std::vector<std::complex<double>>& input, bool inverse)
{
    const auto n = input.size();
    if (n == 1)
        return input;

    std::vector<std::complex<double>> even (n / 2), odd (n / 2);
    for (size_t i = 0; i < n / 2; ++i)
    {
        even[i] = input[2 * i];
        odd[i] = input[2 * i + 1];
    }

    const auto evenDft = referenceDft (even, inverse);
    const auto oddDft = referenceDft (odd, inverse);
    const auto sign = inverse ? 1.0 : -1.0;
    std::vector<std::complex<double>> result (n);
    for (size_t k = 0; k < n / 2; ++k)
    {
        const auto twiddle = std::polar (1.0, sign * 2.0 * juce::MathConstants<double>::pi * static_cast<double> (k)
                                                  / static_cast<double> (n))
                           * oddDft[k];
        result[k] = evenDft[k] + twiddle;
        result[k + n / 2] = evenDft[k] - twiddle;
    }
    return result;
}

std::vector<std::complex<double>> referenceDft (const std::vector<Complex>& input, bool inverse)
{
    return referenceDft (std::vector<std::complex<double>> (input.begin(), input.end()), inverse);
}

std::vector<Complex> signal (size_t size, unsigned seed)
{
    const auto samples = testing_support::noise (2, static_cast<int> (size), seed);
    std::vector<Complex> result (size);
    for (size_t i = 0; i < size; ++i)
        result[i] = { samples.getSample (0, static_cast<int> (i)), samples.getSample (1, static_cast<int> (i)) };
    return result;
}

// Rounding grows with the square root of the size (the level of each output) and the number of
// passes; this bound sits far below one wrong term, which moves an output by the level of one
// input sample (up to 0.3).
float tolerance (size_t size)
{
    const auto passes = std::max (1.0f, std::log2 (static_cast<float> (size)));
    return 1e-5f * std::sqrt (static_cast<float> (size)) * passes;
}

class Fft : public ::testing::TestWithParam<int>
{
protected:
    size_t size() const { return size_t { 1 } << GetParam(); }

    juce::dsp::FFT fft { GetParam() };
};
} // namespace

TEST_P (Fft, RealForwardTransformMatchesTheDft)
{
    auto input = signal (size(), 1);
    for (auto& value : input)
        value = value.real();
    const auto expected = referenceDft (input, false);

    // One float past an aligned start, as a caller's array may lie; the transform is in place.
    std::vector<float> storage (2 * size() + 1);
    auto* data = storage.data() + 1;

    for (int pass = 0; pass < 2; ++pass)
    {
        for (size_t i = 0; i < size(); ++i)
            data[i] = input[i].real();
        fft.performRealOnlyForwardTransform (data);

        for (size_t k = 0; k < size(); ++k)
        {
            ASSERT_NEAR (data[2 * k], expected[k].real(), tolerance (size())) << k;
            ASSERT_NEAR (data[2 * k + 1], expected[k].imag(), tolerance (size())) << k;
        }
    }
}

TEST_P (Fft, RealInverseTransformUndoesTheForward)
{
    std::vector<float> data (2 * size());
    const auto input = signal (size(), 2);
    for (size_t i = 0; i < size(); ++i)
        data[i] = input[i].real();

    fft.performRealOnlyForwardTransform (data.data());
    fft.performRealOnlyInverseTransform (data.data());

    for (size_t i = 0; i < size(); ++i)
        ASSERT_NEAR (data[i], input[i].real(), tolerance (size())) << i;
}

TEST_P (Fft, ComplexTransformsMatchTheDftBothWays)
{
    const auto input = signal (size(), 3);

    for (const auto inverse : { false, true })
    {
        auto expected = referenceDft (input, inverse);
        std::vector<Complex> output (size());
        fft.perform (input.data(), output.data(), inverse);

        for (size_t k = 0; k < size(); ++k)
        {
            const auto wanted = inverse ? expected[k] / static_cast<double> (size()) : expected[k];
            ASSERT_NEAR (output[k].real(), wanted.real(), tolerance (size())) << inverse << " " << k;
            ASSERT_NEAR (output[k].imag(), wanted.imag(), tolerance (size())) << inverse << " " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Orders, Fft, ::testing::Values (0, 1, 2, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16),
                          [] (const ::testing::TestParamInfo<int>& info) { return "order_" + std::to_string (info.param); });
