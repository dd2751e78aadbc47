#pragma once

#include "IACFUnknown.h"

#include <cstdint>

// A set of numbered properties: int32 values, and pointer-sized values of their own.
class AAX_IPropertyMap
{
public:
    virtual ~AAX_IPropertyMap() = default;

    virtual bool ReadProperty(int32_t id, int32_t* value) const = 0;
    virtual bool ReadPointerProperty(int32_t id, const void** value) const = 0;
    virtual int32_t WriteProperty(int32_t id, int32_t value) = 0;
    virtual int32_t WritePointerProperty(int32_t id, const void* value, uint32_t size) = 0;
    virtual int32_t WritePointerProperty(int32_t id, const void* value) = 0;
    virtual int32_t EraseProperty(int32_t id) = 0;
    virtual int32_t HostOperation6(const void* argument) = 0;
    virtual bool HostOperation7(const void* argument) = 0;
    virtual IACFUnknown* GetHostInterface() const = 0;
};

// What a host receives in place of a map: the map's own host interface, null for no map.
inline IACFUnknown* HostInterfaceOf(const AAX_IPropertyMap* map)
{
    return map != nullptr ? map->GetHostInterface() : nullptr;
}
