/*
 * Writes and reads the library's binary stream fields: UTF-16LE texts behind a 16-bit byte count,
 * and raw byte runs. Every stream failure becomes a thrown Result that carries the caller's tag
 * and function name. The growing reads first reserve room through RoomFor, which is capped by
 * RemainingBytes, and then read in 64 KiB steps. A corrupt count therefore fails at the stream's
 * end instead of allocating its full size up front. The file also converts ANSI text and extracts
 * a path's extension.
 */
#include "core/filelib/Stuff.h"

#include "core/base/TextConv.h"
#include "core/filelib/Result.h"

#include <stdexcept>

namespace VnGraphFileLib::Stuff {

namespace Detail {

void ThrowResult(int code, int tag, std::string_view where)
{
    throw Result(code, tag, std::string(where));
}

void ThrowCopyBinaryOutOfRange()
{
    throw std::out_of_range("VnGraphFileLib::Stuff::CopyBinary function");
}

} // namespace Detail

namespace {

// Bytes read per step of the growing ReadBinary; bounds what a corrupt count can allocate ahead
// of the bytes that really arrive.
constexpr std::int64_t ReadChunk = 64 * 1024;

} // namespace

void WriteText(std::ostream& os, QStringView text, int tag, std::string_view where)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    // The text is cut at the first NUL so that the written count matches what ReadText gives back.
    if (nul >= 0)
        text = text.first(nul);
    // The limit is checked after the cut: 32767 units take 65534 bytes, which still fits the u16
    // count.
    if (text.size() > MaxTextLength)
        Detail::ThrowResult(51, tag, where);

    const auto count = static_cast<std::uint16_t>(text.size() * 2);
    const auto countBytes = Detail::ToStreamBytes(count);
    os.write(countBytes.data(), countBytes.size());
    if (count != 0) {
        std::vector<char> units(count);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            // The low byte is written first, giving UTF-16LE on any host.
            units[2 * i] = static_cast<char>(unit & 0xFF);
            units[2 * i + 1] = static_cast<char>(unit >> 8);
        }
        os.write(units.data(), count);
    }
    // A single check covers both writes, because a failed stream stays failed.
    if (!os)
        Detail::ThrowResult(51, tag, where);
}

void ReadText(std::istream& is, QString& text, int tag, std::string_view where)
{
    std::uint16_t count = 0;
    ReadValue(is, count, tag, where);
    if (count == 0) {
        text.clear();
        return;
    }
    // Two zero bytes beyond the count so that the text always ends in a NUL code unit.
    std::vector<std::uint8_t> bytes(std::size_t{count} + 2, 0);
    is.read(reinterpret_cast<char*>(bytes.data()), count);
    if (!is)
        Detail::ThrowResult(52, tag, where);

    QString result;
    // An odd count such as 5 gives 3 code units; the last one takes its high byte from the zero
    // padding.
    result.reserve((count + 1) / 2);
    // The loop walks count + 2 bytes in pairs and stops at an embedded NUL or at the padding.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0)
            break;
        result.append(QChar(unit));
    }
    text = std::move(result);
}

void WriteBinary(std::ostream& os, std::span<const std::uint8_t> bytes, int tag)
{
    os.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!os)
        Detail::ThrowResult(51, tag, "VnGraphFileLib::Stuff::WriteBinary");
}

void ReadBinary(std::string_view where, std::istream& is, std::int64_t count,
                std::span<std::uint8_t> to, int tag)
{
    if (count < 0)
        Detail::ThrowResult(52, tag, where);
    // A count beyond the span is the caller's error, so it throws std::out_of_range instead of a
    // Result.
    if (static_cast<std::uint64_t>(count) > to.size())
        throw std::out_of_range("VnGraphFileLib::Stuff::ReadBinary function");
    is.read(reinterpret_cast<char*>(to.data()), count);
    // The gcount check catches a short read even on a stream whose state still reads as good.
    if (!is || is.gcount() != count)
        Detail::ThrowResult(52, tag, where);
}

namespace {

template <typename Bytes>
void ReadGrowing(std::string_view where, std::istream& is, std::int64_t count, Bytes& to, int tag)
{
    to.clear();
    if (count < 0)
        Detail::ThrowResult(52, tag, where);
    // The reservation is capped at what the stream is known to hold, so a huge corrupt count does
    // not allocate its size.
    to.reserve(RoomFor(is, static_cast<std::uint64_t>(count)));
    while (static_cast<std::int64_t>(to.size()) < count) {
        // Example: a count of 150000 is read in steps of 65536, 65536 and 18928 bytes.
        const std::int64_t step = std::min(ReadChunk, count - static_cast<std::int64_t>(to.size()));
        const std::size_t at = to.size();
        to.resize(at + static_cast<std::size_t>(step));
        is.read(reinterpret_cast<char*>(to.data() + at), step);
        if (!is || is.gcount() != step) {
            // The vector is trimmed to the bytes actually received before throwing.
            to.resize(at + static_cast<std::size_t>(std::max<std::streamsize>(is.gcount(), 0)));
            Detail::ThrowResult(52, tag, where);
        }
    }
    // This check is reached with a count of 0, where the loop never reads.
    if (!is)
        Detail::ThrowResult(52, tag, where);
}

} // namespace

void ReadBinary(std::string_view where, std::istream& is, std::int64_t count,
                std::vector<std::uint8_t>& to, int tag)
{
    ReadGrowing(where, is, count, to, tag);
}

void ReadBinary(std::string_view where, std::istream& is, std::int64_t count, SampleBytes& to, int tag)
{
    ReadGrowing(where, is, count, to, tag);
}

std::int64_t RemainingBytes(std::istream& is)
{
    std::streambuf* const buffer = is.rdbuf();
    if (buffer == nullptr)
        return -1;
    const std::streampos here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    // A stream that cannot report its position falls back to the bytes it has already buffered.
    if (here == std::streampos(-1)) {
        const std::streamsize readAhead = buffer->in_avail();
        return readAhead > 0 ? readAhead : -1;
    }
    const std::streampos end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    // Seeking to the end moved the read position, so it has to be restored; if that fails, the
    // stream is failed.
    if (buffer->pubseekpos(here, std::ios::in) != here) {
        // Reading on from elsewhere would hand out wrong bytes.
        is.setstate(std::ios::failbit);
        return -1;
    }
    // Taking the maximum with 0 guards against a position that lies past the end.
    return end == std::streampos(-1) ? -1 : std::max<std::int64_t>(end - here, 0);
}

std::size_t RoomFor(std::istream& is, std::uint64_t count)
{
    // A count up to one chunk needs no reservation, because the first growth covers it.
    if (count <= std::uint64_t{ReadChunk})
        return 0;
    const std::int64_t left = RemainingBytes(is);
    return left > 0 ? static_cast<std::size_t>(std::min(count, static_cast<std::uint64_t>(left))) : 0;
}

void SkipBinary(std::string_view where, std::istream& is, std::int64_t count, int tag)
{
    if (count < 0)
        Detail::ThrowResult(52, tag, where);
    // ignore stops at the end with only eofbit set, so a short skip is not treated as a failure.
    is.ignore(count);
    if (is.bad() || is.fail())
        Detail::ThrowResult(52, tag, where);
}

QString AnsiToWString(const char* text)
{
    return MultiByteToWString(text, CP_ACP);
}

QString AnsiToCString(const std::string& text)
{
    return MultiByteToWString(text.c_str(), CP_ACP);
}

QString GetExtension(QStringView path)
{
    // lastIndexOf gives -1 when a separator is absent, so the name then starts at 0.
    const qsizetype nameStart =
        std::max(path.lastIndexOf(QChar(u'/')), path.lastIndexOf(QChar(u'\\'))) + 1;
    const qsizetype dot = path.lastIndexOf(QChar(u'.'));
    // Example: for "a.b/c", nameStart is 4 and dot is 1, so the result is empty; "x/y.tar.gz"
    // gives "gz".
    if (dot < nameStart)
        return {};
    return path.sliced(dot + 1).toString();
}

} // namespace VnGraphFileLib::Stuff
