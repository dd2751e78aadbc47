/*
 * Declares the interface for describing one effect. Components are created by this descriptor and
 * then attached to it. Names and categories are appended, and procedure pointers are registered
 * under numeric IDs. Properties and meter descriptions are passed in maps that the descriptor
 * itself creates.
 */
#pragma once

#include "AAX_IComponentDescriptor.h"
#include "AAX_IPropertyMap.h"

#include <cstdint>

// One effect: its names, category, procedures, components, properties and meters.
class AAX_IEffectDescriptor
{
public:
    virtual ~AAX_IEffectDescriptor() = default;

    virtual AAX_IComponentDescriptor* CreateComponentDescriptor() = 0;
    virtual int32_t AttachComponent(AAX_IComponentDescriptor* component) = 0;
    virtual int32_t AppendName(const char* name) = 0;
    virtual int32_t AppendCategory(uint32_t category) = 0;
    virtual int32_t HostOperation6(const void* argument) = 0;
    virtual int32_t RegisterProcPointer(const void* procPtr, uint32_t procID) = 0;
    virtual AAX_IPropertyMap* CreatePropertyMap() = 0;
    virtual int32_t ApplyProperties(const AAX_IPropertyMap* properties) = 0;
    virtual int32_t HostOperation9(const void* argument) = 0;
    virtual int32_t DescribeMeter(uint32_t meterID, const char* name, const AAX_IPropertyMap* properties) = 0;
    virtual int32_t HostOperation11(const void* argument) = 0;
};
