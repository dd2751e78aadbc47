/*
 * Defines the interface and class IDs of the host's control objects, each parsed from its text
 * form during static initialization. Each array holds one ID per interface version, with index 0
 * being version 1, and its length must match the declaration in the header.
 */
#include "HostControlGuids.h"

namespace vexla::aaxhost::ids
{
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
} // namespace vexla::aaxhost::ids
