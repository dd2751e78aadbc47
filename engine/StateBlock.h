#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// The host state block: the framework's binary wrapper (magic "VC2!", text length, XML text,
// zero byte) around the parameter tree's state. A block comes from a project file that may be
// damaged, edited or written by another version, so reading it trusts nothing in it.
namespace StateBlock
{
void write (const juce::XmlElement& xml, juce::MemoryBlock& destData);

// The document a block holds, read as the framework's getXmlFromBinary reads it, or nullptr
// when the block is too short, has another magic or length, its text is not valid UTF-8 (the
// framework's XML parser reads past the end of malformed sequences), or its text holds a
// declaration or far more elements or attributes than a state has (the parser's recursion has no
// limit), or ends inside a character reference (the parser reads past the end of one).
std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);

// The state tree a document describes, built as the framework's ValueTree::fromXml builds it but
// for two things. An attribute named twice keeps its first value, the one every reader of the
// tree sees and the only one a save can write back. An attribute named "base64:..." stays text:
// the framework would decode it as binary data, allocating whatever byte count the text claims,
// and no state holds binary data.
juce::ValueTree treeOf (const juce::XmlElement& xml);

bool isValidUtf8 (const char* text, size_t numBytes) noexcept;

// Decodes the framework's memory-block text form (byte count, a dot, six-bit characters) only
// when the count is a plain decimal number and the text carries exactly the characters that
// count needs. The framework's own decoder allocates whatever the count claims, so a damaged
// state claiming more bytes than it holds is refused; a text that holds them may be any size.
std::optional<juce::MemoryBlock> decodeBinaryText (const juce::String& text);

// Rebuilds every parameter entry of a state tree as its ID and a number in the parameter's
// range. A value that is no finite number is dropped, so the parameter takes its default, as
// for a missing entry.
void keepParameterValuesInRange (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters);
} // namespace StateBlock
