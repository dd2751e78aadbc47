/*
 * Wraps a host property map, either made through the host's component factory or handed over by
 * the host, and reads and writes integer and pointer properties through it. Integer properties go
 * only to version 1. Pointer properties go to version 3 when present, and otherwise to a local
 * table limited to a fixed set of IDs. A description host found during connection marks a host
 * that accepts every stem format, so stem-format writes are checked only without it.
 * GetHostInterface hands out the newest version present.
 */
#include "AAX_VPropertyMap.h"

#include "AAX_HostInterfaceQuery.h"
#include "AAX_IDs.h"
#include "AAX_Results.h"

namespace
{
constexpr int32_t inputStemFormatProperty = 51;
constexpr int32_t outputStemFormatProperty = 52;
// Compared with the upper 16 bits of a written stem format.
constexpr uint32_t newestKnownStemFormatIndex = 12;
constexpr uint32_t noChannelsStemFormat = 0xFF9C0000u;
constexpr uint32_t anyStemFormat = 0xFFFF0000u;
} // namespace

const std::set<int32_t>& kLocalPointerPropertyIds()
{
    static const std::set<int32_t> ids{36, 37, 38, 39, 40, 41, 42};
    return ids;
}

// The host's interfaces go back newest first, the reverse of their declaration.
AAX_VPropertyMap::~AAX_VPropertyMap() = default;

std::unique_ptr<AAX_VPropertyMap> AAX_VPropertyMap::CreateFromHost(IACFUnknown* hostUnknown)
{
    if (hostUnknown == nullptr)
        return nullptr;
    void* factory = nullptr;
    // A refused factory gives no map at all. A factory granted as null still gives a map:
    // ConnectToHost returns at once, and every call then answers its fallback.
    if (hostUnknown->QueryInterface(AAX::IDs::HostComponentFactory, &factory) != 0)
        return nullptr;

    AAX_HostReference<AAX_IACFComponentFactory> componentFactory;
    componentFactory.Adopt(static_cast<AAX_IACFComponentFactory*>(factory));
    auto map = std::make_unique<AAX_VPropertyMap>();
    // The factory reference is released when this function returns; the map keeps only what it
    // made.
    map->ConnectToHost(componentFactory.get(), hostUnknown);
    return map;
}

AAX_VPropertyMap* AAX_VPropertyMap::CreateOwned(IACFUnknown* hostUnknown, AAX_PropertyMapSet& owner)
{
    auto map = CreateFromHost(hostUnknown);
    if (map == nullptr)
        return nullptr;
    // The owner's vector holds the map, so the raw pointer stays valid as long as the owner.
    return owner.emplace_back(std::move(map)).get();
}

void AAX_VPropertyMap::ConnectToHost(AAX_IACFComponentFactory* factory, IACFUnknown* hostUnknown)
{
    if (factory == nullptr)
        return;
    // Versions 2 and 3 are asked of version 1's object, so they exist only if version 1 was made.
    CreateHostObject(*factory, AAX::IDs::PropertyMapClass, AAX::IDs::PropertyMapV1, mPropertyMapV1);
    QueryVersions();
    // Runs after QueryVersions, because versions 2 and 3 are among its candidates.
    FindDescriptionHost(hostUnknown, factory);
}

void AAX_VPropertyMap::ConnectToHostMap(IACFUnknown& hostMap)
{
    QueryHostInterface(&hostMap, AAX::IDs::PropertyMapV1, mPropertyMapV1);
    QueryHostInterface(&hostMap, AAX::IDs::PropertyMapV2, mPropertyMapV2);
    QueryHostInterface(&hostMap, AAX::IDs::PropertyMapV3, mPropertyMapV3);
    QueryHostInterface(&hostMap, AAX::IDs::DescriptionHost, mDescriptionHostInterface);
}

void AAX_VPropertyMap::QueryVersions()
{
    QueryHostInterface(mPropertyMapV1.get(), AAX::IDs::PropertyMapV2, mPropertyMapV2);
    QueryHostInterface(mPropertyMapV1.get(), AAX::IDs::PropertyMapV3, mPropertyMapV3);
}

void AAX_VPropertyMap::FindDescriptionHost(IACFUnknown* hostUnknown, AAX_IACFComponentFactory* factory)
{
    // Tried in this order, and the first that grants the interface wins; null candidates leave the
    // member empty and the loop goes on.
    IACFUnknown* const candidates[] = {hostUnknown, factory, mPropertyMapV2.get(), mPropertyMapV3.get(),
                                       mPropertyMapV1.get()};
    for (IACFUnknown* candidate : candidates)
    {
        QueryHostInterface(candidate, AAX::IDs::DescriptionHost, mDescriptionHostInterface);
        if (mDescriptionHostInterface)
            return;
    }
}

bool AAX_VPropertyMap::ReadProperty(int32_t id, int32_t* value) const
{
    // False when version 1 is missing, leaving value untouched.
    return mPropertyMapV1 && mPropertyMapV1->GetProperty(id, value);
}

bool AAX_VPropertyMap::ReadPointerProperty(int32_t id, const void** value) const
{
    // With version 3, both a null value and an unknown ID are left to the host.
    if (mPropertyMapV3)
        return mPropertyMapV3->GetPointerProperty(id, value);
    if (value == nullptr)
        return false;
    // Reads only what WritePointerProperty stored while version 3 was absent.
    const auto found = mLocalPointerProperties.find(id);
    if (found == mLocalPointerProperties.end())
        return false;
    *value = found->second;
    return true;
}

// Hosts without the description host know the stem formats up to index 12 and the two special
// values only; anything newer would be misread there.
bool AAX_VPropertyMap::RefusesStemFormat(int32_t id, int32_t value) const
{
    // Only the input and output stem-format properties are checked. For example, 0x000D0000 has
    // index 13, which is above 12, so it is refused. 0x000C0000 has index 12 and passes.
    // 0xFFFF0000 has index 0xFFFF but passes as a special value.
    if (id != inputStemFormatProperty && id != outputStemFormatProperty)
        return false;
    if (mDescriptionHostInterface)
        return false;
    const auto format = static_cast<uint32_t>(value);
    return (format >> 16) > newestKnownStemFormatIndex && format != anyStemFormat
           && format != noChannelsStemFormat;
}

int32_t AAX_VPropertyMap::WriteProperty(int32_t id, int32_t value)
{
    // Checked before version 1, so a map without version 1 answers AAX_ERROR_PROPERTY_UNDEFINED
    // for such a format, not AAX_ERROR_NULL_OBJECT.
    if (RefusesStemFormat(id, value))
        return AAX_ERROR_PROPERTY_UNDEFINED;
    if (!mPropertyMapV1)
        return AAX_ERROR_NULL_OBJECT;
    return mPropertyMapV1->AddProperty(id, value);
}

int32_t AAX_VPropertyMap::WritePointerProperty(int32_t id, const void* value, uint32_t)
{
    // The size is not used; the call behaves like the two-argument form.
    return WritePointerProperty(id, value);
}

int32_t AAX_VPropertyMap::WritePointerProperty(int32_t id, const void* value)
{
    if (mPropertyMapV3)
        return mPropertyMapV3->AddPointerProperty(id, value);
    // Without version 3, IDs outside 36 to 42 answer AAX_ERROR_UNIMPLEMENTED. Writing the same ID
    // again replaces the stored pointer.
    if (kLocalPointerPropertyIds().count(id) == 0)
        return AAX_ERROR_UNIMPLEMENTED;
    mLocalPointerProperties[id] = value;
    return AAX_SUCCESS;
}

int32_t AAX_VPropertyMap::EraseProperty(int32_t id)
{
    if (!mPropertyMapV1)
        return AAX_ERROR_NULL_OBJECT;
    return mPropertyMapV1->RemoveProperty(id);
}

int32_t AAX_VPropertyMap::HostOperation6(const void* argument)
{
    // Without version 2, this answers an error code, while HostOperation7 answers false.
    if (!mPropertyMapV2)
        return AAX_ERROR_UNIMPLEMENTED;
    return mPropertyMapV2->HostOperation6(argument);
}

bool AAX_VPropertyMap::HostOperation7(const void* argument)
{
    return mPropertyMapV2 && mPropertyMapV2->HostOperation7(argument);
}

IACFUnknown* AAX_VPropertyMap::GetHostInterface() const
{
    // Newest first, so callers handing this map to the host pass the most capable interface
    // present.
    if (mPropertyMapV3)
        return mPropertyMapV3.get();
    if (mPropertyMapV2)
        return mPropertyMapV2.get();
    return mPropertyMapV1.get();
}
