#include "CabinetVoicings.h"

// In menu order. Ribbon microphones (R121, M160) get a falling treble tilt and an earlier
// break-up limit, the condenser (C414) a rising tilt and a later one, the dynamics (SM57, MD421,
// MD441, M201) sit in between. Siblings ("D", "F", "E1"/"E5") share the cabinet and move the
// microphone a little: a shifted presence peak, a slightly different tilt, delay and reflection.
const std::array<CabinetVoicing, 12> cabinetVoicings { {
    // stem                  frames              HP    res    dB   Q    lowMid dB    pres    dB   Q    tilt  LP      on  refl  gain
    { "Vavav412_V30MD42157", longCaptureFrames,  75.0, 105.0, 4.0, 1.6, 450.0, -2.5, 2600.0, 5.5, 1.2,  0.0, 5600.0, 3, 37, 0.22 },
    { "EV412SM57D",          longCaptureFrames,  80.0,  95.0, 3.5, 1.5, 550.0, -1.5, 3000.0, 4.5, 1.4, -1.0, 5300.0, 4, 29, 0.18 },
    { "EV412SM57",           longCaptureFrames,  80.0,  95.0, 3.5, 1.5, 550.0, -1.5, 3200.0, 5.0, 1.4,  0.0, 5600.0, 3, 29, 0.20 },
    { "EXXL_MD421SM57_F",    longCaptureFrames,  70.0,  88.0, 4.5, 1.3, 380.0, -1.0, 2300.0, 4.0, 1.0, -0.5, 5400.0, 5, 44, 0.25 },
    { "EXXL_MD421SM57",      longCaptureFrames,  70.0,  88.0, 4.5, 1.3, 380.0, -1.0, 2500.0, 4.5, 1.0,  0.5, 5800.0, 4, 41, 0.20 },
    { "HDMC414",             shortCaptureFrames, 72.0, 110.0, 3.0, 1.4, 500.0, -1.5, 3600.0, 5.0, 1.0,  3.0, 6500.0, 3, 33, 0.15 },
    { "HDMMTR201_F",         shortCaptureFrames, 78.0, 110.0, 3.5, 1.4, 500.0, -2.0, 2800.0, 4.0, 1.2,  0.0, 5700.0, 5, 47, 0.22 },
    { "HDMVIN_R121",         shortCaptureFrames, 72.0, 110.0, 4.5, 1.4, 400.0,  1.0, 2400.0, 2.0, 0.9, -5.0, 4800.0, 4, 39, 0.20 },
    { "MSHS_44157_E5",       longCaptureFrames,  85.0, 115.0, 3.5, 1.8, 600.0, -1.5, 2900.0, 4.5, 1.3,  0.5, 5800.0, 3, 25, 0.18 },
    { "MSHW_44157_E1",       longCaptureFrames,  82.0, 112.0, 4.0, 1.8, 620.0, -1.5, 3100.0, 5.0, 1.3,  0.0, 6000.0, 2, 23, 0.20 },
    { "PVY_Sheff_M160RE20",  longCaptureFrames,  75.0, 100.0, 4.0, 1.5, 420.0,  0.5, 2200.0, 2.5, 1.0, -3.5, 5000.0, 4, 35, 0.20 },
    { "SLO412X12KAPI_R121",  shortCaptureFrames, 80.0,  98.0, 4.5, 1.5, 700.0, -1.0, 2500.0, 3.0, 1.1, -4.5, 4700.0, 3, 31, 0.22 },
} };
