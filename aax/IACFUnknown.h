#pragma once

#include "AAX_GUID.h"

#include <cstdint>

// The base of every interface that crosses the host boundary. Hosts reach its operations by
// position (0, 1, 2), so it has no virtual destructor: one would take slots of its own.
class IACFUnknown
{
public:
    virtual int32_t QueryInterface(const AAX_GUID& interfaceID, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IACFUnknown() = default;
};
