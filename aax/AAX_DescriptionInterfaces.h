/*
 * Declares the host's description objects as chains of pure interfaces deriving from IACFUnknown,
 * whose own slots come first, so numbering here starts at 3. Each _V2 or _V3 adds its slots after
 * those of the interface it derives from, so a pointer to a later version still serves as the
 * earlier one. Destructors are protected and non-virtual throughout.
 */
#pragma once

#include "IACFUnknown.h"

#include <cstdint>

// Host interfaces of plug-in description. Hosts reach each operation by its slot, so the order
// of the declarations is the layout; slots the library only forwards carry one opaque argument
// that passes between client and host untouched, and slots it never calls keep their place under
// a placeholder name. Interfaces of a later version extend the earlier one by further slots.

class AAX_IACFPropertyMap : public IACFUnknown
{
public:
    // The lookup reports found or not as a bool and passes the value through the pointer, while
    // adding and removing return an int32_t.
    virtual bool GetProperty(int32_t id, int32_t* value) = 0;     // 3
    virtual int32_t AddProperty(int32_t id, int32_t value) = 0;   // 4
    virtual int32_t RemoveProperty(int32_t id) = 0;               // 5

protected:
    // Protected, so no caller can delete a host object through this interface; every interface
    // here follows the same rule.
    ~AAX_IACFPropertyMap() = default;
};

class AAX_IACFPropertyMap_V2 : public AAX_IACFPropertyMap
{
public:
    virtual int32_t HostOperation6(const void* argument) = 0;     // 6
    virtual bool HostOperation7(const void* argument) = 0;        // 7

protected:
    ~AAX_IACFPropertyMap_V2() = default;
};

class AAX_IACFPropertyMap_V3 : public AAX_IACFPropertyMap_V2
{
public:
    // Pointer-valued counterparts of slots 3 and 4, placed after the V2 slots so that a V3 pointer
    // still works as V2 and as the first version.
    virtual bool GetPointerProperty(int32_t id, const void** value) = 0;     // 8
    virtual int32_t AddPointerProperty(int32_t id, const void* value) = 0;   // 9

protected:
    ~AAX_IACFPropertyMap_V3() = default;
};

class AAX_IACFComponentDescriptor : public IACFUnknown
{
public:
    // These two placeholders are what puts AddAudioIn at slot 5.
    virtual int32_t HostOperation3(const void* argument) = 0;                         // 3
    virtual int32_t HostOperation4(const void* argument) = 0;                         // 4
    virtual int32_t AddAudioIn(uint32_t fieldIndex) = 0;                              // 5
    virtual int32_t AddAudioOut(uint32_t fieldIndex) = 0;                             // 6
    virtual int32_t AddAudioBufferLength(uint32_t fieldIndex) = 0;                    // 7
    virtual int32_t HostOperation8(const void* argument) = 0;                         // 8
    virtual int32_t HostOperation9(const void* argument) = 0;                         // 9
    virtual int32_t AddSideChainIn(uint32_t fieldIndex) = 0;                          // 10
    // The data and private-data slots share one shape: a field index, a size and an option.
    virtual int32_t AddDataIn(uint32_t fieldIndex, uint32_t size, int32_t option) = 0; // 11
    virtual int32_t AddAuxOutputStem(uint32_t fieldIndex, uint32_t stemFormat,
                                     const char* name) = 0;                           // 12
    virtual int32_t AddPrivateData(uint32_t fieldIndex, uint32_t size, int32_t option) = 0; // 13
    virtual int32_t HostOperation14(const void* argument) = 0;                        // 14
    virtual int32_t HostOperation15(const void* argument) = 0;                        // 15
    // procID is a non-const pointer, so the host can write an ID back; the procedures themselves
    // travel as opaque pointers, with their properties as an IACFUnknown.
    virtual int32_t AddProcessProcNative(const void* processProc, IACFUnknown* properties,
                                         const void* instanceInitProc, const void* backgroundProc,
                                         uint32_t* procID) = 0;                       // 16
    // Slot 16's arguments, with an opaque dllFileName added in front.
    virtual int32_t AddProcessProcTI(const void* dllFileName, const void* processProc,
                                     IACFUnknown* properties, const void* instanceInitProc,
                                     const void* backgroundProc, uint32_t* procID) = 0; // 17
    // meterIDs points to meterCount IDs; slot 10 of the effect descriptor gives a meter ID a name.
    virtual int32_t AddMeters(uint32_t fieldIndex, const uint32_t* meterIDs,
                              uint32_t meterCount) = 0;                               // 18

protected:
    ~AAX_IACFComponentDescriptor() = default;
};

class AAX_IACFComponentDescriptor_V2 : public AAX_IACFComponentDescriptor
{
public:
    virtual int32_t HostOperation19(const void* argument) = 0; // 19

protected:
    ~AAX_IACFComponentDescriptor_V2() = default;
};

class AAX_IACFComponentDescriptor_V3 : public AAX_IACFComponentDescriptor_V2
{
public:
    // procIDs is an array with room for capacity entries.
    virtual int32_t AddProcessProcs(IACFUnknown* properties, uint32_t* procIDs,
                                    int32_t capacity) = 0; // 20

protected:
    ~AAX_IACFComponentDescriptor_V3() = default;
};

class AAX_IACFEffectDescriptor : public IACFUnknown
{
public:
    // Components and properties come in as IACFUnknown pointers, so one slot accepts any version
    // of those interfaces.
    virtual int32_t AddComponent(IACFUnknown* componentDescriptor) = 0;                  // 3
    virtual int32_t AddName(const char* name) = 0;                                       // 4
    virtual int32_t AddCategory(uint32_t category) = 0;                                  // 5
    virtual int32_t HostOperation6(const void* argument) = 0;                            // 6
    virtual int32_t AddProcPtr(const void* procPtr, uint32_t procID) = 0;                // 7
    virtual int32_t SetProperties(IACFUnknown* properties) = 0;                          // 8
    virtual int32_t HostOperation9(const void* argument) = 0;                            // 9
    virtual int32_t AddMeterDescription(uint32_t meterID, const char* name,
                                        IACFUnknown* properties) = 0;                    // 10

protected:
    ~AAX_IACFEffectDescriptor() = default;
};

class AAX_IACFEffectDescriptor_V2 : public AAX_IACFEffectDescriptor
{
public:
    virtual int32_t HostOperation11(const void* argument) = 0; // 11

protected:
    ~AAX_IACFEffectDescriptor_V2() = default;
};

class AAX_IACFCollection : public IACFUnknown
{
public:
    // These four placeholders take no argument and carry no slot comment, yet they fill slots 3 to
    // 6, which puts AddEffect at 7.
    virtual int32_t HostOperation3() = 0;
    virtual int32_t HostOperation4() = 0;
    virtual int32_t HostOperation5() = 0;
    virtual int32_t HostOperation6() = 0;
    virtual int32_t AddEffect(const char* effectID, IACFUnknown* effectDescriptor) = 0; // 7
    virtual int32_t SetManufacturerName(const char* name) = 0;                         // 8
    virtual int32_t AddPackageName(const char* name) = 0;                              // 9
    virtual int32_t SetPackageVersion(uint32_t version) = 0;                           // 10
    virtual int32_t SetProperties(IACFUnknown* properties) = 0;                        // 11

protected:
    ~AAX_IACFCollection() = default;
};

class AAX_IACFDescriptionHost : public IACFUnknown
{
public:
    // 3: the host's object for an optional feature, lent to the caller.
    virtual int32_t AcquireFeatureProperties(const AAX_GUID& featureID, IACFUnknown** out) = 0;

protected:
    ~AAX_IACFDescriptionHost() = default;
};

class AAX_IACFFeatureInfo : public IACFUnknown
{
public:
    // Both slots answer through out pointers: the support level as an int32_t, the properties as
    // an IACFUnknown.
    virtual int32_t SupportLevel(int32_t* level) = 0;             // 3
    virtual int32_t AcquireProperties(IACFUnknown** out) = 0;     // 4

protected:
    ~AAX_IACFFeatureInfo() = default;
};
