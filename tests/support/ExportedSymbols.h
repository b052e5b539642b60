#pragma once

// The names a shared library exports: the defined global names of its dynamic symbol table,
// demangled. The linker may leave local symbols in that table (nm shows their kinds in lower
// case); nothing outside the library can bind to them.

#include <cstdio>
#include <optional>
#include <set>
#include <string>

// Nothing when nm cannot be run or fails.
inline std::optional<std::set<std::string>> ExportedSymbols(const std::string& nm, const std::string& library)
{
    const std::string command = nm + " -D --defined-only -C '" + library + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::set<std::string> names;
    char line[2048];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // "<address> <type> <name>": the demangled name may hold spaces.
        const std::size_t first = text.find(' ');
        const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
        if (second == std::string::npos)
            continue;
        const char kind = text[first + 1];
        const bool global = (kind >= 'A' && kind <= 'Z') || kind == 'u' || kind == 'v' || kind == 'w';
        if (global)
            names.insert(text.substr(second + 1));
    }
    if (::pclose(pipe) != 0)
        return std::nullopt;
    return names;
}
