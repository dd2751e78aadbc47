#pragma once

#include "AAX_IString.h"

#include <string>

// The library's own string, also its scratch space for number-to-text and text-to-number
// conversions. Both conversions use the classic locale, whatever the host process has set.
class AAX_CString : public AAX_IString
{
public:
    AAX_CString() = default;
    AAX_CString(const char* text);
    AAX_CString(const AAX_CString& other) = default;
    explicit AAX_CString(const AAX_IString& other);
    AAX_CString(AAX_CString&& other) noexcept;

    AAX_CString& operator=(const AAX_CString& other);

    uint32_t Length() const override;
    uint32_t MaxLength() const override;
    const char* Text() const override;
    void SetText(const char* text) override;
    AAX_IString& AssignText(const char* text) override;
    AAX_IString& AssignFrom(const AAX_IString& other) override;

    void Clear();
    // Throws std::out_of_range, changing nothing, when position lies beyond the end.
    AAX_CString& Erase(uint32_t position, uint32_t count);
    // Appends the value as fixed-point text with three decimals ("%.3f").
    AAX_CString& AppendNumber(double value);
    // Reads a number from the start of the text as formatted stream input does; false and 0
    // when there is none.
    bool ToDouble(double* out) const;

private:
    std::string mString;
};
