// Turns files into C++ byte arrays: one header declaring every resource and one source per file.
// Usage: vexla_embed <namespace> <header name> <output folder> <file>...
// A resource is named after its file, every character that is not a letter or a digit becoming
// an underscore ("OMGDEF.wav" gives OMGDEF_wav and OMGDEF_wavSize).

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Resource
{
    std::string name;
    std::vector<unsigned char> bytes;
};

std::string identifierFor (const std::string& path)
{
    const auto slash = path.find_last_of ('/');
    auto name = slash == std::string::npos ? path : path.substr (slash + 1);
    for (auto& c : name)
        if (! std::isalnum (static_cast<unsigned char> (c)))
            c = '_';
    if (! name.empty() && std::isdigit (static_cast<unsigned char> (name.front())))
        name.insert (name.begin(), '_');
    return name;
}

bool readFile (const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
        return false;
    bytes.assign (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());
    return true;
}

// Writes only when the content differs, so that unchanged resources do not trigger recompiles.
bool writeIfChanged (const std::string& path, const std::string& content)
{
    {
        std::ifstream in (path, std::ios::binary);
        if (in)
        {
            const std::string existing ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
            if (existing == content)
                return true;
        }
    }
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool> (out);
}

std::string headerText (const std::string& nameSpace, const std::vector<Resource>& resources)
{
    std::ostringstream text;
    text << "// Generated at build time; do not edit.\n#pragma once\n\nnamespace " << nameSpace << "\n{\n";
    for (const auto& resource : resources)
        text << "extern const char* const " << resource.name << ";\n"
             << "constexpr int " << resource.name << "Size = " << resource.bytes.size() << ";\n";
    text << "} // namespace " << nameSpace << "\n";
    return text.str();
}

std::string sourceText (const std::string& nameSpace, const std::string& headerName, const Resource& resource)
{
    std::ostringstream text;
    text << "// Generated at build time; do not edit.\n#include \"" << headerName << "\"\n\nnamespace " << nameSpace
         << "\n{\nstatic const unsigned char " << resource.name << "Data[] = {";
    for (std::size_t i = 0; i < resource.bytes.size(); ++i)
        text << (i % 24 == 0 ? "\n" : "") << static_cast<int> (resource.bytes[i]) << ',';
    text << "0 };\nconst char* const " << resource.name << " = reinterpret_cast<const char*> (" << resource.name
         << "Data);\n} // namespace " << nameSpace << "\n";
    return text.str();
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 5)
    {
        std::cerr << "usage: vexla_embed <namespace> <header name> <output folder> <file>...\n";
        return 2;
    }

    const std::string nameSpace = argv[1], headerName = argv[2], outputFolder = argv[3];

    std::vector<Resource> resources;
    for (int i = 4; i < argc; ++i)
    {
        Resource resource { identifierFor (argv[i]), {} };
        if (! readFile (argv[i], resource.bytes))
        {
            std::cerr << "vexla_embed: cannot read " << argv[i] << '\n';
            return 1;
        }
        resources.push_back (std::move (resource));
    }

    if (! writeIfChanged (outputFolder + "/" + headerName, headerText (nameSpace, resources)))
        return 1;

    for (const auto& resource : resources)
        if (! writeIfChanged (outputFolder + "/" + resource.name + ".cpp", sourceText (nameSpace, headerName, resource)))
            return 1;

    return 0;
}
