#pragma once

#include "AAX_Results.h"

#include <cstdint>

// Runs an entry point's body so that no exception, whatever its type, unwinds into the host.
template <typename Body>
int32_t runGuarded(Body&& body) noexcept
{
    try
    {
        return body();
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}
