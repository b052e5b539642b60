/*
 * Field-level helpers for the graph document's blocks. Each one writes or reads one field and
 * reports whether the stream is still good, while CheckKmf throws with the caller's code and tag.
 * Texts go through the library's Stuff text routines, whose thrown Result is turned into false;
 * doubles go through Stuff's byte conversion.
 */
#include "app/core/FileKmfStream.h"

#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <algorithm>
#include <array>

namespace Stuff = VnGraphFileLib::Stuff;

void CheckKmf(bool good, int code, int tag, const char* where)
{
    if (!good)
        throw VnGraphFileLib::Result(code, tag, where);
}

// The library's field functions throw their result; here only the outcome counts.

bool WriteWString(std::ostream& os, QStringView text)
{
    try {
        // Only a Result is caught; any other exception passes to the caller.
        Stuff::WriteText(os, text, 0, {});
    } catch (const VnGraphFileLib::Result&) {
        return false;
    }
    return os.good();
}

bool ReadWString(std::istream& is, QString& text)
{
    try {
        Stuff::ReadText(is, text, 0, {});
    } catch (const VnGraphFileLib::Result&) {
        return false;
    }
    return is.good();
}

bool WriteZeroBytes(std::ostream& os, int count)
{
    static constexpr std::array<char, 32> zeros{};
    // Zeros are written in pieces of at most 32 from one static array; a count of 40 writes 32,
    // then 8. The loop stops as soon as the stream fails.
    while (count > 0 && os) {
        const int n = std::min<int>(count, int(zeros.size()));
        os.write(zeros.data(), n);
        count -= n;
    }
    return os.good();
}

bool SkipBytes(std::istream& is, int count)
{
    std::array<char, 32> piece;
    // A short read sets the stream's fail state, which ends the loop and gives false.
    while (count > 0 && is) {
        const int n = std::min<int>(count, int(piece.size()));
        is.read(piece.data(), n);
        count -= n;
    }
    return is.good();
}

bool WriteU8(std::ostream& os, std::uint8_t value)
{
    const char byte = char(value);
    os.write(&byte, 1);
    return os.good();
}

bool ReadU8(std::istream& is, std::uint8_t& value)
{
    char byte = 0;
    // On failure `value` keeps its old contents.
    if (!is.read(&byte, 1))
        return false;
    // The char-to-byte cast keeps the bit pattern, so a byte read as char -1 gives 255.
    value = std::uint8_t(byte);
    return true;
}

bool WriteF64(std::ostream& os, double value)
{
    const auto bytes = Stuff::Detail::ToStreamBytes(value);
    os.write(bytes.data(), std::streamsize(bytes.size()));
    return os.good();
}

bool ReadF64(std::istream& is, double& value)
{
    std::array<char, sizeof(double)> bytes{};
    // On a short read `value` keeps its old contents.
    if (!is.read(bytes.data(), std::streamsize(bytes.size())))
        return false;
    value = Stuff::Detail::FromStreamBytes<double>(bytes);
    return true;
}
