#pragma once

#include "AAX_DescriptionInterfaces.h"
#include "AAX_IDescriptionHost.h"

// The host's description host and host definition, queried by the collection that holds this.
class AAX_VDescriptionHost : public AAX_IDescriptionHost
{
public:
    AAX_VDescriptionHost() = default;
    ~AAX_VDescriptionHost() override;

    AAX_VDescriptionHost(const AAX_VDescriptionHost&) = delete;
    AAX_VDescriptionHost& operator=(const AAX_VDescriptionHost&) = delete;

    void QueryHostInterfaces(IACFUnknown& hostUnknown);
    // Gives both interfaces back (the host definition first); the destructor does the same.
    void ReleaseHostInterfaces();

    AAX_IFeatureInfo* GetFeatureInfo(const AAX_GUID* featureID) const override;

    bool HasHostInterface() const { return mDescriptionHostInterface != nullptr; }
    IACFUnknown* HostDefinition() const { return mHostDefinition; }

private:
    AAX_IACFDescriptionHost* mDescriptionHostInterface = nullptr;
    IACFUnknown* mHostDefinition = nullptr;
};
