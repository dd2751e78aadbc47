/*
 * Declares the host's collection interface, which a plug-in fills during registration. The
 * collection creates effect descriptors, which are filled and then registered under an effect ID.
 * The maker name, package names and version are set directly. Collection-wide properties travel in
 * maps that the collection itself creates.
 */
#pragma once

#include "AAX_IDescriptionHost.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "IACFUnknown.h"

#include <cstdint>

// The plug-in file as the host sees it: its effects, maker, package names and version.
class AAX_ICollection
{
public:
    virtual ~AAX_ICollection() = default;

    virtual AAX_IEffectDescriptor* CreateEffectDescriptor() = 0;
    virtual int32_t RegisterEffect(const char* effectID, const AAX_IEffectDescriptor* effect) = 0;
    virtual int32_t SetManufacturer(const char* name) = 0;
    virtual int32_t AppendPackageName(const char* name) = 0;
    virtual int32_t StorePackageVersion(uint32_t version) = 0;
    virtual AAX_IPropertyMap* CreatePropertyMap() = 0;
    virtual int32_t ApplyProperties(const AAX_IPropertyMap* properties) = 0;
    virtual AAX_IDescriptionHost* GetDescriptionHost() = 0;
    virtual const AAX_IDescriptionHost* GetDescriptionHost() const = 0;
    virtual IACFUnknown* GetHostDefinition() const = 0;
};
