#pragma once

#include <stdexcept>
#include <string>

namespace varnel::detail {

// The source path that every channel-type failure names.
inline constexpr char ChTypeSourcePath[] = "Common\\Library\\VnChType";

// A channel type was asked for something it cannot do (an operation its raw width rules out,
// decimals a formatter does not know). Its message reads "serious error:<file>(<line>)",
// followed by " <detail>" when the detail is not empty.
class SeriousError : public std::runtime_error {
public:
    SeriousError(std::string file, int line, std::string detail);

    std::string file;
    int line = 0;
    std::string detail;  // UTF-8
};

} // namespace varnel::detail
