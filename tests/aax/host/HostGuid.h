#pragma once

#include <cstdint>
#include <string_view>

namespace vexla::aaxhost
{
// An interface or class ID as the host passes it: the standard 16-byte GUID layout, compared
// byte for byte.
struct Guid
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};

bool operator==(const Guid& a, const Guid& b);

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; throws std::invalid_argument otherwise.
Guid parseGuid(std::string_view text);

namespace ids
{
extern const Guid unknown;
extern const Guid effectParameters[4];
extern const Guid effectGUI;
extern const Guid componentFactory;
extern const Guid hostServicesClass;
// Index 0 is version 1.
extern const Guid hostServices[3];
extern const Guid controller[5];
extern const Guid transport[2];
extern const Guid automationDelegate;
extern const Guid pageTableClass;
extern const Guid pageTable[2];
extern const Guid viewContainer[2];
} // namespace ids
} // namespace vexla::aaxhost
