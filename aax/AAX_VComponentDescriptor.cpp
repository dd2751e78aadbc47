/*
 * Wraps one host component descriptor. The constructor creates version 1 through the host's
 * component factory and queries versions 2 and 3 from it; either of those may be missing. Most
 * methods forward straight to version 1 and answer AAX_ERROR_NULL_OBJECT without it, while the one
 * version 2 call answers AAX_ERROR_UNIMPLEMENTED. RegisterProcessProcs lets a version 3 host
 * register procedures from a property map. Otherwise it falls back to ManuallyAddProcessProcs,
 * which reads the procedure pointers out of the map and registers a native and a TI procedure
 * through the version 1 calls.
 */
#include "AAX_VComponentDescriptor.h"

#include "AAX_ForwardToHost.h"
#include "AAX_HostInterfaceQuery.h"
#include "AAX_HostServices.h"
#include "AAX_IDs.h"
#include "AAX_Results.h"

#include <algorithm>

namespace
{
// Property IDs the manual registration reads; either native type ID marks the map as describing a
// native procedure, and the TI type ID marks a TI one.
constexpr int32_t nativeTypeProperties[] = {13, 14};
constexpr int32_t tiTypeProperty = 15;
constexpr int32_t nativeProcessProcProperty = 36;
constexpr int32_t nativeInstanceInitProperty = 37;
constexpr int32_t nativeBackgroundProperty = 38;
constexpr int32_t tiDllFileNameProperty = 39;
constexpr int32_t tiProcessProcProperty = 40;
constexpr int32_t tiInstanceInitProperty = 41;
constexpr int32_t tiBackgroundProperty = 42;
constexpr int32_t nativeBufferLengthProperty = 54;
// Inclusive bounds of the IDs DuplicatePropertyMap copies: 10 through 401, so 392 IDs are tried
// and any ID outside them is left out of the copy.
constexpr int32_t firstCopiedProperty = 10;
constexpr int32_t lastCopiedProperty = 401;
constexpr int32_t tracePriority = 0x08000000;
constexpr const char* assertionSource = "libs\\aaxlibrary\\source\\aax_vcomponentdescriptor";

// The pointer under the ID, or null (with the message traced, when one is given) if absent.
const void* ReadPointerOrNull(const AAX_IPropertyMap& properties, int32_t id, const char* missingMessage = nullptr)
{
    const void* value = nullptr;
    if (!properties.ReadPointerProperty(id, &value))
    {
        // Reset so that a failed read never hands back whatever the read left behind; callers then
        // pass null on to the host.
        value = nullptr;
        if (missingMessage != nullptr)
            hostTrace(tracePriority, "%s", missingMessage);
    }
    return value;
}

bool HoldsProperty(const AAX_IPropertyMap& properties, int32_t id)
{
    // Only whether the read succeeds counts; the value is discarded.
    int32_t value = 0;
    return properties.ReadProperty(id, &value);
}
} // namespace

AAX_VComponentDescriptor::AAX_VComponentDescriptor(IACFUnknown* hostUnknown)
{
    mHostUnknown.Retain(hostUnknown);
    ConnectToHost();
}

// The maps, declared last, go before the host objects they were made with.
AAX_VComponentDescriptor::~AAX_VComponentDescriptor() = default;

void AAX_VComponentDescriptor::ConnectToHost()
{
    WithComponentFactory(mHostUnknown.get(), [this](AAX_IACFComponentFactory& factory) {
        CreateHostObject(factory, AAX::IDs::ComponentDescriptorClass, AAX::IDs::ComponentDescriptorV1,
                         mComponentDescriptorV1);
        // Versions 2 and 3 are asked of the version 1 object, not of the host unknown; when it
        // lacks them the references stay empty and the calls that need them fall back.
        QueryHostInterface(mComponentDescriptorV1.get(), AAX::IDs::ComponentDescriptorV2, mComponentDescriptorV2);
        QueryHostInterface(mComponentDescriptorV1.get(), AAX::IDs::ComponentDescriptorV3, mComponentDescriptorV3);
    });
}

int32_t AAX_VComponentDescriptor::HostOperation3(const void* argument)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::HostOperation3,
                         argument);
}

int32_t AAX_VComponentDescriptor::DeclareAudioInput(uint32_t fieldIndex)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::AddAudioIn,
                         fieldIndex);
}

int32_t AAX_VComponentDescriptor::DeclareAudioOutput(uint32_t fieldIndex)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::AddAudioOut,
                         fieldIndex);
}

int32_t AAX_VComponentDescriptor::DeclareBufferLength(uint32_t fieldIndex)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT,
                         &AAX_IACFComponentDescriptor::AddAudioBufferLength, fieldIndex);
}

int32_t AAX_VComponentDescriptor::HostOperation8(const void* argument)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::HostOperation8,
                         argument);
}

int32_t AAX_VComponentDescriptor::HostOperation9(const void* argument)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::HostOperation9,
                         argument);
}

int32_t AAX_VComponentDescriptor::DeclareSideChainInput(uint32_t fieldIndex)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::AddSideChainIn,
                         fieldIndex);
}

int32_t AAX_VComponentDescriptor::DeclareDataInput(uint32_t fieldIndex, uint32_t size, int32_t option)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::AddDataIn,
                         fieldIndex, size, option);
}

int32_t AAX_VComponentDescriptor::DeclareAuxiliaryOutput(uint32_t fieldIndex, uint32_t stemFormat, const char* name)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT,
                         &AAX_IACFComponentDescriptor::AddAuxOutputStem, fieldIndex, stemFormat, name);
}

int32_t AAX_VComponentDescriptor::DeclareDataField(uint32_t fieldIndex, uint32_t size, int32_t option)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::AddPrivateData,
                         fieldIndex, size, option);
}

int32_t AAX_VComponentDescriptor::HostOperation19(const void* argument)
{
    // Needs version 2; without it the fallback is AAX_ERROR_UNIMPLEMENTED, not the null-object
    // code the version 1 calls use.
    return ForwardToHost(mComponentDescriptorV2, AAX_ERROR_UNIMPLEMENTED,
                         &AAX_IACFComponentDescriptor_V2::HostOperation19, argument);
}

int32_t AAX_VComponentDescriptor::HostOperation14(const void* argument)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::HostOperation14,
                         argument);
}

int32_t AAX_VComponentDescriptor::DeclareMeters(uint32_t fieldIndex, const uint32_t* meterIDs, uint32_t meterCount)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::AddMeters,
                         fieldIndex, meterIDs, meterCount);
}

int32_t AAX_VComponentDescriptor::HostOperation15(const void* argument)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::HostOperation15,
                         argument);
}

int32_t AAX_VComponentDescriptor::HostOperation4(const void* argument)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::HostOperation4,
                         argument);
}

AAX_IPropertyMap* AAX_VComponentDescriptor::CreatePropertyMap()
{
    // The map is created into mPropertyMaps, the set this descriptor holds until its destruction.
    return AAX_VPropertyMap::CreateOwned(mHostUnknown.get(), mPropertyMaps);
}

AAX_IPropertyMap* AAX_VComponentDescriptor::DuplicatePropertyMap(const AAX_IPropertyMap* source)
{
    // A null source and a failed creation both give null, so callers cannot tell them apart.
    if (source == nullptr)
        return nullptr;
    AAX_IPropertyMap* copy = CreatePropertyMap();
    if (copy == nullptr)
        return nullptr;

    // Each ID is tried first as an integer and only then as a pointer, so an ID readable both ways
    // is copied as its integer; write results are not checked.
    for (int32_t id = firstCopiedProperty; id <= lastCopiedProperty; ++id)
    {
        int32_t value = 0;
        const void* pointer = nullptr;
        if (source->ReadProperty(id, &value))
            copy->WriteProperty(id, value);
        else if (source->ReadPointerProperty(id, &pointer))
            copy->WritePointerProperty(id, pointer);
    }
    return copy;
}

int32_t AAX_VComponentDescriptor::RegisterNativeProcessProc(const void* processProc,
                                                            const AAX_IPropertyMap* properties,
                                                            const void* instanceInitProc,
                                                            const void* backgroundProc, uint32_t* procID)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT,
                         &AAX_IACFComponentDescriptor::AddProcessProcNative, processProc,
                         HostInterfaceOf(properties), instanceInitProc, backgroundProc, procID);
}

int32_t AAX_VComponentDescriptor::RegisterTIProcessProc(const void* dllFileName, const void* processProc,
                                                        const AAX_IPropertyMap* properties,
                                                        const void* instanceInitProc, const void* backgroundProc,
                                                        uint32_t* procID)
{
    return ForwardToHost(mComponentDescriptorV1, AAX_ERROR_NULL_OBJECT, &AAX_IACFComponentDescriptor::AddProcessProcTI,
                         dllFileName, processProc, HostInterfaceOf(properties), instanceInitProc, backgroundProc,
                         procID);
}

int32_t AAX_VComponentDescriptor::RegisterProcessProcs(const AAX_IPropertyMap* properties, uint32_t* procIDs,
                                                       int32_t capacity)
{
    // A version 3 host registers every procedure named in the map itself; the map is not examined
    // here.
    if (mComponentDescriptorV3)
        return mComponentDescriptorV3->AddProcessProcs(HostInterfaceOf(properties), procIDs, capacity);
    // Without version 3 the manual path needs both version 1 and a map; a null map with no version
    // 3 answers AAX_ERROR_NULL_OBJECT.
    if (mComponentDescriptorV1 && properties != nullptr)
        return ManuallyAddProcessProcs(*properties, procIDs, capacity);
    return AAX_ERROR_NULL_OBJECT;
}

// The native registration must not see the buffer length: a copy without it is registered when
// the map holds one.
const AAX_IPropertyMap& AAX_VComponentDescriptor::MapToRegisterNatively(const AAX_IPropertyMap& properties)
{
    // The caller's map comes back unchanged when it has no buffer length entry, or when the copy
    // cannot be made or has no host interface; in those cases the buffer length does reach the
    // native registration.
    if (!HoldsProperty(properties, nativeBufferLengthProperty))
        return properties;
    AAX_IPropertyMap* copy = DuplicatePropertyMap(&properties);
    if (copy == nullptr || copy->GetHostInterface() == nullptr)
        return properties;

    // The entry's ID lies inside the copied range, so the copy should carry it; if it does not,
    // the host assertion fires and the original map is used.
    const bool gotPropertySuccess = HoldsProperty(*copy, nativeBufferLengthProperty);
    if (!gotPropertySuccess)
    {
        hostAssert("0 != gotPropertySuccess", assertionSource, 89);
        return properties;
    }
    const int32_t removeNativeAudioBufferLengthResult = copy->EraseProperty(nativeBufferLengthProperty);
    // A failed erase is asserted, but the copy is still returned.
    if (removeNativeAudioBufferLengthResult != AAX_SUCCESS)
        hostAssert("AAX_SUCCESS == removeNativeAudioBufferLengthResult", assertionSource, 93);
    // The copy belongs to mPropertyMaps, so the reference stays valid after this returns.
    return *copy;
}

int32_t AAX_VComponentDescriptor::ManuallyAddProcessProcs(const AAX_IPropertyMap& properties, uint32_t* procIDs,
                                                          int32_t capacity)
{
    // Bitwise or evaluates both reads; the result is true when either native type ID is present.
    const bool hasNative = HoldsProperty(properties, nativeTypeProperties[0])
                           | HoldsProperty(properties, nativeTypeProperties[1]);
    const bool hasTI = HoldsProperty(properties, tiTypeProperty);
    std::vector<uint32_t> registered;

    if (hasNative)
    {
        // A missing native process proc is traced but not fatal: registration is still tried with
        // a null pointer, and the host's result decides.
        const void* processProc = ReadPointerOrNull(properties, nativeProcessProcProperty,
                                                    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no "
                                                    "value found for AAX_eProperty_NativeProcessProc");
        const void* instanceInit = ReadPointerOrNull(properties, nativeInstanceInitProperty);
        const void* background = ReadPointerOrNull(properties, nativeBackgroundProperty);
        // Only the native registration gets the map without buffer length; the pointers above were
        // read from the original.
        const AAX_IPropertyMap& chosen = MapToRegisterNatively(properties);

        uint32_t procID = 0;
        const int32_t result = RegisterNativeProcessProc(processProc, &chosen, instanceInit, background, &procID);
        // A failure here returns at once, so no TI procedure is attempted and procIDs is left
        // unwritten.
        if (result != AAX_SUCCESS)
            return result;
        registered.push_back(procID);
    }

    if (hasTI)
    {
        const void* dllFileName = ReadPointerOrNull(properties, tiDllFileNameProperty,
                                                    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no "
                                                    "value found for AAX_eProperty_TIDLLFileName");
        const void* processProc = ReadPointerOrNull(properties, tiProcessProcProperty,
                                                    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no "
                                                    "value found for AAX_eProperty_TIProcessProc");
        const void* instanceInit = ReadPointerOrNull(properties, tiInstanceInitProperty);
        const void* background = ReadPointerOrNull(properties, tiBackgroundProperty);

        uint32_t procID = 0;
        // The TI registration gets the original map, buffer length included.
        const int32_t result = RegisterTIProcessProc(dllFileName, processProc, &properties, instanceInit,
                                                     background, &procID);
        // If the native procedure was already registered, its ID is dropped, since procIDs is not
        // written on this path.
        if (result != AAX_SUCCESS)
            return result;
        registered.push_back(procID);
    }

    // A null array skips reporting, even though procedures were registered.
    if (procIDs == nullptr)
        return AAX_SUCCESS;
    // One slot is kept for the terminating zero. With two IDs, capacity 3 takes both plus the
    // zero, while capacity 2 gives AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW after both procedures are
    // already registered. With none registered, any capacity of at least 1 receives just the zero.
    if (static_cast<int64_t>(registered.size()) >= capacity)
        return AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW;
    std::copy(registered.begin(), registered.end(), procIDs);
    procIDs[registered.size()] = 0;
    return AAX_SUCCESS;
}
