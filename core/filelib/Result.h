#pragma once

#include <string>
#include <utility>

namespace VnGraphFileLib {

// The one error type of the recorded-data library. Stream code throws it; the shared file
// operations of IFile catch it and hand it back as their return value.
//
// code: 0 success; 1 no reader for the file's kind (or current readings instead of recorded data);
//       3 a value outside the reader's list; 50 the file cannot be opened; 51 writing failed;
//       52 reading failed, the stream ended early or the data is empty; 53 unsupported kind;
//       54 written by a newer version; 55 inconsistent header; 56 sizes or parameters disagree;
//       57 too many Y axes for the graph document; 100 to 118 and 199 a refused channel join.
// tag:  the number of the raising place (0 for opening failures).
// where: the raising function's name, empty at some places.
struct Result
{
    Result() = default;
    Result(int code, int tag, std::string where) : code(code), tag(tag), where(std::move(where)) {}

    int code = 0;
    int tag = 0;
    std::string where;
};

} // namespace VnGraphFileLib
