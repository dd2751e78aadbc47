/*
 * Declares the version 1-3 controller, whose static operations are entered through one shared
 * table and take the object as their first argument.
 */
#pragma once

#include "ControlObject.h"

namespace vexla::aaxhost
{
// Controller versions 1-3: one table of positions 3-25; the version says which one it stands for.
class HostControllerObject : public ControlObject
{
public:
    HostControllerObject(int version, ControlLog& log);

private:
    static int32_t sampleRate(HostControllerObject* self, float* out);
    // Instantiated only for positions 5 and 6, through the table entries.
    template <int Position>
    static int32_t stemFormat(HostControllerObject* self, uint32_t* out);
    static int32_t reportLatency(HostControllerObject* self, int32_t samples);
    static int32_t sendPacket(HostControllerObject* self, int32_t fieldIndex, const void* data, uint32_t size);
    static int32_t operation20(HostControllerObject* self, int32_t a, const void* data, uint32_t size);
    static int32_t operation22(HostControllerObject* self, int64_t* value, void* hostData);

    // One array for all instances; entry order fixes each operation's position.
    static const void* const table[];
};
} // namespace vexla::aaxhost
