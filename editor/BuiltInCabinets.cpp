/*
 * Defines the table of built-in cabinet captures, pairing each display name with embedded resource
 * bytes and their size.
 */
#include "BuiltInCabinets.h"

#include <VexlaImpulses.h>

namespace Ir = VexlaImpulses;

// The order fixes which capture each menu item ID selects and which one the engine starts with, so
// reordering changes both.
const std::array<BuiltInCabinet, 12> builtInCabinetIrs { {
    { "Vavav412 V30-MD421+57", Ir::Vavav412_V30MD42157_wav, Ir::Vavav412_V30MD42157_wavSize },
    { "EV412-SM57-D", Ir::EV412SM57D_wav, Ir::EV412SM57D_wavSize },
    { "EV412-SM57", Ir::EV412SM57_wav, Ir::EV412SM57_wavSize },
    { "EXXL MD421+SM57 F", Ir::EXXL_MD421SM57_F_wav, Ir::EXXL_MD421SM57_F_wavSize },
    { "EXXL MD421+SM57", Ir::EXXL_MD421SM57_wav, Ir::EXXL_MD421SM57_wavSize },
    { "HDM-C414", Ir::HDMC414_wav, Ir::HDMC414_wavSize },
    { "HDM-MTR201 F", Ir::HDMMTR201_F_wav, Ir::HDMMTR201_F_wavSize },
    { "HDM-VIN_R121", Ir::HDMVIN_R121_wav, Ir::HDMVIN_R121_wavSize },
    { "MSHS 441-57 E5", Ir::MSHS_44157_E5_wav, Ir::MSHS_44157_E5_wavSize },
    { "MSHW 441-57 E1", Ir::MSHW_44157_E1_wav, Ir::MSHW_44157_E1_wavSize },
    { "PVY Sheff M160-RE20", Ir::PVY_Sheff_M160RE20_wav, Ir::PVY_Sheff_M160RE20_wavSize },
    { "SLO412-X12K-API_R121", Ir::SLO412X12KAPI_R121_wav, Ir::SLO412X12KAPI_R121_wavSize },
} };
