#include "CaseNames.h"
#include "EditorFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// These tests run on a display of their own with two screens of different sizes side by side
// (tests/support/with_two_screens.sh): a portrait screen first and a larger landscape one to its
// right, together 3120 by 1600 pixels.
using namespace editor_testing;

namespace
{
std::vector<std::string> displayAreas()
{
    std::vector<std::string> areas;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        areas.push_back (display.totalArea.toString().toStdString());
    return areas;
}

class HugeStoredSizeOnTwoScreens : public StoredSizeTest
{
protected:
    void SetUp() override
    {
        ASSERT_THAT (displayAreas(), ::testing::ElementsAre ("0 0 1200 1600", "1200 0 1920 1080"))
            << "these tests need a screen of 1200 by 1600 pixels and one of 1920 by 1080 to its right, "
               "as tests/support/with_two_screens.sh makes them";
    }
};

TEST_P (HugeStoredSizeOnTwoScreens, OpensFittedToTheLargerScreen)
{
    const auto editor = openAtTheStoredSize();

    EXPECT_EQ (editor->getWidth(), GetParam().expectedWidth);
    EXPECT_EQ (editor->getHeight(), GetParam().expectedHeight);
}

// Fitted to the first screen instead, which is also the smaller one, these would open at 1200 by
// 674 and 1200 by 1200; fitted to the area both screens cover together, at 2848 by 1600 and
// 1600 by 1600.
INSTANTIATE_TEST_SUITE_P (TwoScreens, HugeStoredSizeOnTwoScreens,
                          ::testing::Values (StoredSize { "AtTheEditorsAspect", "40000", "22472", 1920, 1079 },
                                             StoredSize { "Square", "40000", "40000", 1080, 1080 }),
                          NamedAfterRow {});
} // namespace
