#pragma once

#include <cstdint>
#include <cstring>

// A 16-byte interface or class ID in the standard GUID layout. Host and module compare IDs as
// raw bytes, so equality is bytewise and nothing else about the value is interpreted.
struct AAX_GUID
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};

static_assert(sizeof(AAX_GUID) == 16, "an interface ID crosses the host boundary as 16 bytes");

inline bool operator==(const AAX_GUID& a, const AAX_GUID& b)
{
    return std::memcmp(&a, &b, sizeof(AAX_GUID)) == 0;
}

inline bool operator!=(const AAX_GUID& a, const AAX_GUID& b)
{
    return !(a == b);
}

namespace AAX::GUIDText
{
constexpr uint32_t hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<uint32_t>(c - 'a' + 10);
    throw "not a hexadecimal digit";
}

constexpr uint32_t hexValue(const char* text, int digits)
{
    uint32_t value = 0;
    for (int i = 0; i < digits; ++i)
        value = (value << 4) | hexDigit(text[i]);
    return value;
}
} // namespace AAX::GUIDText

// Builds an ID from its registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" at compile time, so
// the table of IDs reads exactly as the values are published and a typing slip fails to compile.
constexpr AAX_GUID guidFromText(const char (&text)[39])
{
    using AAX::GUIDText::hexValue;
    if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-'
        || text[37] != '}')
        throw "not a GUID in registry form";

    AAX_GUID guid{};
    guid.data1 = hexValue(text + 1, 8);
    guid.data2 = static_cast<uint16_t>(hexValue(text + 10, 4));
    guid.data3 = static_cast<uint16_t>(hexValue(text + 15, 4));
    guid.data4[0] = static_cast<uint8_t>(hexValue(text + 20, 2));
    guid.data4[1] = static_cast<uint8_t>(hexValue(text + 22, 2));
    for (int i = 0; i < 6; ++i)
        guid.data4[2 + i] = static_cast<uint8_t>(hexValue(text + 25 + 2 * i, 2));
    return guid;
}
