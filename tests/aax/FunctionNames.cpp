/*
 * Reads the symbol table of a 64-bit ELF executable from its file into a list of function address
 * ranges sorted by start, still mangled. It then answers two questions from that list: which
 * function holds an address, by binary search, and where functions of a given demangled name lie,
 * by a filtered scan. Names are demangled only when asked.
 */
#include "FunctionNames.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cxxabi.h>
#include <elf.h>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace vexla::aaxtest
{
namespace
{
template <typename Value>
std::vector<Value> readArray(std::ifstream& file, uint64_t offset, uint64_t count)
{
    std::vector<Value> values(static_cast<size_t>(count));
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(count * sizeof(Value)));
    // A short or failed read gives an empty vector rather than a partly filled one, so a bad
    // offset or count reads as nothing found.
    return file ? values : std::vector<Value>();
}

std::string demangled(const char* name)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                               &std::free);
    // A name that is not a C++ mangled name (nonzero status), such as a C function's, comes back
    // as written.
    return status == 0 && readable != nullptr ? std::string(readable.get()) : std::string(name);
}
} // namespace

std::string thisExecutable()
{
    std::array<char, 4096> path{};
    // readlink writes no terminator, so the returned length bounds the copy; on failure it returns
    // -1 and the path is empty.
    const auto length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<size_t>(length)) : std::string();
}

FunctionNames::FunctionNames(const std::string& executable)
{
    std::ifstream file(executable, std::ios::binary);
    const auto headers = readArray<Elf64_Ehdr>(file, 0, 1);
    if (headers.empty())
        return;
    const auto sections = readArray<Elf64_Shdr>(file, headers[0].e_shoff, headers[0].e_shnum);
    for (const auto& section : sections)
    {
        // Skips sections other than the full symbol table, and tables whose string-table link
        // points outside the section list.
        if (section.sh_type != SHT_SYMTAB || section.sh_link >= sections.size())
            continue;
        const auto& namesSection = sections[section.sh_link];
        const auto names = readArray<char>(file, namesSection.sh_offset, namesSection.sh_size);
        const auto symbols = readArray<Elf64_Sym>(file, section.sh_offset, section.sh_size / sizeof(Elf64_Sym));
        for (const auto& symbol : symbols)
            if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_size > 0 && symbol.st_name < names.size())
                functions.push_back({symbol.st_value, symbol.st_value + symbol.st_size, &names[symbol.st_name]});
    }
    std::sort(functions.begin(), functions.end(),
              [](const Function& one, const Function& other) { return one.begin < other.begin; });
}

std::string FunctionNames::functionAt(uintptr_t address) const
{
    // upper_bound finds the first function starting above the address, so the one before it starts
    // at or below it: with functions at 0x100 (size 0x20) and 0x200, address 0x110 names the
    // first, and 0x150, past its end at 0x120, gives empty.
    const auto after = std::upper_bound(functions.begin(), functions.end(), address,
                                        [](uintptr_t value, const Function& function) { return value < function.begin; });
    if (after == functions.begin())
        return {};
    const auto& function = *std::prev(after);
    return address < function.end ? demangled(function.name.c_str()) : std::string();
}

std::vector<FunctionNames::Range> FunctionNames::rangesOf(const std::string& name) const
{
    // The last part of the name, to demangle only the symbols that can match.
    const auto last = name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
    // For "ns::f(int)" the word is "f", which every mangled form of f contains, so symbols without
    // it are never demangled.
    const auto word = last.substr(0, last.find('('));
    std::vector<Range> ranges;
    for (const auto& function : functions)
    {
        if (function.name.find(word) == std::string::npos)
            continue;
        const auto readable = demangled(function.name.c_str());
        // Matches the exact name or a clone of it, whose demangled name adds a suffix such as "
        // [clone .cold]".
        if (readable == name || readable.rfind(name + " [clone ", 0) == 0)
            ranges.push_back({function.begin, function.end});
    }
    return ranges;
}
} // namespace vexla::aaxtest
