/*
 * Declares the wrapper of a host component descriptor, holding version 1 and the optional versions
 * 2 and 3 as separate host references, with copying disabled. Declaration order sets destruction
 * order: the property maps, declared last, are destroyed first, and the host unknown last.
 */
#pragma once

#include "AAX_DescriptionInterfaces.h"
#include "AAX_HostReference.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_VPropertyMap.h"

#include <memory>
#include <vector>

// A host component descriptor, versions 1 to 3, and the property maps made for it.
class AAX_VComponentDescriptor : public AAX_IComponentDescriptor
{
public:
    // Throws the bare code ACF_E_NULLHOSTOBJECT when the host grants its factory as null.
    explicit AAX_VComponentDescriptor(IACFUnknown* hostUnknown);
    ~AAX_VComponentDescriptor() override;

    AAX_VComponentDescriptor(const AAX_VComponentDescriptor&) = delete;
    AAX_VComponentDescriptor& operator=(const AAX_VComponentDescriptor&) = delete;

    int32_t HostOperation3(const void* argument) override;
    int32_t DeclareAudioInput(uint32_t fieldIndex) override;
    int32_t DeclareAudioOutput(uint32_t fieldIndex) override;
    int32_t DeclareBufferLength(uint32_t fieldIndex) override;
    int32_t HostOperation8(const void* argument) override;
    int32_t HostOperation9(const void* argument) override;
    int32_t DeclareSideChainInput(uint32_t fieldIndex) override;
    int32_t DeclareDataInput(uint32_t fieldIndex, uint32_t size, int32_t option) override;
    int32_t DeclareAuxiliaryOutput(uint32_t fieldIndex, uint32_t stemFormat, const char* name) override;
    int32_t DeclareDataField(uint32_t fieldIndex, uint32_t size, int32_t option) override;
    // The only call that needs version 2.
    int32_t HostOperation19(const void* argument) override;
    int32_t HostOperation14(const void* argument) override;
    int32_t DeclareMeters(uint32_t fieldIndex, const uint32_t* meterIDs, uint32_t meterCount) override;
    int32_t HostOperation15(const void* argument) override;
    int32_t HostOperation4(const void* argument) override;
    AAX_IPropertyMap* CreatePropertyMap() override;
    // Returns a copy owned by this descriptor that holds the source's entries with IDs 10 to 401,
    // or null when the source is null or no map could be made.
    AAX_IPropertyMap* DuplicatePropertyMap(const AAX_IPropertyMap* source) override;
    int32_t RegisterNativeProcessProc(const void* processProc, const AAX_IPropertyMap* properties,
                                      const void* instanceInitProc, const void* backgroundProc,
                                      uint32_t* procID) override;
    int32_t RegisterTIProcessProc(const void* dllFileName, const void* processProc,
                                  const AAX_IPropertyMap* properties, const void* instanceInitProc,
                                  const void* backgroundProc, uint32_t* procID) override;
    // On the manual path procIDs receives the IDs followed by a zero, so capacity must be larger
    // than the number of procedures.
    int32_t RegisterProcessProcs(const AAX_IPropertyMap* properties, uint32_t* procIDs,
                                 int32_t capacity) override;

    // Registers the process procedures that the map names itself, for hosts that cannot.
    int32_t ManuallyAddProcessProcs(const AAX_IPropertyMap& properties, uint32_t* procIDs, int32_t capacity);

    // Lent to the effect descriptor that attaches this component.
    AAX_IACFComponentDescriptor* HostInterface() const { return mComponentDescriptorV1.get(); }

private:
    void ConnectToHost();
    // Returns either the given map or a copy owned by mPropertyMaps; either way the reference must
    // outlive neither this descriptor nor the caller's map.
    const AAX_IPropertyMap& MapToRegisterNatively(const AAX_IPropertyMap& properties);

    AAX_HostReference<IACFUnknown> mHostUnknown;
    // Created through the host factory; most forwarding calls and the manual registration depend
    // on it.
    AAX_HostReference<AAX_IACFComponentDescriptor> mComponentDescriptorV1;
    AAX_HostReference<AAX_IACFComponentDescriptor_V2> mComponentDescriptorV2;
    // Present only when the host supports it; RegisterProcessProcs then leaves registration to the
    // host.
    AAX_HostReference<AAX_IACFComponentDescriptor_V3> mComponentDescriptorV3;
    AAX_PropertyMapSet mPropertyMaps;
};
