#pragma once

#include "HostGuid.h"
#include "HostObject.h"

#include <utility>
#include <vector>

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

    // Answers a query for the interface with the object, one reference each time.
    void offer(const Guid& interfaceID, HostObject& object) { mOffers.emplace_back(interfaceID, &object); }

private:
    static int32_t queryInterface(HostUnknown* self, const Guid* id, void** out);

    static const void* const table[];

    ComponentFactory& mFactory;
    FactoryAnswer mAnswer;
    int mFactoryQueries = 0;
    std::vector<std::pair<Guid, HostObject*>> mOffers;
};
} // namespace vexla::aaxhost
