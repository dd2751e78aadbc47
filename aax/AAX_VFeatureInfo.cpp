/*
 * Wraps the host's feature-information interface for one feature ID, answering its support level
 * and handing out its property map as a new wrapper.
 */
#include "AAX_VFeatureInfo.h"

#include "AAX_HostInterfaceQuery.h"
#include "AAX_IDs.h"
#include "AAX_Results.h"
#include "AAX_VPropertyMap.h"

#include <memory>

AAX_VFeatureInfo::AAX_VFeatureInfo(const AAX_GUID& featureID, IACFUnknown& hostFeature) : mFeatureId(featureID)
{
    QueryHostInterface(&hostFeature, AAX::IDs::FeatureInformation, mFeatureInfo);
}

AAX_VFeatureInfo::~AAX_VFeatureInfo() = default;

int32_t AAX_VFeatureInfo::GetSupportLevel(int32_t* level) const
{
    // Without the interface, this call answers an error code, while CreateFeatureProperties
    // answers null.
    if (!mFeatureInfo)
        return AAX_ERROR_NULL_OBJECT;
    return mFeatureInfo->SupportLevel(level);
}

AAX_IPropertyMap* AAX_VFeatureInfo::CreateFeatureProperties() const
{
    if (!mFeatureInfo)
        return nullptr;
    IACFUnknown* hostMap = nullptr;
    if (mFeatureInfo->AcquireProperties(&hostMap) != 0 || hostMap == nullptr)
        return nullptr;

    // The unique_ptr guards the new map while it connects; release hands ownership to the caller.
    auto map = std::make_unique<AAX_VPropertyMap>();
    map->ConnectToHostMap(*hostMap);
    return map.release();
}

const AAX_GUID* AAX_VFeatureInfo::GetFeatureId() const
{
    // The ID was copied at construction, so this pointer lives as long as this object.
    return &mFeatureId;
}
