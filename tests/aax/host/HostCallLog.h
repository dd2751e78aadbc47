#pragma once

#include <map>
#include <string>
#include <vector>

namespace vexla::aaxhost
{
// One call the module made on a host object of plug-in description: the object and version it
// reached, the slot, and its arguments written out.
struct HostCall
{
    std::string object;
    int slot;
    std::string arguments;

    // "object.slot(arguments)"
    std::string text() const;
};

// Every call on the description objects, in order, with pointers written as the names of what
// they point to.
class HostCallLog
{
public:
    void record(std::string object, int slot, std::string arguments);

    // Pointers registered here are written by name; null is "null", others "unnamed".
    void name(const void* pointer, std::string name);
    std::string nameOf(const void* pointer) const;

    const std::vector<HostCall>& calls() const { return mCalls; }
    // The texts of the calls at slot 3 and above (no QueryInterface), in order.
    std::vector<std::string> operations() const;
    // The same, for the objects whose name starts with the prefix.
    std::vector<std::string> operationsOn(const std::string& objectPrefix) const;

private:
    std::vector<HostCall> mCalls;
    std::map<const void*, std::string> mNames;
};
} // namespace vexla::aaxhost
