#pragma once

#include <cstdint>

class AAX_VHostServices;
class IACFUnknown;

// The module's one host-services object: null until ACFStartup, deleted by ACFShutdown. A plain
// pointer on purpose: the module must not release host interfaces from a static destructor at
// unload time, after the host may have gone.
extern AAX_VHostServices* globalHostServices;

// Installs the host's services from a host unknown, or removes them when given null. Services
// already installed stay; the second host unknown is not used.
void InstallHostServices(IACFUnknown* hostUnknown);

// Sends one printf-style text, at most 511 characters (longer texts are cut), to the host trace.
// Returns 0 while no host services exist.
int32_t hostTrace(int32_t priority, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reports a failed condition to the host; the caller always goes on.
void hostAssert(const char* condition, const char* sourceFile, int32_t line);
