#pragma once

#include <array>
#include <cstdint>

// The bytes sent to one input field of the effect's algorithm. Its block holds the widest value,
// so putting a value never allocates.
class AAX_CDispatchPacket
{
public:
    // A new packet is dirty, so the first dispatch sends it.
    explicit AAX_CDispatchPacket(int32_t fieldIndex);

    // Each makes the data exactly the value's width, in the machine's byte order.
    void PutInt32(int32_t value);
    void PutFloat(float value);
    void PutDouble(double value);

    int32_t FieldIndex() const { return mFieldIndex; }
    bool IsDirty() const { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }
    // 0 until a value has been put.
    int32_t DataSize() const { return mDataSize; }
    const uint8_t* Data() const { return mData.data(); }

private:
    template <typename T>
    void Put(T value);

    int32_t mFieldIndex;
    bool mDirty = true;
    int32_t mDataSize = 0;
    std::array<uint8_t, 8> mData{};
};
