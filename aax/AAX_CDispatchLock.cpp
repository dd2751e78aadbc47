/*
 * Wraps a platform mutex so that a thread already holding it passes straight through. The owner is
 * recorded in an atomic, and DispatchLockGuard releases only when its own Acquire returned true.
 */
#include "AAX_CDispatchLock.h"

AAX_CDispatchLock::AAX_CDispatchLock(AAX::Platform::Mutex* mutex) : mMutex(mutex)
{
}

AAX_CDispatchLock::~AAX_CDispatchLock()
{
    // This object owns the mutex, so it closes it.
    AAX::Platform::CloseMutex(mMutex);
}

bool AAX_CDispatchLock::Acquire()
{
    const uint32_t thread = AAX::Platform::CurrentThreadID();
    // A match means this thread already holds the lock; false tells the guard not to release it.
    if (mOwnerThread.load() == thread)
        return false;
    AAX::Platform::WaitForMutex(*mMutex);
    mOwnerThread.store(thread);
    return true;
}

void AAX_CDispatchLock::Release()
{
    if (mOwnerThread.load() != AAX::Platform::CurrentThreadID())
        return;
    mOwnerThread.store(0);
    AAX::Platform::ReleaseMutex(*mMutex);
}

DispatchLockGuard::DispatchLockGuard(AAX_CDispatchLock* lock)
    : mLock(lock), mTookLock(lock != nullptr && lock->Acquire())
{
}

DispatchLockGuard::~DispatchLockGuard()
{
    if (mTookLock)
        mLock->Release();
}
