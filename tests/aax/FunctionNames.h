#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexla::aaxtest
{
// The path of the executable this process runs.
std::string thisExecutable();

// The functions of an executable as its symbol table names them (not its debug information, so
// every build names an address alike: the function whose code holds it, whatever was inlined
// into that function).
class FunctionNames
{
public:
    explicit FunctionNames(const std::string& executable);

    // The demangled name of the function whose code holds the address (an offset into the
    // executable), or an empty text when none does.
    std::string functionAt(uintptr_t address) const;

    struct Range
    {
        uintptr_t begin;
        uintptr_t end;
    };

    // Where the code of the function with that demangled name lies, its clones (the optimiser's
    // cold parts) included.
    std::vector<Range> rangesOf(const std::string& name) const;

private:
    struct Function
    {
        uintptr_t begin;
        uintptr_t end;
        std::string name;
    };

    std::vector<Function> functions;
};
} // namespace vexla::aaxtest
