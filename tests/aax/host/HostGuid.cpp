#include "HostGuid.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace vexla::aaxhost
{
bool operator==(const Guid& a, const Guid& b)
{
    return std::memcmp(&a, &b, sizeof(Guid)) == 0;
}

namespace
{
uint32_t hexField(std::string_view text, size_t offset, size_t digits)
{
    const std::string field(text.substr(offset, digits));
    size_t used = 0;
    const auto value = std::stoul(field, &used, 16);
    if (used != digits)
        throw std::invalid_argument("bad GUID digits: " + field);
    return static_cast<uint32_t>(value);
}
} // namespace

Guid parseGuid(std::string_view text)
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-'
        || text[14] != '-' || text[19] != '-' || text[24] != '-')
        throw std::invalid_argument("not a GUID: " + std::string(text));

    Guid guid{};
    guid.data1 = hexField(text, 1, 8);
    guid.data2 = static_cast<uint16_t>(hexField(text, 10, 4));
    guid.data3 = static_cast<uint16_t>(hexField(text, 15, 4));
    guid.data4[0] = static_cast<uint8_t>(hexField(text, 20, 2));
    guid.data4[1] = static_cast<uint8_t>(hexField(text, 22, 2));
    for (size_t i = 0; i < 6; ++i)
        guid.data4[2 + i] = static_cast<uint8_t>(hexField(text, 25 + 2 * i, 2));
    return guid;
}

namespace ids
{
const Guid unknown = parseGuid("{00000000-0000-0000-C000-000000000046}");
const Guid effectParameters[4] = {
    parseGuid("{964E333D-334C-533F-C2C7-3834C3C23E3E}"),
    parseGuid("{F1F47D06-308F-4CC5-9C7C-50A83F8AB813}"),
    parseGuid("{D2540E9D-9163-42BB-A6FD-81E10EA32498}"),
    parseGuid("{2E485536-31A3-4697-9C16-E59BF6B28A41}"),
};
const Guid effectGUI = parseGuid("{964E323D-424C-5E1A-2227-282423222E1E}");
const Guid componentFactory = parseGuid("{382B6A96-7FD0-11D6-BCFE-00306542A024}");
const Guid hostServicesClass = parseGuid("{88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA}");
const Guid hostServices[3] = {
    parseGuid("{96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA}"),
    parseGuid("{A207EE9E-B442-11E4-A71E-12E3F512A338}"),
    parseGuid("{12BEA399-9A4F-4353-8098-3916FA71898D}"),
};
} // namespace ids
} // namespace vexla::aaxhost
