/*
 * Declares the control objects the test host hands to the module: controllers of versions 1-3 and
 * 4-5, transports, the automation delegate, page tables and the factory that makes them. Each is a
 * ControlObject built on one static table that all its instances share. Each static operation
 * takes the object itself as its first argument and is reached only through that table, so the
 * order of the entries fixes the position at which the module calls each one. The factory owns
 * every page table it creates, so a test can still read those objects after the module has let go
 * of them.
 */
#pragma once

#include "ControlObject.h"

#include <memory>
#include <set>
#include <vector>

namespace vexla::aaxhost
{
// Controller versions 1-3: one table of positions 3-25; the version says which one it stands for.
class HostControllerObject : public ControlObject
{
public:
    // The version goes into the object's name and is passed to ControlObject; one table serves all
    // three versions.
    HostControllerObject(int version, ControlLog& log);

private:
    static int32_t reportLatency(HostControllerObject* self, int32_t samples);
    static int32_t sendPacket(HostControllerObject* self, int32_t fieldIndex, const void* data, uint32_t size);
    static int32_t operation20(HostControllerObject* self, int32_t a, const void* data, uint32_t size);
    // Writes 22 into value before recording, so value must point to writable storage.
    static int32_t operation22(HostControllerObject* self, int64_t* value, void* hostData);

    // Shared by every instance; the index of an entry is the position the module calls.
    static const void* const table[];
};

// Controller versions 4 and 5, which fill page tables at positions 3-6.
class HostPageTableController : public ControlObject
{
public:
    // The version only names the object; versions 4 and 5 share one table.
    HostPageTableController(int version, ControlLog& log);

private:
    // Each fill records its arguments under its own position and returns what record gives, with
    // pointers stored as addresses.
    static int32_t fill3(HostPageTableController* self, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                         void* pageTable);
    static int32_t fill4(HostPageTableController* self, const void* a, const void* b, int32_t c, int32_t d,
                         void* pageTable);
    static int32_t fill5(HostPageTableController* self, const void* a, int32_t b, int32_t c, int32_t d, int32_t e,
                         int32_t f, int32_t g, void* pageTable);
    static int32_t fill6(HostPageTableController* self, const void* a, int32_t b, const void* c, int32_t d,
                         int32_t e, void* pageTable);

    static const void* const table[];
};

// Transport versions 1 and 2.
class HostTransportObject : public ControlObject
{
public:
    // Offers nothing beyond what its table holds.
    HostTransportObject(int version, ControlLog& log);

private:
    static const void* const table[];
};

// The automation delegate: records each request with its identifier and value.
class HostAutomationObject : public ControlObject
{
public:
    // Takes no version, unlike the controller and transport objects.
    explicit HostAutomationObject(ControlLog& log);

private:
    static int32_t request(HostAutomationObject* self, AutomationRequest kind, const char* identifier, double value);
    static int32_t registerParameter(HostAutomationObject* self, const char* identifier);
    static int32_t unregisterParameter(HostAutomationObject* self, const char* identifier);
    static int32_t setValue(HostAutomationObject* self, const char* identifier, double value);
    static int32_t report(HostAutomationObject* self, const char* identifier, double value);
    static int32_t touch(HostAutomationObject* self, const char* identifier);
    static int32_t releaseRequest(HostAutomationObject* self, const char* identifier);

    static const void* const table[];
};

// A page table granting the versions it is given; one object answers for all of them.
class HostPageTable : public ControlObject
{
public:
    // grantedVersions says which of page table versions 1 and 2 a query grants; any other ID falls
    // back to queryUnknownOnly.
    HostPageTable(std::set<int> grantedVersions, ControlLog& log);

private:
    static int32_t queryInterface(HostPageTable* self, const Guid* id, void** out);

    static const void* const table[];

    // Read on every query; values outside 1-2 are never matched.
    std::set<int> mGrantedVersions;
};

// The component factory a controller offers: its create operation makes page tables.
class HostPageTableFactory : public ControlObject
{
public:
    // With creates false, every create is logged and then refused; pageTableVersions is copied
    // into each page table made.
    HostPageTableFactory(bool creates, std::set<int> pageTableVersions, ControlLog& log);

    // Entries hold ownership for the factory's whole life, so pointers granted to the module stay
    // valid after their count drops.
    const std::vector<std::unique_ptr<HostPageTable>>& pageTables() const { return mPageTables; }

private:
    static int32_t create(HostPageTableFactory* self, const Guid* classID, void* outerUnknown,
                          const Guid* interfaceID, void** out);

    static const void* const table[];

    bool mCreates;
    std::set<int> mPageTableVersions;
    // Grows by one for each granted create and never shrinks.
    std::vector<std::unique_ptr<HostPageTable>> mPageTables;
};
} // namespace vexla::aaxhost
