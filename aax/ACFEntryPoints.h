#pragma once

#include "AAX_GUID.h"
#include "IACFUnknown.h"

#include <cstdint>

// The functions an AAX host looks up by name in the plug-in file. They are the only symbols the
// module exports; every other symbol stays hidden.
#define ACF_EXPORT extern "C" __attribute__((visibility("default")))

ACF_EXPORT int32_t ACFGetSDKVersion(uint64_t* version);
ACF_EXPORT int32_t ACFStartup(IACFUnknown* hostUnknown);
ACF_EXPORT int32_t ACFShutdown(IACFUnknown* hostUnknown);
ACF_EXPORT int32_t ACFCanUnloadNow(IACFUnknown* hostUnknown);
ACF_EXPORT int32_t ACFGetClassFactory(IACFUnknown* hostUnknown, const AAX_GUID* classID,
                                      const AAX_GUID* interfaceID, void** classFactory);
ACF_EXPORT int32_t ACFRegisterComponent(IACFUnknown* hostUnknown, const AAX_GUID* componentID,
                                        void** component);

inline constexpr uint64_t ACFSDKVersion = 0x0000020300D5E5B4ull;
