#pragma once

#include "IACFUnknown.h"

// Host interfaces the library calls. Hosts lay out their objects by position, so each operation
// sits at a fixed slot after QueryInterface, AddRef and Release (0-2); operations the library
// never calls keep their slot under a placeholder name.

class AAX_IACFComponentFactory : public IACFUnknown
{
public:
    // 3: makes a host object of the given class and hands out the requested interface of it.
    virtual int32_t CreateComponent(const AAX_GUID& classID, IACFUnknown* outerUnknown,
                                    const AAX_GUID& interfaceID, void** out) = 0;

protected:
    ~AAX_IACFComponentFactory() = default;
};

class AAX_IACFHostServices : public IACFUnknown
{
public:
    virtual int32_t HostOperation3() = 0;
    // 4
    virtual int32_t Trace(int32_t priority, const char* text) = 0;

protected:
    ~AAX_IACFHostServices() = default;
};

class AAX_IACFHostServices_V2 : public AAX_IACFHostServices
{
public:
    // 5: passed through, never called by the library.
    virtual int32_t HostOperation5(int32_t priority, int32_t secondPriority, const char* text) = 0;

protected:
    ~AAX_IACFHostServices_V2() = default;
};

class AAX_IACFHostServices_V3 : public AAX_IACFHostServices_V2
{
public:
    // 6
    virtual int32_t HandleAssert(const char* sourceFile, int32_t line, const char* condition,
                                 int32_t flag) = 0;

protected:
    ~AAX_IACFHostServices_V3() = default;
};
