/*
 * Each string is the exact ID a parameter is looked up by, and
 * StateBlock::keepParameterValuesInRange passes over any stored entry whose ID names no parameter,
 * so changing a string here leaves that parameter's stored value unread.
 */
#pragma once

// The parameter IDs hosts and stored states identify parameters by.
namespace ParameterIds
{
inline constexpr const char* gain = "paramGainId";
inline constexpr const char* focus = "paramFocusId";
inline constexpr const char* bass = "paramBassId";
inline constexpr const char* mid = "paramMidId";
inline constexpr const char* treble = "paramTrebleId";
inline constexpr const char* presence = "paramPresenceId";
inline constexpr const char* depth = "paramDepthId";
inline constexpr const char* master = "paramMasterId";
inline constexpr const char* input = "paramInId";
inline constexpr const char* output = "paramOutId";
inline constexpr const char* cabinet = "paramCab";
inline constexpr const char* gate = "GateID";
inline constexpr const char* dirty = "dirtyID";
inline constexpr const char* stomp = "paramScream";
inline constexpr const char* power = "paramPowerId";
} // namespace ParameterIds
