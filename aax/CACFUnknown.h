#pragma once

#include "IACFUnknown.h"

#include <atomic>
#include <cstdint>

// The number of live effect-parameters and effect-GUI objects in the module; the host may unload
// the module only while it is 0.
extern std::atomic<int32_t> activeObjectCount;

// Reference counting and the non-delegating unknown shared by the library's host-visible objects,
// mixed in as their second base. The count starts at 0: the host's first QueryInterface or AddRef
// takes the first reference and the last Release deletes the object.
class CACFUnknown
{
public:
    CACFUnknown();
    virtual ~CACFUnknown();

    CACFUnknown(const CACFUnknown&) = delete;
    CACFUnknown& operator=(const CACFUnknown&) = delete;

    virtual void OnFinalRelease();
    virtual void DeleteSelf();
    virtual int32_t InnerQueryInterface(const AAX_GUID& interfaceID, void** out);
    virtual uint32_t InnerAddRef();
    virtual uint32_t InnerRelease();

    class PrivateUnknown : public IACFUnknown
    {
    public:
        explicit PrivateUnknown(CACFUnknown& owner) : mOwner(owner) {}

        int32_t QueryInterface(const AAX_GUID& interfaceID, void** out) override;
        uint32_t AddRef() override;
        uint32_t Release() override;

    private:
        CACFUnknown& mOwner;
    };

protected:
    std::atomic<int32_t> mRefCount{0};
    // Where the primary interface sends its IACFUnknown operations. No library object is ever
    // created inside an aggregate, so this always leads to the object's own inner unknown.
    IACFUnknown* mOuterUnknown;
    PrivateUnknown mInnerUnknown;
};
