#pragma once

#include <cstdint>

// Text that crosses the host boundary: NUL-terminated bytes, no encoding assumed. Host strings
// follow this layout, so the library writes into them only through these operations.
class AAX_IString
{
public:
    virtual ~AAX_IString() = default;

    virtual uint32_t Length() const = 0;
    virtual uint32_t MaxLength() const = 0;
    virtual const char* Text() const = 0;
    virtual void SetText(const char* text) = 0;
    virtual AAX_IString& AssignText(const char* text) = 0;
    virtual AAX_IString& AssignFrom(const AAX_IString& other) = 0;
};
