/*
 * Declares the interface for describing one component. Each Declare call binds a numbered field of
 * the algorithm context to a role such as audio input, side-chain input, buffer length, data,
 * auxiliary output or meters. Process procedures are registered with a property map that this same
 * descriptor creates or duplicates.
 */
#pragma once

#include "AAX_IPropertyMap.h"

#include <cstdint>

// One component of an effect: the fields of its algorithm context, its properties and its
// process procedures.
class AAX_IComponentDescriptor
{
public:
    virtual ~AAX_IComponentDescriptor() = default;

    virtual int32_t HostOperation3(const void* argument) = 0;
    virtual int32_t DeclareAudioInput(uint32_t fieldIndex) = 0;
    virtual int32_t DeclareAudioOutput(uint32_t fieldIndex) = 0;
    virtual int32_t DeclareBufferLength(uint32_t fieldIndex) = 0;
    virtual int32_t HostOperation8(const void* argument) = 0;
    virtual int32_t HostOperation9(const void* argument) = 0;
    virtual int32_t DeclareSideChainInput(uint32_t fieldIndex) = 0;
    virtual int32_t DeclareDataInput(uint32_t fieldIndex, uint32_t size, int32_t option) = 0;
    virtual int32_t DeclareAuxiliaryOutput(uint32_t fieldIndex, uint32_t stemFormat, const char* name) = 0;
    virtual int32_t DeclareDataField(uint32_t fieldIndex, uint32_t size, int32_t option) = 0;
    virtual int32_t HostOperation19(const void* argument) = 0;
    virtual int32_t HostOperation14(const void* argument) = 0;
    virtual int32_t DeclareMeters(uint32_t fieldIndex, const uint32_t* meterIDs, uint32_t meterCount) = 0;
    virtual int32_t HostOperation15(const void* argument) = 0;
    virtual int32_t HostOperation4(const void* argument) = 0;
    virtual AAX_IPropertyMap* CreatePropertyMap() = 0;
    virtual AAX_IPropertyMap* DuplicatePropertyMap(const AAX_IPropertyMap* source) = 0;
    // Each Register call reports the new procedure's ID through procID; the native form takes the
    // procedure pointers directly, and the TI form also takes a library file name.
    virtual int32_t RegisterNativeProcessProc(const void* processProc, const AAX_IPropertyMap* properties,
                                              const void* instanceInitProc, const void* backgroundProc,
                                              uint32_t* procID) = 0;
    virtual int32_t RegisterTIProcessProc(const void* dllFileName, const void* processProc,
                                          const AAX_IPropertyMap* properties, const void* instanceInitProc,
                                          const void* backgroundProc, uint32_t* procID) = 0;
    // Registers procedures described by the property map alone and writes their IDs into procIDs,
    // which has room for capacity entries.
    virtual int32_t RegisterProcessProcs(const AAX_IPropertyMap* properties, uint32_t* procIDs,
                                         int32_t capacity) = 0;
};
