#pragma once

#include "AAX_CString.h"

#include <cstdint>

// Turns a parameter's real values into the text a host shows, and typed text back into values.
class AAX_IDisplayDelegateBase
{
public:
    virtual ~AAX_IDisplayDelegateBase() = default;
};

template <typename T>
class AAX_IDisplayDelegate : public AAX_IDisplayDelegateBase
{
public:
    // A new delegate of the same kind, owned by the caller.
    virtual AAX_IDisplayDelegate* Copy() const = 0;
    virtual bool FormatLimited(T value, int32_t maxChars, AAX_CString& output) const = 0;
    virtual bool Format(T value, AAX_CString& output) const = 0;
    virtual bool Parse(const AAX_CString& text, T& output) const = 0;
};
