#pragma once

#include <array>

// The box and its speakers: what every capture of one cabinet shares.
struct SpeakerCabinet
{
    double highPassHz;      // the box's low roll-off, 4th order (Linkwitz-Riley)
    double resonanceHz;     // the closed box's low resonance
    double resonanceGainDb;
    double resonanceQ;
    double bodyHz;          // low-mid colour of box and cone: a broad bump or dip
    double bodyGainDb;
    double breakUpHz;       // the cone's own upper-mid peak
    double breakUpGainDb;
    double breakUpQ;
    double lowPassHz;       // where the cone stops radiating, 6th order
};

// What the microphone itself adds: ribbons dark, condensers bright, dynamics in between.
struct Microphone
{
    double proximityDb;     // bass shelf below ~200 Hz from the capsule's proximity effect
    double midHz;           // mid character: a dynamic's push, a blend's scoop
    double midGainDb;
    double midQ;
    double presenceHz;
    double presenceGainDb;
    double presenceQ;
    double trebleTiltDb;    // shelf above 3 kHz
};

// Where the microphone stands in front of the speaker.
struct MicrophonePlacement
{
    double offAxisDb;       // treble lost by turning away from the cone's axis, shelf above 2 kHz
    double distanceBassDb;  // bass lost as the proximity effect fades with distance
    int onsetDelay;         // samples from the speaker to the capsule
    int reflectionDelay;    // baffle or floor reflection, in samples: the comb's notch spacing
    double reflectionGain;  // how deep its notches cut
};

struct CabinetVoicing
{
    const char* fileStem;
    int numFrames;
    SpeakerCabinet cabinet;
    Microphone microphone;
    MicrophonePlacement placement;
};

constexpr int cabinetSampleRate = 48000;
constexpr int longCaptureFrames = 24001;
constexpr int shortCaptureFrames = 9601;

extern const std::array<CabinetVoicing, 12> cabinetVoicings;
