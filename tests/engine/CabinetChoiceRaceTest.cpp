// The editor records cabinet choices on the message thread while a host copies the state on its
// own thread. Run under ThreadSanitizer as well, which reports any unguarded access.
#include "TolvernAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Choice i is named "cab<i>" and its data begins "<i>.", so a mixed pair is easy to spot.
TolvernAudioProcessor::CabinetChoice choiceNumber (int i)
{
    return { "cab" + juce::String (i), juce::String (i) + ".AAAA" };
}
} // namespace

TEST (CabinetChoiceRace, EveryHostCopyCarriesANameAndDataOfOneChoice)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TolvernAudioProcessor processor;
    std::atomic<bool> choosing { true };
    int copies = 0;
    int mixedPairs = 0;

    std::thread host ([&]
                      {
                          while (choosing || copies == 0)
                          {
                              juce::MemoryBlock block;
                              processor.getStateInformation (block);
                              const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
                              const auto name = xml->getStringAttribute ("cabname");
                              const auto data = xml->getStringAttribute ("cabdata");
                              if (name.isNotEmpty() && data != choiceNumber (name.substring (3).getIntValue()).data)
                                  ++mixedPairs;
                              ++copies;
                          }
                      });

    for (int i = 0; i < 2000; ++i)
        processor.storeCabinetChoice (choiceNumber (i));
    choosing = false;
    host.join();

    EXPECT_EQ (mixedPairs, 0) << "in " << copies << " copies";
    EXPECT_EQ (processor.getCabinetChoice().name, "cab1999");
    EXPECT_EQ (processor.getCabinetChoice().data, "1999.AAAA");
}
