/*
 * Builds the host's trace and assertion services from its component factory, creating one host
 * object per service version. Each call is forwarded to the version that declares it.
 */
#include "AAX_VHostServices.h"

#include "AAX_IDs.h"
#include "AAX_Results.h"

AAX_VHostServices::AAX_VHostServices(IACFUnknown* hostUnknown)
{
    if (hostUnknown == nullptr)
        return;

    void* granted = nullptr;
    // A non-zero answer means the host has no factory. The services then stay empty, and every
    // call answers its fallback.
    if (hostUnknown->QueryInterface(AAX::IDs::HostComponentFactory, &granted) != 0)
        return;
    if (granted == nullptr)
        throw ACF_E_NULLHOSTOBJECT;
    AAX_HostReference<AAX_IACFComponentFactory> factory;
    // The factory is held only for the rest of the constructor; the services keep their own
    // objects.
    factory.Adopt(static_cast<AAX_IACFComponentFactory*>(granted));
    CreateServices(*factory.get());
}

AAX_VHostServices::~AAX_VHostServices() = default;

namespace
{
// Keeps whatever the factory wrote, whatever it answered.
template <typename Service>
void CreateService(AAX_IACFComponentFactory& factory, const AAX_GUID& interfaceID, AAX_HostReference<Service>& member)
{
    void* created = nullptr;
    // The result code is not checked. If nothing is written, created stays null and the member
    // stays empty.
    factory.CreateComponent(AAX::IDs::HostServicesClass, nullptr, interfaceID, &created);
    member.Adopt(static_cast<Service*>(created));
}
} // namespace

void AAX_VHostServices::CreateServices(AAX_IACFComponentFactory& factory)
{
    CreateService(factory, AAX::IDs::HostServicesV1, mHostServicesV1);
    CreateService(factory, AAX::IDs::HostServicesV2, mHostServicesV2);
    // Each version is created separately, so version 3 can be present while version 1 is not.
    CreateService(factory, AAX::IDs::HostServicesV3, mHostServicesV3);
}

int32_t AAX_VHostServices::HandleAssert(const char* sourceFile, int32_t line, const char* condition,
                                        int32_t flag)
{
    // Missing version 1 or version 3 gives AAX_ERROR_NULL_OBJECT; missing version 2 gives
    // AAX_ERROR_UNIMPLEMENTED.
    if (!mHostServicesV3)
        return AAX_ERROR_NULL_OBJECT;
    return mHostServicesV3->HandleAssert(sourceFile, line, condition, flag);
}

int32_t AAX_VHostServices::Trace(int32_t priority, const char* text)
{
    if (!mHostServicesV1)
        return AAX_ERROR_NULL_OBJECT;
    return mHostServicesV1->Trace(priority, text);
}

int32_t AAX_VHostServices::HostOperation5(int32_t priority, int32_t secondPriority, const char* text)
{
    if (!mHostServicesV2)
        return AAX_ERROR_UNIMPLEMENTED;
    return mHostServicesV2->HostOperation5(priority, secondPriority, text);
}
