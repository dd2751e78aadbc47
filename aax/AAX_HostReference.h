#pragma once

#include "AAX_ReleaseHostInterface.h"

// One reference on a host interface, or none. It gives the reference back by itself when it goes
// or takes another one, so a wrapper whose members these are needs no step of its own to undo a
// construction that throws after some of its queries: whatever they granted goes back with the
// members already made, the newest first. A class with such members defines its destructor in
// the library's sources, which call the host's objects through the tables' layout: built there,
// and not in whatever includes the class, the calls escape the type checks of member calls that
// a host object, being no object of ours, would fail.
template <typename HostInterface>
class AAX_HostReference
{
public:
    AAX_HostReference() = default;
    ~AAX_HostReference() { Release(); }

    AAX_HostReference(const AAX_HostReference&) = delete;
    AAX_HostReference& operator=(const AAX_HostReference&) = delete;

    HostInterface* get() const { return mInterface; }
    HostInterface* operator->() const { return mInterface; }
    explicit operator bool() const { return mInterface != nullptr; }

    // Takes over a reference the host handed out (or none); the one held before goes back first.
    void Adopt(HostInterface* granted)
    {
        Release();
        mInterface = granted;
    }

    // Takes a reference of its own on an object the caller lends.
    void Retain(HostInterface* lent)
    {
        if (lent != nullptr)
            lent->AddRef();
        Adopt(lent);
    }

    // Cleared before the host's Release is called, so a Release that throws is never repeated.
    void Release() noexcept { ReleaseHostInterface(mInterface); }

private:
    HostInterface* mInterface = nullptr;
};
