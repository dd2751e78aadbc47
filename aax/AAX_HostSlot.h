#pragma once

#include <cstdint>

// The host-facing interfaces list their operations as SLOT(name, (parameters), (arguments),
// qualifiers) entries, every one answering with a result code. This declares one entry as the
// interface's pure virtual operation.
#define AAX_DECLARE_HOST_SLOT(name, parameters, arguments, qualifiers) virtual int32_t name parameters qualifiers = 0;
