#pragma once

#include "CabinetVoicings.h"

#include <vector>

// The built-in responses as mono sample sequences, each the full length of its file. The engine
// only uses the first 512 samples at its processing rate, so every design concentrates its energy
// there and fades its tail to silence.

constexpr int ampResponseSampleRate = 44100;
constexpr int ampResponseFrames = 42365;
constexpr int stompResponseFrames = 22051;

// Voicing into the waveshaper: tight low end and a mild upper-mid push.
std::vector<double> preAmplifierResponse();

// Voicing out of the waveshaper: low-mid body and the fizz taken off.
std::vector<double> postAmplifierResponse();

// An overdrive pedal's mid hump.
std::vector<double> stompResponse();

std::vector<double> cabinetResponse (const CabinetVoicing& voicing);
