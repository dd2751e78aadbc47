/*
 * Implements the host's control objects: controller, page-table controller, transport, automation
 * delegate, page table and the factory that creates page tables. Each is a ControlObject with a
 * static slot table whose index is the slot number the module calls; most slots pass through or
 * answer canned values through shared templates, and the handlers written here record their
 * arguments. All objects of a run share one ControlLog, which also collects packets, automation
 * requests and page-table creations and hands out queued packet results. Only the page table
 * answers queries with its own versions; the others use queryUnknownOnly.
 */
#include "HostControlObjects.h"

#include "HostControlGuids.h"

#include <cstring>
#include <utility>

namespace vexla::aaxhost
{
// The numbers in the templates must equal their position in the table, as answer<4, float> sits at
// index 4.
const void* const HostControllerObject::table[] = {
    slot(&queryUnknownOnly), slot(&addRef), slot(&recordedRelease),
    slot(&passThrough<3>), slot(&answer<4, float>), slot(&answer<5, uint32_t>), slot(&answer<6, uint32_t>),
    slot(&passThrough<7>), slot(&passThrough<8>), slot(&passThrough<9>), slot(&reportLatency),
    slot(&passThrough<11>), slot(&sendPacket), slot(&passThrough<13>), slot(&passThrough<14>),
    slot(&passThrough<15>), slot(&passThrough<16>), slot(&passThrough<17>), slot(&passThrough<18>),
    slot(&passThrough<19>), slot(&operation20), slot(&passThrough<21>), slot(&operation22),
    slot(&passThrough<23>), slot(&passThrough<24>), slot(&answer<25, bool>),
};

HostControllerObject::HostControllerObject(int version, ControlLog& log)
    : ControlObject(table, "controller v" + std::to_string(version), version, log)
{
}

int32_t HostControllerObject::reportLatency(HostControllerObject* self, int32_t samples)
{
    // Only records; the result is whatever record answers for slot 10.
    return self->record(10, {samples});
}

int32_t HostControllerObject::sendPacket(HostControllerObject* self, int32_t fieldIndex, const void* data,
                                         uint32_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The bytes are copied into the log before the call is recorded, so a test can inspect them
    // after the module reuses its buffer.
    self->mLog.packets.push_back({fieldIndex, std::vector<uint8_t>(bytes, bytes + size)});
    const int32_t recorded = self->record(12, {fieldIndex, address(data), size});
    // Queued results are used one per packet, in order; with {0, -1} queued, the first packet gets
    // 0, the second -1, the third the recorded result.
    if (self->mLog.packetResults.empty())
        return recorded;
    const int32_t result = self->mLog.packetResults.front();
    self->mLog.packetResults.pop_front();
    return result;
}

int32_t HostControllerObject::operation20(HostControllerObject* self, int32_t a, const void* data, uint32_t size)
{
    return self->record(20, {a, address(data), size});
}

int32_t HostControllerObject::operation22(HostControllerObject* self, int64_t* value, void* hostData)
{
    *value = 22;
    return self->record(22, {address(hostData)});
}

const void* const HostPageTableController::table[] = {
    slot(&queryUnknownOnly), slot(&addRef), slot(&recordedRelease),
    slot(&fill3), slot(&fill4), slot(&fill5), slot(&fill6),
};

HostPageTableController::HostPageTableController(int version, ControlLog& log)
    : ControlObject(table, "controller v" + std::to_string(version), version, log)
{
}

int32_t HostPageTableController::fill3(HostPageTableController* self, int32_t a, int32_t b, int32_t c, int32_t d,
                                       int32_t e, void* pageTable)
{
    // fill3 to fill6 only record their arguments in order, pointers as addresses, with the page
    // table last.
    return self->record(3, {a, b, c, d, e, address(pageTable)});
}

int32_t HostPageTableController::fill4(HostPageTableController* self, const void* a, const void* b, int32_t c,
                                       int32_t d, void* pageTable)
{
    return self->record(4, {address(a), address(b), c, d, address(pageTable)});
}

int32_t HostPageTableController::fill5(HostPageTableController* self, const void* a, int32_t b, int32_t c, int32_t d,
                                       int32_t e, int32_t f, int32_t g, void* pageTable)
{
    return self->record(5, {address(a), b, c, d, e, f, g, address(pageTable)});
}

int32_t HostPageTableController::fill6(HostPageTableController* self, const void* a, int32_t b, const void* c,
                                       int32_t d, int32_t e, void* pageTable)
{
    return self->record(6, {address(a), b, address(c), d, e, address(pageTable)});
}

// The typed slots answer canned values of the listed types through answer; the others pass
// through.
const void* const HostTransportObject::table[] = {
    slot(&queryUnknownOnly), slot(&addRef), slot(&recordedRelease),
    slot(&answer<3, double>), slot(&answer<4, int32_t, int32_t>), slot(&answer<5, bool>),
    slot(&answer<6, int64_t>), slot(&answer<7, bool, int64_t, int64_t>), slot(&answer<8, int64_t>),
    slot(&passThrough<9>), slot(&passThrough<10>), slot(&passThrough<11>), slot(&passThrough<12>),
    slot(&answer<13, int64_t>), slot(&answer<14, int32_t, int32_t>), slot(&passThrough<15>),
    slot(&passThrough<16>),
};

HostTransportObject::HostTransportObject(int version, ControlLog& log)
    : ControlObject(table, "transport v" + std::to_string(version), version, log)
{
}

const void* const HostAutomationObject::table[] = {
    slot(&queryUnknownOnly), slot(&addRef), slot(&recordedRelease),
    slot(&registerParameter), slot(&unregisterParameter), slot(&setValue), slot(&report),
    slot(&touch), slot(&releaseRequest), slot(&passThrough<9>),
};

HostAutomationObject::HostAutomationObject(ControlLog& log) : ControlObject(table, "automation", 1, log)
{
}

int32_t HostAutomationObject::request(HostAutomationObject* self, AutomationRequest kind, const char* identifier,
                                      double value)
{
    // The request is appended before the call is recorded, and record's result is returned.
    self->mLog.automation.push_back({kind, identifier, value});
    return self->record(3 + static_cast<int>(kind), {address(identifier)});
}

int32_t HostAutomationObject::registerParameter(HostAutomationObject* self, const char* identifier)
{
    return request(self, AutomationRequest::registerParameter, identifier, 0.0);
}

int32_t HostAutomationObject::unregisterParameter(HostAutomationObject* self, const char* identifier)
{
    return request(self, AutomationRequest::unregisterParameter, identifier, 0.0);
}

int32_t HostAutomationObject::setValue(HostAutomationObject* self, const char* identifier, double value)
{
    return request(self, AutomationRequest::setValue, identifier, value);
}

int32_t HostAutomationObject::report(HostAutomationObject* self, const char* identifier, double value)
{
    return request(self, AutomationRequest::report, identifier, value);
}

int32_t HostAutomationObject::touch(HostAutomationObject* self, const char* identifier)
{
    return request(self, AutomationRequest::touch, identifier, 0.0);
}

int32_t HostAutomationObject::releaseRequest(HostAutomationObject* self, const char* identifier)
{
    return request(self, AutomationRequest::release, identifier, 0.0);
}

// Every operation slot passes through; only QueryInterface differs from the other objects.
const void* const HostPageTable::table[] = {
    slot(&queryInterface), slot(&addRef), slot(&recordedRelease),
    slot(&passThrough<3>), slot(&passThrough<4>), slot(&passThrough<5>), slot(&passThrough<6>),
    slot(&passThrough<7>), slot(&passThrough<8>), slot(&passThrough<9>), slot(&passThrough<10>),
    slot(&passThrough<11>), slot(&passThrough<12>), slot(&passThrough<13>), slot(&passThrough<14>),
    slot(&passThrough<15>), slot(&passThrough<16>), slot(&passThrough<17>), slot(&passThrough<18>),
    slot(&passThrough<19>),
};

HostPageTable::HostPageTable(std::set<int> grantedVersions, ControlLog& log)
    : ControlObject(table, "page table", 0, log), mGrantedVersions(std::move(grantedVersions))
{
}

int32_t HostPageTable::queryInterface(HostPageTable* self, const Guid* id, void** out)
{
    // Versions 1 and 2 are checked against ids::pageTable; a match counts only when that version
    // is granted. Example: granted {2}, a query for ids::pageTable[0] falls through to
    // queryUnknownOnly.
    for (int version = 1; version <= 2; ++version)
        if (*id == ids::pageTable[version - 1] && self->mGrantedVersions.count(version) != 0)
            return grant(self, out);
    return queryUnknownOnly(self, id, out);
}

const void* const HostPageTableFactory::table[] = {
    slot(&queryUnknownOnly), slot(&addRef), slot(&recordedRelease), slot(&create),
};

HostPageTableFactory::HostPageTableFactory(bool creates, std::set<int> pageTableVersions, ControlLog& log)
    : ControlObject(table, "component factory", 0, log),
      mCreates(creates),
      mPageTableVersions(std::move(pageTableVersions))
{
}

int32_t HostPageTableFactory::create(HostPageTableFactory* self, const Guid* classID, void* outerUnknown,
                                     const Guid* interfaceID, void** out)
{
    const bool pageTableClass = *classID == ids::pageTableClass;
    // Every call is logged with three flags (class matched, no outer unknown, version 2 asked for)
    // before the decision, so refused calls are visible too.
    self->mLog.pageTableCreates.push_back({pageTableClass, outerUnknown == nullptr, *interfaceID == ids::pageTable[1]});
    // Refused when creating is off or the class differs; the requested interface is not checked
    // here.
    if (!self->mCreates || !pageTableClass)
        return refuse(out);
    // The factory owns what it creates in mPageTables, so each page table lives as long as the
    // factory.
    auto& created = self->mPageTables.emplace_back(std::make_unique<HostPageTable>(self->mPageTableVersions, self->mLog));
    return grant(created.get(), out);
}
} // namespace vexla::aaxhost
