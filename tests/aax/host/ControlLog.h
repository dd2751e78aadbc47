#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vexla::aaxhost
{
// One call that reached a host control object: which object, the interface version it stands
// for, the position called and the arguments as plain integers (pointers by address).
struct ControlCall
{
    std::string object;
    int version;
    int position;
    std::vector<int64_t> arguments;
};

struct PacketRecord
{
    int32_t fieldIndex;
    std::vector<uint8_t> bytes;
};

enum class AutomationRequest
{
    registerParameter,
    unregisterParameter,
    setValue,
    report,
    touch,
    release
};

struct AutomationRecord
{
    AutomationRequest request;
    std::string identifier;
    double value; // 0 for the requests without a value
};

struct PageTableCreateRecord
{
    bool pageTableClass;
    bool nullOuterUnknown;
    bool version2Requested;
};

// Everything the host's controller, transport, automation delegate and page tables were asked,
// and what they answer.
struct ControlLog
{
    std::vector<ControlCall> calls;
    std::vector<PacketRecord> packets;
    std::vector<AutomationRecord> automation;
    std::vector<PageTableCreateRecord> pageTableCreates;
    // Object names in the order of the releases they received.
    std::vector<std::string> releases;
    // What every host operation answers; SendPacket first takes its answers from packetResults.
    int32_t result = 0;
    std::deque<int32_t> packetResults;
    // The instance's sample rate and stem format (both input and output) the controller reports;
    // while unset, those queries answer their own position like every other query.
    std::optional<float> sampleRate;
    std::optional<uint32_t> stemFormat;
    // Called with each set-value request before the request returns, as a host that answers at
    // once does, on whatever thread it chooses; none by default.
    std::function<void(const std::string& identifier, double value)> answerSetValue;
    // Called as each operation of the log's objects begins (their QueryInterface included), with
    // the object's name and the operation's position, before anything is recorded, and as each
    // Release ends: a test makes the host fail by throwing from it. None by default; set it under
    // callsLock when the plug-in may be calling from a thread of its own.
    std::function<void(const std::string& object, int position)> failing;

    void meet(const std::string& object, int position)
    {
        const std::lock_guard<std::mutex> lock(callsLock);
        if (failing)
            failing(object, position);
    }

    // A plug-in may call its host objects from threads of its own (a GUI's message thread):
    // calls and automation requests are recorded, and read while the plug-in runs, under this
    // lock.
    mutable std::mutex callsLock;
    std::vector<ControlCall> callsSoFar() const
    {
        const std::lock_guard<std::mutex> lock(callsLock);
        return calls;
    }
    std::vector<AutomationRecord> automationSoFar() const
    {
        const std::lock_guard<std::mutex> lock(callsLock);
        return automation;
    }
};
} // namespace vexla::aaxhost
