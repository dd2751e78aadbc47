/*
 * Keeps the calls in order and a map from pointer to name; operations filters the calls by slot
 * and object prefix and writes each as "object.slot(arguments)".
 */
#include "HostCallLog.h"

#include <utility>

namespace vexla::aaxhost
{
std::string HostCall::text() const
{
    return object + "." + std::to_string(slot) + "(" + arguments + ")";
}

void HostCallLog::record(std::string object, int slot, std::string arguments)
{
    mCalls.push_back({std::move(object), slot, std::move(arguments)});
}

void HostCallLog::name(const void* pointer, std::string name)
{
    // Naming a pointer again replaces its earlier name.
    mNames[pointer] = std::move(name);
}

std::string HostCallLog::nameOf(const void* pointer) const
{
    if (pointer == nullptr)
        return "null";
    const auto found = mNames.find(pointer);
    return found != mNames.end() ? found->second : "unnamed";
}

std::vector<std::string> HostCallLog::operations() const
{
    return operationsOn("");
}

std::vector<std::string> HostCallLog::operationsOn(const std::string& objectPrefix) const
{
    std::vector<std::string> texts;
    // An empty prefix matches every object, as comparing zero characters gives zero; slots below 3
    // are left out. Example: prefix "map" keeps "map1.4(...)" but not "featureMap.4(...)".
    for (const auto& call : mCalls)
        if (call.slot >= 3 && call.object.compare(0, objectPrefix.size(), objectPrefix) == 0)
            texts.push_back(call.text());
    return texts;
}
} // namespace vexla::aaxhost
