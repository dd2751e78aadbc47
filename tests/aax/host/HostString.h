#pragma once

#include <cstdint>
#include <string>

namespace vexla::aaxhost
{
// The text object a host passes for the module to read or write: its first word points to a
// table of the string operations (two destructor entries, then length, maximum length, text,
// set, assign text, assign from another string), each a plain function taking the object first.
class HostString
{
public:
    HostString();
    explicit HostString(std::string text);

    HostString(const HostString&) = delete;
    HostString& operator=(const HostString&) = delete;

    const std::string& text() const { return mText; }

private:
    static void destroy(HostString* self);
    static uint32_t length(const HostString* self);
    static uint32_t maxLength(const HostString* self);
    static const char* data(const HostString* self);
    static void setText(HostString* self, const char* text);
    static HostString* assignText(HostString* self, const char* text);
    static HostString* assignFrom(HostString* self, const HostString* other);

    static const void* const table[];

    const void* const* mTable;
    std::string mText;
};
} // namespace vexla::aaxhost
