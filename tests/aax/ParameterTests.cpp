/*
 * Tests of a float parameter with a linear taper and a three-decimal display: clamping, steps,
 * text, short names and the round trip with host automation. Without an automation delegate a
 * setter stores its value at once. With one, a plugin-side change becomes a touch, a set-value
 * request and a release, and nothing is stored until the host answers through
 * ApplyNormalizedValue, which stores the value and reports it back. The test host logs each
 * automation request, and its failing hook can throw from chosen calls. Assertion tests start the
 * module on a test host so that failed assertions land in its log.
 */
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_VAutomationDelegate.h"
#include "ACFEntryPoints.h"
#include "ParameterFixtures.h"
#include "TestController.h"
#include "TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using testing::IsEmpty;
using vexla::aaxhost::AutomationRecord;
using vexla::aaxhost::AutomationRequest;
using vexla::aaxhost::TestController;
using vexla::aaxhost::TestHost;

using Parameter = AAX_CParameter<float>;
using LinearTaper = AAX_CLinearTaperDelegate<float, 0>;
using NumberDisplay = AAX_CNumberDisplayDelegate<float, 3, 0>;

namespace
{
std::unique_ptr<Parameter> makeParameter(const char* identifier = "gain", float defaultValue = 0.0f,
                                         float minimum = 0.0f, float maximum = 1.0f, const char* name = nullptr)
{
    return vexla::aaxtest::makeFloatParameter(identifier, defaultValue, minimum, maximum, name);
}

// Starts from -99 so that a read which writes nothing cannot pass for a stored 0; the read itself
// must also succeed.
float valueOf(const Parameter& parameter)
{
    float value = -99.0f;
    EXPECT_TRUE(parameter.ReadFloat(value));
    return value;
}

// A parameter talking to the test host's automation through the library's wrapper.
class AutomatedParameterTest : public testing::Test
{
protected:
    std::vector<AutomationRecord>& requests() { return host.log().automation; }

    TestController host;
    AAX_VAutomationDelegate automation{static_cast<IACFUnknown*>(host.unknown())};
};

// Assertions go to the host's services, so these tests start the module on a test host.
class ParameterAssertionTest : public testing::Test
{
protected:
    // ACFStartup must succeed with this host before a test runs, so its assertion log is where a
    // parameter's assertions go; TearDown shuts the module down again.
    void SetUp() override { ASSERT_EQ(ACFStartup(static_cast<IACFUnknown*>(host.unknown())), 0); }
    void TearDown() override { ACFShutdown(nullptr); }

    TestHost host;
};

// The value defaults to 0, which the register, touch and release records are expected to carry.
AutomationRecord request(AutomationRequest kind, const char* identifier, double value = 0.0)
{
    return {kind, identifier, value};
}
} // namespace

namespace vexla::aaxhost
{
// In the record's namespace so argument-dependent lookup finds it for gmock's matchers; values are
// compared exactly.
bool operator==(const AutomationRecord& a, const AutomationRecord& b)
{
    return a.request == b.request && a.identifier == b.identifier && a.value == b.value;
}

void PrintTo(const AutomationRecord& r, std::ostream* out)
{
    *out << "request " << static_cast<int>(r.request) << " " << r.identifier << " " << r.value;
}
} // namespace vexla::aaxhost

TEST_F(ParameterAssertionTest, IdentifiersKeepAtMost31Characters)
{
    struct Case
    {
        size_t length;
        size_t kept;
        bool asserted;
    };
    // Up to 31 characters are kept unchanged; a longer identifier is cut to 31 with one assertion.
    const Case cases[] = {{1, 1, false}, {31, 31, false}, {32, 31, true}, {40, 31, true}};
    for (const auto& c : cases)
    {
        host.log().asserts.clear();
        std::string identifier;
        // Cycles through a to z so that a cut at any length shows in the text.
        for (size_t i = 0; i < c.length; ++i)
            identifier += static_cast<char>('a' + i % 26);
        const auto parameter = makeParameter(identifier.c_str());
        EXPECT_EQ(parameter->GetIdentifier(), identifier.substr(0, c.kept)) << c.length;
        // The value copy carries the cut identifier as well.
        const std::unique_ptr<AAX_IParameterValue> copy(parameter->CopyValue());
        EXPECT_EQ(copy->GetIdentifier(), identifier.substr(0, c.kept)) << c.length;
        ASSERT_EQ(host.log().asserts.size(), c.asserted ? 1u : 0u) << c.length;
        if (c.asserted)
        {
            EXPECT_EQ(host.log().asserts[0].condition, "len < eParemeterDefaultMaxIdentifierSize");
            EXPECT_EQ(host.log().asserts[0].line, 193);
            EXPECT_EQ(host.log().asserts[0].sourceFile, "interfaces\\aax_cparameter");
        }
    }
}

TEST_F(ParameterAssertionTest, AZeroStepCountIsRefusedWithAnAssertion)
{
    const auto parameter = makeParameter();
    // A step count of 0 is refused with an assertion, and the earlier 5 stays.
    parameter->SetStepCount(5);
    parameter->SetStepCount(0);
    EXPECT_EQ(parameter->GetStepCount(), 5u);
    ASSERT_EQ(host.log().asserts.size(), 1u);
    EXPECT_EQ(host.log().asserts[0].condition, "0 < numSteps");
    EXPECT_EQ(host.log().asserts[0].line, 833);
}

TEST(Parameter, ANewParameterHoldsItsDefaultBroughtIntoRange)
{
    // A default of 1.5 on the range 0 to 1 is held as 1.0, normalized 1.0, with 128 steps by
    // default.
    const auto parameter = makeParameter("drive", 1.5f);
    EXPECT_EQ(parameter->GetStepCount(), 128u);
    EXPECT_EQ(parameter->GetParameterType(), 1);
    EXPECT_EQ(parameter->GetOrientation(), 0);
    EXPECT_EQ(valueOf(*parameter), 1.0f);
    EXPECT_EQ(parameter->GetDefaultNormalized(), 1.0);

    // Keeping the real value across a 0 to 2 taper, the default normalizes to 0.75, that is 1.5
    // over 2, so the unclamped 1.5 is what was kept as the default.
    parameter->ReplaceTaperDelegate(LinearTaper(0, 2), true);
    EXPECT_EQ(parameter->GetDefaultNormalized(), 0.75) << "the default itself stays 1.5";

    parameter->ReplaceTaperDelegate(LinearTaper(0, 1), true);
    // Setting the default changes only the default; ResetToDefault then stores 0.25, since no
    // delegate is attached.
    parameter->SetDefaultNormalized(0.25);
    EXPECT_EQ(parameter->GetDefaultNormalized(), 0.25);
    EXPECT_EQ(valueOf(*parameter), 1.0f);
    parameter->ResetToDefault();
    EXPECT_EQ(valueOf(*parameter), 0.25f);
}

TEST(Parameter, WithoutADelegateValuesAreStoredAtOnce)
{
    const auto parameter = makeParameter();
    EXPECT_TRUE(parameter->WriteFloat(0.5f));
    EXPECT_EQ(valueOf(*parameter), 0.5f);
    parameter->SetNormalized(0.25);
    EXPECT_EQ(parameter->GetNormalized(), 0.25);
    EXPECT_TRUE(parameter->SetValueFromText(AAX_CString("0.75")));
    EXPECT_EQ(valueOf(*parameter), 0.75f);
    // Text is parsed past a leading space and a trailing unit, giving 0.125.
    EXPECT_TRUE(parameter->WriteText(AAX_CString(" 0.125 dB")));
    EXPECT_EQ(valueOf(*parameter), 0.125f);
}

TEST(Parameter, ValuesThatAreNoNumbersAreNeverStored)
{
    const auto parameter = makeParameter("gain", 0.25f);
    // NaN and both infinities are dropped by all three normalized setters, so the value and the
    // default stay 0.25.
    for (const double noNumber : {static_cast<double>(NAN), HUGE_VAL, -HUGE_VAL})
    {
        parameter->ApplyNormalizedValue(noNumber);
        parameter->SetNormalized(noNumber);
        parameter->SetDefaultNormalized(noNumber);
    }
    // WriteFloat with NaN reports success but stores nothing.
    EXPECT_TRUE(parameter->WriteFloat(NAN));
    EXPECT_EQ(valueOf(*parameter), 0.25f);
    EXPECT_EQ(parameter->GetDefaultNormalized(), 0.25);

    // An infinite real value the taper brings into its range.
    EXPECT_TRUE(parameter->WriteFloat(HUGE_VALF));
    EXPECT_EQ(valueOf(*parameter), 1.0f);
    EXPECT_TRUE(parameter->WriteFloat(-HUGE_VALF));
    EXPECT_EQ(valueOf(*parameter), 0.0f);
}

TEST_F(AutomatedParameterTest, NoNumberGoesToTheHostOrIsConfirmed)
{
    const auto parameter = makeParameter("gain", 0.25f);
    parameter->AttachAutomationDelegate(&automation);
    requests().clear();

    // With a delegate, no-number values send no request either, and a host confirmation carrying
    // one is dropped.
    parameter->SetNormalized(NAN);
    parameter->SetNormalized(HUGE_VAL);
    EXPECT_TRUE(parameter->WriteFloat(NAN));
    parameter->ApplyNormalizedValue(NAN);
    parameter->ApplyNormalizedValue(-HUGE_VAL);
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_EQ(valueOf(*parameter), 0.25f);
}

TEST_F(AutomatedParameterTest, APluginSideChangeIsARequestStoredWhenTheHostConfirms)
{
    const auto parameter = makeParameter("gain", 0.25f);
    parameter->AttachAutomationDelegate(&automation);
    EXPECT_THAT(requests(), testing::ElementsAre(request(AutomationRequest::registerParameter, "gain")));
    requests().clear();

    // WriteFloat 0.5 on the range 0 to 1 requests normalized 0.5 inside a touch.
    EXPECT_TRUE(parameter->WriteFloat(0.5f));
    EXPECT_THAT(requests(), testing::ElementsAre(request(AutomationRequest::touch, "gain"),
                                                 request(AutomationRequest::setValue, "gain", 0.5),
                                                 request(AutomationRequest::release, "gain")));
    EXPECT_EQ(valueOf(*parameter), 0.25f) << "nothing is stored before the host answers";
    requests().clear();

    // The host's confirmation stores the value and reports it back.
    parameter->ApplyNormalizedValue(0.5);
    EXPECT_EQ(valueOf(*parameter), 0.5f);
    EXPECT_THAT(requests(), testing::ElementsAre(request(AutomationRequest::report, "gain", 0.5)));
    requests().clear();

    parameter->ApplyNormalizedValue(0.5);
    EXPECT_THAT(requests(), IsEmpty()) << "an unchanged value is neither stored nor reported";

    // Begin and end touch send their requests directly, with no set-value request between them.
    parameter->BeginTouch();
    parameter->EndTouch();
    EXPECT_THAT(requests(), testing::ElementsAre(request(AutomationRequest::touch, "gain"),
                                                 request(AutomationRequest::release, "gain")));
}

TEST_F(AutomatedParameterTest, EverySettingOperationGoesThroughTheHost)
{
    struct Case
    {
        const char* name;
        void (*set)(Parameter&);
        double requested;
    };
    // Each setter's requested normalized value: the default 0.25 for ResetToDefault, and with two
    // steps SetStep(1) asks for 1.0, step 1 over one interval.
    const Case cases[] = {
        {"SetNormalized", [](Parameter& p) { p.SetNormalized(0.75); }, 0.75},
        {"ResetToDefault", [](Parameter& p) { p.ResetToDefault(); }, 0.25},
        {"SetStep", [](Parameter& p) { p.SetStep(1); }, 1.0},
        {"SetValueFromText", [](Parameter& p) { p.SetValueFromText(AAX_CString("0.5")); }, 0.5},
        {"WriteText", [](Parameter& p) { p.WriteText(AAX_CString("1")); }, 1.0},
    };
    for (const auto& c : cases)
    {
        const auto parameter = makeParameter("gain", 0.25f);
        // Set before attaching, so only the setter's own requests are logged.
        parameter->SetStepCount(2);
        parameter->AttachAutomationDelegate(&automation);
        requests().clear();
        c.set(*parameter);
        EXPECT_THAT(requests(), testing::ElementsAre(request(AutomationRequest::touch, "gain"),
                                                     request(AutomationRequest::setValue, "gain", c.requested),
                                                     request(AutomationRequest::release, "gain")))
            << c.name;
        // Nothing is stored, since the host never answers in this test.
        EXPECT_EQ(valueOf(*parameter), 0.25f) << c.name;
    }
}

// The automation object's positions the plug-in reaches for a touch, a set-value request and a
// release.
constexpr int setValuePosition = 5;
constexpr int touchPosition = 7;
constexpr int releasePosition = 8;

TEST_F(AutomatedParameterTest, ATouchIsReleasedWhateverTheRequestInItMeets)
{
    struct Case
    {
        const char* name;
        std::set<int> throwing;
    };
    // Each case throws from the set-value request, and the second also throws from the release.
    const Case cases[] = {
        {"the set-value request throws", {setValuePosition}},
        {"the release throws after it", {setValuePosition, releasePosition}},
    };
    for (const auto& c : cases)
    {
        const auto parameter = makeParameter("gain", 0.25f);
        parameter->AttachAutomationDelegate(&automation);
        std::vector<int> reached;
        // Sees every call the parameter makes into the host's automation object, by position, and
        // throws at the chosen ones.
        host.log().failing = [&](const std::string& object, int position) {
            if (object != "automation")
                return;
            reached.push_back(position);
            if (c.throwing.count(position) == 0)
                return;
            if (position == setValuePosition)
                throw std::bad_alloc();
            throw std::runtime_error("release refused");
        };

        // The release is still reached after the failed request, and the request's bad_alloc, not
        // the release's error, comes out.
        EXPECT_THROW(parameter->SetNormalized(0.75), std::bad_alloc) << c.name << ": the request's failure goes on";
        host.log().failing = nullptr;
        EXPECT_THAT(reached, testing::ElementsAre(touchPosition, setValuePosition, releasePosition)) << c.name;
        EXPECT_EQ(valueOf(*parameter), 0.25f) << c.name;
    }
}

TEST_F(AutomatedParameterTest, ATaperKeepingTheRealValueMakesTheNextConfirmationReport)
{
    const auto parameter = makeParameter("gain", 0.5f);
    parameter->AttachAutomationDelegate(&automation);
    requests().clear();

    // Keeping the real value 0.5 on a 0 to 2 taper means normalized 0.25, which goes to the host
    // as a request.
    parameter->ReplaceTaperDelegate(LinearTaper(0, 2), true);
    EXPECT_THAT(requests(), testing::ElementsAre(request(AutomationRequest::touch, "gain"),
                                                 request(AutomationRequest::setValue, "gain", 0.25),
                                                 request(AutomationRequest::release, "gain")));
    requests().clear();

    // The confirmed value equals the stored one, yet it is reported because the taper change left
    // a notification pending.
    parameter->ApplyNormalizedValue(0.25);
    EXPECT_EQ(valueOf(*parameter), 0.5f);
    EXPECT_THAT(requests(), testing::ElementsAre(request(AutomationRequest::report, "gain", 0.25)))
        << "the unchanged value is reported because a notification was pending";
}

TEST(Parameter, ATaperReplacementKeepsEitherTheRealOrTheNormalizedValue)
{
    const auto keepsReal = makeParameter("a", 0.5f);
    // Keeping the real value: 0.5 stays, and normalized becomes 0.5 over 10, that is 0.05.
    keepsReal->ReplaceTaperDelegate(LinearTaper(0, 10), true);
    EXPECT_EQ(valueOf(*keepsReal), 0.5f);
    EXPECT_DOUBLE_EQ(keepsReal->GetNormalized(), 0.05);

    const auto keepsNormalized = makeParameter("b", 0.5f);
    // Keeping the normalized value: 0.5 stays, and the real value becomes 0.5 times 10, that is 5.
    keepsNormalized->ReplaceTaperDelegate(LinearTaper(0, 10), false);
    EXPECT_EQ(valueOf(*keepsNormalized), 5.0f);
    EXPECT_EQ(keepsNormalized->GetNormalized(), 0.5);
}

TEST_F(AutomatedParameterTest, ANewDisplayMakesTheHostFetchTheTextAgain)
{
    const auto parameter = makeParameter("gain", 0.5f);
    parameter->AttachAutomationDelegate(&automation);
    requests().clear();
    // Replacing the display sends a report of the current normalized value, 0.5, so the host
    // fetches the text anew.
    parameter->ReplaceDisplayDelegate(NumberDisplay());
    EXPECT_THAT(requests(), testing::ElementsAre(request(AutomationRequest::report, "gain", 0.5)));
}

TEST_F(AutomatedParameterTest, AttachingAndDestroyingBalanceRegistrations)
{
    auto parameter = makeParameter("gain");
    // Attaching the same delegate again unregisters then registers, null unregisters, and
    // destruction unregisters: six requests in all.
    parameter->AttachAutomationDelegate(&automation);
    parameter->AttachAutomationDelegate(&automation);
    parameter->AttachAutomationDelegate(nullptr);
    parameter->AttachAutomationDelegate(&automation);
    parameter.reset();
    EXPECT_THAT(requests(), testing::ElementsAre(request(AutomationRequest::registerParameter, "gain"),
                                                 request(AutomationRequest::unregisterParameter, "gain"),
                                                 request(AutomationRequest::registerParameter, "gain"),
                                                 request(AutomationRequest::unregisterParameter, "gain"),
                                                 request(AutomationRequest::registerParameter, "gain"),
                                                 request(AutomationRequest::unregisterParameter, "gain")));
}

TEST(Parameter, ShortNamesPickTheLongestThatFits)
{
    const auto parameter = makeParameter("treble", 0, 0, 1, "Treble Boost");
    // With no short names the full name is returned whatever the limit.
    EXPECT_STREQ(parameter->GetShortName(4).Text(), "Treble Boost") << "no short names yet";
    parameter->AddShortName(AAX_CString("Trb!"));
    parameter->AddShortName(AAX_CString("TrebleBo"));
    parameter->AddShortName(AAX_CString("Treb"));

    struct Case
    {
        int32_t maxChars;
        const char* name;
    };
    // The longest name, short or full, within the limit wins: 8 to 11 give TrebleBo, and 12, the
    // full name's length, gives the full name. Below 4, including 0, Treb is still returned; a
    // negative limit gives the full name; between the two four-character names the cases expect
    // Treb.
    const Case cases[] = {{3, "Treb"},     {4, "Treb"},     {5, "Treb"},         {7, "Treb"},
                          {8, "TrebleBo"}, {11, "TrebleBo"}, {12, "Treble Boost"}, {40, "Treble Boost"},
                          {-1, "Treble Boost"}, {0, "Treb"}};
    for (const auto& c : cases)
        EXPECT_STREQ(parameter->GetShortName(c.maxChars).Text(), c.name) << c.maxChars;

    // Clearing them brings back the full name.
    parameter->ClearShortNames();
    EXPECT_STREQ(parameter->GetShortName(4).Text(), "Treble Boost");
}

TEST(Parameter, StepsFollowTheStepWidth)
{
    const auto parameter = makeParameter();
    struct ToStep
    {
        uint32_t steps;
        double normalized;
        uint32_t step;
    };
    // The step is the normalized value times the count, rounded down and kept within 0 to count
    // minus 1: 0.999 times 128 is 127.87, giving 127; 1.5 and infinity give 127, while -0.5 and
    // NaN give 0.
    const ToStep toSteps[] = {{128, 0.5, 64},  {128, 0.25, 32}, {128, 0.999, 127}, {128, 1.5, 127},
                              {128, -0.5, 0},  {2, 0.49, 0},    {2, 0.5, 1},       {1, 0.9, 0},
                              {128, NAN, 0},   {128, HUGE_VAL, 127}};
    for (const auto& c : toSteps)
    {
        parameter->SetStepCount(c.steps);
        EXPECT_EQ(parameter->StepFromNormalized(c.normalized), c.step) << c.steps << " steps at " << c.normalized;
    }

    struct FromStep
    {
        uint32_t steps;
        uint32_t step;
        double normalized;
    };
    // A step maps back to step over count minus 1, clamped: 64 over 127 is 0.50393700787, and step
    // 200 gives 1.0; with a single step there is no interval and the result is 0.
    const FromStep fromSteps[] = {{128, 127, 1.0}, {128, 64, 0.5039370078740157}, {128, 200, 1.0},
                                  {2, 1, 1.0},     {1, 1, 0.0}};
    for (const auto& c : fromSteps)
    {
        parameter->SetStepCount(c.steps);
        EXPECT_EQ(parameter->NormalizedFromStep(c.step), c.normalized) << c.steps << " steps, step " << c.step;
    }
}

TEST(Parameter, FewerThanTwoStepsLeaveTheValueAlone)
{
    const auto parameter = makeParameter("gain", 0.75f);
    // With one step GetStep is 0 and SetStep changes nothing.
    parameter->SetStepCount(1);
    EXPECT_EQ(parameter->GetStep(), 0u);
    parameter->SetStep(0);
    EXPECT_EQ(valueOf(*parameter), 0.75f);

    // With five steps, 0.75 times 5 is 3.75, so step 3; step 1 maps back to 1 over 4, that is
    // 0.25.
    parameter->SetStepCount(5);
    EXPECT_EQ(parameter->GetStep(), 3u);
    parameter->SetStep(1);
    EXPECT_EQ(valueOf(*parameter), 0.25f);
}

TEST(Parameter, TextConversions)
{
    const auto parameter = makeParameter("gain", 0.5f);
    AAX_CString text("stale");
    // A limit of 0 gives empty text in place of the old text; a limit of 3 gives 0.5, the full
    // text being 0.500 with three decimals.
    EXPECT_TRUE(parameter->FormatValueLimited(0, text));
    EXPECT_STREQ(text.Text(), "");
    EXPECT_TRUE(parameter->FormatValueLimited(3, text));
    EXPECT_STREQ(text.Text(), "0.5");
    EXPECT_TRUE(parameter->FormatValue(text));
    EXPECT_STREQ(text.Text(), "0.500");

    // ReadText refuses a null target.
    EXPECT_FALSE(parameter->ReadText(nullptr));
    AAX_CString read("stale");
    EXPECT_TRUE(parameter->ReadText(&read));
    EXPECT_STREQ(read.Text(), "0.500");

    // Unparsable text fails and leaves the value as it was.
    EXPECT_FALSE(parameter->SetValueFromText(AAX_CString("loud")));
    EXPECT_EQ(valueOf(*parameter), 0.5f);

    double normalized = -1.0;
    // Empty text fails without touching the output; 2 on the range 0 to 1 clamps to 1.0.
    EXPECT_FALSE(parameter->NormalizedFromText(AAX_CString(""), normalized));
    EXPECT_EQ(normalized, -1.0);
    EXPECT_TRUE(parameter->NormalizedFromText(AAX_CString("2"), normalized));
    EXPECT_EQ(normalized, 1.0);
}

TEST(Parameter, TextFromNormalizedFailsOnlyOutsideTheTapersBounds)
{
    struct Case
    {
        float minimum;
        float maximum;
        double normalized;
        int32_t maxChars;
        bool inBounds;
        const char* text;
    };
    // Text is produced even when the call fails. On the reversed taper 10 to 0, 0.25 maps to 10
    // plus 0.25 times minus 10, that is 7.5, and the call reports false. 1.5 on 0 to 1 gives the
    // clamped 1.000 and counts as in bounds, as does the equal range 5 to 5. Limits of 2 and 1
    // give 0 and 7.
    const Case cases[] = {{0, 1, 0.5, 10, true, "0.500"},  {0, 1, 1.5, 10, true, "1.000"},
                          {0, 1, 0.5, 2, true, "0"},       {10, 0, 0.25, 10, false, "7.500"},
                          {10, 0, 0.25, 1, false, "7"},    {5, 5, 0.3, 10, true, "5.000"}};
    for (const auto& c : cases)
    {
        // The default is the minimum.
        const auto parameter = makeParameter("p", c.minimum, c.minimum, c.maximum);
        AAX_CString limited;
        EXPECT_EQ(parameter->TextFromNormalizedLimited(c.normalized, c.maxChars, limited), c.inBounds);
        EXPECT_STREQ(limited.Text(), c.text);
        AAX_CString full;
        EXPECT_EQ(parameter->TextFromNormalized(c.normalized, full), c.inBounds);
        // The full text is compared only where the limit of 10 leaves the text whole.
        if (c.maxChars == 10)
        {
            EXPECT_STREQ(full.Text(), c.text);
        }
    }
}

TEST(Parameter, OnlyTheFloatAndTextFormsAreOffered)
{
    const auto parameter = makeParameter("gain", 0.5f);
    bool flag = true;
    int32_t integer = 7;
    double number = 7.0;
    float real = 7.0f;

    // Bool, int32 and double conversions, reads and writes all refuse and leave their outputs and
    // the stored value as they were.
    EXPECT_FALSE(parameter->NormalizedFromBool(true, number));
    EXPECT_FALSE(parameter->NormalizedFromInt32(1, number));
    EXPECT_FALSE(parameter->NormalizedFromDouble(0.5, number));
    EXPECT_FALSE(parameter->BoolFromNormalized(0.5, flag));
    EXPECT_FALSE(parameter->Int32FromNormalized(0.5, integer));
    EXPECT_FALSE(parameter->DoubleFromNormalized(0.5, number));
    EXPECT_FALSE(parameter->ReadBool(flag));
    EXPECT_FALSE(parameter->ReadInt32(integer));
    EXPECT_FALSE(parameter->ReadDouble(number));
    EXPECT_FALSE(parameter->WriteBool(false));
    EXPECT_FALSE(parameter->WriteInt32(0));
    EXPECT_FALSE(parameter->WriteDouble(0.0));
    EXPECT_TRUE(flag);
    EXPECT_EQ(integer, 7);
    EXPECT_EQ(number, 7.0);
    EXPECT_EQ(valueOf(*parameter), 0.5f);

    // The float form clamps: 2.0 on 0 to 1 normalizes to 1.0.
    EXPECT_TRUE(parameter->NormalizedFromFloat(2.0f, number));
    EXPECT_EQ(number, 1.0);
    EXPECT_TRUE(parameter->FloatFromNormalized(0.25, real));
    EXPECT_EQ(real, 0.25f);

    // A value copy reads the float 0.5 but no bool, and a copy of that copy keeps the identifier.
    const std::unique_ptr<AAX_IParameterValue> value(parameter->CopyValue());
    EXPECT_STREQ(value->GetIdentifier(), "gain");
    EXPECT_TRUE(value->ReadFloat(real));
    EXPECT_EQ(real, 0.5f);
    EXPECT_FALSE(value->ReadBool(flag));
    const std::unique_ptr<AAX_IParameterValue> copy(value->Copy());
    EXPECT_STREQ(copy->GetIdentifier(), "gain");
}
