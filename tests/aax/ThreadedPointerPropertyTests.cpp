#include "AAX_VPropertyMap.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

// The set of pointer properties a map keeps itself is built on first use; maps on two threads
// that reach it at once must both see it whole. Run under the thread sanitizer as well.
TEST(LocalPointerProperties, TwoThreadsBuildingTheSetAtOnceBothSeeSevenIds)
{
    std::atomic<bool> go{false};
    std::array<int, 2> accepted{};
    auto writeEveryId = [&go](int& count) {
        AAX_VPropertyMap map;
        while (!go.load())
            std::this_thread::yield();
        for (int32_t id = 30; id <= 50; ++id)
            if (map.WritePointerProperty(id, &map) == 0)
                ++count;
    };
    std::thread first(writeEveryId, std::ref(accepted[0]));
    std::thread second(writeEveryId, std::ref(accepted[1]));
    go = true;
    first.join();
    second.join();

    EXPECT_EQ(accepted[0], 7);
    EXPECT_EQ(accepted[1], 7);
    EXPECT_EQ(kLocalPointerPropertyIds(), (std::set<int32_t>{36, 37, 38, 39, 40, 41, 42}));
}
