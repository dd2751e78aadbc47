#pragma once

#include "HostGuid.h"
#include "HostObject.h"

namespace vexla::aaxhost
{
class ComponentFactory;

enum class FactoryAnswer
{
    grant,
    refuse,
    grantNull // success, but a null object
};

// The unknown a host hands to ACFStartup; it answers only the component factory query.
class HostUnknown : public HostObject
{
public:
    HostUnknown(ComponentFactory& factory, FactoryAnswer answer);

    int factoryQueries() const { return mFactoryQueries; }

private:
    static int32_t queryInterface(HostUnknown* self, const Guid* id, void** out);

    static const void* const table[];

    ComponentFactory& mFactory;
    FactoryAnswer mAnswer;
    int mFactoryQueries = 0;
};
} // namespace vexla::aaxhost
