/*
 * Implements reference counting for host-visible objects. The inner unknown's three operations
 * forward to the owner's Inner methods. Each construction and destruction adjusts the module-wide
 * activeObjectCount, and the Release that reaches 0 calls OnFinalRelease and then DeleteSelf.
 */
#include "CACFUnknown.h"

#include "AAX_IDs.h"
#include "AAX_Results.h"

std::atomic<int32_t> activeObjectCount{0};

CACFUnknown::CACFUnknown() : mOuterUnknown(&mInnerUnknown), mInnerUnknown(*this)
{
    ++activeObjectCount;
}

CACFUnknown::~CACFUnknown()
{
    --activeObjectCount;
}

void CACFUnknown::OnFinalRelease()
{
}

void CACFUnknown::DeleteSelf()
{
    delete this;
}

int32_t CACFUnknown::InnerQueryInterface(const AAX_GUID& interfaceID, void** out)
{
    if (out == nullptr)
        return ACF_E_NOINTERFACE;

    *out = nullptr;
    // Only the unknown interface is answered here; InnerQueryInterface is virtual, so derived
    // classes can answer more.
    if (interfaceID != AAX::IDs::Unknown)
        return ACF_E_NOINTERFACE;

    *out = static_cast<IACFUnknown*>(&mInnerUnknown);
    // The pointer handed out carries its own reference.
    mInnerUnknown.AddRef();
    return AAX_SUCCESS;
}

uint32_t CACFUnknown::InnerAddRef()
{
    return static_cast<uint32_t>(++mRefCount);
}

// Only the Release that takes the count to 0 sees 0, so exactly one caller deletes the object.
uint32_t CACFUnknown::InnerRelease()
{
    const int32_t remaining = --mRefCount;
    if (remaining != 0)
        return static_cast<uint32_t>(remaining);

    OnFinalRelease();
    DeleteSelf();
    return 0;
}

int32_t CACFUnknown::PrivateUnknown::QueryInterface(const AAX_GUID& interfaceID, void** out)
{
    return mOwner.InnerQueryInterface(interfaceID, out);
}

uint32_t CACFUnknown::PrivateUnknown::AddRef()
{
    return mOwner.InnerAddRef();
}

uint32_t CACFUnknown::PrivateUnknown::Release()
{
    return mOwner.InnerRelease();
}
