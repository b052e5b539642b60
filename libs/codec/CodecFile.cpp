/*
 * Provides the file side of the codec: reading a whole file with its last-write time, replacing a
 * file through a temporary file, and making and checking the 14-digit local time stamp.
 * FileDescriptor closes descriptors on every return path. StampMatches converts both the stamp and
 * the last-write time into seconds of local wall-clock time through CivilSeconds. Because both
 * sides are plain local fields, no time zone offset enters their difference.
 */
#include "libs/codec/CodecFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vnCrypt {

namespace {

// Closes the descriptor it owns; -1 = none.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // False when the close reports an error (for a written file: the data may not have landed).
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        // m_fd is cleared before closing, so the destructor never closes the same descriptor a
        // second time, even after a failed close.
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        // Short writes continue with the remaining bytes, and interrupted calls are retried. Any
        // other error returns false.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

// Seconds since 1970-01-01 00:00:00 of a local (civil) date and time, without any time zone.
std::optional<long long> CivilSeconds(int year, unsigned month, unsigned day, int hour, int minute, int second)
{
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    // date.ok() rejects days a month lacks; a second of 60 is let through for a leap second.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    const long long days = std::chrono::sys_days(date).time_since_epoch().count();
    // Example: day 1 after the epoch at 10:00:00 gives 86400 + 36000 = 122400.
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

std::optional<std::tm> LocalTime(std::time_t t)
{
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr)
        return std::nullopt;
    return local;
}

}  // namespace

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes, std::time_t& lastWrite)
{
    if (path == nullptr)
        return false;
    FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC));
    if (!file.Valid())
        return false;
    struct stat info {};
    // A directory can be opened read-only, but it is refused here.
    if (::fstat(file.Get(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    // lastWrite is set before reading, so it holds the time even when a later step returns false.
    lastWrite = info.st_mtime;

    try {
        bytes.clear();
        // The size only reserves room; reading continues until read returns 0, so a file whose
        // size changes while it is read still gives what read delivers.
        if (info.st_size > 0)
            bytes.reserve(static_cast<std::size_t>(info.st_size));
        std::uint8_t chunk[65536];
        for (;;) {
            const ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
            if (n == 0)
                break;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            // An allocation failure here is caught below and turns into false; bytes may then hold
            // part of the file.
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

bool WriteFileReplacing(const char* path, std::span<const std::uint8_t> bytes)
{
    if (path == nullptr || *path == '\0')
        return false;
    // One counter is shared by every call in the process. Being atomic, it gives each thread its
    // own numbers, and the pid in the name separates processes.
    static std::atomic<unsigned> counter{0};
    try {
        // A name beside the target, unique among the processes and threads writing there.
        std::string temporary;
        int fd = -1;
        // O_EXCL makes open fail with EEXIST when a name is taken, and the next counter value is
        // tried. Any other open error returns at once; after 100 taken names fd stays -1.
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temporary = std::string(path) + '.' + std::to_string(::getpid()) + '-' + std::to_string(counter++)
                        + ".tmp";
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                return false;
        }
        FileDescriptor file(fd);
        if (!file.Valid())
            return false;
        // fsync pushes the data to storage before the rename makes them visible under path.
        const bool written = WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
        // A failing close also counts as failure. POSIX rename replaces path in one step, so
        // readers see either the old file or the whole new one.
        if (file.Close() && written && ::rename(temporary.c_str(), path) == 0)
            return true;
        ::unlink(temporary.c_str());
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::array<char, kStampSize> MakeStamp(std::time_t t)
{
    std::array<char, kStampSize> stamp{};
    const std::optional<std::tm> local = LocalTime(t);
    // If localtime_r fails, text stays all zero bytes; StampMatches later rejects such a stamp as
    // non-digits.
    char text[32] = {};
    if (local) {
        std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", local->tm_year + 1900, local->tm_mon + 1,
                      local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec);
    }
    // snprintf writes 14 digits and a terminator; only the 14 digits are kept.
    std::copy_n(text, stamp.size(), stamp.begin());
    return stamp;
}

bool StampMatches(std::span<const std::uint8_t> stamp, std::time_t lastWrite)
{
    if (stamp.size() != kStampSize)
        return false;
    // Fields of 4, 2, 2, 2, 2 and 2 decimal digits.
    int fields[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    std::size_t pos = 0;
    for (int f = 0; f < 6; ++f) {
        for (int i = 0; i < widths[f]; ++i, ++pos) {
            const std::uint8_t c = stamp[pos];
            // Any byte that is not an ASCII digit rejects the stamp.
            if (c < '0' || c > '9')
                return false;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    }
    const std::optional<long long> stamped = CivilSeconds(fields[0], static_cast<unsigned>(fields[1]),
                                                          static_cast<unsigned>(fields[2]), fields[3], fields[4],
                                                          fields[5]);
    const std::optional<std::tm> local = LocalTime(lastWrite);
    if (!stamped || !local)
        return false;
    // The last-write time is turned into local fields and then seconds by the same arithmetic as
    // the stamp, so only their wall-clock difference counts.
    const std::optional<long long> written =
        CivilSeconds(local->tm_year + 1900, static_cast<unsigned>(local->tm_mon + 1),
                     static_cast<unsigned>(local->tm_mday), local->tm_hour, local->tm_min, local->tm_sec);
    if (!written)
        return false;
    const long long difference = *stamped - *written;
    // Example: a stamp 30 seconds after the last-write time gives 30 and is accepted; 61 in either
    // direction is rejected.
    return difference <= kStampToleranceSeconds && difference >= -kStampToleranceSeconds;
}

}  // namespace vnCrypt
