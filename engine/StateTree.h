#pragma once

// The properties the state tree carries beside its parameter entries, the two each entry holds,
// and the routing modes its "routing" property holds: 0 mono from the left input, 1 mono from
// the right input, 2 stereo.
namespace StateTree
{
inline constexpr const char* parameterIdProperty = "id";
inline constexpr const char* parameterValueProperty = "value";

inline constexpr const char* routingProperty = "routing";
inline constexpr const char* oversamplingProperty = "oversampling";
inline constexpr const char* cabinetDataProperty = "cabdata";
inline constexpr const char* cabinetNameProperty = "cabname";

inline constexpr int maximumRouting = 2;
} // namespace StateTree
