/*
 * Turns GUID text into the 16-byte layout the host passes, compares GUIDs byte for byte, and
 * defines the named IDs the test host recognises. Every ID is built by parseGuid during static
 * initialisation, so a malformed literal throws there rather than in a test.
 */
#include "HostGuid.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace vexla::aaxhost
{
bool operator==(const Guid& a, const Guid& b)
{
    // Byte comparison covers every field because 4 + 2 + 2 + 8 bytes fill the 16 with no padding.
    return std::memcmp(&a, &b, sizeof(Guid)) == 0;
}

namespace
{
// Reads digits hex characters from offset; a non-hex character stops stoul early, e.g. "12G4"
// stops after 2 characters, so used falls short and the field is refused.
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
    // 38 = 32 hex digits + 4 dashes + 2 braces; the dashes at 9, 14, 19 and 24 split the groups
    // 8-4-4-4-12.
    if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-'
        || text[14] != '-' || text[19] != '-' || text[24] != '-')
        throw std::invalid_argument("not a GUID: " + std::string(text));

    Guid guid{};
    guid.data1 = hexField(text, 1, 8);
    guid.data2 = static_cast<uint16_t>(hexField(text, 10, 4));
    guid.data3 = static_cast<uint16_t>(hexField(text, 15, 4));
    // The fourth group's four digits give data4[0] and data4[1] in text order.
    guid.data4[0] = static_cast<uint8_t>(hexField(text, 20, 2));
    guid.data4[1] = static_cast<uint8_t>(hexField(text, 22, 2));
    // The last group starts at 25; byte i comes from offset 25 + 2i, so i = 5 reads offsets 35-36,
    // just before the closing brace at 37.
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
// Index is version minus one, as the version loops in the services and page table objects expect.
const Guid hostServices[3] = {
    parseGuid("{96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA}"),
    parseGuid("{A207EE9E-B442-11E4-A71E-12E3F512A338}"),
    parseGuid("{12BEA399-9A4F-4353-8098-3916FA71898D}"),
};
const Guid controller[5] = {
    parseGuid("{9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E}"),
    parseGuid("{4C59AA0E-D7C0-4205-8B6C-32468D42D202}"),
    parseGuid("{DD6F168C-DA86-44F8-B864-D6CD221926E7}"),
    parseGuid("{2E9D35FB-BACC-4B2C-B5D7-C6E851F569BD}"),
    parseGuid("{06C6B83E-9D87-4938-8A38-F8E45B10A24A}"),
};
const Guid transport[2] = {
    parseGuid("{5CEE4EF4-6337-4359-B63B-FE58DC36543A}"),
    parseGuid("{203CBD9F-982C-4FE6-A827-07480257AEC3}"),
};
const Guid automationDelegate = parseGuid("{9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E}");
const Guid pageTableClass = parseGuid("{DBC22879-A24E-4AC6-9721-938B72D8E81B}");
const Guid pageTable[2] = {
    parseGuid("{33C9E5BE-1CE3-4085-91A7-09D6F8EE4B64}"),
    parseGuid("{D0F25D1B-9C5B-4D2E-8F1F-45BC934732F7}"),
};
const Guid viewContainer[2] = {
    parseGuid("{22DA0BBC-D550-4D5E-8CC6-734483B8837F}"),
    parseGuid("{9143A0BE-7A79-4D02-AE25-AADBA76A50B2}"),
};
} // namespace ids
} // namespace vexla::aaxhost
