#pragma once

#include <cstdint>

// The operating-system services the packet dispatcher's lock needs: a mutex that is created
// (which may fail), waited for without a time limit, released and closed, and an ID for the
// calling thread that is never 0.
namespace AAX::Platform
{
struct Mutex;

// Null when the system cannot give a mutex.
Mutex* CreateMutex();
void WaitForMutex(Mutex& mutex);
void ReleaseMutex(Mutex& mutex);
void CloseMutex(Mutex* mutex);

uint32_t CurrentThreadID();
} // namespace AAX::Platform
