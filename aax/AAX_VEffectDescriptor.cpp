/*
 * Wraps a host effect descriptor that is made through the host's component factory, and forwards
 * each description call to version 1 or version 2 of it. Component descriptors and property maps
 * made through it are kept in its own containers and handed out as raw pointers, so they live as
 * long as the descriptor. Calls routed to a missing version 1 answer AAX_ERROR_NULL_OBJECT, while
 * the version-2 call answers AAX_ERROR_UNIMPLEMENTED.
 */
#include "AAX_VEffectDescriptor.h"

#include "AAX_ForwardToHost.h"
#include "AAX_HostInterfaceQuery.h"
#include "AAX_IDs.h"
#include "AAX_Results.h"

AAX_VEffectDescriptor::AAX_VEffectDescriptor(IACFUnknown* hostUnknown)
{
    // Kept so that component descriptors and property maps made later reach the same host.
    mHostUnknown.Retain(hostUnknown);
    ConnectToHost();
}

// What was made through this descriptor goes before the host objects it was made with.
AAX_VEffectDescriptor::~AAX_VEffectDescriptor()
{
    // The explicit clears also fix the order. By default mPropertyMaps, declared last, would be
    // destroyed before the component descriptors.
    mComponentDescriptors.clear();
    mPropertyMaps.clear();
}

void AAX_VEffectDescriptor::ConnectToHost()
{
    WithComponentFactory(mHostUnknown.get(), [this](AAX_IACFComponentFactory& factory) {
        // Version 2 is queried from the object that version 1 names, so it can exist only when
        // version 1 was made.
        CreateHostObject(factory, AAX::IDs::EffectDescriptorClass, AAX::IDs::EffectDescriptorV1, mEffectDescriptorV1);
        QueryHostInterface(mEffectDescriptorV1.get(), AAX::IDs::EffectDescriptorV2, mEffectDescriptorV2);
    });
}

AAX_IComponentDescriptor* AAX_VEffectDescriptor::CreateComponentDescriptor()
{
    // Each call adds a new descriptor. The vector holds unique_ptrs, so growing it moves only the
    // pointers, and the returned pointer stays valid until this descriptor is destroyed.
    return mComponentDescriptors.emplace_back(std::make_unique<AAX_VComponentDescriptor>(mHostUnknown.get())).get();
}

// Components come from CreateComponentDescriptor, so the cast needs no check.
int32_t AAX_VEffectDescriptor::AttachComponent(AAX_IComponentDescriptor* component)
{
    // A null component is passed on to the host as null rather than refused here.
    IACFUnknown* hostComponent =
        component != nullptr ? static_cast<AAX_VComponentDescriptor*>(component)->HostInterface() : nullptr;
    return ForwardToHost(mEffectDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFEffectDescriptor::AddComponent,
                         hostComponent);
}

int32_t AAX_VEffectDescriptor::AppendName(const char* name)
{
    return ForwardToHost(mEffectDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFEffectDescriptor::AddName, name);
}

int32_t AAX_VEffectDescriptor::AppendCategory(uint32_t category)
{
    return ForwardToHost(mEffectDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFEffectDescriptor::AddCategory,
                         category);
}

int32_t AAX_VEffectDescriptor::HostOperation6(const void* argument)
{
    return ForwardToHost(mEffectDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFEffectDescriptor::HostOperation6,
                         argument);
}

int32_t AAX_VEffectDescriptor::RegisterProcPointer(const void* procPtr, uint32_t procID)
{
    return ForwardToHost(mEffectDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFEffectDescriptor::AddProcPtr, procPtr,
                         procID);
}

AAX_IPropertyMap* AAX_VEffectDescriptor::CreatePropertyMap()
{
    // Null when the host grants no factory. Otherwise the map is owned by mPropertyMaps.
    return AAX_VPropertyMap::CreateOwned(mHostUnknown.get(), mPropertyMaps);
}

int32_t AAX_VEffectDescriptor::ApplyProperties(const AAX_IPropertyMap* properties)
{
    return ForwardToHost(mEffectDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFEffectDescriptor::SetProperties,
                         HostInterfaceOf(properties));
}

int32_t AAX_VEffectDescriptor::HostOperation9(const void* argument)
{
    return ForwardToHost(mEffectDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFEffectDescriptor::HostOperation9,
                         argument);
}

int32_t AAX_VEffectDescriptor::DescribeMeter(uint32_t meterID, const char* name, const AAX_IPropertyMap* properties)
{
    return ForwardToHost(mEffectDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFEffectDescriptor::AddMeterDescription,
                         meterID, name, HostInterfaceOf(properties));
}

int32_t AAX_VEffectDescriptor::HostOperation11(const void* argument)
{
    // The only call here that uses version 2, hence its different fallback code.
    return ForwardToHost(mEffectDescriptorV2, AAX_ERROR_UNIMPLEMENTED, &AAX_IACFEffectDescriptor_V2::HostOperation11,
                         argument);
}
