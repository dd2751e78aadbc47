#pragma once

#include <array>

// The twelve cabinet captures compiled into every deliverable, in menu order; the menu item ID
// of entry i is i + 1. The first is the cabinet the engine starts with.
struct BuiltInCabinet
{
    const char* name;
    const char* data;
    int size;
};

extern const std::array<BuiltInCabinet, 12> builtInCabinetIrs;
