/*
 * Reads a host state block into what a restore needs: the checked parameter tree if the block
 * yields one, and the routing mode, oversampling index and cabinet data, taken from that tree or,
 * when it is refused, from the current state.
 */
#include "StateRestore.h"

#include "AmpEngine.h"
#include "StateBlock.h"
#include "StateTree.h"

namespace
{
std::optional<juce::ValueTree> stateIn (const void* data, int sizeInBytes,
                                        const juce::AudioProcessorValueTreeState& parameters)
{
    const auto xml = StateBlock::read (data, sizeInBytes);
    // A document whose root tag is not the parameter tree's type is refused, so a block of another
    // kind never becomes the state.
    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType().toString()))
        return std::nullopt;

    auto state = StateBlock::treeOf (*xml);
    StateBlock::keepParameterValuesInRange (state, parameters);
    return state;
}

// Values no version of the program writes are brought into range rather than trusted.
int integerIn (const juce::ValueTree& state, const char* property, int maximum)
{
    // A missing property reads as 0, and a stored −3 becomes 0.
    return juce::jlimit (0, maximum, static_cast<int> (state.getProperty (property, 0)));
}
} // namespace

StateRestore StateRestore::read (const void* data, int sizeInBytes, const juce::AudioProcessorValueTreeState& parameters)
{
    StateRestore restore;
    restore.state = stateIn (data, sizeInBytes, parameters);

    const auto& standing = restore.state.has_value() ? *restore.state : parameters.state;
    restore.routingMode = integerIn (standing, StateTree::routingProperty, StateTree::maximumRouting);
    restore.oversamplingIndex = integerIn (standing, StateTree::oversamplingProperty, AmpEngine::maximumOversamplingIndex);

    if (const auto text = standing.getProperty (StateTree::cabinetDataProperty).toString(); text.isNotEmpty())
        restore.cabinet = StateBlock::decodeBinaryText (text);

    return restore;
}
