#pragma once

#include "AAX_PlatformMutex.h"

#include <atomic>
#include <cstdint>

// The packet dispatcher's lock. A thread that already holds it passes straight through, so a
// packet handler may call back into the dispatcher.
class AAX_CDispatchLock
{
public:
    // Takes ownership of the mutex, which must not be null.
    explicit AAX_CDispatchLock(AAX::Platform::Mutex* mutex);
    ~AAX_CDispatchLock();

    AAX_CDispatchLock(const AAX_CDispatchLock&) = delete;
    AAX_CDispatchLock& operator=(const AAX_CDispatchLock&) = delete;

    // Waits for the mutex unless the calling thread holds it already; true when it waited and
    // now holds it.
    bool Acquire();
    // Gives the mutex up when the calling thread holds it.
    void Release();

    // The thread holding the lock, 0 when it is free.
    uint32_t OwnerThread() const { return mOwnerThread.load(); }

private:
    // Read without the mutex: only the holder writes it (its own ID on taking the lock, 0 before
    // giving it up), so a thread finds its own ID here exactly while it holds the lock.
    std::atomic<uint32_t> mOwnerThread{0};
    AAX::Platform::Mutex* mMutex;
};

// Holds the dispatcher's lock for one operation; a nested operation on the holding thread
// neither waits nor releases, the outermost one releases. A null lock guards nothing.
class DispatchLockGuard
{
public:
    explicit DispatchLockGuard(AAX_CDispatchLock* lock);
    ~DispatchLockGuard();

    DispatchLockGuard(const DispatchLockGuard&) = delete;
    DispatchLockGuard& operator=(const DispatchLockGuard&) = delete;

private:
    AAX_CDispatchLock* mLock;
    bool mTookLock;
};
