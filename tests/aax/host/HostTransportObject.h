/*
 * Declares a control object whose operations live in one static slot table, defined in the
 * matching source.
 */
#pragma once

#include "ControlObject.h"

namespace vexla::aaxhost
{
// Transport versions 1 and 2.
class HostTransportObject : public ControlObject
{
public:
    HostTransportObject(int version, ControlLog& log);

private:
    static const void* const table[];
};
} // namespace vexla::aaxhost
