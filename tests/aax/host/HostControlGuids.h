/*
 * Declares the IDs of the control interfaces and the page-table class, one array entry per
 * version.
 */
#pragma once

#include "HostGuid.h"

namespace vexla::aaxhost::ids
{
// Index 0 is version 1.
extern const Guid controller[5];
extern const Guid transport[2];
extern const Guid automationDelegate;
extern const Guid pageTableClass;
extern const Guid pageTable[2];
extern const Guid viewContainer[2];
} // namespace vexla::aaxhost::ids
