#include "AAX_CNumberDisplayDelegate.h"

#include <algorithm>

AAX_CNumberDisplayDelegate<float, 3, 0>* AAX_CNumberDisplayDelegate<float, 3, 0>::Copy() const
{
    return new AAX_CNumberDisplayDelegate(*this);
}

bool AAX_CNumberDisplayDelegate<float, 3, 0>::Format(float value, AAX_CString& output) const
{
    output.Clear();
    output.AppendNumber(static_cast<double>(value));
    return true;
}

bool AAX_CNumberDisplayDelegate<float, 3, 0>::FormatLimited(float value, int32_t maxChars, AAX_CString& output) const
{
    Format(value, output);
    // A negative limit counts as 0 and erases the whole text. With limit 3, "12.500" is cut to
    // "12.", and the trailing point is then dropped, leaving "12".
    const uint32_t limit = static_cast<uint32_t>(std::max(maxChars, 0));
    if (output.Length() > limit)
        output.Erase(limit, output.Length() - limit);
    if (limit != 0 && output.Length() == limit && output.Text()[limit - 1] == '.')
        output.Erase(limit - 1, 1);
    return true;
}

bool AAX_CNumberDisplayDelegate<float, 3, 0>::Parse(const AAX_CString& text, float& output) const
{
    double value = 0.0;
    if (!text.ToDouble(&value))
    {
        output = 0.0f;
        return false;
    }
    output = static_cast<float>(value);
    return true;
}
