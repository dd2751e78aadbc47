/*
 * Defines the plug-in description IDs, each parsed from its text form during static
 * initialization. descriptionIdName turns an ID into a readable label for the logs. It checks the
 * IDs known here plus the unknown and component-factory IDs; any other ID is printed in its braced
 * hex text form.
 */
#include "DescriptionIds.h"

#include <cstdio>
#include <utility>

namespace vexla::aaxhost::ids
{
const Guid collectionClass = parseGuid("{89882C2D-77BC-42EF-707B-7981B7BD0CCA}");
const Guid collection = parseGuid("{96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA}");
const Guid descriptionHost = parseGuid("{E5BC71DF-4C1F-4CC4-814A-5A7DD0E70EF5}");
const Guid hostDefinition = parseGuid("{E51741F1-7FCF-11D6-AAC3-00306542A024}");
const Guid featureInformation = parseGuid("{24545609-A7C4-44D4-ABB8-CF13EA9D0BDF}");
const Guid plugInDefinition = parseGuid("{00EEF015-7FD0-11D6-8485-00306542A024}");
const Guid effectDescriptorClass = parseGuid("{89872C2D-75BC-423F-401B-F9A1BAAD0CCA}");
const Guid componentDescriptorClass = parseGuid("{94872C3D-95BC-413D-D0DB-D9B12AAD0CCA}");
const Guid propertyMapClass = parseGuid("{A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA}");
const Guid effectDescriptor[2] = {
    parseGuid("{96D42C2D-EBBC-41EF-D1CB-499442E40FDA}"),
    parseGuid("{41ECCC52-416B-4072-84BD-40B05210A74C}"),
};
const Guid componentDescriptor[3] = {
    parseGuid("{96E42C2D-E2BC-51EF-61C7-48994AEB0CDA}"),
    parseGuid("{1895259E-AAA9-4F0F-A985-149837B76F89}"),
    parseGuid("{979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5}"),
};
const Guid propertyMap[3] = {
    parseGuid("{96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE}"),
    parseGuid("{7177DF80-7C9C-11E2-B92A-0800200C9A66}"),
    parseGuid("{6D4AB208-D34B-4368-B4F1-58BC243F45C9}"),
};
const Guid stemFormatFeature = parseGuid("{729DD3E6-D3DC-484C-9169-F064A012601D}");

std::string descriptionIdName(const Guid& id)
{
    // The table is built on every call and searched in order, so if two entries were equal the
    // first one would win.
    const std::pair<const Guid*, const char*> names[] = {
        {&unknown, "unknown"},
        {&componentFactory, "component factory"},
        {&collectionClass, "collection class"},
        {&collection, "collection"},
        {&descriptionHost, "description host"},
        {&hostDefinition, "host definition"},
        {&featureInformation, "feature information"},
        {&plugInDefinition, "plug-in definition"},
        {&effectDescriptorClass, "effect descriptor class"},
        {&componentDescriptorClass, "component descriptor class"},
        {&propertyMapClass, "property map class"},
        {&effectDescriptor[0], "effect descriptor v1"},
        {&effectDescriptor[1], "effect descriptor v2"},
        {&componentDescriptor[0], "component descriptor v1"},
        {&componentDescriptor[1], "component descriptor v2"},
        {&componentDescriptor[2], "component descriptor v3"},
        {&propertyMap[0], "property map v1"},
        {&propertyMap[1], "property map v2"},
        {&propertyMap[2], "property map v3"},
        {&stemFormatFeature, "stem format feature"},
    };
    // Compares the values behind the pointers, so an equal ID built anywhere else still matches.
    for (const auto& [known, name] : names)
        if (id == *known)
            return name;

    // With 32-, 16- and 8-bit fields the text is 38 characters (braces, four dashes and 32 hex
    // digits), so 40 leaves room for the terminator; snprintf would cut anything longer.
    char text[40];
    std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.data1, id.data2,
                  id.data3, id.data4[0], id.data4[1], id.data4[2], id.data4[3], id.data4[4], id.data4[5],
                  id.data4[6], id.data4[7]);
    // Copies the characters into the returned std::string before the local buffer goes out of
    // scope.
    return text;
}
} // namespace vexla::aaxhost::ids
