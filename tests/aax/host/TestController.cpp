/*
 * Implements the test controller's root unknown and the lookup that maps an interface ID to one of
 * its per-version objects. A query is checked in order against the unknown ID, the five controller
 * IDs, the two transport IDs, automation, the component factory and the offered effect-parameters
 * object, each gated by the options. referenceImbalances walks every owned object, including the
 * page tables the factory has made, and collects one line per imbalance.
 */
#include "TestController.h"

#include "HostGuid.h"
#include "SlotCall.h"

#include <utility>

namespace vexla::aaxhost
{
const void* const TestController::Root::table[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
};

TestController::Root::Root(TestController& owner) : HostObject(table), mOwner(owner)
{
}

int32_t TestController::Root::queryInterface(Root* self, const Guid* id, void** out)
{
    // Every query goes through this call first, whether it is later granted or refused.
    self->mOwner.mLog.meet("controller", 0);
    if (*id == ids::unknown)
        return grant(self, out);
    return self->answerQuery(*id, out);
}

// mLog and mOptions are declared before the objects that take them, so both are built first. mRoot
// is declared last because it refers to the whole controller.
TestController::TestController(ControllerOptions options)
    : mOptions(std::move(options)),
      mControllers{HostControllerObject(1, mLog), HostControllerObject(2, mLog), HostControllerObject(3, mLog)},
      mPageTableControllers{HostPageTableController(4, mLog), HostPageTableController(5, mLog)},
      mTransports{HostTransportObject(1, mLog), HostTransportObject(2, mLog)},
      mAutomation(mLog),
      mFactory(mOptions.createsPageTables, mOptions.pageTableVersions, mLog),
      mRoot(*this)
{
}

int32_t TestController::Root::answerQuery(const Guid& id, void** out)
{
    auto& owner = mOwner;
    // Versions 1 to 3 map to mControllers and versions 4 and 5 to mPageTableControllers; for
    // example, version 5 picks mPageTableControllers[1].
    for (int version = 1; version <= 5; ++version)
    {
        if (!(id == ids::controller[version - 1]))
            continue;
        // When the ID matches but its version is switched off, the loop ends and the query falls
        // through to the remaining checks.
        if (owner.mOptions.controllerVersions.count(version) == 0)
            break;
        if (version <= 3)
            return grant(&owner.mControllers[version - 1], out);
        return grant(&owner.mPageTableControllers[version - 4], out);
    }
    for (int version = 1; version <= 2; ++version)
        if (id == ids::transport[version - 1] && owner.mOptions.transportVersions.count(version) != 0)
            return grant(&owner.mTransports[version - 1], out);
    if (id == ids::automationDelegate && owner.mOptions.automation)
        return grant(&owner.mAutomation, out);
    if (id == ids::componentFactory && owner.mOptions.componentFactory)
        return grant(&owner.mFactory, out);
    if (id == ids::effectParameters[0] && owner.mEffectParameters != nullptr)
    {
        // The effect-parameters object is held only as an opaque pointer, so its reference is
        // added by calling slot 1 of its own table before handing it out.
        callSlot<uint32_t>(owner.mEffectParameters, 1);
        *out = owner.mEffectParameters;
        return 0;
    }
    // Reached for unknown IDs and for known ones whose option is off.
    return refuse(out);
}

namespace
{
void checkObject(std::vector<std::string>& problems, const ControlObject& object)
{
    object.reportImbalances(problems, object.name());
}
} // namespace

std::vector<std::string> TestController::referenceImbalances() const
{
    std::vector<std::string> problems;
    for (const auto& object : mControllers)
        checkObject(problems, object);
    for (const auto& object : mPageTableControllers)
        checkObject(problems, object);
    for (const auto& object : mTransports)
        checkObject(problems, object);
    checkObject(problems, mAutomation);
    checkObject(problems, mFactory);
    for (const auto& pageTable : mFactory.pageTables())
        checkObject(problems, *pageTable);
    // The root has no name of its own, so its label is given here.
    mRoot.reportImbalances(problems, "controller unknown");
    return problems;
}
} // namespace vexla::aaxhost
