#pragma once

#include "SlotCall.h"

#include <cstdint>

namespace vexla::aaxtest
{
// Positions of the effect-parameters object's host-facing operations, as the host calls them.
namespace effectSlot
{
enum : int
{
    AddRef = 1,
    Release = 2,
    Connect = 3,
    Disconnect,
    HandleNotification,
    CountParameters,
    QueryMasterBypassID,
    QueryAutomatable,
    QueryStepCount,
    QueryParameterName,
    QueryShortParameterName,
    QueryDefaultNormalized,
    AssignDefaultNormalized,
    QueryParameterType,
    QueryOrientation,
    QueryParameterObject,
    QueryParameterIndex,
    QueryIDAtIndex,
    HostHookI,
    ParseValueText,
    FormatNormalizedValue,
    QueryValueText,
    QueryNormalized,
    AssignNormalized,
    NudgeNormalized,
    BeginEdit,
    EndEdit,
    HostHookG,
    ApplyHostNormalized,
    ApplyHostRelative,
    DispatchPackets,
    ClearFieldData,
    CountChunks,
    QueryChunkIDAtIndex,
    QueryChunkSize,
    FillChunk,
    RestoreChunk,
    CompareChunk,
    QueryChangeCount,
    HostHookA,
    QueryCurveValues,
    HostHookH,
    HostHookB,
    HostHookC,
    HostHookD,
    HostHookE,
    HostHookF,
    QueryCurveMeterIDs,
    QueryCurveDisplayRange,
    RefreshPageTable
};
static_assert(RefreshPageTable == 50);
} // namespace effectSlot

// Positions of the effect-GUI object's host-facing operations.
namespace guiSlot
{
enum : int
{
    AddRef = 1,
    Release = 2,
    Connect = 3,
    Disconnect,
    GUIHookA,
    AttachViewContainer,
    QueryViewSize,
    GUIHookB,
    GUIHookC,
    GUIHookD,
    QueryCustomLabel,
    SetParameterHighlight
};
static_assert(SetParameterHighlight == 12);
} // namespace guiSlot

// One host call: operation number `slot` of the object, which answers an int32 result.
template <typename... Arguments>
int32_t hostCall(void* object, int slot, Arguments... arguments)
{
    return vexla::aaxhost::callSlot<int32_t>(object, slot, arguments...);
}
} // namespace vexla::aaxtest
