// The processor's editor where the tests link the plug-in layer themselves: the framework's
// generic editor, or the failure a test asks for.
#include "FailingEditor.h"

#include "TolvernAudioProcessor.h"

namespace vexla::aaxtest
{
std::exception_ptr editorFailure;
} // namespace vexla::aaxtest

juce::AudioProcessorEditor* TolvernAudioProcessor::createEditor()
{
    if (vexla::aaxtest::editorFailure != nullptr)
        std::rethrow_exception(vexla::aaxtest::editorFailure);
    return new juce::GenericAudioProcessorEditor(*this);
}
