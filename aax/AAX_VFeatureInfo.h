#pragma once

#include "AAX_DescriptionInterfaces.h"
#include "AAX_HostReference.h"
#include "AAX_IFeatureInfo.h"

// The host's information on one feature.
class AAX_VFeatureInfo : public AAX_IFeatureInfo
{
public:
    // The host object is lent: only the feature-information interface queried from it is kept.
    AAX_VFeatureInfo(const AAX_GUID& featureID, IACFUnknown& hostFeature);
    ~AAX_VFeatureInfo() override;

    AAX_VFeatureInfo(const AAX_VFeatureInfo&) = delete;
    AAX_VFeatureInfo& operator=(const AAX_VFeatureInfo&) = delete;

    int32_t GetSupportLevel(int32_t* level) const override;
    AAX_IPropertyMap* CreateFeatureProperties() const override;
    const AAX_GUID* GetFeatureId() const override;

private:
    AAX_GUID mFeatureId;
    AAX_HostReference<AAX_IACFFeatureInfo> mFeatureInfo;
};
