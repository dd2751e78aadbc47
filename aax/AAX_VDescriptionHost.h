#pragma once

#include "AAX_DescriptionInterfaces.h"
#include "AAX_HostReference.h"
#include "AAX_IDescriptionHost.h"

// The host's description host and host definition, queried by the collection that holds this.
class AAX_VDescriptionHost : public AAX_IDescriptionHost
{
public:
    AAX_VDescriptionHost() = default;
    ~AAX_VDescriptionHost() override;

    AAX_VDescriptionHost(const AAX_VDescriptionHost&) = delete;
    AAX_VDescriptionHost& operator=(const AAX_VDescriptionHost&) = delete;

    // Both interfaces go back with this object, the host definition first.
    void QueryHostInterfaces(IACFUnknown& hostUnknown);

    AAX_IFeatureInfo* GetFeatureInfo(const AAX_GUID* featureID) const override;

    bool HasHostInterface() const { return static_cast<bool>(mDescriptionHostInterface); }
    IACFUnknown* HostDefinition() const { return mHostDefinition.get(); }

private:
    AAX_HostReference<AAX_IACFDescriptionHost> mDescriptionHostInterface;
    AAX_HostReference<IACFUnknown> mHostDefinition;
};
