#pragma once

#include "AAX_GUID.h"
#include "AAX_IPropertyMap.h"

#include <cstdint>

// What the host says about one optional description feature.
class AAX_IFeatureInfo
{
public:
    virtual ~AAX_IFeatureInfo() = default;

    virtual int32_t GetSupportLevel(int32_t* level) const = 0;
    // The feature's properties, owned by the caller; null when the host has none.
    virtual AAX_IPropertyMap* CreateFeatureProperties() const = 0;
    virtual const AAX_GUID* GetFeatureId() const = 0;
};
