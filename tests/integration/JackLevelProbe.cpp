// A JACK client that feeds a program's two inputs and reads back its two outputs: first silence,
// then a tone. It prints the peak that came back in each phase and succeeds when the tone came
// back audibly and the silence did not.
//   vexla_jack_probe <client>
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

namespace
{
// State shared by main and the JACK process callback. The flags and the peak are atomic because
// main writes the flags and reads the peak while the callback reads and writes them. Only the
// callback touches phase after activation.
struct Probe
{
    jack_port_t* source = nullptr;
    jack_port_t* returns[2] {};
    std::atomic<bool> playing { false };
    std::atomic<bool> measuring { false };
    // The running peak over both return ports, reset by peakWhile before each measurement.
    std::atomic<float> peak { 0.0f };
    double phase = 0.0;
};

// The process callback writes tone or silence to source, and while measuring folds the largest
// absolute sample of both return buffers into probe.peak.
int process (jack_nframes_t frames, void* argument)
{
    auto& probe = *static_cast<Probe*> (argument);
    auto* out = static_cast<float*> (jack_port_get_buffer (probe.source, frames));

    for (jack_nframes_t i = 0; i < frames; ++i)
    {
        // A sine of amplitude 0.3 while playing, silence otherwise.
        out[i] = probe.playing ? static_cast<float> (0.3 * std::sin (probe.phase)) : 0.0f;
        // The phase advances even during silence, by a step computed for 220 Hz at 48000 Hz
        // whatever rate the server runs, and fmod keeps it within one turn.
        probe.phase = std::fmod (probe.phase + 2.0 * 3.141592653589793 * 220.0 / 48000.0, 2.0 * 3.141592653589793);
    }

    if (probe.measuring)
    {
        // Load, update and store is enough here because the callback is the only writer while
        // measuring is set.
        auto peak = probe.peak.load();
        for (auto* port : probe.returns)
        {
            const auto* in = static_cast<const float*> (jack_port_get_buffer (port, frames));
            for (jack_nframes_t i = 0; i < frames; ++i)
                peak = std::max (peak, std::abs (in[i]));
        }
        probe.peak = peak;
    }

    return 0;
}

// Lets the signal settle through the program, then takes the peak of what comes back.
float peakWhile (Probe& probe, bool playing)
{
    probe.playing = playing;
    // The first half second lets the change of signal reach the outputs before anything is
    // measured.
    std::this_thread::sleep_for (std::chrono::milliseconds (500));
    // The peak is cleared before measuring is switched on, so nothing from the earlier phase is
    // counted.
    probe.peak = 0.0f;
    probe.measuring = true;
    std::this_thread::sleep_for (std::chrono::milliseconds (1000));
    probe.measuring = false;
    return probe.peak;
}

bool connect (jack_client_t* client, const std::string& from, const std::string& to)
{
    if (jack_connect (client, from.c_str(), to.c_str()) == 0)
        return true;
    std::fprintf (stderr, "cannot connect %s to %s\n", from.c_str(), to.c_str());
    return false;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <client>\n", argv[0]);
        return 2;
    }
    const std::string target = argv[1];

    jack_status_t status {};
    // With JackNoStartServer the open fails when no server is running, instead of starting one.
    auto* client = jack_client_open ("vexla-probe", JackNoStartServer, &status);
    if (client == nullptr)
    {
        std::fprintf (stderr, "no JACK server (status 0x%x)\n", static_cast<unsigned> (status));
        return 1;
    }

    Probe probe;
    probe.source = jack_port_register (client, "source", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    probe.returns[0] = jack_port_register (client, "return_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    probe.returns[1] = jack_port_register (client, "return_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback (client, process, &probe);

    auto ok = jack_activate (client) == 0;
    // JACK may give the client a different name than the one requested, so the port names are
    // built from the actual name.
    const auto self = std::string (jack_get_client_name (client)) + ":";
    for (const auto* channel : { "1", "2" })
    {
        // Short-circuiting stops trying connections after the first failure. Each channel runs
        // source to the target's in_N and the target's out_N back to return_N.
        ok = ok && connect (client, self + "source", target + ":in_" + channel);
        ok = ok && connect (client, target + ":out_" + channel, self + "return_" + channel);
    }

    auto passed = false;
    if (ok)
    {
        const auto silent = peakWhile (probe, false);
        const auto tone = peakWhile (probe, true);
        std::printf ("peak with silence in: %g, with a tone in: %g\n", static_cast<double> (silent),
                     static_cast<double> (tone));
        // The tone must come back above 0.01 and the silence below 1% of it, e.g. a tone peak of
        // 0.3 needs silence under 0.003.
        passed = tone > 0.01f && silent < tone * 0.01f;
    }

    jack_deactivate (client);
    jack_client_close (client);
    // Exits 0 on a pass and 1 on any failure; a usage error exits with 2.
    return passed ? 0 : 1;
}
