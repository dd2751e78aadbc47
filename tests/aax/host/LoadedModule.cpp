/*
 * Loads a shared module with dlopen and resolves its seven ACF entry points by name into typed
 * function pointers, in member-declaration order. The handle is closed by the destructor, or at
 * once when a lookup fails.
 */
#include "LoadedModule.h"

#include <dlfcn.h>
#include <stdexcept>

namespace vexla::aaxhost
{
namespace
{
void* openModule(const std::string& path)
{
    // RTLD_NOW resolves every symbol at load time, so unresolved dependencies fail here rather
    // than at first call. RTLD_LOCAL keeps the module's symbols out of later symbol lookups.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        throw std::runtime_error("cannot load " + path + ": " + dlerror());
    return handle;
}
} // namespace

template <typename Function>
Function* LoadedModule::entryPoint(const char* name) const
{
    void* address = dlsym(mHandle, name);
    if (address == nullptr)
    {
        // A failed lookup throws out of the constructor's initialiser list, so the destructor
        // never runs, and this call is the only place the handle is released.
        dlclose(mHandle);
        throw std::runtime_error(std::string("the module does not export ") + name);
    }
    return reinterpret_cast<Function*>(address);
}

LoadedModule::LoadedModule(const std::string& path)
    : mHandle(openModule(path)),
      mGetSDKVersion(entryPoint<int32_t(uint64_t*)>("ACFGetSDKVersion")),
      mStartup(entryPoint<int32_t(void*)>("ACFStartup")),
      mShutdown(entryPoint<int32_t(void*)>("ACFShutdown")),
      mCanUnloadNow(entryPoint<int32_t(void*)>("ACFCanUnloadNow")),
      mGetClassFactory(entryPoint<int32_t(void*, const Guid*, const Guid*, void**)>("ACFGetClassFactory")),
      mRegisterComponent(entryPoint<int32_t(void*, const Guid*, void**)>("ACFRegisterComponent")),
      mRegisterPlugin(entryPoint<int32_t(void*, void**)>("ACFRegisterPlugin"))
{
}

LoadedModule::~LoadedModule()
{
    dlclose(mHandle);
}

// Unlike entryPoint, a missing name just yields false and leaves the module loaded.
bool LoadedModule::exports(const char* name) const
{
    return dlsym(mHandle, name) != nullptr;
}
} // namespace vexla::aaxhost
