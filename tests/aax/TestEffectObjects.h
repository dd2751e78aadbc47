/*
 * Provides effect-parameter and GUI objects whose host-facing methods only log their own name and
 * return 0, so a test calling through a table slot can read lastOperation() to learn which method
 * that slot reaches. TrackedObject layers lifetime bookkeeping over either interface, counting
 * final releases and destructions into a Lifetime the test owns and noting activeObjectCount at
 * final release. The two macros build each override from its name and parameter types and are
 * undefined at the end, so they do not leak into files that include this header.
 */
#pragma once

#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"

#include <atomic>
#include <string>

namespace vexla::aaxtest
{
// What happened to one test object at the end of its life.
struct Lifetime
{
    // Incremented by OnFinalRelease and by the destructor respectively; atomic, so increments from
    // racing threads are all counted.
    std::atomic<int> finalReleases{0};
    std::atomic<int> destructions{0};
    // Stays -1 until OnFinalRelease runs, so -1 means no final release was seen; after that it
    // holds what activeObjectCount read then.
    std::atomic<int32_t> liveObjectsAtFinalRelease{-1};
};

// Concrete effect objects whose host-facing operations only note their own name, so that a call
// through a table slot shows which operation sits there.
class OperationLog
{
public:
    // Empty until a logged operation has run; after a call to QueryNormalized it returns
    // "QueryNormalized".
    const std::string& lastOperation() const { return mLastOperation; }

protected:
    // Always returns 0, which becomes the result of every generated operation; const so that const
    // overrides can call it, hence the mutable member.
    int32_t record(const char* name) const
    {
        mLastOperation = name;
        return 0;
    }

private:
    mutable std::string mLastOperation;
};

// #name stringizes the method name, so VEXLA_TEST_OPERATION(BeginEdit, const char*) defines
// BeginEdit(const char*) that logs "BeginEdit"; the parameters stay unnamed because the body
// ignores them.
#define VEXLA_TEST_OPERATION(name, ...) \
    int32_t name(__VA_ARGS__) override { return record(#name); }
// Same, for methods the interface declares const.
#define VEXLA_TEST_CONST_OPERATION(name, ...) \
    int32_t name(__VA_ARGS__) const override { return record(#name); }

template <typename Base>
class TrackedObject : public Base, public OperationLog
{
public:
    explicit TrackedObject(Lifetime* lifetime = nullptr) : mLifetime(lifetime) {}

    // Counts only when a Lifetime was given; that Lifetime must outlive the object, since the
    // destructor writes to it.
    ~TrackedObject() override
    {
        if (mLifetime != nullptr)
            ++mLifetime->destructions;
    }

    // With a null lifetime this hook does nothing, as the destructor does.
    void OnFinalRelease() override
    {
        if (mLifetime == nullptr)
            return;
        ++mLifetime->finalReleases;
        mLifetime->liveObjectsAtFinalRelease = activeObjectCount.load();
    }

private:
    // Not owned and never deleted here; may be null.
    Lifetime* mLifetime;
};

// Each override below logs its own name and returns 0.
class TestEffectParameters : public TrackedObject<AAX_IEffectParameters>
{
public:
    using TrackedObject::TrackedObject;

    VEXLA_TEST_OPERATION(Connect, IACFUnknown*)
    VEXLA_TEST_OPERATION(Disconnect)
    VEXLA_TEST_OPERATION(HandleNotification, uint32_t, const void*, uint32_t)
    VEXLA_TEST_CONST_OPERATION(CountParameters, int32_t*)
    VEXLA_TEST_CONST_OPERATION(QueryMasterBypassID, AAX_IString*)
    VEXLA_TEST_CONST_OPERATION(QueryAutomatable, const char*, bool*)
    VEXLA_TEST_CONST_OPERATION(QueryStepCount, const char*, int32_t*)
    VEXLA_TEST_CONST_OPERATION(QueryParameterName, const char*, AAX_IString*)
    VEXLA_TEST_CONST_OPERATION(QueryShortParameterName, const char*, AAX_IString*, int32_t)
    VEXLA_TEST_CONST_OPERATION(QueryDefaultNormalized, const char*, double*)
    VEXLA_TEST_OPERATION(AssignDefaultNormalized, const char*, double)
    VEXLA_TEST_CONST_OPERATION(QueryParameterType, const char*, int32_t*)
    VEXLA_TEST_CONST_OPERATION(QueryOrientation, const char*, int32_t*)
    VEXLA_TEST_OPERATION(QueryParameterObject, const char*, AAX_IParameter**)
    VEXLA_TEST_CONST_OPERATION(QueryParameterIndex, const char*, int32_t*)
    VEXLA_TEST_CONST_OPERATION(QueryIDAtIndex, int32_t, AAX_IString*)
    VEXLA_TEST_CONST_OPERATION(HostHookI, const void*, uint32_t, int32_t*)
    VEXLA_TEST_CONST_OPERATION(ParseValueText, const char*, double*, const AAX_IString&)
    VEXLA_TEST_CONST_OPERATION(FormatNormalizedValue, const char*, double, AAX_IString*, int32_t)
    VEXLA_TEST_CONST_OPERATION(QueryValueText, const char*, AAX_IString*, int32_t)
    VEXLA_TEST_CONST_OPERATION(QueryNormalized, const char*, double*)
    VEXLA_TEST_OPERATION(AssignNormalized, const char*, double)
    VEXLA_TEST_OPERATION(NudgeNormalized, const char*, double)
    VEXLA_TEST_OPERATION(BeginEdit, const char*)
    VEXLA_TEST_OPERATION(EndEdit, const char*)
    VEXLA_TEST_OPERATION(HostHookG, const void*)
    VEXLA_TEST_OPERATION(ApplyHostNormalized, const char*, double, int32_t)
    VEXLA_TEST_OPERATION(ApplyHostRelative, const char*, double)
    VEXLA_TEST_OPERATION(DispatchPackets)
    VEXLA_TEST_CONST_OPERATION(ClearFieldData, uint32_t, void*, uint32_t)
    VEXLA_TEST_CONST_OPERATION(CountChunks, int32_t*)
    VEXLA_TEST_CONST_OPERATION(QueryChunkIDAtIndex, int32_t, uint32_t*)
    VEXLA_TEST_OPERATION(QueryChunkSize, uint32_t, uint32_t*)
    VEXLA_TEST_OPERATION(FillChunk, uint32_t, HostChunkRecord*)
    VEXLA_TEST_OPERATION(RestoreChunk, uint32_t, const HostChunkRecord*)
    VEXLA_TEST_OPERATION(CompareChunk, const HostChunkRecord*, bool*)
    VEXLA_TEST_CONST_OPERATION(QueryChangeCount, int32_t*)
    VEXLA_TEST_OPERATION(HostHookA, const void*)
    VEXLA_TEST_CONST_OPERATION(QueryCurveValues, uint32_t, const float*, uint32_t, float*)
    VEXLA_TEST_CONST_OPERATION(HostHookH, const void*, uint32_t, void*, uint32_t*)
    VEXLA_TEST_OPERATION(HostHookB, const void*)
    VEXLA_TEST_OPERATION(HostHookC, const void*)
    VEXLA_TEST_OPERATION(HostHookD, const void*)
    VEXLA_TEST_OPERATION(HostHookE, const void*)
    VEXLA_TEST_OPERATION(HostHookF, const void*)
    VEXLA_TEST_CONST_OPERATION(QueryCurveMeterIDs, uint32_t, uint32_t*, uint32_t*)
    VEXLA_TEST_CONST_OPERATION(QueryCurveDisplayRange, uint32_t, float*, float*, float*, float*)
    VEXLA_TEST_OPERATION(RefreshPageTable, uint32_t, int32_t, IACFUnknown*, IACFUnknown*)
};

// Same scheme for the GUI interface.
class TestEffectGUI : public TrackedObject<AAX_IEffectGUI>
{
public:
    using TrackedObject::TrackedObject;

    VEXLA_TEST_OPERATION(Connect, IACFUnknown*)
    VEXLA_TEST_OPERATION(Disconnect)
    VEXLA_TEST_OPERATION(GUIHookA, const void*)
    VEXLA_TEST_OPERATION(AttachViewContainer, IACFUnknown*)
    VEXLA_TEST_CONST_OPERATION(QueryViewSize, AAX_ViewSize*)
    VEXLA_TEST_OPERATION(GUIHookB, const void*)
    VEXLA_TEST_OPERATION(GUIHookC, const void*)
    VEXLA_TEST_OPERATION(GUIHookD, const void*)
    VEXLA_TEST_CONST_OPERATION(QueryCustomLabel, const char*, void*)
    VEXLA_TEST_OPERATION(SetParameterHighlight, const char*, bool, int32_t)
};

#undef VEXLA_TEST_OPERATION
#undef VEXLA_TEST_CONST_OPERATION
} // namespace vexla::aaxtest
