#pragma once

#include "ControlLog.h"
#include "ControlObject.h"

#include <array>
#include <cstdint>
#include <set>

namespace vexla::aaxhost
{
struct ViewContainerOptions
{
    std::set<int> versions{1, 2};
    // What the container reports: 3 is a native window handle.
    int32_t containerType = 3;
    void* nativeView = nullptr;
    uint32_t modifiers = 0;
};

// The window area a host hands to an effect's GUI: one unknown from which view-container
// versions 1 and 2 are asked, each granted or refused as the options say and each an object of
// its own, so the log shows which version each call went to.
class TestViewContainer
{
public:
    explicit TestViewContainer(ViewContainerOptions options = {});

    TestViewContainer(const TestViewContainer&) = delete;
    TestViewContainer& operator=(const TestViewContainer&) = delete;

    // The pointer the host hands to the GUI.
    void* unknown() { return &mRoot; }

    ControlLog& log() { return mLog; }
    // References held on the container's unknown and on each version (index 0 is version 1).
    int32_t rootReferences() const { return mRoot.refCount(); }
    int32_t versionReferences(int version) const { return mVersions[version - 1].refCount(); }
    int wrongSlotCalls() const;

private:
    class Version : public ControlObject
    {
    public:
        Version(int version, const ViewContainerOptions& options, ControlLog& log);

    private:
        static int32_t containerType(Version* self);
        static void* nativeView(Version* self);
        static int32_t modifiers(Version* self, uint32_t* out);
        static int32_t requestSize(Version* self, const float* heightAndWidth);
        static const void* const table[];

        const ViewContainerOptions& mOptions;
    };

    class Root : public HostObject
    {
    public:
        explicit Root(TestViewContainer& owner);

    private:
        static int32_t queryInterface(Root* self, const Guid* id, void** out);
        static const void* const table[];

        TestViewContainer& mOwner;
    };

    ViewContainerOptions mOptions;
    ControlLog mLog;
    std::array<Version, 2> mVersions;
    Root mRoot;
};
} // namespace vexla::aaxhost
