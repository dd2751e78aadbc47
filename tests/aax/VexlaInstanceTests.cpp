// Our host driving instances of the built Vexla module: made through the registered create
// procedures, connected, their parameters queried and changed, their packets dispatched, audio
// run through the process procedure and compared with the processor run directly, and their
// chunks saved, restored into a second instance and compared.
#include "AlgorithmInstance.h"
#include "HostString.h"
#include "ProcessorRuns.h"
#include "VexlaModuleFixture.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::AlgorithmInstance;
using vexla::aaxhost::HostString;
using namespace vexla::aaxtest;

namespace
{
// Result QueryChunkIDAtIndex gives for an index past the last chunk, as index 2 is when there are
// two chunks.
constexpr int32_t invalidChunkIndex = -20006;
// Indices of fields in the instance's context: bypass packets travel on field 3, as the dispatch
// test checks.
constexpr uint32_t processorFieldIndex = 4;
constexpr uint32_t bypassFieldIndex = 3;
// The block size the instance prepares its processor for.
constexpr int instanceBlockSize = 1024;

std::string idAtIndex(ModuleInstance& instance, int32_t index)
{
    HostString identifier;
    instance.call(effectSlot::QueryIDAtIndex, index, &identifier);
    return identifier.text();
}

// The processor parameters a fresh processor offers, in its order.
std::vector<juce::RangedAudioParameter*> parametersOf(TolvernAudioProcessor& processor)
{
    std::vector<juce::RangedAudioParameter*> parameters;
    for (auto* parameter : processor.getParameters())
        parameters.push_back(dynamic_cast<juce::RangedAudioParameter*>(parameter));
    return parameters;
}

// The host writes the processor field of the instance's context, as it sets up the algorithm.
void setUpAlgorithm(ModuleInstance& instance, AlgorithmInstance& algorithm)
{
    // The processor field is written as one pointer-sized value taken from the algorithm, which is
    // how the algorithm later reaches the instance's processor.
    ASSERT_EQ(instance.call(effectSlot::ClearFieldData, processorFieldIndex, algorithm.processorField(),
                            static_cast<uint32_t>(sizeof(void*))),
              0);
}

// The packets the instance sent since the last look, handed to the algorithm's fields.
void deliverPackets(ModuleInstance& instance, AlgorithmInstance& algorithm)
{
    // Only packets on the bypass field holding exactly one float are applied, so the last such
    // packet wins; all others are dropped unread.
    for (const auto& packet : instance.controller.log().packets)
        if (packet.fieldIndex == static_cast<int32_t>(bypassFieldIndex) && packet.bytes.size() == sizeof(float))
        {
            float bypass = 0.0f;
            // Copying the bytes avoids reading a float through a misaligned or differently typed
            // pointer.
            std::memcpy(&bypass, packet.bytes.data(), sizeof(bypass));
            algorithm.setBypass(bypass);
        }
    // Clearing the log means the next call sees only packets sent after this one.
    instance.controller.log().packets.clear();
}

// A short cabinet response as a WAV file: a decaying impulse.
juce::MemoryBlock cabinetFile()
{
    juce::MemoryBlock file;
    juce::AudioBuffer<float> response(1, 256);
    // Samples alternate in sign and decay by 0.97 per sample: sample 0 is 0.9, sample 1 is -0.5 ×
    // 0.97 = -0.485.
    for (int i = 0; i < response.getNumSamples(); ++i)
        response.setSample(0, i, (i % 2 == 0 ? 0.9f : -0.5f) * std::pow(0.97f, static_cast<float>(i)));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(new juce::MemoryOutputStream(file, false), 48000.0, 1, 24, {}, 0));
    writer->writeFromAudioSampleBuffer(response, 0, response.getNumSamples());
    // Destroying the writer before returning finishes the file in the block; returning earlier
    // would hand back an incomplete WAV.
    writer.reset();
    return file;
}

std::vector<unsigned char> stateChunkRecord(const juce::MemoryBlock& state)
{
    // The record is a ChunkHead followed directly by the state bytes; the vector starts zeroed, so
    // head fields not set here stay zero.
    std::vector<unsigned char> record(sizeof(ChunkHead) + state.getSize());
    auto* head = reinterpret_cast<ChunkHead*>(record.data());
    head->dataSize = static_cast<int32_t>(state.getSize());
    head->chunkID = stateChunkID;
    // head + 1 points just past the header, where the chunk's data begins.
    std::memcpy(reinterpret_cast<unsigned char*>(head + 1), state.getData(), state.getSize());
    return record;
}

std::unique_ptr<juce::XmlElement> stateXml(const std::vector<unsigned char>& record)
{
    // chunkData strips the header; getXmlFromBinary gives null when the bytes are not JUCE binary
    // XML, which callers check.
    const auto data = chunkData(record);
    return juce::AudioProcessor::getXmlFromBinary(data.data(), static_cast<int>(data.size()));
}

// The same element with its attributes, and those of every element in it, in the opposite order.
std::unique_ptr<juce::XmlElement> withAttributesReversed(const juce::XmlElement& element)
{
    auto reversed = std::make_unique<juce::XmlElement>(element.getTagName());
    // Counts down from the last attribute to index 0; only attribute order is reversed, while
    // children keep their order and are reversed recursively.
    for (int i = element.getNumAttributes(); --i >= 0;)
        reversed->setAttribute(element.getAttributeName(i), element.getAttributeValue(i));
    for (const auto* child : element.getChildIterator())
        reversed->addChildElement(withAttributesReversed(*child).release());
    return reversed;
}
} // namespace

TEST_F(VexlaModule, ConnectOffersTheProcessorsParametersThenTheMasterBypass)
{
    ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
    ASSERT_NE(instance.object, nullptr);
    ASSERT_EQ(instance.connect(), 0);

    TolvernAudioProcessor reference;
    // The reference is a fresh processor, so its defaults are what a just-connected instance
    // should report.
    const auto parameters = parametersOf(reference);
    int32_t count = 0;
    ASSERT_EQ(instance.call(effectSlot::CountParameters, &count), 0);
    // Sixteen parameters: the fifteen the processor offers, then the master bypass at index 15.
    ASSERT_EQ(count, 16);
    HostString bypass;
    EXPECT_EQ(instance.call(effectSlot::QueryMasterBypassID, &bypass), 0);
    EXPECT_EQ(bypass.text(), "MasterBypassID");
    EXPECT_EQ(idAtIndex(instance, 15), "MasterBypassID");

    for (int32_t index = 0; index < 15; ++index)
    {
        // The instance's index order must match the processor's own parameter order for the first
        // fifteen.
        const auto& parameter = *parameters[static_cast<size_t>(index)];
        const std::string id = parameter.paramID.toStdString();
        EXPECT_EQ(idAtIndex(instance, index), id);
        double defaultValue = -1.0;
        EXPECT_EQ(instance.call(effectSlot::QueryDefaultNormalized, id.c_str(), &defaultValue), 0);
        EXPECT_FLOAT_EQ(static_cast<float>(defaultValue), parameter.getDefaultValue()) << id;
        // Right after connecting, each current value is still its default.
        EXPECT_FLOAT_EQ(static_cast<float>(instance.normalized(id.c_str())), parameter.getDefaultValue()) << id;
        HostString name;
        EXPECT_EQ(instance.call(effectSlot::QueryParameterName, id.c_str(), &name), 0);
        EXPECT_EQ(name.text(), parameter.getName(100).toStdString());
    }

    struct Case
    {
        const char* id;
        int32_t steps;
        int32_t type; // 0 discrete, 1 continuous
        const char* shortName;
        double value;
        const char* valueText; // the three-decimal display of the value
    };
    // Steps, type, short name, value and text for a sample of parameters, the master bypass
    // included, as the instance reports them right after connecting.
    const Case cases[] = {
        {"paramGainId", 2048, 1, "Gain", 0.75, "0.750"},
        {"paramPresenceId", 2048, 1, "Pres", 0.5, "0.500"},
        {"paramCab", 2, 0, "Cab ", 1.0, "1.000"},
        {"dirtyID", 101, 0, "---", 0.01, "0.010"},
        {"paramScream", 2, 0, "Stom", 0.0, "0.000"},
        {"MasterBypassID", 2, 0, "Byps", 0.0, "0.000"},
    };
    for (const auto& c : cases)
    {
        int32_t steps = 0;
        int32_t type = -1;
        HostString shortName;
        HostString valueText;
        EXPECT_EQ(instance.call(effectSlot::QueryStepCount, c.id, &steps), 0);
        EXPECT_EQ(instance.call(effectSlot::QueryParameterType, c.id, &type), 0);
        // The short name is asked for at four characters at most, the value text at sixteen.
        EXPECT_EQ(instance.call(effectSlot::QueryShortParameterName, c.id, &shortName, 4), 0);
        EXPECT_EQ(instance.call(effectSlot::QueryValueText, c.id, &valueText, 16), 0);
        EXPECT_EQ(steps, c.steps) << c.id;
        EXPECT_EQ(type, c.type) << c.id;
        EXPECT_EQ(shortName.text(), c.shortName) << c.id;
        EXPECT_NEAR(instance.normalized(c.id), c.value, 1.0e-6) << c.id;
        EXPECT_EQ(valueText.text(), c.valueText) << c.id;
    }
}

TEST_F(VexlaModule, HostChangesReachTheProcessorAndProcessorTextsComeBack)
{
    ModuleInstance instance(createProcedure(effectParametersProcedure), mono);
    ASSERT_EQ(instance.connect(), 0);

    EXPECT_EQ(instance.call(effectSlot::ApplyHostNormalized, "paramGainId", 0.25, 0), 0);
    // The host's value is taken as the parameter's value at once.
    EXPECT_FLOAT_EQ(static_cast<float>(instance.normalized("paramGainId")), 0.25f);
    TolvernAudioProcessor reference;
    HostString shown;
    EXPECT_EQ(instance.call(effectSlot::FormatNormalizedValue, "paramInId", 0.75, &shown, 16), 0);
    EXPECT_EQ(shown.text(), reference.parameters.getParameter("paramInId")->getText(0.75f, 16).toStdString());
    // The value text must also begin with "6.0", besides matching the processor's own text for
    // 0.75.
    EXPECT_EQ(shown.text().rfind("6.0", 0), 0u);
    double parsed = -1.0;
    const HostString typed("2.5");
    EXPECT_EQ(instance.call(effectSlot::ParseValueText, "paramGainId", &parsed, &typed), 0);
    // Gain text 2.5 parses to 0.25 normalized, matching the default 7.5 at 0.75 seen elsewhere.
    EXPECT_FLOAT_EQ(static_cast<float>(parsed), 0.25f);

    // A change that only follows the host's value is not requested back.
    EXPECT_THAT(instance.controller.log().automation, testing::Each(testing::Field(
                                                          &vexla::aaxhost::AutomationRecord::request,
                                                          testing::Ne(vexla::aaxhost::AutomationRequest::setValue))));
    int32_t changes = 0;
    EXPECT_EQ(instance.call(effectSlot::QueryChangeCount, &changes), 0);
    // One change counted: the single accepted apply; formatting and parsing count none.
    EXPECT_EQ(changes, 1);
    // An identifier the instance does not know gives -20001.
    EXPECT_EQ(instance.call(effectSlot::ApplyHostNormalized, "noSuchParameter", 0.5, 0), -20001);
}

TEST_F(VexlaModule, DispatchesTheBypassPacketOnItsField)
{
    ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
    ASSERT_EQ(instance.connect(), 0);
    // Builds the bytes a bypass packet holds: one float, copied as it lies in memory.
    const auto packetOf = [](float bypass) {
        std::vector<uint8_t> bytes(sizeof(bypass));
        std::memcpy(bytes.data(), &bypass, sizeof(bypass));
        return bytes;
    };
    // A reference into the instance's own log, so clearing it clears what the instance logged.
    auto& packets = instance.controller.log().packets;

    // The first dispatch tells the algorithm the bypass the instance starts with.
    EXPECT_EQ(instance.call(effectSlot::DispatchPackets), 0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].fieldIndex, 3);
    EXPECT_EQ(packets[0].bytes, packetOf(0.0f));
    packets.clear();

    EXPECT_EQ(instance.call(effectSlot::ApplyHostNormalized, "paramGainId", 0.3, 0), 0);
    EXPECT_EQ(instance.call(effectSlot::DispatchPackets), 0);
    // A change to anything but the bypass sends no packet.
    EXPECT_THAT(packets, IsEmpty());

    EXPECT_EQ(instance.call(effectSlot::ApplyHostNormalized, "MasterBypassID", 1.0, 0), 0);
    EXPECT_EQ(instance.call(effectSlot::DispatchPackets), 0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].fieldIndex, 3);
    EXPECT_EQ(packets[0].bytes, packetOf(1.0f));
}

TEST_F(VexlaModule, ItsInstancesSoundLikeTheProcessorRunDirectly)
{
    struct Case
    {
        uint32_t format;
        ProcessorSettings settings;
    };
    // Settings give channels, gain and stomp; each case pairs the component's format with its
    // channel count and a gain and stomp away from the defaults.
    for (const auto& c : {Case{mono, {1, 0, 8.0f, 1}}, Case{stereo, {2, 0, 4.0f, 0}}, Case{stereo, {2, 0, 9.5f, 1}}})
    {
        const int channels = c.settings.channels;
        const auto procedure = processProcedure(c.format);
        ModuleInstance instance(createProcedure(effectParametersProcedure), c.format);
        AlgorithmInstance algorithm(channels, channels, maxBlockSize);

        // Before the instance is connected its processor is not prepared: the field leads to no
        // processor yet and the procedure leaves the buffers alone.
        setUpAlgorithm(instance, algorithm);
        // Outputs are preset to 0.5 so any sample the procedure writes would show.
        algorithm.fillOutputs(0.5f);
        fillInputsWithNoise(algorithm, channels, 1);
        vexla::aaxhost::runInstances(procedure, {&algorithm}, maxBlockSize);
        EXPECT_EQ(algorithm.output(0), std::vector<float>(maxBlockSize, 0.5f));

        ASSERT_EQ(instance.connect(), 0);
        // The reference is prepared as the instance was, then given the host's settings.
        auto reference = preparedProcessor({channels, 0, 7.5f, 0}, instanceBlockSize);
        for (const auto& [id, value] : {std::pair{"paramGainId", c.settings.gain},
                                        std::pair{"paramScream", static_cast<float>(c.settings.stomp)}})
        {
            auto* parameter = reference->parameters.getParameter(id);
            // The same normalized number goes to the reference and to the instance, so both land
            // on the same plain value.
            const float normalized = parameter->convertTo0to1(value);
            parameter->setValueNotifyingHost(normalized);
            ASSERT_EQ(instance.call(effectSlot::ApplyHostNormalized, id, static_cast<double>(normalized), 0), 0);
        }

        for (unsigned seed = 1; seed <= 3; ++seed)
        {
            fillInputsWithNoise(algorithm, channels, seed);
            // The expected output is computed from the current inputs before the procedure runs on
            // them.
            const auto expected = processedDirectly(*reference, algorithm, channels, maxBlockSize);
            vexla::aaxhost::runInstances(procedure, {&algorithm}, maxBlockSize);
            EXPECT_LE(largestDifference(algorithm, expected), 1.0e-6f) << channels << " channels, seed " << seed;
            // The expected signal must be audible, so the match above cannot pass on silence
            // alone.
            EXPECT_GT(expected.getMagnitude(0, maxBlockSize), 1.0e-3f);
        }

        // The bypass reaches the algorithm as the host delivers its packet.
        ASSERT_EQ(instance.call(effectSlot::ApplyHostNormalized, "MasterBypassID", 1.0, 0), 0);
        ASSERT_EQ(instance.call(effectSlot::DispatchPackets), 0);
        // The bypass reaches the algorithm only after its packet is dispatched and delivered,
        // mirroring the host.
        deliverPackets(instance, algorithm);
        fillInputsWithNoise(algorithm, channels, 4);
        vexla::aaxhost::runInstances(procedure, {&algorithm}, maxBlockSize);
        for (int channel = 0; channel < channels; ++channel)
            EXPECT_EQ(algorithm.output(channel), algorithm.input(channel)) << "bypassed, channel " << channel;
    }
}

namespace
{
// Runs stereo blocks through the instance's algorithm and expects what the processor makes when
// prepared as the instance prepares it for stereo at the rate given (by default the host's), on
// every output.
void expectStereoProcessing(vexla::aax::ProcessProcedure procedure, AlgorithmInstance& algorithm, const char* name,
                            double rate = hostSampleRate)
{
    // One reference serves both seeds, so its state carries from block to block as the instance's
    // does.
    auto reference = preparedProcessor({2, 0, 7.5f, 0}, instanceBlockSize, rate);
    for (unsigned seed = 1; seed <= 2; ++seed)
    {
        // Outputs are preset to 0.5 so an untouched sample fails the comparison.
        algorithm.fillOutputs(0.5f);
        fillInputsWithNoise(algorithm, 2, seed);
        const auto expected = processedDirectly(*reference, algorithm, 2, maxBlockSize);
        vexla::aaxhost::runInstances(procedure, {&algorithm}, maxBlockSize);
        EXPECT_LE(largestDifference(algorithm, expected), 1.0e-6f) << name << ", seed " << seed;
    }
}
} // namespace

TEST_F(VexlaModule, ItsAlgorithmFindsTheProcessorWhetherTheFieldIsSetUpBeforeOrAfterConnecting)
{
    struct Case
    {
        const char* name;
        bool fieldFirst;
    };
    for (const auto& c : {Case{"field set up before connecting", true}, Case{"field set up after connecting", false}})
    {
        ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
        AlgorithmInstance algorithm(2, 2, maxBlockSize);
        // The processor field is written either before or after connecting; both orders must lead
        // the algorithm to the same prepared processor.
        if (c.fieldFirst)
            setUpAlgorithm(instance, algorithm);
        ASSERT_EQ(instance.connect(), 0);
        if (!c.fieldFirst)
            setUpAlgorithm(instance, algorithm);

        expectStereoProcessing(processProcedure(stereo), algorithm, c.name);
    }
}

TEST_F(VexlaModule, AHostWithoutAStemFormatItCanUseGetsStereoProcessing)
{
    struct Case
    {
        const char* name;
        uint32_t stemFormat;
    };
    for (const auto& c : {Case{"the preset left in place", 0xFF9C0000u}, Case{"no stem format", 0xFFFF0000u},
                          Case{"six channels", 0x00080006u}})
    {
        ModuleInstance instance(createProcedure(effectParametersProcedure), c.stemFormat);
        ASSERT_EQ(instance.connect(), 0);
        AlgorithmInstance algorithm(2, 2, maxBlockSize);
        // In each case the instance must still prepare stereo and be run through the stereo
        // procedure.
        setUpAlgorithm(instance, algorithm);

        expectStereoProcessing(processProcedure(stereo), algorithm, c.name);
    }
}

// A rate the engine does not serve is refused, whatever the host's controller reports, and the
// instance prepares its processor at the rate that processor last played at: a new one's 44.1 kHz.
TEST_F(VexlaModule, ItsInstancesRefuseSampleRatesTheEngineDoesNotServe)
{
    struct Case
    {
        const char* name;
        float hostRate;
        double preparedRate;
    };
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Only 8000 and 768000 are accepted here, so both bounds are inclusive; nextafter gives the
    // nearest float just outside each bound.
    for (const auto& c : {Case{"zero", 0.0f, 44100.0}, Case{"minus one", -1.0f, 44100.0},
                          Case{"not a number", std::numeric_limits<float>::quiet_NaN(), 44100.0},
                          Case{"plus infinity", infinity, 44100.0}, Case{"minus infinity", -infinity, 44100.0},
                          Case{"smallest denormal", std::numeric_limits<float>::denorm_min(), 44100.0},
                          Case{"one gigahertz", 1.0e9f, 44100.0},
                          Case{"just below 8000", std::nextafter(8000.0f, 0.0f), 44100.0},
                          Case{"8000", 8000.0f, 8000.0}, Case{"768000", 768000.0f, 768000.0},
                          Case{"just above 768000", std::nextafter(768000.0f, infinity), 44100.0}})
    {
        ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
        // The rate is set before connecting, as that is when the instance reads it.
        instance.controller.log().sampleRate = c.hostRate;
        ASSERT_EQ(instance.connect(), 0) << c.name;
        AlgorithmInstance algorithm(2, 2, maxBlockSize);
        setUpAlgorithm(instance, algorithm);

        expectStereoProcessing(processProcedure(stereo), algorithm, c.name, c.preparedRate);
    }
}

// The rate a processor last played at outlasts its connection: prepared again by a host that
// reports no rate the engine serves, an instance that played at 96 kHz goes on at 96 kHz.
TEST_F(VexlaModule, ItsInstancesKeepTheRateTheyPlayedAtWhenTheHostReportsOneTheEngineDoesNotServe)
{
    struct Case
    {
        const char* name;
        float hostRate;
    };
    for (const auto& c : {Case{"zero", 0.0f}, Case{"not a number", std::numeric_limits<float>::quiet_NaN()},
                          Case{"one gigahertz", 1.0e9f}})
    {
        ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
        AlgorithmInstance algorithm(2, 2, maxBlockSize);
        setUpAlgorithm(instance, algorithm);
        // First connect with a served rate so the processor plays at 96 kHz.
        instance.controller.log().sampleRate = 96000.0f;
        ASSERT_EQ(instance.connect(), 0) << c.name;
        expectStereoProcessing(processProcedure(stereo), algorithm, "host at 96 kHz", 96000.0);

        // Disconnect and reconnect with an unserved rate; the processor must keep 96 kHz rather
        // than fall back to 44.1 kHz.
        ASSERT_EQ(instance.call(effectSlot::Disconnect), 0) << c.name;
        instance.controller.log().sampleRate = c.hostRate;
        ASSERT_EQ(instance.connect(), 0) << c.name;
        expectStereoProcessing(processProcedure(stereo), algorithm, c.name, 96000.0);
    }
}

// Without a format the instance prepares stereo, yet a host that runs the mono component hands
// its procedure one channel each way: that channel is processed, and nothing past it is touched.
TEST_F(VexlaModule, AMonoComponentWithoutAStemFormatProcessesTheOneChannelItIsGiven)
{
    // The same value as the "no stem format" case above.
    ModuleInstance instance(createProcedure(effectParametersProcedure), 0xFFFF0000u);
    ASSERT_EQ(instance.connect(), 0);
    AlgorithmInstance algorithm(1, 1, maxBlockSize);
    setUpAlgorithm(instance, algorithm);
    // The reference is prepared for stereo, as the instance is, yet runs on the one channel.
    auto reference = preparedProcessor({2, 0, 7.5f, 0}, instanceBlockSize);

    fillInputsWithNoise(algorithm, 1, 1);
    const auto expected = processedDirectly(*reference, algorithm, 1, maxBlockSize);
    vexla::aaxhost::runInstances(processProcedure(mono), {&algorithm}, maxBlockSize);

    EXPECT_LE(largestDifference(algorithm, expected), 1.0e-6f);
    // Channel 0 of the expected output must be audible, so the match is not trivial.
    EXPECT_GT(expected.getMagnitude(0, 0, maxBlockSize), 1.0e-3f);
}

TEST_F(VexlaModule, ItsChunksCarryTheControlsAndTheWholeStateIntoAnotherInstance)
{
    // A state away from every default, made by the processor itself.
    TolvernAudioProcessor source;
    // Routing, oversampling, cabinet and two parameters all move away from their defaults, so
    // every part of the state is checked.
    source.selectRouting(2);
    source.selectOversampling(3);
    const auto cabinet = cabinetFile();
    source.storeCabinetChoice({"Test Cabinet", cabinet.toBase64Encoding()});
    source.parameters.getParameter("paramGainId")->setValueNotifyingHost(0.3f);
    source.parameters.getParameter("paramScream")->setValueNotifyingHost(1.0f);
    juce::MemoryBlock state;
    source.getStateInformation(state);

    ModuleInstance first(createProcedure(effectParametersProcedure), stereo);
    ASSERT_EQ(first.connect(), 0);
    int32_t chunks = 0;
    EXPECT_EQ(first.call(effectSlot::CountChunks, &chunks), 0);
    EXPECT_EQ(chunks, 2);
    // Index 2 is past the last chunk: it returns invalidChunkIndex and sets the ID to 0, which the
    // starting value 1 makes visible.
    for (const auto& [index, result, id] : {std::tuple{0, 0, controlsChunkID}, std::tuple{1, 0, stateChunkID},
                                             std::tuple{2, invalidChunkIndex, 0u}})
    {
        uint32_t chunkID = 1;
        EXPECT_EQ(first.call(effectSlot::QueryChunkIDAtIndex, index, &chunkID), result) << index;
        EXPECT_EQ(chunkID, id) << index;
    }

    auto sourceRecord = stateChunkRecord(state);
    const auto& automation = first.controller.log().automation;
    // Only requests made by the restore are looked at.
    const size_t requestsBefore = automation.size();
    ASSERT_EQ(first.restore(sourceRecord), 0);
    std::vector<std::pair<vexla::aaxhost::AutomationRequest, double>> gainRequests;
    for (size_t k = requestsBefore; k < automation.size(); ++k)
        if (automation[k].identifier == "paramGainId")
            gainRequests.emplace_back(automation[k].request, automation[k].value);
    // Restoring gain asks the host in three steps: touch, the new value 0.3f widened to double,
    // then release.
    EXPECT_THAT(gainRequests, ElementsAre(std::pair{vexla::aaxhost::AutomationRequest::touch, 0.0},
                                          std::pair{vexla::aaxhost::AutomationRequest::setValue, static_cast<double>(0.3f)},
                                          std::pair{vexla::aaxhost::AutomationRequest::release, 0.0}));
    // The restored values reach the host as requests, and the host's answers set them.
    first.confirmRequestedValues();
    EXPECT_FLOAT_EQ(static_cast<float>(first.normalized("paramGainId")), 0.3f);
    EXPECT_FLOAT_EQ(static_cast<float>(first.normalized("paramScream")), 1.0f);

    auto controls = first.chunk(controlsChunkID);
    auto savedState = first.chunk(stateChunkID);
    EXPECT_STREQ(reinterpret_cast<const ChunkHead*>(controls.data())->name, "Complete Controls State");
    const auto controlBytes = chunkData(controls);
    const std::string controlText(controlBytes.begin(), controlBytes.end());
    // The controls chunk names the processor's parameters but not the master bypass.
    for (const char* id : {"paramGainId", "paramScream", "paramPowerId", "GateID", "dirtyID"})
        EXPECT_NE(controlText.find(id), std::string::npos) << id;
    EXPECT_EQ(controlText.find("MasterBypassID"), std::string::npos);

    const auto stateBytes = chunkData(savedState);
    ASSERT_GT(stateBytes.size(), 9u);
    // JUCE binary XML: a four-byte tag, a four-byte text length, the text, then a closing zero
    // byte, hence size minus 9.
    EXPECT_EQ(std::string(stateBytes.begin(), stateBytes.begin() + 4), "VC2!");
    uint32_t textLength = 0;
    std::memcpy(&textLength, stateBytes.data() + 4, sizeof(textLength));
    EXPECT_EQ(textLength, stateBytes.size() - 9);
    const auto xml = stateXml(savedState);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getIntAttribute("routing", -1), 2);
    EXPECT_EQ(xml->getIntAttribute("oversampling", -1), 3);
    EXPECT_EQ(xml->getStringAttribute("cabname"), "Test Cabinet");
    EXPECT_EQ(xml->getStringAttribute("cabdata"), cabinet.toBase64Encoding());

    ModuleInstance second(createProcedure(effectParametersProcedure), stereo);
    ASSERT_EQ(second.connect(), 0);
    bool equal = true;
    // A fresh instance holds defaults, so it differs from the saved controls.
    EXPECT_EQ(second.call(effectSlot::CompareChunk, reinterpret_cast<const ChunkHead*>(controls.data()), &equal),
              0);
    EXPECT_FALSE(equal);

    // Controls, then state, each confirmed as the host would answer.
    ASSERT_EQ(second.restore(controls), 0);
    second.confirmRequestedValues();
    ASSERT_EQ(second.restore(savedState), 0);
    second.confirmRequestedValues();

    EXPECT_EQ(second.call(effectSlot::CompareChunk, reinterpret_cast<const ChunkHead*>(controls.data()), &equal),
              0);
    EXPECT_TRUE(equal);
    for (int32_t index = 0; index < 15; ++index)
    {
        const auto id = idAtIndex(first, index);
        EXPECT_EQ(second.normalized(id.c_str()), first.normalized(id.c_str())) << id;
    }
    // The second instance saves exactly the bytes the first saved.
    EXPECT_EQ(chunkData(second.chunk(stateChunkID)), stateBytes);

    // Both instances now run the same engine: stereo routing, 8x oversampling, the cabinet.
    const auto procedure = processProcedure(stereo);
    AlgorithmInstance firstAlgorithm(2, 2, maxBlockSize);
    AlgorithmInstance secondAlgorithm(2, 2, maxBlockSize);
    setUpAlgorithm(first, firstAlgorithm);
    setUpAlgorithm(second, secondAlgorithm);
    for (unsigned seed = 1; seed <= 2; ++seed)
    {
        fillInputsWithNoise(firstAlgorithm, 2, seed);
        fillInputsWithNoise(secondAlgorithm, 2, seed);
        // Both algorithms run in one call with identical inputs, so identical outputs show
        // identical engines.
        vexla::aaxhost::runInstances(procedure, {&firstAlgorithm, &secondAlgorithm}, maxBlockSize);
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_EQ(secondAlgorithm.output(channel), firstAlgorithm.output(channel)) << channel;
        // Left and right must differ, showing the restored routing takes effect.
        EXPECT_NE(firstAlgorithm.output(0), firstAlgorithm.output(1));
    }

    // A control moved since the save shows in the comparison.
    ASSERT_EQ(second.call(effectSlot::ApplyHostNormalized, "paramBassId", 0.9, 0), 0);
    EXPECT_EQ(second.call(effectSlot::CompareChunk, reinterpret_cast<const ChunkHead*>(controls.data()), &equal),
              0);
    EXPECT_FALSE(equal);
}

TEST_F(VexlaModule, ItsStateChunkIsFilledWithTheStateWhoseSizeTheHostWasGiven)
{
    ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
    ASSERT_EQ(instance.connect(), 0);
    const auto gainIn = [](const std::vector<unsigned char>& record) {
        const auto xml = stateXml(record);
        const auto* gain = xml != nullptr ? xml->getChildByAttribute("id", "paramGainId") : nullptr;
        return gain != nullptr ? gain->getDoubleAttribute("value", -1.0) : -1.0;
    };

    std::vector<unsigned char> unsized(sizeof(ChunkHead) + 4096);
    // Filling before the host has asked for the size is refused with -20008.
    EXPECT_EQ(instance.call(effectSlot::FillChunk, stateChunkID, reinterpret_cast<ChunkHead*>(unsized.data())),
              -20008);

    uint32_t size = 0;
    ASSERT_EQ(instance.call(effectSlot::QueryChunkSize, stateChunkID, &size), 0);
    // A value whose text is longer than the default's, set between the host's two calls.
    ASSERT_EQ(instance.call(effectSlot::ApplyHostNormalized, "paramGainId", 0.123456789, 0), 0);
    std::vector<unsigned char> record(sizeof(ChunkHead) + size);
    auto* head = reinterpret_cast<ChunkHead*>(record.data());
    head->chunkID = stateChunkID;
    ASSERT_EQ(instance.call(effectSlot::FillChunk, stateChunkID, head), 0);
    EXPECT_EQ(head->dataSize, static_cast<int32_t>(size));
    // The fill delivers the state captured when sized: gain 7.5, and dataSize equal to the size
    // given.
    EXPECT_EQ(gainIn(record), 7.5) << "the state as it was when sized";

    const auto resized = instance.chunk(stateChunkID);
    // A fresh save holds the new gain, and its longer text changes the record's size.
    EXPECT_NE(resized.size(), record.size());
    EXPECT_NEAR(gainIn(resized), 1.23456789, 1.0e-5);
}

TEST_F(VexlaModule, ComparingItsStateChunkSeesEveryPartOfTheState)
{
    const auto cabinet = cabinetFile();
    struct Case
    {
        const char* name;
        std::function<void(TolvernAudioProcessor&)> change;
    };
    // Each case changes one part of the state, so a comparison that skipped any part would fail
    // its case.
    const Case cases[] = {
        {"routing", [](TolvernAudioProcessor& p) { p.selectRouting(2); }},
        {"oversampling", [](TolvernAudioProcessor& p) { p.selectOversampling(0); }},
        {"cabinet", [&](TolvernAudioProcessor& p) { p.storeCabinetChoice({"Test Cabinet", cabinet.toBase64Encoding()}); }},
        {"a parameter", [](TolvernAudioProcessor& p) { p.parameters.getParameter("paramMidId")->setValueNotifyingHost(0.9f); }},
    };
    for (const auto& c : cases)
    {
        ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
        ASSERT_EQ(instance.connect(), 0);
        // The answer starts as the opposite of the one expected, so an answer left unwritten shows.
        const auto expectComparison = [&](const std::vector<unsigned char>& record, bool expected, const char* what) {
            bool equal = !expected;
            EXPECT_EQ(instance.call(effectSlot::CompareChunk, reinterpret_cast<const ChunkHead*>(record.data()), &equal),
                      0);
            EXPECT_EQ(equal, expected) << c.name << ": " << what;
        };
        const auto saved = instance.chunk(stateChunkID);
        expectComparison(saved, true, "the state just saved");

        TolvernAudioProcessor source;
        c.change(source);
        juce::MemoryBlock state;
        source.getStateInformation(state);
        auto changed = stateChunkRecord(state);
        ASSERT_EQ(instance.restore(changed), 0);
        instance.confirmRequestedValues();

        // After the restore, the earlier save no longer matches.
        expectComparison(saved, false, "the state saved before the change");
        expectComparison(changed, true, "the state restored");
        auto unreadable = changed;
        // Overwriting the data with 'x' leaves bytes that hold no XML, which must compare unequal.
        std::fill(unreadable.begin() + sizeof(ChunkHead), unreadable.end(), 'x');
        expectComparison(unreadable, false, "a record that holds no state");
    }
}

TEST_F(VexlaModule, ComparingItsStateChunkIgnoresTheOrderOfTheAttributes)
{
    ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
    ASSERT_EQ(instance.connect(), 0);
    // Treble moves off its default so the state is not all defaults.
    ASSERT_EQ(instance.call(effectSlot::ApplyHostNormalized, "paramTrebleId", 0.2, 0), 0);
    const auto saved = instance.chunk(stateChunkID);
    const auto xml = stateXml(saved);
    ASSERT_NE(xml, nullptr);

    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary(*withAttributesReversed(*xml), state);
    const auto reordered = stateChunkRecord(state);
    // The bytes must differ, or the comparison would pass without ignoring anything.
    ASSERT_NE(chunkData(reordered), chunkData(saved)) << "the same state in other bytes";

    bool equal = false;
    EXPECT_EQ(instance.call(effectSlot::CompareChunk, reinterpret_cast<const ChunkHead*>(reordered.data()), &equal), 0);
    EXPECT_TRUE(equal);
}

TEST_F(VexlaModule, ValuesThatAreNoNumbersLeaveItsParametersAlone)
{
    ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
    ASSERT_EQ(instance.connect(), 0);
    const auto saved = instance.chunk(controlsChunkID);

    // NaN and both infinities.
    for (const double noNumber : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    {
        // Applying refuses with -20043; assigning returns 0 yet must still leave the parameter
        // alone.
        EXPECT_EQ(instance.call(effectSlot::ApplyHostNormalized, "paramGainId", noNumber, 0), -20043) << noNumber;
        EXPECT_EQ(instance.call(effectSlot::AssignNormalized, "paramGainId", noNumber), 0) << noNumber;
    }
    // The host applies what the instance asked for, if anything.
    instance.confirmRequestedValues();

    EXPECT_EQ(instance.normalized("paramGainId"), 0.75) << "the processor's value";
    HostString valueText;
    EXPECT_EQ(instance.call(effectSlot::QueryValueText, "paramGainId", &valueText, 16), 0);
    EXPECT_EQ(valueText.text(), "0.750");
    bool equal = false;
    // The controls still match those saved before, so nothing moved.
    EXPECT_EQ(instance.call(effectSlot::CompareChunk, reinterpret_cast<const ChunkHead*>(saved.data()), &equal), 0);
    EXPECT_TRUE(equal);
    int32_t changes = -1;
    EXPECT_EQ(instance.call(effectSlot::QueryChangeCount, &changes), 0);
    // No change is counted, and every value sent to the host is finite.
    EXPECT_EQ(changes, 0);
    for (const auto& record : instance.controller.log().automation)
        EXPECT_TRUE(std::isfinite(record.value)) << record.identifier;
}

TEST_F(VexlaModule, ItRefusesValueTextItCannotRead)
{
    ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
    ASSERT_EQ(instance.connect(), 0);
    struct Case
    {
        const char* name;
        const char* identifier;
        const char* text;
        int32_t result;
        double value;
    };
    // " 6 dB" parses to 0.75 on the input parameter, matching the text formatted for 0.75 earlier;
    // refusals leave the value at -1.
    const Case cases[] = {
        {"a number", "paramGainId", "2.5", 0, 0.25},
        {"a number and a unit", "paramInId", " 6 dB", 0, 0.75},
        {"a word", "paramGainId", "loud", -20002, -1.0},
        {"nothing", "paramGainId", "", -20002, -1.0},
        {"a word on a switch", "paramScream", "on", -20002, -1.0},
    };
    for (const auto& c : cases)
    {
        double value = -1.0;
        const HostString text(c.text);
        EXPECT_EQ(instance.call(effectSlot::ParseValueText, c.identifier, &value, &text), c.result) << c.name;
        EXPECT_NEAR(value, c.value, 1.0e-6) << c.name;
    }
}

TEST_F(VexlaModule, AHostThatAnswersARequestOnAnotherThreadHasItsAnswerApplied)
{
    ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
    ASSERT_EQ(instance.connect(), 0);
    // The host answers each request before returning from it, with a value of its own (its
    // automation's), applied on a thread of its own.
    constexpr double hostValue = 0.25;
    // The identifier is copied into the thread, and the join makes the answer land before the
    // request returns.
    instance.controller.log().answerSetValue = [&](const std::string& identifier, double) {
        std::thread([&instance, identifier] {
            instance.call(effectSlot::ApplyHostNormalized, identifier.c_str(), hostValue, 0);
        }).join();
    };

    // A restored state moves a parameter on the plug-in's side, which asks the host to set it.
    TolvernAudioProcessor source;
    source.parameters.getParameter("paramBassId")->setValueNotifyingHost(0.9f);
    juce::MemoryBlock state;
    source.getStateInformation(state);
    auto record = stateChunkRecord(state);
    ASSERT_EQ(instance.restore(record), 0);

    // The host's answer, not the restored 0.9, is the final value.
    EXPECT_EQ(instance.normalized("paramBassId"), hostValue);
    std::vector<double> requested;
    for (const auto& r : instance.controller.log().automationSoFar())
        if (r.request == vexla::aaxhost::AutomationRequest::setValue)
            requested.push_back(r.value);
    // Only the restored value is requested; the host's answer is never sent back as a new request.
    EXPECT_THAT(requested, ElementsAre(static_cast<double>(0.9f))) << "the host's own answer is not sent back";
    // Cleared so the callback, which refers to instance, runs no more.
    instance.controller.log().answerSetValue = nullptr;
}
