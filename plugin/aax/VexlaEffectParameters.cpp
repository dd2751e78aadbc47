#include "VexlaEffectParameters.h"

#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CPacketHandler.h"
#include "AAX_CParameter.h"
#include "AAX_CString.h"
#include "AAX_GuardedResult.h"
#include "AAX_Results.h"
#include "AlgorithmContext.h"
#include "HostChunkRecord.h"
#include "StateBlock.h"
#include "TolvernAudioProcessor.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

namespace vexla::aax
{
namespace
{
constexpr const char* kMasterBypassID = "MasterBypassID";
constexpr const char* kStateChunkName = "Vexla State";
constexpr int32_t kStateChunkVersion = 1;
constexpr int kShortNameLength = 4;
constexpr int kNameLength = 31;
// Hosts offer at most this many steps for a parameter.
constexpr int kMaximumStepCount = 2048;
// Where the host's stem formats keep the channel count.
constexpr uint32_t kChannelCountMask = 0x0000FFFFu;
constexpr uint32_t kUnknownStemFormat = 0xFF9C0000u;

// The instance whose processor is following a value of the host's on this thread: the change that
// makes is the host's own, and goes back to no one.
thread_local const VexlaEffectParameters* followingHost = nullptr;

void WriteText(AAX_IString& out, const juce::String& text)
{
    out.SetText(text.toRawUTF8());
}

// Integer and choice parameters have fewer steps than the continuous ones.
bool IsStepped(const juce::RangedAudioParameter& parameter)
{
    return parameter.isDiscrete() || parameter.getNumSteps() < juce::AudioProcessor::getDefaultNumParameterSteps();
}

// The processor's parameters read the number a text starts with, and any other text as 0: a text
// that starts with no number is refused, as the library's own parameters refuse it.
bool StartsWithNumber(const AAX_IString& text)
{
    double number = 0.0;
    return AAX_CString(text).ToDouble(&number);
}

int ChannelsOf(uint32_t stemFormat)
{
    return static_cast<int>(stemFormat & kChannelCountMask);
}
} // namespace

// The processor's timers call it on the message thread, so it is made and deleted there: a
// timer callback never overlaps its deletion.
VexlaEffectParameters::OwnedProcessor VexlaEffectParameters::MakeProcessor(MessageThread::ReservedCall& reservedCall)
{
    OwnedProcessor processor(nullptr, ProcessorDeleter(reservedCall));
    MessageThread::call([&processor] {
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_AAX);
        processor.reset(static_cast<TolvernAudioProcessor*>(createPluginFilter()));
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    });
    return processor;
}

void VexlaEffectParameters::ProcessorDeleter::operator()(TolvernAudioProcessor* processor) const
{
    auto deleteProcessor = [processor] { delete processor; };
    if (juce::MessageManager::existsAndIsCurrentThread())
        deleteProcessor();
    else
        mReservedCall->run(deleteProcessor);
}

VexlaEffectParameters::VexlaEffectParameters()
    : mProcessor(MakeProcessor(mReservedCall)), mPendingChanges(mProcessor->getParameters().size())
{
}

// On the message thread no update can be on its way to this object while it is cancelled. The
// host's last Release runs it, and a destructor has no result to tell of a failure with: the
// host's trace is told instead.
VexlaEffectParameters::~VexlaEffectParameters()
{
    GuardedResult("VexlaEffectParameters::~VexlaEffectParameters", [this]() -> int32_t {
        mHostCalls.Close();
        auto deleteProcessor = [this] {
            mProcessor->removeListener(&mProcessorWatcher);
            mProcessorWatcher.cancelPendingUpdate();
            mProcessor.reset();
        };
        mReservedCall.run(deleteProcessor);
        return AAX_SUCCESS;
    });
}

juce::RangedAudioParameter* VexlaEffectParameters::ProcessorParameter(const char* identifier) const
{
    return identifier != nullptr ? mProcessor->parameters.getParameter(identifier) : nullptr;
}

int32_t VexlaEffectParameters::InitializeEffect()
{
    for (auto* parameter : mProcessor->getParameters())
        if (const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*>(parameter))
            RegisterProcessorParameter(*ranged);
    RegisterMasterBypass();
    PrepareProcessor();
    StartListening();
    mHostCalls.Open();
    return AAX_SUCCESS;
}

void VexlaEffectParameters::RegisterProcessorParameter(const juce::RangedAudioParameter& parameter)
{
    auto hosted = std::make_unique<AAX_CParameter<float>>(
        parameter.paramID.toRawUTF8(), AAX_CString(parameter.getName(kNameLength).toRawUTF8()),
        parameter.getDefaultValue(), AAX_CLinearTaperDelegate<float, 0>(0.0f, 1.0f), AAX_CNumberDisplayDelegate<float, 3, 0>(),
        parameter.isAutomatable());
    hosted->AddShortName(AAX_CString(parameter.getName(kShortNameLength).toRawUTF8()));
    hosted->SetStepCount(static_cast<uint32_t>(std::min(parameter.getNumSteps(), kMaximumStepCount)));
    hosted->SetParameterType(IsStepped(parameter) ? AAX_CParameter<float>::discrete
                                                  : AAX_CParameter<float>::continuous);
    mRegistry.Register(std::move(hosted));
}

// The bypass is the host's own switch: the process procedure reads it from its packet and the
// processor never sees it as a parameter.
void VexlaEffectParameters::RegisterMasterBypass()
{
    auto bypass = std::make_unique<AAX_CParameter<float>>(
        kMasterBypassID, AAX_CString("Master Bypass"), 0.0f, AAX_CLinearTaperDelegate<float, 0>(0.0f, 1.0f),
        AAX_CNumberDisplayDelegate<float, 3, 0>(), true);
    bypass->AddShortName(AAX_CString("Byps"));
    bypass->SetStepCount(2);
    bypass->SetParameterType(AAX_CParameter<float>::discrete);
    mRegistry.Register(std::move(bypass));
    mDispatcher.RegisterPacket(kMasterBypassID, static_cast<int32_t>(bypassField),
                               AAX_CPacketHandler<AAX_CPacketDispatcher>(&mDispatcher,
                                                                         &AAX_CPacketDispatcher::PostSingleValue));
}

// The component the host chose decides the channel layout; a host that cannot say which (no
// answer, the preset left in place, a format without one or two channels in and out alike) gets
// the processor's preferred stereo layout, never the framework's disabled buses.
void VexlaEffectParameters::PrepareProcessor()
{
    uint32_t inputFormat = kUnknownStemFormat;
    uint32_t outputFormat = kUnknownStemFormat;
    mHostController->QueryInputStemFormat(&inputFormat);
    mHostController->QueryOutputStemFormat(&outputFormat);
    const int hostChannels = ChannelsOf(inputFormat);
    const bool hostLayoutUsable = (hostChannels == 1 || hostChannels == 2) && ChannelsOf(outputFormat) == hostChannels;
    const auto channels = juce::AudioChannelSet::canonicalChannelSet(hostLayoutUsable ? hostChannels : 2);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(channels);
    layout.outputBuses.add(channels);
    mProcessor->setBusesLayout(layout);

    // A host without a rate the engine serves gets the rate the processor last played at.
    float sampleRate = 0.0f;
    if (mHostController->QuerySampleRate(&sampleRate) != AAX_SUCCESS || !AmpEngine::servesSampleRate(sampleRate))
        sampleRate = static_cast<float>(mProcessor->currentSampleRate.load());
    mProcessor->setRateAndBufferSizeDetails(sampleRate, kMaximumBlockSize);
    mProcessor->prepareToPlay(sampleRate, kMaximumBlockSize);
    mPreparedProcessor.processor.store(mProcessor.get(), std::memory_order_release);
    ReportLatency();
}

void VexlaEffectParameters::ReportLatency()
{
    if (mHostController != nullptr)
        mHostController->ReportLatency(mProcessor->getLatencySamples());
}

int32_t VexlaEffectParameters::Disconnect()
{
    mHostCalls.Close();
    StopListening();
    // Changes not sent by now go with the connection they were meant for.
    mPendingChanges.Take([](int, float) {});
    mPreparedProcessor.processor.store(nullptr, std::memory_order_release);
    return AAX_CEffectParameters::Disconnect();
}

int32_t VexlaEffectParameters::QueryParameterName(const char* identifier, AAX_IString* name) const
{
    const auto* parameter = ProcessorParameter(identifier);
    if (parameter == nullptr || name == nullptr)
        return AAX_CEffectParameters::QueryParameterName(identifier, name);
    WriteText(*name, parameter->getName(kNameLength));
    return AAX_SUCCESS;
}

int32_t VexlaEffectParameters::QueryShortParameterName(const char* identifier, AAX_IString* name,
                                                       int32_t length) const
{
    const auto* parameter = ProcessorParameter(identifier);
    if (parameter == nullptr || name == nullptr)
        return AAX_CEffectParameters::QueryShortParameterName(identifier, name, length);
    WriteText(*name, length > 0 ? parameter->getName(length) : juce::String());
    return AAX_SUCCESS;
}

int32_t VexlaEffectParameters::QueryDefaultNormalized(const char* identifier, double* value) const
{
    const auto* parameter = ProcessorParameter(identifier);
    if (parameter == nullptr)
        return AAX_CEffectParameters::QueryDefaultNormalized(identifier, value);
    *value = static_cast<double>(parameter->getDefaultValue());
    return AAX_SUCCESS;
}

int32_t VexlaEffectParameters::ParseValueText(const char* identifier, double* value, const AAX_IString& text) const
{
    const auto* parameter = ProcessorParameter(identifier);
    if (parameter == nullptr)
        return AAX_CEffectParameters::ParseValueText(identifier, value, text);
    if (!StartsWithNumber(text))
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    *value = static_cast<double>(parameter->getValueForText(juce::String::fromUTF8(text.Text())));
    return AAX_SUCCESS;
}

int32_t VexlaEffectParameters::FormatNormalizedValue(const char* identifier, double value, AAX_IString* text,
                                                     int32_t maxCharacters) const
{
    const auto* parameter = ProcessorParameter(identifier);
    if (parameter == nullptr)
        return AAX_CEffectParameters::FormatNormalizedValue(identifier, value, text, maxCharacters);
    WriteText(*text, parameter->getText(static_cast<float>(value), std::max(maxCharacters, 0)));
    return AAX_SUCCESS;
}

int32_t VexlaEffectParameters::QueryNormalized(const char* identifier, double* value) const
{
    const auto* parameter = ProcessorParameter(identifier);
    if (parameter == nullptr)
        return AAX_CEffectParameters::QueryNormalized(identifier, value);
    *value = static_cast<double>(parameter->getValue());
    return AAX_SUCCESS;
}

// With an automation delegate the value is only requested here and arrives through
// ApplyHostNormalized; without one it is stored at once and the processor follows now.
int32_t VexlaEffectParameters::AssignNormalized(const char* identifier, double value)
{
    const int32_t result = AAX_CEffectParameters::AssignNormalized(identifier, value);
    FollowHostValue(identifier);
    return result;
}

int32_t VexlaEffectParameters::ApplyHostNormalized(const char* identifier, double value, int32_t unused)
{
    const int32_t result = AAX_CEffectParameters::ApplyHostNormalized(identifier, value, unused);
    FollowHostValue(identifier);
    return result;
}

void VexlaEffectParameters::FollowHostValue(const char* identifier)
{
    auto* parameter = ProcessorParameter(identifier);
    const AAX_IParameter* hosted = parameter != nullptr ? mRegistry.Find(identifier) : nullptr;
    if (hosted == nullptr)
        return;
    const auto value = static_cast<float>(hosted->GetNormalized());
    if (parameter->getValue() == value)
        return;
    const auto* const following = followingHost;
    followingHost = this;
    parameter->setValueNotifyingHost(value);
    followingHost = following;
}

void VexlaEffectParameters::StartListening()
{
    MessageThread::call([this] { mProcessor->addListener(&mProcessorWatcher); });
}

void VexlaEffectParameters::StopListening()
{
    auto stopListening = [this] { mProcessor->removeListener(&mProcessorWatcher); };
    mReservedCall.run(stopListening);
}

// Changes made on the plug-in's side go to the host as requests. The framework tells of them with
// its parameter's lock held, and a host may apply the value on another thread before it answers,
// so they are only marked here and sent once that lock is let go: the editor's, on the message
// thread, from the message loop; a restored state's, on the host's thread, before the restore
// returns. A change that only follows the host's own value is not sent back.
void VexlaEffectParameters::MarkChange(int parameterIndex, float newValue)
{
    if (followingHost == this)
        return;
    mPendingChanges.Mark(parameterIndex, newValue);
    if (juce::MessageManager::existsAndIsCurrentThread())
        mProcessorWatcher.triggerAsyncUpdate();
}

// On the message thread nothing would take what the host's automation throws: it is traced, and
// the loop goes on.
void VexlaEffectParameters::SendChangesFromTheMessageLoop()
{
    GuardedResult("VexlaEffectParameters::SendChangesFromTheMessageLoop", [this]() -> int32_t {
        SendPendingChanges();
        return AAX_SUCCESS;
    });
}

// A change the host fails to take does not hold back the others: each is sent, and the first
// failure is thrown again once all have been.
void VexlaEffectParameters::SendPendingChanges()
{
    const CallGate::Pass pass(mHostCalls);
    if (!pass)
        return;
    std::exception_ptr firstFailure;
    mPendingChanges.Take([this, &firstFailure](int parameterIndex, float value) {
        try
        {
            SendChange(parameterIndex, value);
        }
        catch (...)
        {
            if (firstFailure == nullptr)
                firstFailure = std::current_exception();
        }
    });
    if (firstFailure != nullptr)
        std::rethrow_exception(firstFailure);
}

void VexlaEffectParameters::SendChange(int parameterIndex, float value)
{
    const auto* parameter = dynamic_cast<const juce::RangedAudioParameter*>(mProcessor->getParameters()[parameterIndex]);
    if (AAX_IParameter* hosted = parameter != nullptr ? mRegistry.Find(parameter->paramID.toRawUTF8()) : nullptr)
        hosted->SetNormalized(static_cast<double>(value));
}

// The framework tells of a new latency on whatever thread changed it, the message thread among
// them, where nothing would take what the host throws.
void VexlaEffectParameters::ReportNewLatency()
{
    const CallGate::Pass pass(mHostCalls);
    if (!pass)
        return;
    GuardedResult("VexlaEffectParameters::ReportNewLatency", [this]() -> int32_t {
        ReportLatency();
        return AAX_SUCCESS;
    });
}

// The field points to the instance's prepared processor whenever the host has it written: the
// processor shows there from the moment it is prepared, whether the host cleared the field before
// or after connecting the instance.
int32_t VexlaEffectParameters::ClearFieldData(uint32_t fieldIndex, void* data, uint32_t size) const
{
    const int32_t result = AAX_CEffectParameters::ClearFieldData(fieldIndex, data, size);
    if (fieldIndex == processorField && size == sizeof(const PreparedProcessor*))
    {
        const PreparedProcessor* prepared = &mPreparedProcessor;
        std::memcpy(data, &prepared, sizeof(prepared));
    }
    return result;
}

int32_t VexlaEffectParameters::CountChunks(int32_t* count) const
{
    *count = 2;
    return AAX_SUCCESS;
}

int32_t VexlaEffectParameters::QueryChunkIDAtIndex(int32_t index, uint32_t* chunkID) const
{
    if (index != 1)
        return AAX_CEffectParameters::QueryChunkIDAtIndex(index, chunkID);
    *chunkID = kStateChunkID;
    return AAX_SUCCESS;
}

int32_t VexlaEffectParameters::QueryChunkSize(uint32_t chunkID, uint32_t* size)
{
    if (chunkID != kStateChunkID)
        return AAX_CEffectParameters::QueryChunkSize(chunkID, size);
    mStateBlock.reset();
    mProcessor->getStateInformation(mStateBlock);
    *size = static_cast<uint32_t>(mStateBlock.getSize());
    return AAX_SUCCESS;
}

// The state text's length follows the values, so the record is filled with the very block whose
// size the host was given, whatever has changed since.
int32_t VexlaEffectParameters::FillChunk(uint32_t chunkID, HostChunkRecord* chunk)
{
    if (chunkID != kStateChunkID)
        return AAX_CEffectParameters::FillChunk(chunkID, chunk);
    if (mStateBlock.isEmpty())
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;

    chunk->version = kStateChunkVersion;
    std::memset(chunk->name, 0, sizeof(chunk->name));
    std::strncpy(chunk->name, kStateChunkName, sizeof(chunk->name) - 1);
    std::memcpy(chunk->data(), mStateBlock.getData(), mStateBlock.getSize());
    chunk->dataSize = static_cast<int32_t>(mStateBlock.getSize());
    return AAX_SUCCESS;
}

int32_t VexlaEffectParameters::RestoreChunk(uint32_t chunkID, const HostChunkRecord* chunk)
{
    if (chunkID != kStateChunkID)
        return AAX_CEffectParameters::RestoreChunk(chunkID, chunk);
    if (chunk->dataSize < 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    mProcessor->setStateInformation(chunk->data(), chunk->dataSize);
    // The restored values go to the host before the restore returns, as the controls' values do.
    SendPendingChanges();
    return AAX_SUCCESS;
}

// Equal when the record holds the state the processor would save now: the same parameters,
// routing, oversampling and cabinet, in whatever order the attributes come.
int32_t VexlaEffectParameters::CompareChunk(const HostChunkRecord* chunk, bool* equal)
{
    if (chunk->chunkID != kStateChunkID)
        return AAX_CEffectParameters::CompareChunk(chunk, equal);
    juce::MemoryBlock current;
    mProcessor->getStateInformation(current);
    const auto now = StateBlock::read(current.getData(), static_cast<int>(current.getSize()));
    const auto stored = StateBlock::read(chunk->data(), chunk->dataSize);
    *equal = now != nullptr && stored != nullptr && now->isEquivalentTo(stored.get(), true);
    return AAX_SUCCESS;
}

// The processor draws no curves.
int32_t VexlaEffectParameters::QueryCurveValues(uint32_t, const float*, uint32_t, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

int32_t VexlaEffectParameters::QueryCurveMeterIDs(uint32_t, uint32_t*, uint32_t*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

int32_t VexlaEffectParameters::QueryCurveDisplayRange(uint32_t, float*, float*, float*, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}
} // namespace vexla::aax
