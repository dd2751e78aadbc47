/*
 * Wraps the host's description collection for one registration. The constructor keeps the host
 * unknown, then creates the host collection through its component factory and queries the
 * description host. Effect descriptors and property maps made here share that host unknown and are
 * held by the collection. The naming and registering calls forward to the host collection and
 * return its result.
 */
#include "AAX_VCollection.h"

#include "AAX_ForwardToHost.h"
#include "AAX_HostInterfaceQuery.h"
#include "AAX_IDs.h"
#include "AAX_Results.h"

AAX_VCollection::AAX_VCollection(IACFUnknown* hostUnknown)
{
    // Retained before connecting so that ConnectToHost and every descriptor and map made later can
    // use it.
    mHostUnknown.Retain(hostUnknown);
    ConnectToHost();
}

// What was made through this collection goes before the host objects it was made with.
AAX_VCollection::~AAX_VCollection()
{
    // Descriptors are cleared before maps, the opposite of the order the members' own destruction
    // would take.
    mEffectDescriptors.clear();
    mPropertyMaps.clear();
}

void AAX_VCollection::ConnectToHost()
{
    // With no host unknown, mCollection stays empty and every forwarding call answers
    // AAX_ERROR_NULL_OBJECT.
    if (!mHostUnknown)
        return;
    mDescriptionHost.QueryHostInterfaces(*mHostUnknown.get());

    WithComponentFactory(mHostUnknown.get(), [this](AAX_IACFComponentFactory& factory) {
        CreateHostObject(factory, AAX::IDs::DescriptionCollectionClass, AAX::IDs::DescriptionCollection, mCollection);
    });
}

AAX_IEffectDescriptor* AAX_VCollection::CreateEffectDescriptor()
{
    // Each descriptor sits in its own heap block, so the pointer handed out stays valid as the
    // vector grows, until the collection is destroyed.
    return mEffectDescriptors.emplace_back(std::make_unique<AAX_VEffectDescriptor>(mHostUnknown.get())).get();
}

// Effects come from CreateEffectDescriptor, so the cast needs no check.
int32_t AAX_VCollection::RegisterEffect(const char* effectID, const AAX_IEffectDescriptor* effect)
{
    if (effect == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    IACFUnknown* hostEffect = static_cast<const AAX_VEffectDescriptor*>(effect)->HostInterface();
    return ForwardToHost(mCollection, AAX_ERROR_NULL_OBJECT, &AAX_IACFCollection::AddEffect, effectID, hostEffect);
}

int32_t AAX_VCollection::SetManufacturer(const char* name)
{
    return ForwardToHost(mCollection, AAX_ERROR_NULL_OBJECT, &AAX_IACFCollection::SetManufacturerName, name);
}

int32_t AAX_VCollection::AppendPackageName(const char* name)
{
    return ForwardToHost(mCollection, AAX_ERROR_NULL_OBJECT, &AAX_IACFCollection::AddPackageName, name);
}

int32_t AAX_VCollection::StorePackageVersion(uint32_t version)
{
    return ForwardToHost(mCollection, AAX_ERROR_NULL_OBJECT, &AAX_IACFCollection::SetPackageVersion, version);
}

AAX_IPropertyMap* AAX_VCollection::CreatePropertyMap()
{
    return AAX_VPropertyMap::CreateOwned(mHostUnknown.get(), mPropertyMaps);
}

int32_t AAX_VCollection::ApplyProperties(const AAX_IPropertyMap* properties)
{
    return ForwardToHost(mCollection, AAX_ERROR_NULL_OBJECT, &AAX_IACFCollection::SetProperties,
                         HostInterfaceOf(properties));
}

AAX_IDescriptionHost* AAX_VCollection::GetDescriptionHost()
{
    // Null when the description host holds no host interface, so callers test the pointer instead
    // of calling into an empty wrapper.
    return mDescriptionHost.HasHostInterface() ? &mDescriptionHost : nullptr;
}

const AAX_IDescriptionHost* AAX_VCollection::GetDescriptionHost() const
{
    return mDescriptionHost.HasHostInterface() ? &mDescriptionHost : nullptr;
}

IACFUnknown* AAX_VCollection::GetHostDefinition() const
{
    return mDescriptionHost.HostDefinition();
}
