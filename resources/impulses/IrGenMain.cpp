// Writes the built-in impulse responses into the folder given on the command line.
// Usage: vexla_irgen <output folder>

#include "CabinetVoicings.h"
#include "ImpulseDesigns.h"
#include "WavWriter.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace
{
// Each file is folder/stem.wav. A failure is reported on stderr, naming the path.
bool writeResponse (const std::filesystem::path& folder,
                    const std::string& stem,
                    const WavWriter& writer,
                    const std::vector<double>& samples)
{
    const auto path = (folder / (stem + ".wav")).string();
    if (writer.write (path, samples))
        return true;
    std::cerr << "vexla_irgen: cannot write " << path << '\n';
    return false;
}

bool writeAll (const std::filesystem::path& folder)
{
    // The amplifier responses are stereo float32, the stomp is mono float32 and the cabinets are
    // mono 24-bit PCM.
    const WavWriter ampWriter (WavWriter::SampleFormat::float32, 2, ampResponseSampleRate);
    const WavWriter stompWriter (WavWriter::SampleFormat::float32, 1, ampResponseSampleRate);
    const WavWriter cabinetWriter (WavWriter::SampleFormat::pcm24, 1, cabinetSampleRate);

    // The && chain stops at the first failed write, and the responses after it are never computed.
    auto ok = writeResponse (folder, "OMGDEF", ampWriter, preAmplifierResponse())
              && writeResponse (folder, "OMGINF", ampWriter, postAmplifierResponse())
              && writeResponse (folder, "SCR", stompWriter, stompResponse());
    for (const auto& voicing : cabinetVoicings)
        ok = ok && writeResponse (folder, voicing.fileStem, cabinetWriter, cabinetResponse (voicing));
    return ok;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: vexla_irgen <output folder>\n";
        return 2;
    }

    const std::filesystem::path folder (argv[1]);
    std::error_code error;
    // The error_code form reports failure instead of throwing. A folder that already exists is not
    // an error.
    std::filesystem::create_directories (folder, error);
    if (error)
    {
        std::cerr << "vexla_irgen: cannot create " << folder.string() << ": " << error.message() << '\n';
        return 1;
    }
    // Exit code 1 means at least one file was not written.
    return writeAll (folder) ? 0 : 1;
}
