/*
 * Connects to the host's description host and host definition, and turns a feature query into a
 * new feature-info wrapper.
 */
#include "AAX_VDescriptionHost.h"

#include "AAX_HostInterfaceQuery.h"
#include "AAX_IDs.h"
#include "AAX_VFeatureInfo.h"

AAX_VDescriptionHost::~AAX_VDescriptionHost() = default;

void AAX_VDescriptionHost::QueryHostInterfaces(IACFUnknown& hostUnknown)
{
    QueryHostInterface(&hostUnknown, AAX::IDs::DescriptionHost, mDescriptionHostInterface);
    QueryHostInterface(&hostUnknown, AAX::IDs::HostDefinition, mHostDefinition);
}

AAX_IFeatureInfo* AAX_VDescriptionHost::GetFeatureInfo(const AAX_GUID* featureID) const
{
    // With no host interface or no ID there is nothing to ask, so the answer is null rather than
    // an error code.
    if (!mDescriptionHostInterface || featureID == nullptr)
        return nullptr;
    IACFUnknown* hostFeature = nullptr;
    // Null comes back both when the host answers non-zero and when it answers zero but leaves the
    // object empty.
    if (mDescriptionHostInterface->AcquireFeatureProperties(*featureID, &hostFeature) != 0 || hostFeature == nullptr)
        return nullptr;
    // The caller owns the new wrapper.
    return new AAX_VFeatureInfo(*featureID, *hostFeature);
}
