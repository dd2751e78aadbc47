// A description wrapper whose host throws at a later step of its construction, after earlier
// queries granted interfaces: the exception goes on and every granted reference goes back.
#include "AAX_IFeatureInfo.h"
#include "AAX_VCollection.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VPropertyMap.h"
#include "DescriptionTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

using testing::IsEmpty;
using vexla::aaxhost::DescriptionObject;
using vexla::aaxhost::DescriptionTestHost;
using vexla::aaxtest::DescriptionTest;

namespace
{
// A type of its own lets EXPECT_THROW accept only the throw the test arranged, not any other
// runtime_error from the code under test.
struct HostThrew : std::runtime_error
{
    HostThrew() : std::runtime_error("the host threw") {}
};

// Makes the object throw when it is asked for the named interface.
std::function<void(DescriptionObject&)> throwingAt(std::string interfaceName)
{
    // The name is captured by value, so the returned action stays valid after this call returns.
    // It is applied to an object when the host makes it.
    return [interfaceName](DescriptionObject& object) {
        object.failingQuery = [interfaceName](const std::string& asked) {
            // Queries for any other interface are left alone, so the earlier versions are granted
            // before the named one throws.
            if (asked == interfaceName)
                throw HostThrew();
        };
    };
}

// arrange sets up the failure on a fresh host. construct builds the wrapper from that host's
// unknown and must let the HostThrew out.
struct Case
{
    const char* name;
    std::function<void(DescriptionTestHost&)> arrange;
    std::function<void(IACFUnknown*)> construct;
};
} // namespace

using DescriptionQueryFailure = DescriptionTest;

TEST_F(DescriptionQueryFailure, EveryReferenceGrantedBeforeALaterStepThrowsGoesBack)
{
    // The first three cases throw at a version query after the earlier versions were granted. The
    // collection case throws as its object is made. The last case applies the failure directly to
    // the host's featureMap object rather than through whenMade.
    const Case cases[] = {
        {"an effect descriptor whose version 2 query throws",
         [](DescriptionTestHost& host) { host.whenMade("effect1", throwingAt("effect descriptor v2")); },
         [](IACFUnknown* unknown) { AAX_VEffectDescriptor descriptor(unknown); }},
        {"a component descriptor whose version 3 query throws",
         [](DescriptionTestHost& host) { host.whenMade("component1", throwingAt("component descriptor v3")); },
         [](IACFUnknown* unknown) { AAX_VComponentDescriptor descriptor(unknown); }},
        {"a property map whose version 3 query throws",
         [](DescriptionTestHost& host) { host.whenMade("map1", throwingAt("property map v3")); },
         [](IACFUnknown* unknown) { AAX_VPropertyMap::CreateFromHost(unknown); }},
        {"a collection made after the description host and host definition were granted",
         [](DescriptionTestHost& host) { host.whenMade("collection", [](DescriptionObject&) { throw HostThrew(); }); },
         [](IACFUnknown* unknown) { AAX_VCollection collection(unknown); }},
        {"a feature's map whose version 3 query throws",
         [](DescriptionTestHost& host) { throwingAt("property map v3")(host.object("featureMap")); },
         [](IACFUnknown* unknown) {
             // The collection and the feature info are made without failure. The throw comes only
             // from the feature map's version 3 query inside CreateFeatureProperties, and the
             // unique_ptr gives the info back while the exception unwinds.
             AAX_VCollection collection(unknown);
             const AAX_GUID stemFormats = guidFromText("{729DD3E6-D3DC-484C-9169-F064A012601D}");
             std::unique_ptr<AAX_IFeatureInfo> info(collection.GetDescriptionHost()->GetFeatureInfo(&stemFormats));
             // An ASSERT here returns from the lambda without throwing, which the EXPECT_THROW
             // below then reports as a failure.
             ASSERT_NE(info, nullptr);
             std::unique_ptr<AAX_IPropertyMap> properties(info->CreateFeatureProperties());
         }},
    };
    for (const auto& c : cases)
    {
        // The fixture owns the host and checks its references again at TearDown.
        DescriptionTestHost& host = makeHost();
        c.arrange(host);
        EXPECT_THROW(c.construct(unknownOf(host)), HostThrew) << c.name;
        // An empty list means that each reference granted before the throw was released.
        EXPECT_THAT(host.referenceImbalances(), IsEmpty()) << c.name;
    }
}
