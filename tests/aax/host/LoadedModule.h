#pragma once

#include "HostGuid.h"

#include <cstdint>
#include <string>

namespace vexla::aaxhost
{
// An AAX module loaded as a host loads it: dlopen, then its entry points looked up by name.
class LoadedModule
{
public:
    // Throws std::runtime_error when the file does not load or lacks one of the entry points.
    explicit LoadedModule(const std::string& path);
    ~LoadedModule();

    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool exports(const char* name) const;

    int32_t getSDKVersion(uint64_t* version) const { return mGetSDKVersion(version); }
    int32_t startup(void* hostUnknown) const { return mStartup(hostUnknown); }
    int32_t shutdown(void* hostUnknown) const { return mShutdown(hostUnknown); }
    int32_t canUnloadNow(void* hostUnknown) const { return mCanUnloadNow(hostUnknown); }
    int32_t getClassFactory(void* hostUnknown, const Guid* classID, const Guid* interfaceID,
                            void** classFactory) const
    {
        return mGetClassFactory(hostUnknown, classID, interfaceID, classFactory);
    }
    int32_t registerComponent(void* hostUnknown, const Guid* componentID, void** component) const
    {
        return mRegisterComponent(hostUnknown, componentID, component);
    }
    int32_t registerPlugin(void* hostUnknown, void** plugInDefinition) const
    {
        return mRegisterPlugin(hostUnknown, plugInDefinition);
    }

private:
    template <typename Function>
    Function* entryPoint(const char* name) const;

    void* mHandle;
    int32_t (*mGetSDKVersion)(uint64_t*);
    int32_t (*mStartup)(void*);
    int32_t (*mShutdown)(void*);
    int32_t (*mCanUnloadNow)(void*);
    int32_t (*mGetClassFactory)(void*, const Guid*, const Guid*, void**);
    int32_t (*mRegisterComponent)(void*, const Guid*, void**);
    int32_t (*mRegisterPlugin)(void*, void**);
};
} // namespace vexla::aaxhost
