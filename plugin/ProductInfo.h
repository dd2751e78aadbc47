/*
 * Constant name, maker and version strings that other plug-in code reads.
 */
#pragma once

namespace vexla
{
inline constexpr const char* productName = "Vexla";
inline constexpr const char* companyName = "Orvane";
inline constexpr const char* versionString = "1.0.1";
} // namespace vexla
