// The procedures the description registers are the plug-in's own, each under its ID.
#include "AAX_RegisterPlugin.h"
#include "CreateProcedures.h"
#include "DescriptionTestHost.h"
#include "ProcessProcedure.h"
#include "SlotCall.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::DescriptionTestHost;

TEST(ProcedureRegistration, RegistersTheCreateProceduresAndTheProcessProcedureOfEachComponent)
{
    DescriptionTestHost host;
    // Naming each procedure's address lets the recorded calls print it by name, so the
    // expectations below read processMono rather than a raw address.
    host.calls().name(reinterpret_cast<const void*>(&vexla::aax::createEffectParameters), "createEffectParameters");
    host.calls().name(reinterpret_cast<const void*>(&vexla::aax::createEffectGUI), "createEffectGUI");
    // The one-channel instantiation is expected on component1 and the two-channel one on
    // component2.
    host.calls().name(reinterpret_cast<const void*>(&vexla::aax::processAlgorithm<1>), "processMono");
    host.calls().name(reinterpret_cast<const void*>(&vexla::aax::processAlgorithm<2>), "processStereo");
    IACFUnknown* definition = nullptr;

    ASSERT_EQ(ACFRegisterPlugin(static_cast<IACFUnknown*>(host.unknown()), &definition), 0);

    // IsSupersetOf accepts other operations on the effect and either order of the two
    // registrations; each records the procedure and the number that follows it.
    EXPECT_THAT(host.calls().operationsOn("effect1"), testing::IsSupersetOf({"effect1/v1.7(createEffectGUI,1)",
                                                                             "effect1/v1.7(createEffectParameters,0)"}));
    EXPECT_THAT(host.calls().operationsOn("component1"),
                Contains("component1/v1.16(processMono,map1/v3,null,null)"));
    EXPECT_THAT(host.calls().operationsOn("component2"),
                Contains("component2/v1.16(processStereo,map2/v3,null,null)"));

    // Slot 2 of a COM-style interface is its release, so this gives back the definition's
    // reference before the balance check.
    vexla::aaxhost::callSlot<uint32_t>(definition, 2);
    EXPECT_THAT(host.referenceImbalances(), IsEmpty());
}
