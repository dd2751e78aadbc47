#pragma once

#include "AAX_DescriptionInterfaces.h"
#include "AAX_HostReference.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VPropertyMap.h"

#include <memory>
#include <vector>

// A host effect descriptor, versions 1 and 2, with the components and maps made for it.
class AAX_VEffectDescriptor : public AAX_IEffectDescriptor
{
public:
    // Throws the bare code ACF_E_NULLHOSTOBJECT when the host grants its factory as null.
    explicit AAX_VEffectDescriptor(IACFUnknown* hostUnknown);
    ~AAX_VEffectDescriptor() override;

    AAX_VEffectDescriptor(const AAX_VEffectDescriptor&) = delete;
    AAX_VEffectDescriptor& operator=(const AAX_VEffectDescriptor&) = delete;

    AAX_IComponentDescriptor* CreateComponentDescriptor() override;
    int32_t AttachComponent(AAX_IComponentDescriptor* component) override;
    int32_t AppendName(const char* name) override;
    int32_t AppendCategory(uint32_t category) override;
    int32_t HostOperation6(const void* argument) override;
    int32_t RegisterProcPointer(const void* procPtr, uint32_t procID) override;
    AAX_IPropertyMap* CreatePropertyMap() override;
    int32_t ApplyProperties(const AAX_IPropertyMap* properties) override;
    int32_t HostOperation9(const void* argument) override;
    int32_t DescribeMeter(uint32_t meterID, const char* name, const AAX_IPropertyMap* properties) override;
    int32_t HostOperation11(const void* argument) override;

    // Lent to the collection that registers this effect.
    AAX_IACFEffectDescriptor* HostInterface() const { return mEffectDescriptorV1.get(); }

private:
    void ConnectToHost();

    AAX_HostReference<IACFUnknown> mHostUnknown;
    AAX_HostReference<AAX_IACFEffectDescriptor> mEffectDescriptorV1;
    AAX_HostReference<AAX_IACFEffectDescriptor_V2> mEffectDescriptorV2;
    std::vector<std::unique_ptr<AAX_VComponentDescriptor>> mComponentDescriptors;
    AAX_PropertyMapSet mPropertyMaps;
};
