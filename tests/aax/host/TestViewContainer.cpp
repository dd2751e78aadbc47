/*
 * Implements the view container's root unknown and its two version objects, which share one
 * options struct and one log. The root grants a version only when its ID matches and the options
 * enable it. Each version answers slots 3 to 6 from the options and records the call, while slots
 * 7 to 12 are passed through.
 */
#include "TestViewContainer.h"

#include "HostGuid.h"

#include <string>

namespace vexla::aaxhost
{
// Positions must match the recorded numbers: containerType sits in slot 3 and records 3, and
// requestSize sits in slot 6 and records 6.
const void* const TestViewContainer::Version::table[] = {
    slot<&queryUnknownOnly>(), slot<&addRef>(), slot<&recordedRelease>(),
    slot<&containerType>(), slot<&nativeView>(), slot<&modifiers>(), slot<&requestSize>(),
    slot<&passThrough<7>>(), slot<&passThrough<8>>(), slot<&passThrough<9>>(),
    slot<&passThrough<10>>(), slot<&passThrough<11>>(), slot<&passThrough<12>>(),
};

TestViewContainer::Version::Version(int version, const ViewContainerOptions& options, ControlLog& log)
    : ControlObject(table, "view container v" + std::to_string(version), version, log), mOptions(options)
{
}

int32_t TestViewContainer::Version::containerType(Version* self)
{
    self->record(3);
    return self->mOptions.containerType;
}

void* TestViewContainer::Version::nativeView(Version* self)
{
    self->record(4);
    return self->mOptions.nativeView;
}

int32_t TestViewContainer::Version::modifiers(Version* self, uint32_t* out)
{
    *out = self->mOptions.modifiers;
    return self->record(5);
}

int32_t TestViewContainer::Version::requestSize(Version* self, const float* heightAndWidth)
{
    // Logs the array's address and both floats truncated toward zero; for example, 300.7 becomes
    // 300.
    return self->record(6, {address(heightAndWidth), static_cast<int64_t>(heightAndWidth[0]),
                            static_cast<int64_t>(heightAndWidth[1])});
}

const void* const TestViewContainer::Root::table[] = {
    slot<&queryInterface>(),
    slot<&addRef>(),
    slot<&release>(),
};

TestViewContainer::Root::Root(TestViewContainer& owner) : HostObject(table), mOwner(owner)
{
}

int32_t TestViewContainer::Root::queryInterface(Root* self, const Guid* id, void** out)
{
    // Every query is noted before it is answered.
    self->mOwner.mLog.meet("view container", 0);
    if (*id == ids::unknown)
        return grant(self, out);
    for (int version = 1; version <= 2; ++version)
        if (*id == ids::viewContainer[version - 1] && self->mOwner.mOptions.versions.count(version) != 0)
            return grant(&self->mOwner.mVersions[version - 1], out);
    return refuse(out);
}

// mOptions and mLog are declared before mVersions, so the references each Version keeps point at
// members that are already built. Because the container cannot be copied, those references stay
// valid.
TestViewContainer::TestViewContainer(ViewContainerOptions options)
    : mOptions(std::move(options)), mVersions{Version(1, mOptions, mLog), Version(2, mOptions, mLog)}, mRoot(*this)
{
}

int TestViewContainer::wrongSlotCalls() const
{
    // Adds the counts of both versions and of the root.
    return mVersions[0].wrongSlotCalls() + mVersions[1].wrongSlotCalls() + mRoot.wrongSlotCalls();
}
} // namespace vexla::aaxhost
