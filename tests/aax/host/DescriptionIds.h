#pragma once

#include "HostGuid.h"

#include <string>

namespace vexla::aaxhost::ids
{
extern const Guid collectionClass;
extern const Guid collection;
extern const Guid descriptionHost;
extern const Guid hostDefinition;
extern const Guid featureInformation;
extern const Guid plugInDefinition;
extern const Guid effectDescriptorClass;
extern const Guid componentDescriptorClass;
extern const Guid propertyMapClass;
// Index 0 is version 1.
extern const Guid effectDescriptor[2];
extern const Guid componentDescriptor[3];
extern const Guid propertyMap[3];
// The feature that tells which stem formats the host supports.
extern const Guid stemFormatFeature;

// A readable name for the IDs of plug-in description, the ID's text form for others.
std::string descriptionIdName(const Guid& id);
} // namespace vexla::aaxhost::ids
