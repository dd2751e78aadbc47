#include "StateBlock.h"

#include "StateTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace StateBlock
{
namespace
{
constexpr juce::uint32 magic = 0x21324356; // "VC2!"
constexpr int headerBytes = 8;

// A state is a root element with a few attributes and one entry per parameter, each with two.
// The framework's parser recurses once per nesting level, and expands the entities of a document
// type without limit (a self-referring one recurses until the stack overflows), and an element's
// attributes are reached by index, each a walk along all before it; so a text with far more
// elements or attributes than any state holds, or with a declaration of any kind, is not parsed.
// Every attribute takes an equals sign, and the cabinet's text holds none. Nor is a text with a
// processing instruction inside the root element: followed by text, the parser loops forever
// over it. Before the root, where older states carry the XML declaration, it does no harm.
constexpr int maximumElements = 256;
constexpr int maximumAttributes = 1024;

bool hasFewPlainElements (const char* text, size_t numBytes) noexcept
{
    int elements = 0;
    int equalsSigns = 0;

    for (size_t i = 0; i < numBytes; ++i)
    {
        if (text[i] == '=' && ++equalsSigns > maximumAttributes)
            return false;

        if (text[i] != '<')
            continue;

        const auto next = i + 1 < numBytes ? text[i + 1] : '\0';
        if (next == '!' || (next == '?' && elements > 0))
            return false;
        if (next != '/' && next != '?' && ++elements > maximumElements)
            return false;
    }

    return true;
}

// After a hexadecimal character reference the parser steps over one more character, even when
// the reference runs to the end of the text, and then reads on past the end. A reference ends at
// the next semicolon, so one after the last ampersand keeps it inside.
bool endsInsideAReference (const char* text, size_t numBytes) noexcept
{
    for (auto i = numBytes; i > 0; --i)
    {
        if (text[i - 1] == ';')
            return false;
        if (text[i - 1] == '&')
            return true;
    }

    return false;
}

const juce::Identifier parameterIdProperty (StateTree::parameterIdProperty);
const juce::Identifier parameterValueProperty (StateTree::parameterValueProperty);

bool isContinuation (unsigned char byte) noexcept
{
    return (byte & 0xc0) == 0x80;
}

// The length of the sequence a lead byte starts and the smallest code point it may encode,
// or 0 for a byte that cannot start one.
struct Lead
{
    int length;
    juce::uint32 smallest;
};

Lead leadOf (unsigned char byte) noexcept
{
    if (byte < 0x80)
        return { 1, 0 };
    if (byte >= 0xc2 && byte <= 0xdf)
        return { 2, 0x80 };
    if (byte >= 0xe0 && byte <= 0xef)
        return { 3, 0x800 };
    if (byte >= 0xf0 && byte <= 0xf4)
        return { 4, 0x10000 };
    return { 0, 0 };
}

bool isDecimalNumber (juce::StringRef text) noexcept
{
    if (text.isEmpty())
        return false;

    for (auto p = text.text; ! p.isEmpty(); ++p)
        if (! juce::CharacterFunctions::isDigit (*p))
            return false;

    return true;
}

// The framework's own six-bit alphabet.
bool isBinaryTextCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+';
}
} // namespace

void write (const juce::XmlElement& xml, juce::MemoryBlock& destData)
{
    {
        juce::MemoryOutputStream out (destData, false);
        out.writeInt (static_cast<int> (magic));
        out.writeInt (0);
        // One line without a declaration, as earlier versions of the framework wrote it and as
        // stored states carry it.
        xml.writeTo (out, juce::XmlElement::TextFormat().singleLine().withoutHeader());
        out.writeByte (0);
    }

    const auto textLength = juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (destData.getSize() - 9));
    destData.copyFrom (&textLength, 4, sizeof textLength);
}

std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerBytes || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto declaredLength = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    if (declaredLength <= 0)
        return {};

    const auto* text = static_cast<const char*> (data) + headerBytes;
    const auto length = std::min (sizeInBytes - headerBytes, declaredLength);

    // The framework's string ends at the first zero byte, so only what lies before it is parsed.
    const auto* end = static_cast<const char*> (std::memchr (text, 0, static_cast<size_t> (length)));
    const auto textBytes = end != nullptr ? static_cast<size_t> (end - text) : static_cast<size_t> (length);

    if (textBytes == 0 || ! isValidUtf8 (text, textBytes) || ! hasFewPlainElements (text, textBytes)
        || endsInsideAReference (text, textBytes))
        return {};

    return juce::parseXML (juce::String::fromUTF8 (text, static_cast<int> (textBytes)));
}

bool isValidUtf8 (const char* text, size_t numBytes) noexcept
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text);

    for (size_t i = 0; i < numBytes;)
    {
        const auto lead = leadOf (bytes[i]);

        if (lead.length == 0 || numBytes - i < static_cast<size_t> (lead.length))
            return false;

        juce::uint32 codePoint = lead.length == 1 ? bytes[i] : bytes[i] & (0x7fu >> lead.length);

        for (int k = 1; k < lead.length; ++k)
        {
            if (! isContinuation (bytes[i + static_cast<size_t> (k)]))
                return false;

            codePoint = (codePoint << 6) | (bytes[i + static_cast<size_t> (k)] & 0x3fu);
        }

        const auto isSurrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
        if (codePoint < lead.smallest || codePoint > 0x10ffff || isSurrogate)
            return false;

        i += static_cast<size_t> (lead.length);
    }

    return true;
}

juce::ValueTree treeOf (const juce::XmlElement& xml)
{
    juce::ValueTree tree (xml.getTagName());

    for (int i = 0; i < xml.getNumAttributes(); ++i)
        if (const juce::Identifier name (xml.getAttributeName (i)); ! tree.hasProperty (name))
            tree.setProperty (name, xml.getAttributeValue (i), nullptr);

    // Text between elements has no place in a tree, and a child without a type would make the
    // framework's single-line writer crash on the next save.
    for (const auto* child : xml.getChildIterator())
        if (! child->isTextElement())
            tree.appendChild (treeOf (*child), nullptr);

    return tree;
}

std::optional<juce::MemoryBlock> decodeBinaryText (const juce::String& text)
{
    const auto dot = text.indexOfChar ('.');
    const auto count = text.substring (0, dot);
    const auto characters = text.substring (dot + 1);

    // A count longer than nineteen digits could overflow while it is read.
    if (dot < 0 || ! isDecimalNumber (count) || count.length() > 19)
        return {};

    // Each character carries six bits, so a count beyond the characters present is damaged;
    // refusing it first also keeps the product below in range.
    const auto numBytes = static_cast<juce::uint64> (count.getLargeIntValue());
    const auto numCharacters = static_cast<juce::uint64> (characters.length());
    if (numBytes > numCharacters || (numBytes * 8 + 5) / 6 != numCharacters)
        return {};

    for (auto p = characters.getCharPointer(); ! p.isEmpty(); ++p)
        if (! isBinaryTextCharacter (*p))
            return {};

    juce::MemoryBlock block;
    block.fromBase64Encoding (text);
    return block;
}

void keepParameterValuesInRange (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
    {
        const auto id = child.getProperty (parameterIdProperty).toString();
        const auto* parameter = parameters.getParameter (id);
        if (parameter == nullptr)
            continue;

        // The entry is rebuilt from the value the parameter itself would read, so that the tree
        // holds what the parameter takes and the next save writes that.
        const auto stored = child.getProperty (parameterValueProperty);
        child.removeAllProperties (nullptr);
        child.setProperty (parameterIdProperty, id, nullptr);

        const auto value = static_cast<double> (stored);
        if (stored.isVoid() || ! std::isfinite (value))
            continue;

        const auto range = parameter->getNormalisableRange().getRange();
        child.setProperty (parameterValueProperty, range.clipValue (static_cast<float> (value)), nullptr);
    }
}
} // namespace StateBlock
