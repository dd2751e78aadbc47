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

// The first numSamples samples of a response.
Response head (const Response& response, int numSamples);

// Levels in 24 log-spaced bands from 100 Hz to 8 kHz, relative to the 1-3 kHz level: the curve
// cabinets are told apart by.
std::vector<double> cabinetShapeDb (const Response& response);

// Root-mean-square difference of two level curves of equal length.
double rmsDifferenceDb (const std::vector<double>& a, const std::vector<double>& b);

struct Peak
{
    double frequency;
    double levelDb;
};

// The loudest point between lowHz and highHz, searched in steps of stepHz.
Peak loudestPoint (const Response& response, double lowHz, double highHz, double stepHz);

// How far the loudest 1/6-octave band centred between 1.5 and 5.5 kHz stands above both the
// quietest band between 700 Hz and it and the band half an octave above it; 0 without a peak.
double presencePeakDb (const Response& response);

// How far the response dips below its own 1/3-octave average at its deepest point from lowHz
// to highHz.
double deepestNotchDb (const Response& response, double lowHz, double highHz);
