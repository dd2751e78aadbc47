/*
 * Copies one value's bytes into the packet's fixed block and records its width, leaving the dirty
 * flag to the dispatcher.
 */
#include "AAX_CDispatchPacket.h"

#include <cstring>

AAX_CDispatchPacket::AAX_CDispatchPacket(int32_t fieldIndex) : mFieldIndex(fieldIndex)
{
}

template <typename T>
void AAX_CDispatchPacket::Put(T value)
{
    static_assert(sizeof(T) <= sizeof(mData));
    std::memcpy(mData.data(), &value, sizeof(T));
    // The size follows the last value put: a double and then an int32 gives 4, with the double's
    // upper bytes left behind.
    mDataSize = static_cast<int32_t>(sizeof(T));
}

void AAX_CDispatchPacket::PutInt32(int32_t value)
{
    Put(value);
}

void AAX_CDispatchPacket::PutFloat(float value)
{
    Put(value);
}

void AAX_CDispatchPacket::PutDouble(double value)
{
    Put(value);
}
