#pragma once

#include "AAX_DescriptionInterfaces.h"
#include "AAX_HostReference.h"
#include "AAX_ICollection.h"
#include "AAX_VDescriptionHost.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VPropertyMap.h"

#include <memory>
#include <vector>

// The host's description collection for one registration. Every descriptor and map made through
// it lives as long as the collection.
class AAX_VCollection : public AAX_ICollection
{
public:
    // Throws the bare code ACF_E_NULLHOSTOBJECT when the host grants its factory as null.
    explicit AAX_VCollection(IACFUnknown* hostUnknown);
    ~AAX_VCollection() override;

    AAX_VCollection(const AAX_VCollection&) = delete;
    AAX_VCollection& operator=(const AAX_VCollection&) = delete;

    AAX_IEffectDescriptor* CreateEffectDescriptor() override;
    int32_t RegisterEffect(const char* effectID, const AAX_IEffectDescriptor* effect) override;
    int32_t SetManufacturer(const char* name) override;
    int32_t AppendPackageName(const char* name) override;
    int32_t StorePackageVersion(uint32_t version) override;
    AAX_IPropertyMap* CreatePropertyMap() override;
    int32_t ApplyProperties(const AAX_IPropertyMap* properties) override;
    AAX_IDescriptionHost* GetDescriptionHost() override;
    const AAX_IDescriptionHost* GetDescriptionHost() const override;
    IACFUnknown* GetHostDefinition() const override;

    // Lent: the registration asks it for the plug-in definition.
    IACFUnknown* GetCollectionInterface() const { return mCollection.get(); }

private:
    void ConnectToHost();

    AAX_HostReference<IACFUnknown> mHostUnknown;
    AAX_HostReference<AAX_IACFCollection> mCollection;
    AAX_VDescriptionHost mDescriptionHost;
    std::vector<std::unique_ptr<AAX_VEffectDescriptor>> mEffectDescriptors;
    AAX_PropertyMapSet mPropertyMaps;
};
