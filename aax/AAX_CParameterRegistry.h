#pragma once

#include "AAX_IParameter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AAX_IAutomationDelegate;

// The parameters of one effect, in registration order (the order in which the host indexes
// them) and by identifier. The registry owns them and hands each new one the effect's
// automation delegate.
class AAX_CParameterRegistry
{
public:
    AAX_CParameterRegistry() = default;
    ~AAX_CParameterRegistry();

    AAX_CParameterRegistry(const AAX_CParameterRegistry&) = delete;
    AAX_CParameterRegistry& operator=(const AAX_CParameterRegistry&) = delete;

    // For the registrations that follow; parameters already registered keep theirs.
    void AttachAutomationDelegate(AAX_IAutomationDelegate* automationDelegate);
    // Takes ownership of the parameter unless its identifier is taken: then the first
    // registration stands and the parameter stays the caller's. A null parameter is ignored.
    // A registration that throws (memory running out, the host's automation failing) leaves the
    // registry as it was and the parameter the caller's.
    void Register(AAX_IParameter* parameter);
    // The same for a parameter the caller owns: one refused for its identifier, or whose
    // registration throws, goes with the caller's pointer instead of being lost.
    void Register(std::unique_ptr<AAX_IParameter> parameter);
    // Deletes every parameter, in registration order.
    void Clear();

    // Null when the identifier is null or not registered.
    AAX_IParameter* Find(const char* identifier) const;
    // -1 when the identifier is null or not registered.
    int32_t IndexOf(const char* identifier) const;
    int32_t Count() const;
    // The index must lie within 0 to Count() - 1.
    AAX_IParameter* At(int32_t index) const;

private:
    // Whether the registry took the parameter.
    bool Adopt(AAX_IParameter& parameter);

    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    std::vector<std::unique_ptr<AAX_IParameter>> mParameterList;
    // Looked up by plain text, without building a string.
    std::map<std::string, AAX_IParameter*, std::less<>> mParametersByID;
};
