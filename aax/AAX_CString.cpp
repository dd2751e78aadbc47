/*
 * Wraps a std::string. Construction from const char* turns null into empty text, the move
 * constructor leaves the source empty, and both number conversions bypass the global locale.
 */
#include "AAX_CString.h"

#include <charconv>
#include <locale>
#include <sstream>
#include <utility>

AAX_CString::AAX_CString(const char* text) : mString(text != nullptr ? text : "")
{
}

AAX_CString::AAX_CString(const AAX_IString& other) : mString(other.Text())
{
}

AAX_CString::AAX_CString(AAX_CString&& other) noexcept : mString(std::exchange(other.mString, {}))
{
}

AAX_CString& AAX_CString::operator=(const AAX_CString& other)
{
    if (this != &other)
        mString = other.mString;
    return *this;
}

uint32_t AAX_CString::Length() const
{
    return static_cast<uint32_t>(mString.size());
}

uint32_t AAX_CString::MaxLength() const
{
    return 0xFFFFFFFEu;
}

const char* AAX_CString::Text() const
{
    return mString.c_str();
}

void AAX_CString::SetText(const char* text)
{
    mString = text;
}

AAX_IString& AAX_CString::AssignText(const char* text)
{
    SetText(text);
    return *this;
}

AAX_IString& AAX_CString::AssignFrom(const AAX_IString& other)
{
    mString = other.Text();
    return *this;
}

void AAX_CString::Clear()
{
    mString.clear();
}

AAX_CString& AAX_CString::Erase(uint32_t position, uint32_t count)
{
    mString.erase(position, count);
    return *this;
}

AAX_CString& AAX_CString::AppendNumber(double value)
{
    // Room for the largest finite double in fixed notation: 309 digits, sign, point, 3 decimals.
    char text[320];
    // Fixed format with precision 3 appends 1234.5 as 1234.500 and 2 as 2.000.
    const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 3);
    mString.append(text, result.ptr);
    return *this;
}

bool AAX_CString::ToDouble(double* out) const
{
    std::istringstream stream(mString);
    // Without the classic locale, a host locale whose decimal point is a comma would read 1.5 as
    // 1.
    stream.imbue(std::locale::classic());
    double value = 0.0;
    // Leading spaces are skipped and reading stops at the first character that cannot continue the
    // number: 3.25dB gives 3.25 and true, while dB gives 0 and false.
    if (!(stream >> value))
    {
        *out = 0.0;
        return false;
    }
    *out = value;
    return true;
}
