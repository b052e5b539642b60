#pragma once

#include <stdexcept>
#include <string>

// Thrown where the program meets a state that its own logic rules out. Its message names the
// place: "serious error:<file>(<line>)". Outside content must never be able to raise it.
class SeriousError : public std::runtime_error {
public:
    SeriousError(const char* file, int line);

    // "serious error:%s(%d)" with the given file name and line; a null file reads as "(null)".
    static std::string MakeMessage(const char* file, int line);

    std::string file;  // source name given at the throw site
    int line = 0;
};
