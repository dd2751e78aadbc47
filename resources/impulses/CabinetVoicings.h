#pragma once

#include <array>

// The colour of one speaker-cabinet capture: the box and speaker (low resonance, low-mid
// character, cone break-up limit) and the microphone (presence peak, treble tilt, placement).
struct CabinetVoicing
{
    const char* fileStem;
    int numFrames;

    double highPassHz;      // cabinet's low roll-off, 4th order
    double resonanceHz;     // the closed box's low resonance
    double resonanceGainDb;
    double resonanceQ;
    double lowMidHz;        // box colour: a broad dip or bump
    double lowMidGainDb;
    double presenceHz;      // speaker and microphone presence peak
    double presenceGainDb;
    double presenceQ;
    double trebleTiltDb;    // shelf above ~3 kHz: ribbons negative, condensers positive
    double lowPassHz;       // cone break-up limit, 6th order

    int onsetDelay;         // samples from the speaker to the capsule
    int reflectionDelay;    // grille and baffle reflection, in samples
    double reflectionGain;
};

constexpr int cabinetSampleRate = 48000;
constexpr int longCaptureFrames = 24001;
constexpr int shortCaptureFrames = 9601;

extern const std::array<CabinetVoicing, 12> cabinetVoicings;
