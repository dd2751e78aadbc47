#include "CabinetVoicings.h"

// In menu order. Siblings ("D", "F", "E1"/"E5") share the cabinet and move the microphone a
// little: a shifted presence peak, a slightly different tilt, delay and reflection.
const std::array<CabinetVoicing, 12> cabinetVoicings { {
    // stem                       frames              HP    res   dB   Q    lowMid dB   pres  dB   Q    tilt  LP    on refl g
    { "Vavav412_V30MD42157",      longCaptureFrames,  75.0, 105., 5.0, 1.6, 450., -3.0, 2600, 6.0, 1.2,  0.0, 5600, 3, 37, 0.22 },
    { "EV412SM57D",               longCaptureFrames,  80.0,  95., 4.5, 1.5, 550., -2.0, 3000, 5.0, 1.4, -1.0, 5300, 4, 29, 0.18 },
    { "EV412SM57",                longCaptureFrames,  80.0,  95., 4.5, 1.5, 550., -2.0, 3200, 5.5, 1.4,  0.0, 5600, 3, 29, 0.20 },
    { "EXXL_MD421SM57_F",         longCaptureFrames,  70.0,  88., 6.0, 1.3, 380., -1.5, 2300, 4.0, 1.0, -0.5, 5400, 5, 44, 0.25 },
    { "EXXL_MD421SM57",           longCaptureFrames,  70.0,  88., 6.0, 1.3, 380., -1.5, 2500, 4.5, 1.0,  0.5, 5800, 4, 41, 0.20 },
    { "HDMC414",                  shortCaptureFrames, 72.0, 110., 4.0, 1.4, 500., -2.5, 3600, 6.5, 1.0,  4.0, 6500, 3, 33, 0.15 },
    { "HDMMTR201_F",              shortCaptureFrames, 78.0, 110., 4.0, 1.4, 500., -2.5, 2800, 4.0, 1.2,  0.0, 5700, 5, 47, 0.22 },
    { "HDMVIN_R121",              shortCaptureFrames, 72.0, 110., 5.0, 1.4, 500., -1.0, 2400, 2.0, 0.9, -5.0, 4800, 4, 39, 0.20 },
    { "MSHS_44157_E5",            longCaptureFrames,  85.0, 115., 4.0, 1.8, 600., -2.0, 2900, 5.0, 1.3,  0.5, 5800, 3, 25, 0.18 },
    { "MSHW_44157_E1",            longCaptureFrames,  82.0, 112., 4.5, 1.8, 620., -2.0, 3100, 5.5, 1.3,  0.0, 6000, 2, 23, 0.20 },
    { "PVY_Sheff_M160RE20",       longCaptureFrames,  75.0, 100., 5.0, 1.5, 420., -1.0, 2200, 2.5, 1.0, -3.5, 5000, 4, 35, 0.20 },
    { "SLO412X12KAPI_R121",       shortCaptureFrames, 80.0,  98., 5.5, 1.5, 700., -2.0, 2500, 3.0, 1.1, -4.5, 4700, 3, 31, 0.22 },
} };
