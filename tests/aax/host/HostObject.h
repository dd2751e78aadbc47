#pragma once

#include "HostSlot.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vexla::aaxhost
{
// What a host answers when it does not offer an interface.
inline constexpr int32_t hostNoInterface = static_cast<int32_t>(0x80000004u);

// A host object laid out as a host lays it out: its first word points to a table of operations,
// each a plain function taking the object as its first argument; QueryInterface, AddRef and
// Release sit at 0-2. A release to 0 does not delete the object, so the tests can still read its
// count and see a release too many as a negative count.
class HostObject
{
public:
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

    int32_t refCount() const { return mRefCount.load(); }
    int wrongSlotCalls() const { return mWrongSlotCalls.load(); }

    // Appends a line under the name when the object holds other than the expected references or
    // was called in a slot it does not offer.
    void reportImbalances(std::vector<std::string>& problems, const std::string& name,
                          int32_t expectedCount = 0) const;

    // From now on each release appends the name to the journal, so that the order of releases
    // across objects can be checked. Not for objects released from several threads at once.
    void journalReleases(std::vector<std::string>& journal, std::string name)
    {
        mReleaseJournal = &journal;
        mJournalName = std::move(name);
    }

protected:
    using Table = const void* const*;

    explicit HostObject(Table table) : mTable(table) {}
    ~HostObject() = default;

    static uint32_t addRef(HostObject* self);
    static uint32_t release(HostObject* self);
    // Fills slots the library must never call.
    static int32_t wrongSlot(HostObject* self);
    static int32_t grant(HostObject* self, void** out);
    static int32_t refuse(void** out);

    void recordWrongSlot() { ++mWrongSlotCalls; }

private:
    Table mTable;
    std::atomic<int32_t> mRefCount{0};
    std::atomic<int> mWrongSlotCalls{0};
    std::vector<std::string>* mReleaseJournal = nullptr;
    std::string mJournalName;
};
} // namespace vexla::aaxhost
