#pragma once

#include <future>
#include <thread>
#include <type_traits>
#include <utility>

namespace testing_support
{
// Work that may never return cannot be stopped. So it runs on a thread of its own, holding what
// it needs, and the test waits for its result up to a deadline no such work comes near: work that
// never ends fails the test instead of stalling the suite, and its thread spins on until the
// test's process ends.
template <typename Work>
std::future<std::invoke_result_t<Work&>> onAThreadOfItsOwn (Work work)
{
    std::promise<std::invoke_result_t<Work&>> promise;
    auto result = promise.get_future();
    std::thread ([work = std::move (work), promise = std::move (promise)]() mutable { promise.set_value (work()); })
        .detach();
    return result;
}
} // namespace testing_support
