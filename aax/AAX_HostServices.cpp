#include "AAX_HostServices.h"

#include "AAX_VHostServices.h"

#include "AAX_Results.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

AAX_VHostServices* globalHostServices = nullptr;

void InstallHostServices(IACFUnknown* hostUnknown)
{
    if (globalHostServices != nullptr)
    {
        // Gone before it is deleted, so nothing traced while it lets go of the host goes to it.
        if (hostUnknown == nullptr)
            delete std::exchange(globalHostServices, nullptr);
        return;
    }

    if (hostUnknown != nullptr)
        globalHostServices = new AAX_VHostServices(hostUnknown);
}

int32_t hostTrace(int32_t priority, const char* format, ...)
{
    if (globalHostServices == nullptr)
        return AAX_SUCCESS;

    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);

    return globalHostServices->Trace(priority, text);
}

void hostAssert(const char* condition, const char* sourceFile, int32_t line)
{
    // Without an assertion interface the services answer AAX_ERROR_NULL_OBJECT and call nothing.
    if (globalHostServices != nullptr)
        globalHostServices->HandleAssert(sourceFile, line, condition, 1);
}
