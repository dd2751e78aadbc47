/*
 * Defines the operations a sweep can run, each a name, a flag that the worker passes on to its
 * session to say whether it holds the message thread, and a factory of cases. Preparing a case
 * builds the objects it needs, such as a connected effect instance, a saved state, or a GUI object
 * with the host's view. Its call then makes the one host call being swept. Its finish checks what
 * that call left, gathering problems as text, and destroys the objects, so their disconnects and
 * releases happen inside finish. Witnesses on processors and editors record on which thread each
 * was deleted, in counters that resetDeletions zeroes and checkDeletions compares.
 */
#include "SweptOperations.h"

#include "AAX_IACFEffectParameters.h"
#include "ACFEntryPoints.h"
#include "AlgorithmInstance.h"
#include "CreateProcedures.h"
#include "EffectSlots.h"
#include "HostGuid.h"
#include "MessageThread.h"
#include "ModuleInstance.h"
#include "ProcessProcedure.h"
#include "TestController.h"
#include "TestHost.h"
#include "TestViewContainer.h"
#include "TolvernAudioProcessor.h"
#include "VexlaEffectParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

// After the framework's headers: the X11 header's macros would clash with them.
#include "HostWindow.h"

namespace vexla::aaxtest
{
namespace
{
using aaxhost::callSlot;

// The error codes run downwards: firstErrorCode is the larger, so a result code is 0 or lies
// between -20001 and -20999. For example, -20005 passes, while -1 or -21000 does not.
constexpr int32_t firstErrorCode = -20001;
constexpr int32_t lastErrorCode = -20999;
// Each plays() check feeds 16 blocks of 256 samples, 4096 samples in all.
constexpr int blockSize = 256;
constexpr int blocksPlayed = 16;
// Far more than the state of a new instance takes.
constexpr size_t chunkCapacity = 1 << 20;

// A result such as a positive count or a plain -1 is not a result code, and expectResultCode
// reports it.
bool isResultCode(int32_t result)
{
    return result == 0 || (result <= firstErrorCode && result >= lastErrorCode);
}

// Only records the problem and never stops, so every later check of a case still runs after one
// has failed.
void expect(std::vector<std::string>& problems, bool holds, const std::string& problem)
{
    if (!holds)
        problems.push_back(problem);
}

void expectResultCode(std::vector<std::string>& problems, const char* call, int32_t result)
{
    expect(problems, isResultCode(result), std::string(call) + " answered " + std::to_string(result)
                                               + ", which is no result code");
}

// Where the objects the host lets go of were deleted: the processor's timers and the editor live
// on the message thread, so nothing of them may go anywhere else.
struct Deletions
{
    // The number of objects a witness was attached to. The other two count deletions by the thread
    // that ran them, as record sees it from the witness.
    std::atomic<int> watched{0};
    std::atomic<int> onMessageThread{0};
    std::atomic<int> elsewhere{0};

    void record()
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            ++onMessageThread;
        else
            ++elsewhere;
    }

    // Two rules: nothing was deleted off the message thread, and every watched object was deleted.
    // For example, watched 2, onMessageThread 1 and elsewhere 0 reports "1 processor(s) never
    // deleted".
    void check(std::vector<std::string>& problems, const char* what) const
    {
        expect(problems, elsewhere == 0, std::to_string(elsewhere) + " " + what + " deleted off the message thread");
        expect(problems, watched == onMessageThread + elsewhere,
               std::to_string(watched - onMessageThread - elsewhere) + " " + what + " never deleted");
    }
};

// Shared by every case in the process; resetDeletions zeroes them before a case and checkDeletions
// reads them after it.
Deletions processorDeletions;
Deletions editorDeletions;

// Goes with the processor's state tree, which the processor alone holds.
class ProcessorWitness final : public juce::ReferenceCountedObject
{
public:
    // The state tree holds this through a property, so it is deleted when the last reference to
    // the tree's value goes.
    ~ProcessorWitness() override { processorDeletions.record(); }
};

class EditorWitness final : public juce::ComponentListener
{
    // One listener for all watched editors; each deletion counts once, on whichever thread runs
    // it.
    void componentBeingDeleted(juce::Component&) override { editorDeletions.record(); }
};

EditorWitness editorWitness;
// Marks both a processor's state tree and an editor's properties. On editors it keeps watchEditors
// from watching one twice.
const juce::Identifier witnessProperty{"deletionWitness"};

HostWindow& hostWindow()
{
    // Made on first use and kept for the process, so every Gui of every case puts its view inside
    // the same host window.
    static HostWindow window;
    return window;
}

// One effect instance as the host holds it, its processor watched.
class Instance
{
public:
    // A restore replaces the processor's state tree, and the witness with it: those instances
    // are not watched.
    enum class Watch
    {
        processor,
        nothing
    };

    // When creation yields null, nothing is watched and the destructor does nothing. The witness
    // is set on the message thread, and watched grows only once it is in place.
    explicit Instance(Watch watch = Watch::processor)
        : object(createAndQuery(reinterpret_cast<void*>(&aax::createEffectParameters), aaxhost::ids::effectParameters[0]))
    {
        // Told to the controller before any connect, which is what the instance reads when it
        // connects.
        controller.log().sampleRate = hostSampleRate;
        controller.log().stemFormat = stereo;
        if (object == nullptr || watch == Watch::nothing)
            return;
        aax::MessageThread::call([this] {
            processor().parameters.state.setProperty(witnessProperty, juce::var(new ProcessorWitness), nullptr);
        });
        ++processorDeletions.watched;
    }

    // Disconnects before releasing. An instance whose release was already called has a null object
    // and is left alone, so a case that releases it is not released twice.
    ~Instance()
    {
        if (object == nullptr)
            return;
        disconnect();
        release();
    }

    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    template <typename... Arguments>
    int32_t call(int slot, Arguments... arguments)
    {
        // Forwards the slot and the arguments to the object's entry and passes its answer back
        // unchanged.
        return hostCall(object, slot, arguments...);
    }

    int32_t connect() { return call(effectSlot::Connect, controller.unknown()); }
    int32_t disconnect() { return call(effectSlot::Disconnect); }

    // The host's last reference; what the object says remains.
    uint32_t release()
    {
        const auto remaining = callSlot<uint32_t>(object, effectSlot::Release);
        // Nulled so the destructor does not release again.
        object = nullptr;
        return remaining;
    }

    TolvernAudioProcessor& processor()
    {
        // Reaches the concrete object through its V4 interface; valid only while the object is not
        // null.
        return static_cast<aax::VexlaEffectParameters*>(static_cast<AAX_IACFEffectParameters_V4*>(object))->processor();
    }

    // The size of the controls chunk, which holds every parameter but the bypass; 0 when it
    // cannot be had.
    uint32_t controlsChunkSize()
    {
        // A failed query leaves size at 0, and 0 is returned then as well.
        uint32_t size = 0;
        return call(effectSlot::QueryChunkSize, controlsChunkID, &size) == 0 ? size : 0;
    }

    // The value of each of the processor's parameters as the host asks for it, by identifier.
    std::map<std::string, double> valuesTheHostSees()
    {
        // Only ranged parameters are asked for. A query that fails leaves -1.0, so it shows as a
        // value that restores differently instead of going missing.
        std::map<std::string, double> values;
        for (auto* parameter : processor().getParameters())
            if (const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*>(parameter))
            {
                double value = -1.0;
                call(effectSlot::QueryNormalized, ranged->paramID.toRawUTF8(), &value);
                values[ranged->paramID.toStdString()] = value;
            }
        return values;
    }

    // Whether the instance turns a tone into a sound through the process procedure.
    bool plays()
    {
        // Two inputs and two outputs. The processor field is handed the algorithm's field pointer
        // before any block runs; if that fails, the instance counts as not playing.
        aaxhost::AlgorithmInstance algorithm(2, 2, blockSize);
        if (call(effectSlot::ClearFieldData, static_cast<uint32_t>(aax::processorField), algorithm.processorField(),
                 static_cast<uint32_t>(sizeof(void*)))
            != 0)
            return false;
        float loudest = 0.0f;
        for (int block = 0; block < blocksPlayed; ++block)
        {
            // A 0.5 sine whose phase steps 0.05 per sample and runs on across blocks, since the
            // index is block * blockSize + sample.
            for (int channel = 0; channel < 2; ++channel)
                for (int sample = 0; sample < blockSize; ++sample)
                    algorithm.input(channel)[static_cast<size_t>(sample)] =
                        0.5f * std::sin(0.05f * static_cast<float>(block * blockSize + sample));
            aaxhost::runInstances(&aax::processAlgorithm<2>, {&algorithm}, blockSize);
            for (int channel = 0; channel < 2; ++channel)
                for (const float sample : algorithm.output(channel))
                {
                    // Any non-finite sample fails at once; otherwise the loudest absolute sample
                    // over all 16 blocks must exceed 1.0e-3.
                    if (!std::isfinite(sample))
                        return false;
                    loudest = std::max(loudest, std::abs(sample));
                }
        }
        return loudest > 1.0e-3f;
    }

    aaxhost::TestController controller;
    void* object;
};

// Whatever a case did, the module must still make an instance that connects and plays. A null
// object stops the check before it is used.
void expectANewInstancePlays(std::vector<std::string>& problems)
{
    Instance fresh;
    expect(problems, fresh.object != nullptr, "no new instance could be made");
    if (fresh.object == nullptr)
        return;
    expect(problems, fresh.connect() == 0, "a new instance does not connect");
    expect(problems, fresh.plays(), "a new instance does not play");
}

void expectReleasedLast(std::vector<std::string>& problems, Instance& instance)
{
    // After this the Instance destructor finds a null object and does nothing.
    expect(problems, instance.release() == 0, "the instance's last release leaves references");
}

// The state chunk as the host saves it, into a record it made before; empty when it cannot be had.
std::vector<unsigned char> stateChunk(Instance& instance)
{
    // The record is sized for the largest chunk before the size is known. A size that leaves no
    // room for the header makes the save fail with an empty record.
    std::vector<unsigned char> record(chunkCapacity);
    auto* head = reinterpret_cast<ChunkHead*>(record.data());
    uint32_t size = 0;
    if (instance.call(effectSlot::QueryChunkSize, stateChunkID, &size) != 0 || size > chunkCapacity - sizeof(ChunkHead))
        return {};
    // The header is filled before FillChunk, which is given the whole record to write into.
    head->dataSize = static_cast<int32_t>(size);
    head->chunkID = stateChunkID;
    if (instance.call(effectSlot::FillChunk, stateChunkID, head) != 0)
        return {};
    // Trimmed to the header plus the data; for example, a size of 300 leaves sizeof(ChunkHead) +
    // 300 bytes.
    record.resize(sizeof(ChunkHead) + size);
    return record;
}

bool holdsState(Instance& instance, std::vector<unsigned char>& chunk)
{
    // An empty chunk never holds. Otherwise the compare must both succeed and report equal.
    bool equal = false;
    return !chunk.empty() && instance.call(effectSlot::CompareChunk, chunk.data(), &equal) == 0 && equal;
}

// The state the instance saves, restored into a new instance, gives the host there the values
// it sees here: whatever failed during the case, the instance's state and the values it shows
// the host have not come apart.
void expectStateHoldsWhatTheHostSees(std::vector<std::string>& problems, Instance& instance)
{
    // Read before saving, so the comparison is with what the host saw as the case left the
    // instance.
    const auto seen = instance.valuesTheHostSees();
    auto chunk = stateChunk(instance);
    expect(problems, !chunk.empty(), "the instance's state cannot be saved");
    if (chunk.empty())
        return;
    // Not watched, because the restore replaces the state tree that would carry the witness.
    Instance restored(Instance::Watch::nothing);
    expect(problems, restored.connect() == 0, "a new instance does not connect");
    expect(problems,
           restored.call(effectSlot::RestoreChunk, stateChunkID, reinterpret_cast<ChunkHead*>(chunk.data())) == 0,
           "the instance's state cannot be restored into a new one");
    const auto restoredValues = restored.valuesTheHostSees();
    // A value must come back within 1.0e-6; an identifier missing after the restore is reported as
    // "nothing".
    for (const auto& [identifier, value] : seen)
    {
        const auto found = restoredValues.find(identifier);
        expect(problems, found != restoredValues.end() && std::abs(found->second - value) < 1.0e-6,
               "the saved state restores " + identifier + " to "
                   + (found == restoredValues.end() ? std::string("nothing") : std::to_string(found->second))
                   + ", where the host sees " + std::to_string(value));
    }
}

// One GUI object as the host holds it, with a view container around the host's own window.
class Gui
{
public:
    Gui()
        : object(createAndQuery(reinterpret_cast<void*>(&aax::createEffectGUI), aaxhost::ids::effectGUI)),
          container(aaxhost::ViewContainerOptions{{1, 2}, 3, hostWindow().nativeView(), 0})
    {
    }

    ~Gui()
    {
        // The same pattern as Instance: nothing to undo once the object is null.
        if (object == nullptr)
            return;
        disconnect();
        release();
    }

    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    int32_t attachView() { return hostCall(object, guiSlot::AttachViewContainer, container.unknown()); }

    int32_t connect(Instance& instance)
    {
        // The instance's effect parameters are offered to its controller first, since the GUI
        // connects through that controller.
        instance.controller.offerEffectParameters(instance.object);
        return hostCall(object, guiSlot::Connect, instance.controller.unknown());
    }

    int32_t disconnect() { return hostCall(object, guiSlot::Disconnect); }

    uint32_t release()
    {
        const auto remaining = callSlot<uint32_t>(object, guiSlot::Release);
        object = nullptr;
        return remaining;
    }

    bool showsEditor()
    {
        // QueryViewSize fills height, then width; an editor is shown when the width is positive.
        float heightAndWidth[2] = {0.0f, 0.0f};
        return hostCall(object, guiSlot::QueryViewSize, heightAndWidth) == 0 && heightAndWidth[1] > 0.0f;
    }

    void* object;
    aaxhost::TestViewContainer container;
};

// Every editor on the desktop is watched until it goes; how many there are.
int watchEditors()
{
    // Runs on the message thread, where the desktop lives. Every editor is counted, but a witness
    // is attached once per editor, so calling again neither double counts watched nor adds a
    // second listener.
    int editors = 0;
    aax::MessageThread::call([&editors] {
        auto& desktop = juce::Desktop::getInstance();
        for (int index = 0; index < desktop.getNumComponents(); ++index)
        {
            auto* editor = dynamic_cast<juce::AudioProcessorEditor*>(desktop.getComponent(index));
            if (editor == nullptr)
                continue;
            ++editors;
            if (editor->getProperties().contains(witnessProperty))
                continue;
            editor->getProperties().set(witnessProperty, true);
            editor->addComponentListener(&editorWitness);
            ++editorDeletions.watched;
        }
    });
    return editors;
}

// A GUI object with the host's view, not yet connected to the instance.
struct ViewedGui
{
    // The members are built before the body, instance first. The body connects the instance and
    // gives the GUI its view, but leaves the GUI unconnected, and neither result is checked.
    ViewedGui()
    {
        instance.connect();
        gui.attachView();
    }

    // The host connects the GUI again and hands it its view again (a disconnection lets go of
    // the view), where it shows an editor again.
    void expectItShowsAgain(std::vector<std::string>& problems)
    {
        // The steps go in order: disconnect, connect, take the view again. Then exactly one editor
        // must sit on the desktop and the view must have a size.
        expect(problems, gui.disconnect() == 0, "the GUI does not disconnect");
        expect(problems, gui.connect(instance) == 0, "the GUI does not connect again");
        expect(problems, gui.attachView() == 0, "the GUI does not take its view again");
        expect(problems, watchEditors() == 1, "the editor's window is not in the host's view");
        expect(problems, gui.showsEditor(), "the GUI shows no editor after connecting again");
        expectStateHoldsWhatTheHostSees(problems, instance);
    }

    Instance instance;
    Gui gui;
};

// A GUI object showing an instance's editor in the host's view.
struct ShownGui : ViewedGui
{
    ShownGui()
    {
        // The editor made by the connect is watched at once, so its deletion during or after the
        // case is counted.
        gui.connect(instance);
        watchEditors();
    }
};

// A case whose call and checks are given as functions of the objects it holds.
template <typename Objects>
class CaseOf final : public SweptCase
{
public:
    using Call = int32_t (*)(Objects&);
    using Finish = void (*)(Objects&, int32_t, std::vector<std::string>&);

    // The objects are made here, when prepare runs, so their allocations come before the call
    // being swept.
    CaseOf(Call call, Finish finish) : objects(std::make_unique<Objects>()), mCall(call), mFinish(finish) {}

    int32_t call() override { return mCall(*objects); }

    std::vector<std::string> finish(int32_t result) override
    {
        std::vector<std::string> problems;
        mFinish(*objects, result, problems);
        // Destroyed inside finish, so their disconnects, releases and deletions have happened
        // before the worker checks the deletions and live objects.
        objects.reset();
        return problems;
    }

private:
    std::unique_ptr<Objects> objects;
    Call mCall;
    Finish mFinish;
};

template <typename Objects>
std::function<std::unique_ptr<SweptCase>()> cases(typename CaseOf<Objects>::Call call,
                                                  typename CaseOf<Objects>::Finish finish)
{
    // Each call of the factory makes a fresh case with fresh objects; the call and finish
    // functions are copied in.
    return [call, finish] { return std::make_unique<CaseOf<Objects>>(call, finish); };
}

struct ConnectedInstance
{
    // The connect's result is not checked here; the cases check what they need afterwards.
    ConnectedInstance() { instance.connect(); }
    Instance instance;
};

struct SavedState
{
    // The record is sized for GetChunk to fill. saved is the new instance's state; the gain is
    // then set to 0.125, so beforeTheCase differs from saved and a restore of saved visibly
    // changes the instance.
    SavedState() : record(chunkCapacity)
    {
        instance.connect();
        saved = stateChunk(instance);
        instance.call(effectSlot::ApplyHostNormalized, "paramGainId", 0.125, 0);
        beforeTheCase = stateChunk(instance);
    }

    // Not watched, since SetChunk replaces the state tree.
    Instance instance{Instance::Watch::nothing};
    // A state other than the instance's, and the instance's own as the case begins.
    std::vector<unsigned char> saved;
    std::vector<unsigned char> beforeTheCase;
    std::vector<unsigned char> record;
};

// The record the call filled holds the very chunk saved before the case.
bool filledWith(const std::vector<unsigned char>& record, const std::vector<unsigned char>& chunk)
{
    // The header's dataSize plus the header must equal the chunk's length. The bytes are then
    // compared from the start of the record, header included.
    const auto* head = reinterpret_cast<const ChunkHead*>(record.data());
    return !chunk.empty() && head->dataSize >= 0 && sizeof(ChunkHead) + static_cast<size_t>(head->dataSize) == chunk.size()
           && std::equal(chunk.begin(), chunk.end(), record.begin());
}

// Every operation holds the message thread except LastRelease, whose release must leave the module
// with no message manager.
const std::vector<SweptOperation> operations = {
    {"EffectConnect", true,
     cases<Instance>([](Instance& instance) { return instance.connect(); },
                     [](Instance& instance, int32_t result, std::vector<std::string>& problems) {
                         expectResultCode(problems, "Connect", result);
                         // Only a Connect that answered 0 is held to match a plain instance's
                         // controls chunk size.
                         if (result == 0)
                         {
                             Instance plain;
                             plain.connect();
                             expect(problems, instance.controlsChunkSize() == plain.controlsChunkSize(),
                                    "a Connect that answered 0 set up another controls chunk than a plain one");
                         }
                         // After any outcome, the instance must disconnect, connect again, play
                         // and keep its state, and its last release must leave no references.
                         expect(problems, instance.disconnect() == 0, "Disconnect after Connect fails");
                         const bool reconnected = instance.connect() == 0;
                         expect(problems, reconnected, "the instance does not connect again");
                         expect(problems, reconnected && instance.plays(), "the instance connected again does not play");
                         if (reconnected)
                             expectStateHoldsWhatTheHostSees(problems, instance);
                         expect(problems, instance.disconnect() == 0, "the instance does not disconnect again");
                         expectReleasedLast(problems, instance);
                         expectANewInstancePlays(problems);
                     })},
    {"EffectDisconnect", true,
     cases<ConnectedInstance>([](ConnectedInstance& connected) { return connected.instance.disconnect(); },
                              [](ConnectedInstance& connected, int32_t result, std::vector<std::string>& problems) {
                                  // Disconnect must answer 0 whichever allocation failed.
                                  expect(problems, result == 0, "Disconnect fails");
                                  expect(problems, connected.instance.connect() == 0,
                                         "the instance does not connect again");
                                  expect(problems, connected.instance.plays(), "the instance connected again does not play");
                                  expectStateHoldsWhatTheHostSees(problems, connected.instance);
                                  expectReleasedLast(problems, connected.instance);
                              })},
    {"EffectRelease", true,
     cases<ConnectedInstance>(
         [](ConnectedInstance& connected) { return static_cast<int32_t>(connected.instance.release()); },
         [](ConnectedInstance&, int32_t remaining, std::vector<std::string>& problems) {
             // The call's result is the count of references left, cast to int32_t.
             expect(problems, remaining == 0, "the last release leaves references");
             expectANewInstancePlays(problems);
         })},
    {"LastRelease", false,
     cases<ConnectedInstance>(
         [](ConnectedInstance& connected) { return static_cast<int32_t>(connected.instance.release()); },
         [](ConnectedInstance&, int32_t remaining, std::vector<std::string>& problems) {
             expect(problems, remaining == 0, "the last release leaves references");
             // With no message thread held by the session, nothing may keep the message manager
             // alive past the last release.
             expect(problems, juce::MessageManager::getInstanceWithoutCreating() == nullptr,
                    "the message thread's message manager outlives the module's last object");
             expectANewInstancePlays(problems);
         })},
    {"GetChunk", true,
     cases<SavedState>(
         [](SavedState& state) {
             // Mirrors stateChunk inside the call, returning the first failing result, or -1 when
             // the chunk would not fit the record.
             uint32_t size = 0;
             const int32_t sized = state.instance.call(effectSlot::QueryChunkSize, stateChunkID, &size);
             if (sized != 0)
                 return sized;
             if (size > chunkCapacity - sizeof(ChunkHead))
                 return static_cast<int32_t>(-1);
             auto* head = reinterpret_cast<ChunkHead*>(state.record.data());
             head->dataSize = static_cast<int32_t>(size);
             head->chunkID = stateChunkID;
             return state.instance.call(effectSlot::FillChunk, stateChunkID, head);
         },
         [](SavedState& state, int32_t result, std::vector<std::string>& problems) {
             expectResultCode(problems, "QueryChunkSize or FillChunk", result);
             expect(problems, !state.beforeTheCase.empty(), "no chunk was saved before the case");
             if (result == 0)
                 expect(problems, filledWith(state.record, state.beforeTheCase),
                        "a save that succeeded gave another chunk than the one saved before the case");
             // Whatever the call answered, the instance must still hold, and save again, the very
             // state it had before the case.
             expect(problems, holdsState(state.instance, state.beforeTheCase),
                    "the instance no longer holds the state saved before the case");
             expect(problems, stateChunk(state.instance) == state.beforeTheCase,
                    "the chunk saved afterwards differs from the one saved before the case");
             expectStateHoldsWhatTheHostSees(problems, state.instance);
             expectReleasedLast(problems, state.instance);
         })},
    {"SetChunk", true,
     cases<SavedState>(
         [](SavedState& state) {
             // Restores the new instance's state over the one whose gain was changed.
             auto* head = reinterpret_cast<ChunkHead*>(state.saved.data());
             return state.instance.call(effectSlot::RestoreChunk, stateChunkID, head);
         },
         [](SavedState& state, int32_t result, std::vector<std::string>& problems) {
             expectResultCode(problems, "RestoreChunk", result);
             expect(problems, !state.saved.empty(), "no state was saved");
             if (result == 0)
                 expect(problems, holdsState(state.instance, state.saved), "a restore that succeeded left another state");
             expectStateHoldsWhatTheHostSees(problems, state.instance);
             auto* head = reinterpret_cast<ChunkHead*>(state.saved.data());
             // The same restore must succeed after the case and leave the saved state in place.
             expect(problems, state.instance.call(effectSlot::RestoreChunk, stateChunkID, head) == 0,
                    "the state cannot be restored afterwards");
             expect(problems, holdsState(state.instance, state.saved), "the state restored afterwards differs");
             expect(problems, state.instance.plays(), "the instance does not play afterwards");
             expectReleasedLast(problems, state.instance);
         })},
    {"GuiConnectWithView", true,
     cases<ViewedGui>([](ViewedGui& shown) { return shown.gui.connect(shown.instance); },
                     [](ViewedGui& shown, int32_t result, std::vector<std::string>& problems) {
                         // Watched first, so an editor made by the connect is counted even when
                         // later checks fail.
                         watchEditors();
                         expectResultCode(problems, "the GUI's Connect", result);
                         if (result == 0)
                             expect(problems, shown.gui.showsEditor(), "a GUI that connected shows no editor");
                         shown.expectItShowsAgain(problems);
                     })},
    {"GuiDisconnect", true,
     cases<ShownGui>([](ShownGui& shown) { return shown.gui.disconnect(); },
                     [](ShownGui& shown, int32_t result, std::vector<std::string>& problems) {
                         expectResultCode(problems, "the GUI's Disconnect", result);
                         shown.expectItShowsAgain(problems);
                     })},
    {"GuiRelease", true,
     cases<ShownGui>([](ShownGui& shown) { return static_cast<int32_t>(shown.gui.release()); },
                     [](ShownGui& shown, int32_t remaining, std::vector<std::string>& problems) {
                         // The release nulls the GUI's object, so its destructor does nothing; the
                         // instance stays and must still play and keep its state.
                         expect(problems, remaining == 0, "the GUI's last release leaves references");
                         expect(problems, shown.instance.plays(), "the instance does not play after its GUI went");
                         expectStateHoldsWhatTheHostSees(problems, shown.instance);
                     })},
};
} // namespace

const std::vector<SweptOperation>& sweptOperations()
{
    return operations;
}

const SweptOperation* findSweptOperation(const std::string& name)
{
    // A linear search by name; an unknown name gives null.
    for (const auto& operation : operations)
        if (name == operation.name)
            return &operation;
    return nullptr;
}

void resetDeletions()
{
    // Zeroes all three counters of both kinds before a case, so each case's check counts only its
    // own objects.
    for (auto* deletions : {&processorDeletions, &editorDeletions})
    {
        deletions->watched = 0;
        deletions->onMessageThread = 0;
        deletions->elsewhere = 0;
    }
}

void checkDeletions(std::vector<std::string>& problems)
{
    // Adds a problem for each rule broken by processors or editors, in that order.
    processorDeletions.check(problems, "processor(s)");
    editorDeletions.check(problems, "editor(s)");
}
} // namespace vexla::aaxtest
