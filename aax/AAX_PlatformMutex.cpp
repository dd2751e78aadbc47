/*
 * Backs the platform mutex with a heap-allocated pthread mutex and gives each thread a cached
 * nonzero ID.
 */
#include "AAX_PlatformMutex.h"

#include <atomic>
#include <new>
#include <pthread.h>

namespace AAX::Platform
{
struct Mutex
{
    pthread_mutex_t handle;
};

Mutex* CreateMutex()
{
    // Both failure paths return null: nothrow new returns null instead of throwing, and a failed
    // init returns null after freeing the struct.
    auto* mutex = new (std::nothrow) Mutex;
    if (mutex == nullptr)
        return nullptr;
    if (pthread_mutex_init(&mutex->handle, nullptr) != 0)
    {
        delete mutex;
        return nullptr;
    }
    return mutex;
}

void WaitForMutex(Mutex& mutex)
{
    pthread_mutex_lock(&mutex.handle);
}

void ReleaseMutex(Mutex& mutex)
{
    pthread_mutex_unlock(&mutex.handle);
}

void CloseMutex(Mutex* mutex)
{
    if (mutex == nullptr)
        return;
    pthread_mutex_destroy(&mutex->handle);
    delete mutex;
}

uint32_t CurrentThreadID()
{
    static std::atomic<uint32_t> nextID{1};
    // Computed once per thread: the first caller gets 1 and the next gets 2, and the loop skips 0
    // when the counter wraps.
    thread_local const uint32_t id = [] {
        uint32_t candidate = 0;
        while (candidate == 0)
            candidate = nextID.fetch_add(1);
        return candidate;
    }();
    return id;
}
} // namespace AAX::Platform
