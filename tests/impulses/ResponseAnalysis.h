#pragma once

#include <vector>

// Measurements of one channel of an impulse response.
struct Response
{
    std::vector<float> samples;
    double sampleRate;
};

// Gain at one frequency, from the response's discrete-time Fourier transform.
double magnitudeDb (const Response& response, double frequency);

// Mean power over 1/24-octave points from lowHz to highHz, in dB.
double bandLevelDb (const Response& response, double lowHz, double highHz);

// Power-weighted mean frequency between 20 Hz and 20 kHz.
double spectralCentroidHz (const Response& response);

// Share of the total energy in the first numSamples samples.
double energyFraction (const Response& response, int numSamples);

// Levels in 1/6-octave bands from 60 Hz to 8 kHz, relative to their own mean.
std::vector<double> spectralShapeDb (const Response& response);
