// Every input a fuzz campaign over cabinet files has found at fault is kept as a small file under
// tests/fuzz/regressions/vexla_fuzz_cabinet/ and goes through what the fuzz targets run on it:
// its bytes read into the frames its responses are made from, and the file loaded into an
// engine, from its bytes and through a file, and played at two rates. Each load ends, well
// within a deadline no load comes near, with a finite output.
#include "CaseNames.h"
#include "EngineFixture.h"
#include "ImpulseResponse.h"
#include "TestSignals.h"
#include "ThreadOfItsOwn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr int blockSize = 128;

struct RegressionInput
{
    std::string name;
    juce::File file;
};

void PrintTo (const RegressionInput& input, std::ostream* out)
{
    *out << input.file.getFileName();
}

// Test names may hold only letters, digits and underscores.
std::string caseNameOf (const juce::File& file)
{
    std::string name;
    for (const auto c : file.getFileName().toStdString())
        name += juce::CharacterFunctions::isLetterOrDigit (c) ? c : '_';
    return name;
}

std::vector<RegressionInput> regressionInputs()
{
    auto files = juce::File (VEXLA_CABINET_REGRESSIONS).findChildFiles (juce::File::findFiles, false);
    files.sort();

    std::vector<RegressionInput> inputs;
    for (const auto& file : files)
        inputs.push_back ({ caseNameOf (file), file });
    return inputs;
}

bool playsFinitely (AmpEngine& engine)
{
    auto finite = true;
    for (const auto rate : { 44100.0f, 96000.0f })
    {
        engine.prepare (rate, 2, blockSize);
        for (int block = 0; block < 4; ++block)
        {
            auto buffer = testing_support::noise (2, blockSize, 3 + block);
            engine.process (buffer, 0, 4.5f, 1.0f, 0);
            finite = finite && testing_support::allFinite (buffer);
        }
    }
    return finite;
}

bool loadsAndPlaysFinitely (const juce::MemoryBlock& bytes)
{
    ImpulseResponse::decode (bytes.getData(), bytes.getSize(), AmpEngine::responseLength);

    AmpEngine fromBytes;
    testing_support::switchGatesOff (fromBytes);
    fromBytes.loadCabinet (bytes.getData(), bytes.getSize());

    AmpEngine throughAFile;
    testing_support::switchGatesOff (throughAFile);
    const juce::TemporaryFile file (".wav");
    if (! file.getFile().replaceWithData (bytes.getData(), bytes.getSize()))
        return false;
    throughAFile.loadCabinet (file.getFile());

    return playsFinitely (fromBytes) && playsFinitely (throughAFile);
}

class CabinetRegression : public ::testing::TestWithParam<RegressionInput>
{
};
} // namespace

TEST_P (CabinetRegression, LoadsAndPlaysFinitelyWithinTheDeadline)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (GetParam().file.loadFileAsData (bytes));

    // A load that never returns cannot be stopped, so it gets a thread of its own.
    auto loading = testing_support::onAThreadOfItsOwn ([bytes = std::move (bytes)] { return loadsAndPlaysFinitely (bytes); });
    ASSERT_EQ (loading.wait_for (std::chrono::minutes (1)), std::future_status::ready) << "the load never ends";
    EXPECT_TRUE (loading.get());
}

INSTANTIATE_TEST_SUITE_P (Inputs, CabinetRegression, ::testing::ValuesIn (regressionInputs()), NamedAfterRow{});
