/*
 * Wraps a payload in the state-file container. WriteStateFile gzips it in memory and sets the OS
 * byte. It adds the time word to the member's first word and writes the time word ahead of the
 * member through a file committed at the end. ReadStateFile subtracts the stored time from the
 * member's first word and expands the result.
 */
#include "libs/advancedopen/window/StateFile.h"

#include "core/io/SaveFile.h"
#include "core/io/ZStream.h"

#include <QDateTime>
#include <QFile>

#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>

namespace vnadvopen {

namespace {

constexpr std::size_t WordSize = 4;
constexpr std::size_t GzipOsByte = 9;
// The operating-system byte the files carry (NTFS), whatever system wrote them.
constexpr char GzipOsNtfs = 11;

// Little-endian: bytes 01 02 03 04 give 0x04030201.
std::uint32_t GetWord(const char* bytes)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < WordSize; ++i)
        word |= std::uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return word;
}

void PutWord(char* bytes, std::uint32_t word)
{
    for (std::size_t i = 0; i < WordSize; ++i)
        bytes[i] = static_cast<char>(word >> (8 * i));
}

}  // namespace

int WriteStateFile(const std::vector<char>& payload, const QString& path)
{
    CheckedSaveFile file(path);
    if (!file.Open())
        return StateFileCannotOpen;
    if (payload.empty())
        return StateFileEmptyPayload;

    std::ostringstream compressed;
    {
        ozstream zip(compressed);
        zip.write(payload.data(), static_cast<std::streamsize>(payload.size()));
    }
    std::string bytes = compressed.str();
    if (bytes.size() < WordSize)
        return StateFileNoCompression;
    // Byte 9 of a gzip header is its OS field.
    if (bytes.size() > GzipOsByte)
        bytes[GzipOsByte] = GzipOsNtfs;

    const auto t = static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch());
    // Unsigned arithmetic wraps modulo 2^32; e.g. 0xFFFFFFF0 + 0x20 gives 0x10, and the reader's
    // subtraction undoes it.
    PutWord(bytes.data(), GetWord(bytes.data()) + t);
    char head[WordSize];
    PutWord(head, t);
    // Commit runs only after both writes succeed, so a failed write leaves the old file in place.
    if (!file.Write(head, WordSize) || !file.Write(bytes.data(), qint64(bytes.size())) || !file.Commit())
        return StateFileWriteFailed;
    return 0;
}

int ReadStateFile(std::vector<char>& payload, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray all = file.readAll();
    if (all.isEmpty())
        return -2;
    // The caller's vector is cleared only from here on; for -1 and -2 it keeps its contents.
    payload.clear();
    if (std::size_t(all.size()) < 2 * WordSize)
        return -3;

    std::string member(all.constData() + WordSize, std::size_t(all.size()) - WordSize);
    // Restores the member's first word by subtracting the time word stored at offset 0.
    PutWord(member.data(), GetWord(member.data()) - GetWord(all.constData()));
    std::istringstream source(member);
    izstream unzip(source);
    payload.assign(std::istreambuf_iterator<char>(unzip), std::istreambuf_iterator<char>());
    return payload.empty() ? -3 : 0;
}

}  // namespace vnadvopen
