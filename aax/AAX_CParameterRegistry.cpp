/*
 * Keeps a vector of owning pointers in registration order next to a map from identifier to the
 * same raw pointers, and Adopt keeps the two in step so that both hold a parameter or neither
 * does. Find looks up the map by identifier, while IndexOf walks the list comparing text.
 */
#include "AAX_CParameterRegistry.h"

#include <cstring>

AAX_CParameterRegistry::~AAX_CParameterRegistry()
{
    Clear();
}

void AAX_CParameterRegistry::AttachAutomationDelegate(AAX_IAutomationDelegate* automationDelegate)
{
    mAutomationDelegate = automationDelegate;
}

void AAX_CParameterRegistry::Register(AAX_IParameter* parameter)
{
    if (parameter != nullptr)
        Adopt(*parameter);
}

void AAX_CParameterRegistry::Register(std::unique_ptr<AAX_IParameter> parameter)
{
    if (parameter != nullptr && Adopt(*parameter))
        parameter.release();
}

// The list takes the parameter last, since from then on the registry deletes it: a list that could
// not grow leaves the parameter the caller's and the map without it.
bool AAX_CParameterRegistry::Adopt(AAX_IParameter& parameter)
{
    const char* identifier = parameter.GetIdentifier();
    if (Find(identifier) != nullptr)
        return false;
    // The delegate is attached before either container changes, so if attaching throws, nothing
    // has been added.
    parameter.AttachAutomationDelegate(mAutomationDelegate);
    const auto entry = mParametersByID.emplace(identifier, &parameter).first;
    try
    {
        mParameterList.emplace_back(&parameter);
    }
    catch (...)
    {
        mParametersByID.erase(entry);
        throw;
    }
    return true;
}

void AAX_CParameterRegistry::Clear()
{
    // Each unique_ptr is reset in list order before the vector is cleared, so parameters are
    // deleted first to last.
    for (auto& parameter : mParameterList)
        parameter.reset();
    mParameterList.clear();
    // The map holds only raw pointers to the parameters just deleted, so it must be emptied with
    // the list.
    mParametersByID.clear();
}

AAX_IParameter* AAX_CParameterRegistry::Find(const char* identifier) const
{
    if (identifier == nullptr)
        return nullptr;
    const auto found = mParametersByID.find(identifier);
    return found != mParametersByID.end() ? found->second : nullptr;
}

int32_t AAX_CParameterRegistry::IndexOf(const char* identifier) const
{
    if (identifier == nullptr)
        return -1;
    // A linear scan over the list, so the index found matches At and registration order.
    for (size_t index = 0; index < mParameterList.size(); ++index)
        if (std::strcmp(mParameterList[index]->GetIdentifier(), identifier) == 0)
            return static_cast<int32_t>(index);
    return -1;
}

int32_t AAX_CParameterRegistry::Count() const
{
    return static_cast<int32_t>(mParameterList.size());
}

AAX_IParameter* AAX_CParameterRegistry::At(int32_t index) const
{
    return mParameterList[static_cast<size_t>(index)].get();
}
