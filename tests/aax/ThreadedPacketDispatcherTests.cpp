#include "PacketDispatcherFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using vexla::aaxtest::ConnectedDispatcher;

namespace
{
constexpr int markingThreads = 4;
constexpr int dispatchingThreads = 2;
constexpr int32_t rounds = 3000;

// Puts the latest value its identifier's marking thread has published.
class LatestValueHandler : public AAX_IPacketHandler
{
public:
    explicit LatestValueHandler(const std::atomic<int32_t>& value) : mValue(value) {}

    AAX_IPacketHandler* Copy() const override { return new LatestValueHandler(*this); }

    int32_t Invoke(const char*, AAX_CDispatchPacket& packet) const override
    {
        packet.PutInt32(mValue.load());
        return AAX_SUCCESS;
    }

private:
    const std::atomic<int32_t>& mValue;
};
} // namespace

// Each marking thread publishes the values 1 to `rounds` for its own identifier, marking after
// every one, while other threads dispatch. The sends of each field never go back in time, and
// once everything has been dispatched the last value of every field has been sent.
TEST(ThreadedPacketDispatcher, ConcurrentMarksAndDispatchesLoseNoPacket)
{
    ConnectedDispatcher connected;
    std::atomic<int32_t> values[markingThreads] = {};
    std::vector<std::string> identifiers;
    for (int i = 0; i < markingThreads; ++i)
    {
        identifiers.push_back("param" + std::to_string(i));
        connected.dispatcher.RegisterPacket(identifiers.back().c_str(), i, LatestValueHandler(values[i]));
    }

    std::atomic<int> marking{markingThreads};
    std::vector<std::thread> threads;
    for (int i = 0; i < markingThreads; ++i)
        threads.emplace_back([&, i] {
            for (int32_t value = 1; value <= rounds; ++value)
            {
                values[i].store(value);
                connected.dispatcher.MarkDirty(identifiers[i].c_str());
            }
            --marking;
        });
    for (int i = 0; i < dispatchingThreads; ++i)
        threads.emplace_back([&] {
            while (marking.load() > 0)
                connected.dispatcher.DispatchDirty();
        });
    for (auto& thread : threads)
        thread.join();
    connected.dispatcher.DispatchDirty();

    std::vector<int32_t> lastSent(markingThreads, 0);
    for (const auto& sent : connected.host.log().packets)
    {
        ASSERT_GE(sent.fieldIndex, 0);
        ASSERT_LT(sent.fieldIndex, markingThreads);
        ASSERT_EQ(sent.bytes.size(), 4u);
        int32_t value = 0;
        std::memcpy(&value, sent.bytes.data(), sizeof(value));
        EXPECT_GE(value, lastSent[sent.fieldIndex]) << "field " << sent.fieldIndex;
        lastSent[sent.fieldIndex] = value;
    }
    for (int i = 0; i < markingThreads; ++i)
        EXPECT_EQ(lastSent[i], rounds) << "field " << i;

    const size_t sentBefore = connected.host.log().packets.size();
    connected.dispatcher.DispatchDirty();
    EXPECT_EQ(connected.host.log().packets.size(), sentBefore) << "nothing is left marked";
}
