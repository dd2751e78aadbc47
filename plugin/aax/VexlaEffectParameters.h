#pragma once

#include "AAX_CEffectParameters.h"
#include "AlgorithmContext.h"
#include "CallGate.h"
#include "MessageThread.h"
#include "PendingChanges.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>

class TolvernAudioProcessor;

namespace vexla::aax
{
// The effect-parameters object of one Vexla instance: it owns the instance's processor, offers
// its parameters to the host as AAX parameters (plus the master bypass), keeps the two sides in
// step, carries the processor's state block in a chunk of its own after the controls-state chunk,
// and hands the prepared processor to the process procedure through the context's processor field.
// The host holds it through AAX_CGuardedEffectParameters, which answers what its operations
// throw with a result code; the host calls it makes from the message thread are guarded here.
class VexlaEffectParameters : public AAX_CEffectParameters
{
public:
    // The chunk that carries the processor's state block.
    static constexpr uint32_t kStateChunkID = 0x56785374u; // "VxSt"
    // The block size the processor is prepared for; longer host blocks are split by the processor.
    static constexpr int kMaximumBlockSize = 1024;

    VexlaEffectParameters();
    ~VexlaEffectParameters() override;

    TolvernAudioProcessor& processor() const { return *mProcessor; }

    int32_t Disconnect() override;
    int32_t QueryParameterName(const char* identifier, AAX_IString* name) const override;
    int32_t QueryShortParameterName(const char* identifier, AAX_IString* name, int32_t length) const override;
    int32_t QueryDefaultNormalized(const char* identifier, double* value) const override;
    int32_t ParseValueText(const char* identifier, double* value, const AAX_IString& text) const override;
    int32_t FormatNormalizedValue(const char* identifier, double value, AAX_IString* text,
                                  int32_t maxCharacters) const override;
    int32_t QueryNormalized(const char* identifier, double* value) const override;
    int32_t AssignNormalized(const char* identifier, double value) override;
    int32_t ApplyHostNormalized(const char* identifier, double value, int32_t unused) override;
    int32_t ClearFieldData(uint32_t fieldIndex, void* data, uint32_t size) const override;
    int32_t CountChunks(int32_t* count) const override;
    int32_t QueryChunkIDAtIndex(int32_t index, uint32_t* chunkID) const override;
    int32_t QueryChunkSize(uint32_t chunkID, uint32_t* size) override;
    int32_t FillChunk(uint32_t chunkID, HostChunkRecord* chunk) override;
    int32_t RestoreChunk(uint32_t chunkID, const HostChunkRecord* chunk) override;
    int32_t CompareChunk(const HostChunkRecord* chunk, bool* equal) override;
    int32_t QueryCurveValues(uint32_t curveType, const float* inValues, uint32_t count,
                             float* outValues) const override;
    int32_t QueryCurveMeterIDs(uint32_t curveType, uint32_t* xMeterID, uint32_t* yMeterID) const override;
    int32_t QueryCurveDisplayRange(uint32_t curveType, float* xMin, float* xMax, float* yMin,
                                   float* yMax) const override;
    int32_t InitializeEffect() override;

private:
    // Null for the master bypass and for identifiers the processor does not have.
    juce::RangedAudioParameter* ProcessorParameter(const char* identifier) const;
    void RegisterProcessorParameter(const juce::RangedAudioParameter& parameter);
    void RegisterMasterBypass();
    void PrepareProcessor();
    void ReportLatency();
    // Moves the processor's parameter to the value the AAX parameter now holds.
    void FollowHostValue(const char* identifier);
    // Asks the host to set each parameter the processor changed on its own side since the last
    // time; called where no lock is held.
    void SendPendingChanges();
    void SendChange(int parameterIndex, float value);
    // The processor listener is added and removed on the message thread, where the editor changes
    // the parameters, so that the framework's list of listeners is never changed while it tells
    // one. Its removal goes through the reserved call: a disconnection needs no memory.
    void StartListening();
    void StopListening();

    // What the processor tells of its own changes, on whatever thread made them.
    void MarkChange(int parameterIndex, float newValue);
    void ReportNewLatency();
    // From the message loop, after MarkChange asked for it there.
    void SendChangesFromTheMessageLoop();

    // Listens to the processor and sends its changes from the message loop for this object. A
    // member rather than a base, so that no thread calls into this object once its destructor
    // has begun: the member goes on until the destructor has taken it off the processor on the
    // message thread.
    class ProcessorWatcher final : public juce::AudioProcessorListener, public juce::AsyncUpdater
    {
    public:
        explicit ProcessorWatcher(VexlaEffectParameters& owner) : mOwner(owner) {}

    private:
        void audioProcessorParameterChanged(juce::AudioProcessor*, int parameterIndex, float newValue) override
        {
            mOwner.MarkChange(parameterIndex, newValue);
        }
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.latencyChanged)
                mOwner.ReportNewLatency();
        }
        void handleAsyncUpdate() override { mOwner.SendChangesFromTheMessageLoop(); }

        VexlaEffectParameters& mOwner;
    };

    // The processor's timers call it on the message thread, so it is deleted there, through the
    // reserved call, whichever thread lets go of it: also when a member made after it fails to be
    // made and this object is never finished.
    class ProcessorDeleter
    {
    public:
        explicit ProcessorDeleter(MessageThread::ReservedCall& reservedCall) : mReservedCall(&reservedCall) {}
        void operator()(TolvernAudioProcessor* processor) const;

    private:
        MessageThread::ReservedCall* mReservedCall;
    };
    using OwnedProcessor = std::unique_ptr<TolvernAudioProcessor, ProcessorDeleter>;
    static OwnedProcessor MakeProcessor(MessageThread::ReservedCall& reservedCall);

    juce::SharedResourcePointer<MessageThread> mMessageThread;
    // Takes the listener off the processor when the host disconnects, and deletes the processor
    // when this object goes, on the message thread, memory or not.
    MessageThread::ReservedCall mReservedCall;
    // Outlives the processor it listens to.
    ProcessorWatcher mProcessorWatcher{*this};
    // Made by the plug-in's own factory, which hands out a new object, on the message thread.
    OwnedProcessor mProcessor;
    // The processor's own changes on their way to the host, by the processor's parameter index.
    PendingChanges mPendingChanges;
    // The state block as captured when the host last asked for its size: what the host's record
    // is sized for and filled with.
    juce::MemoryBlock mStateBlock;
    // Open while the instance is connected: the processor's own changes (the editor's, a restored
    // state's) reach the parameters and the host through it, and Disconnect closes it before the
    // parameters and the host's wrappers go, since a change can still be on its way on the
    // message thread then.
    CallGate mHostCalls;
    // What the algorithm's processor field points to: the processor once it is prepared for the
    // host's stem formats and sample rate.
    PreparedProcessor mPreparedProcessor;
};
} // namespace vexla::aax
