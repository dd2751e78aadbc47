// The framework's FFT, which the convolutions run on, against a direct evaluation of the DFT, at
// sizes on both sides of those where FFTW changes its algorithms, with arrays placed anywhere.
#include "TestSignals.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
using Complex = std::complex<float>;

std::vector<std::complex<double>> directDft (const std::vector<Complex>& input, bool inverse)
{
    const auto n = input.size();
    const auto sign = inverse ? 1.0 : -1.0;
    std::vector<std::complex<double>> result (n);
    for (size_t k = 0; k < n; ++k)
        for (size_t i = 0; i < n; ++i)
            result[k] += std::complex<double> (input[i]) * std::polar (1.0, sign * 2.0 * juce::MathConstants<double>::pi
                                                                              * static_cast<double> ((k * i) % n)
                                                                              / static_cast<double> (n));
    return result;
}

std::vector<Complex> signal (size_t size, unsigned seed)
{
    const auto samples = testing_support::noise (2, static_cast<int> (size), seed);
    std::vector<Complex> result (size);
    for (size_t i = 0; i < size; ++i)
        result[i] = { samples.getSample (0, static_cast<int> (i)), samples.getSample (1, static_cast<int> (i)) };
    return result;
}

// Rounding grows with the size and the signal's level; this bound sits well below one wrong term.
float tolerance (size_t size) { return 1e-5f * static_cast<float> (size); }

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
    const auto expected = directDft (input, false);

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
        auto expected = directDft (input, inverse);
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

INSTANTIATE_TEST_SUITE_P (Orders, Fft, ::testing::Values (0, 1, 2, 6, 8, 9, 10, 11));
