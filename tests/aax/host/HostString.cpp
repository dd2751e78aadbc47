#include "HostString.h"

#include "HostSlot.h"
#include "SlotCall.h"

#include <utility>

namespace vexla::aaxhost
{
namespace
{
// What the module may keep of a text, as a host's strings allow.
constexpr uint32_t hostMaxLength = 0x7FFFFFFFu;
} // namespace

const void* const HostString::table[] = {
    slot<&destroy>(), slot<&destroy>(), slot<&length>(), slot<&maxLength>(),
    slot<&data>(), slot<&setText>(), slot<&assignText>(), slot<&assignFrom>(),
};

HostString::HostString() : mTable(table)
{
}

HostString::HostString(std::string text) : mTable(table), mText(std::move(text))
{
}

// The host owns its strings: the module never destroys one.
void HostString::destroy(HostString*)
{
}

uint32_t HostString::length(const HostString* self)
{
    return static_cast<uint32_t>(self->mText.size());
}

uint32_t HostString::maxLength(const HostString*)
{
    return hostMaxLength;
}

const char* HostString::data(const HostString* self)
{
    return self->mText.c_str();
}

void HostString::setText(HostString* self, const char* text)
{
    self->mText = text;
}

HostString* HostString::assignText(HostString* self, const char* text)
{
    self->mText = text;
    return self;
}

// The other string may be the module's own, so its text is asked through its table.
HostString* HostString::assignFrom(HostString* self, const HostString* other)
{
    self->mText = callSlot<const char*>(const_cast<HostString*>(other), 4);
    return self;
}
} // namespace vexla::aaxhost
