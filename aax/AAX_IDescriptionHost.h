#pragma once

#include "AAX_IFeatureInfo.h"

// What the host can say about optional description features.
class AAX_IDescriptionHost
{
public:
    virtual ~AAX_IDescriptionHost() = default;

    // Owned by the caller; null when the host knows nothing of the feature.
    virtual AAX_IFeatureInfo* GetFeatureInfo(const AAX_GUID* featureID) const = 0;
};
