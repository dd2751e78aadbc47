#include "CabinetVoicings.h"

namespace
{
// Each cabinet has its own resonance, body and top end; the captures of one cabinet share it.
//                                         HP    res    dB   Q    body    dB   break-up  dB   Q    LP
constexpr SpeakerCabinet vavav412V30     { 75.0, 110.0, 5.0, 1.40, 400.0, -2.5, 2300.0, 5.0, 1.15, 5400.0 };
constexpr SpeakerCabinet ev412           { 70.0, 100.0, 4.5, 1.15, 390.0,  2.5, 3300.0, 1.5, 1.25, 6200.0 };
constexpr SpeakerCabinet exxl            { 72.0,  90.0, 7.0, 1.30, 500.0, -5.0, 3500.0, 5.0, 1.60, 6000.0 };
constexpr SpeakerCabinet hdm             { 76.0, 125.0, 5.5, 1.45, 250.0,  1.0, 2200.0, 3.0, 1.05, 6650.0 };
constexpr SpeakerCabinet mshs            { 80.0, 110.0, 5.0, 1.40, 480.0, -2.5, 1300.0, 4.5, 1.00, 5000.0 };
constexpr SpeakerCabinet mshw            { 88.0, 125.0, 4.5, 1.50, 800.0, -3.0, 2100.0, 3.5, 1.00, 6700.0 };
constexpr SpeakerCabinet pvySheffield    { 72.0, 100.0, 5.5, 1.25, 320.0,  5.0, 1750.0, 3.0, 1.10, 5300.0 };
constexpr SpeakerCabinet slo412X12k      { 80.0, 110.0, 5.0, 1.20, 550.0, -3.0, 3100.0, 4.0, 1.50, 5750.0 };

// Ribbons fall off above 3 kHz, the condenser rises, the dynamics stay level; a blend of two
// microphones is voiced as one.
//                                         prox  mid     dB   Q    pres    dB   Q    tilt
constexpr Microphone md421AndSm57        {  1.5,  700.0, -2.0, 1.00, 4300.0, 3.0, 1.40,  0.0 };
constexpr Microphone sm57                {  1.0, 1350.0,  1.0, 1.20, 4400.0, 5.0, 1.75,  0.0 };
constexpr Microphone md441AndSm57        {  0.0, 1050.0,  3.0, 0.95, 3100.0, 3.0, 1.20,  1.0 };
constexpr Microphone c414                { -1.0, 1000.0,  0.0, 1.00, 4800.0, 4.5, 1.05,  4.0 };
constexpr Microphone m201                {  0.0, 1200.0,  1.5, 1.00, 3500.0, 2.5, 1.20,  1.0 };
constexpr Microphone r121                {  4.0,  800.0,  1.0, 1.00, 2100.0, 1.5, 0.90, -7.0 };
constexpr Microphone m160AndRe20         {  2.0, 1000.0,  1.5, 1.00, 2500.0, 2.0, 1.00, -4.0 };
constexpr Microphone r121ThroughApi      {  3.0, 1300.0,  2.5, 1.00, 2000.0, 1.5, 0.80, -6.0 };

// Off axis loses treble; farther away loses the proximity bass and picks up a strong reflection.
//                                        off   dist  on  refl  gain
constexpr MicrophonePlacement onAxis     {  0.0,  0.0, 3, 30, 0.18 };
constexpr MicrophonePlacement offAxis    { -7.0,  0.0, 4, 32, 0.20 };
constexpr MicrophonePlacement far        { -2.0, -6.0, 8, 55, 0.45 };
constexpr MicrophonePlacement nearEdge   { -1.0,  0.0, 3, 27, 0.20 };
constexpr MicrophonePlacement outerEdge  { -5.0,  0.0, 4, 24, 0.22 };
} // namespace

// In menu order. A name's variant suffix is another placement on the same cabinet: "D" turned
// off axis, "F" farther away, "E1" and "E5" nearer to and farther out towards the cone's edge.
const std::array<CabinetVoicing, 12> cabinetVoicings { {
    { "Vavav412_V30MD42157", longCaptureFrames,  vavav412V30,  md421AndSm57,   onAxis },
    { "EV412SM57D",          longCaptureFrames,  ev412,        sm57,           offAxis },
    { "EV412SM57",           longCaptureFrames,  ev412,        sm57,           onAxis },
    { "EXXL_MD421SM57_F",    longCaptureFrames,  exxl,         md421AndSm57,   far },
    { "EXXL_MD421SM57",      longCaptureFrames,  exxl,         md421AndSm57,   onAxis },
    { "HDMC414",             shortCaptureFrames, hdm,          c414,           onAxis },
    { "HDMMTR201_F",         shortCaptureFrames, hdm,          m201,           far },
    { "HDMVIN_R121",         shortCaptureFrames, hdm,          r121,           onAxis },
    { "MSHS_44157_E5",       longCaptureFrames,  mshs,         md441AndSm57,   outerEdge },
    { "MSHW_44157_E1",       longCaptureFrames,  mshw,         md441AndSm57,   nearEdge },
    { "PVY_Sheff_M160RE20",  longCaptureFrames,  pvySheffield, m160AndRe20,    onAxis },
    { "SLO412X12KAPI_R121",  shortCaptureFrames, slo412X12k,   r121ThroughApi, onAxis },
} };
