// Reads arbitrary bytes as a state block into the values restoring it would apply (the state
// tree, routing, oversampling and cabinet bytes), the stage every restore passes before it
// touches the processor's parameters, cabinet or engine. Whatever the block held, the routing
// and oversampling are ones the program offers; every entry of a restored tree that names a
// parameter holds only that name and a value in the parameter's range; a block that holds no
// state takes the routing, oversampling and cabinet again from the current state; and a
// restored tree, saved and read again, gives back the same values.
#include "AmpEngine.h"
#include "FuzzChecks.h"
#include "StateBlock.h"
#include "StateRestore.h"
#include "StateTree.h"
#include "TolvernAudioProcessor.h"

#include <cmath>
#include <cstdint>

using fuzz_support::require;

namespace
{
// The state each block is restored over: stereo, 8x and a cabinet of its own, none of them what
// a state without those properties gives. The processor is never prepared.
struct Current
{
    Current()
    {
        auto& state = processor.parameters.state;
        state.setProperty (StateTree::routingProperty, StateTree::maximumRouting, nullptr);
        state.setProperty (StateTree::oversamplingProperty, AmpEngine::maximumOversamplingIndex, nullptr);
        state.setProperty (StateTree::cabinetDataProperty, cabinet.toBase64Encoding(), nullptr);
    }

    TolvernAudioProcessor processor;
    const juce::MemoryBlock cabinet = fuzz_support::neutralCabinetWav();
};

void checkChoicesOffered (const StateRestore& restore)
{
    require (restore.routingMode >= 0 && restore.routingMode <= StateTree::maximumRouting,
             "the routing is one the program offers");
    require (restore.oversamplingIndex >= 0 && restore.oversamplingIndex <= AmpEngine::maximumOversamplingIndex,
             "the oversampling index is one the program offers");
}

void checkParameterEntries (const juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    for (const auto& entry : state)
    {
        const auto* parameter = parameters.getParameter (entry.getProperty (StateTree::parameterIdProperty).toString());
        if (parameter == nullptr)
            continue;

        const auto& value = entry.getProperty (StateTree::parameterValueProperty);
        require (entry.getNumProperties() == (value.isVoid() ? 1 : 2), "a parameter entry holds only its name and value");
        if (value.isVoid())
            continue;

        const auto number = static_cast<double> (value);
        const auto range = parameter->getNormalisableRange();
        require (std::isfinite (number) && number >= range.start && number <= range.end,
                 "a parameter entry's value lies in the parameter's range");
    }
}

void checkTakenFromCurrent (const StateRestore& restore, const Current& current)
{
    require (restore.routingMode == StateTree::maximumRouting, "without a state the current routing stays");
    require (restore.oversamplingIndex == AmpEngine::maximumOversamplingIndex, "without a state the current oversampling stays");
    require (restore.cabinet.has_value() && *restore.cabinet == current.cabinet, "without a state the current cabinet loads again");
}

// The count before the dot of the cabinet's text is the number of bytes it carries.
void checkCabinetAsCounted (const StateRestore& restore)
{
    if (! restore.cabinet.has_value() || ! restore.state.has_value())
        return;

    const auto text = restore.state->getProperty (StateTree::cabinetDataProperty).toString();
    require (text.upToFirstOccurrenceOf (".", false, false).getLargeIntValue() == static_cast<juce::int64> (restore.cabinet->getSize()),
             "the cabinet holds as many bytes as its text counts");
}

void checkSavedAndReadAgain (const StateRestore& restore, const juce::AudioProcessorValueTreeState& parameters)
{
    const auto xml = restore.state->createXml();
    require (xml != nullptr, "a restored tree can be saved");

    juce::MemoryBlock saved;
    StateBlock::write (*xml, saved);
    const auto again = StateRestore::read (saved.getData(), static_cast<int> (saved.getSize()), parameters);

    require (again.state.has_value(), "a restored tree, saved, is read again");
    require (again.state->isEquivalentTo (*restore.state), "a restored tree, saved and read again, is the same tree");
    require (again.routingMode == restore.routingMode && again.oversamplingIndex == restore.oversamplingIndex,
             "a restored tree, saved and read again, gives the same routing and oversampling");
    require (again.cabinet == restore.cabinet, "a restored tree, saved and read again, gives the same cabinet");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto& current = *new Current();
    const auto& parameters = current.processor.parameters;

    const auto restore = StateRestore::read (data, static_cast<int> (size), parameters);
    checkChoicesOffered (restore);

    if (! restore.state.has_value())
    {
        checkTakenFromCurrent (restore, current);
        return 0;
    }

    checkParameterEntries (*restore.state, parameters);
    checkCabinetAsCounted (restore);
    checkSavedAndReadAgain (restore, parameters);
    return 0;
}
