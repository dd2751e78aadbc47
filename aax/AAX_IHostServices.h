/*
 * Declares host diagnostic services: assertion reports that carry the source file, line and
 * condition text, and trace messages tagged with a priority.
 */
#pragma once

#include <cstdint>

class AAX_IHostServices
{
public:
    virtual ~AAX_IHostServices() = default;

    virtual int32_t HandleAssert(const char* sourceFile, int32_t line, const char* condition,
                                 int32_t flag) = 0;
    virtual int32_t Trace(int32_t priority, const char* text) = 0;
    virtual int32_t HostOperation5(int32_t priority, int32_t secondPriority, const char* text) = 0;
};
