#include "AAX_VHostServices.h"

#include "AAX_IDs.h"
#include "AAX_ReleaseHostInterface.h"
#include "AAX_Results.h"

AAX_VHostServices::AAX_VHostServices(IACFUnknown* hostUnknown)
{
    if (hostUnknown == nullptr)
        return;

    AAX_IACFComponentFactory* factory = nullptr;
    if (hostUnknown->QueryInterface(AAX::IDs::HostComponentFactory, reinterpret_cast<void**>(&factory)) != 0)
        return;
    if (factory == nullptr)
        throw ACF_E_NULLHOSTOBJECT;

    try
    {
        CreateServices(*factory);
    }
    catch (...)
    {
        ReleaseServices();
        ReleaseHostInterface(factory);
        throw;
    }
    ReleaseHostInterface(factory);
}

AAX_VHostServices::~AAX_VHostServices()
{
    ReleaseServices();
}

void AAX_VHostServices::CreateServices(AAX_IACFComponentFactory& factory)
{
    const auto& servicesClass = AAX::IDs::HostServicesClass;
    factory.CreateComponent(servicesClass, nullptr, AAX::IDs::HostServicesV1,
                            reinterpret_cast<void**>(&mHostServicesV1));
    factory.CreateComponent(servicesClass, nullptr, AAX::IDs::HostServicesV2,
                            reinterpret_cast<void**>(&mHostServicesV2));
    factory.CreateComponent(servicesClass, nullptr, AAX::IDs::HostServicesV3,
                            reinterpret_cast<void**>(&mHostServicesV3));
}

void AAX_VHostServices::ReleaseServices()
{
    ReleaseHostInterface(mHostServicesV3);
    ReleaseHostInterface(mHostServicesV2);
    ReleaseHostInterface(mHostServicesV1);
}

int32_t AAX_VHostServices::HandleAssert(const char* sourceFile, int32_t line, const char* condition,
                                        int32_t flag)
{
    if (mHostServicesV3 == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return mHostServicesV3->HandleAssert(sourceFile, line, condition, flag);
}

int32_t AAX_VHostServices::Trace(int32_t priority, const char* text)
{
    if (mHostServicesV1 == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return mHostServicesV1->Trace(priority, text);
}

int32_t AAX_VHostServices::HostOperation5(int32_t priority, int32_t secondPriority, const char* text)
{
    if (mHostServicesV2 == nullptr)
        return AAX_ERROR_UNIMPLEMENTED;
    return mHostServicesV2->HostOperation5(priority, secondPriority, text);
}
