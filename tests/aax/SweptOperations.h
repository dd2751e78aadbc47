#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The host calls an allocation-failure sweep goes through, each as one case: what the host has
// set up before the call, the call itself (the only part whose allocations are counted and may
// fail) and what the host finds afterwards.
namespace vexla::aaxtest
{
class SweptCase
{
public:
    virtual ~SweptCase() = default;

    // The host call, as the host makes it.
    virtual int32_t call() = 0;
    // Checks the objects as the host goes on using them and lets go of them; what went wrong.
    virtual std::vector<std::string> finish(int32_t result) = 0;
};

struct SweptOperation
{
    const char* name;
    // The module's message thread is held by the worker throughout, so the operation is never
    // the one that stops it.
    bool messageThreadHeld;
    // Sets up a new case: the objects the call finds.
    std::function<std::unique_ptr<SweptCase>()> prepare;
};

// Every operation the sweep covers.
const std::vector<SweptOperation>& sweptOperations();
const SweptOperation* findSweptOperation(const std::string& name);

// The processors and editors of the cases are watched as they go: every one must have been
// deleted on the message thread by the time its case has finished.
void resetDeletions();
void checkDeletions(std::vector<std::string>& problems);
} // namespace vexla::aaxtest
