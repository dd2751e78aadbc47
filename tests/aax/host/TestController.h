#pragma once

#include "ControlLog.h"
#include "HostAutomationObject.h"
#include "HostControllerObject.h"
#include "HostPageTableController.h"
#include "HostPageTableFactory.h"
#include "HostTransportObject.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace vexla::aaxhost
{
struct ControllerOptions
{
    std::set<int> controllerVersions{1, 2, 3, 4, 5};
    std::set<int> transportVersions{1, 2};
    bool automation = true;
    bool componentFactory = true;
    // Whether the factory's create operation makes page tables, and which versions they grant.
    bool createsPageTables = true;
    std::set<int> pageTableVersions{1, 2};
};

// The controller a host hands to an effect instance: one unknown from which the controller
// versions, the transport versions, the automation delegate and a component factory for page
// tables are asked, each granted or refused as the options say. Every granted version is an
// object of its own, so the log shows which version each call and each release went to.
class TestController
{
public:
    explicit TestController(ControllerOptions options = {});

    TestController(const TestController&) = delete;
    TestController& operator=(const TestController&) = delete;

    // The pointer the host hands to the effect.
    void* unknown() { return &mRoot; }

    // From now on the controller answers the GUI's query for the instance's effect-parameters
    // object with this object (its host-facing pointer), one reference added each time.
    void offerEffectParameters(void* effectParameters) { mEffectParameters = effectParameters; }

    ControlLog& log() { return mLog; }
    const HostPageTableFactory& factory() const { return mFactory; }

    // One line per object that still holds references or was called in a slot it lacks.
    std::vector<std::string> referenceImbalances() const;

private:
    class Root : public HostObject
    {
    public:
        explicit Root(TestController& owner);

    private:
        static int32_t queryInterface(Root* self, const Guid* id, void** out);
        int32_t answerQuery(const Guid& id, void** out);
        static const void* const table[];

        TestController& mOwner;
    };

    ControllerOptions mOptions;
    ControlLog mLog;
    std::array<HostControllerObject, 3> mControllers;
    std::array<HostPageTableController, 2> mPageTableControllers;
    std::array<HostTransportObject, 2> mTransports;
    HostAutomationObject mAutomation;
    HostPageTableFactory mFactory;
    void* mEffectParameters = nullptr;
    Root mRoot;
};
} // namespace vexla::aaxhost
