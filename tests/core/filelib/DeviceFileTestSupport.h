#pragma once

#include "core/filelib/Result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>

// Helpers for the tests of the binary device-file readers.
namespace DeviceFileTestSupport {

// Sets TZ for the C library's local-time conversions while it lives, then restores the previous
// setting.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* previous = std::getenv("TZ"))
            previous_ = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

// An output buffer that takes `limit` bytes and refuses every byte after them, so that a stream
// over it fails at a chosen place.
class LimitedBuf final : public std::streambuf
{
public:
    explicit LimitedBuf(std::size_t limit) : limit_(limit) {}

    const std::string& Written() const { return written_; }

protected:
    int_type overflow(int_type ch) override
    {
        if (traits_type::eq_int_type(ch, traits_type::eof()))
            return traits_type::not_eof(ch);
        if (written_.size() >= limit_)
            return traits_type::eof();
        written_.push_back(traits_type::to_char_type(ch));
        return ch;
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const auto taken = static_cast<std::streamsize>(
            std::min<std::size_t>(static_cast<std::size_t>(n), limit_ - written_.size()));
        written_.append(s, static_cast<std::size_t>(taken));
        return taken;
    }

private:
    std::size_t limit_;
    std::string written_;
};

// A time a reader leaves unset.
inline constexpr std::int64_t Unset = std::numeric_limits<std::int64_t>::max();

// Input that hands out `bytes` and then fails hard: reading past them throws inside the buffer,
// which the stream reports as a bad stream (not as an end of file).
class BreakingSource final : public std::streambuf
{
public:
    explicit BreakingSource(std::string bytes) : bytes_(std::move(bytes))
    {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

protected:
    int_type underflow() override { throw std::runtime_error("device failed"); }

private:
    std::string bytes_;
};

inline void ExpectResult(const VnGraphFileLib::Result& result, int code, int tag = 0,
                         const std::string& where = {})
{
    EXPECT_EQ(result.code, code);
    EXPECT_EQ(result.tag, tag);
    EXPECT_EQ(result.where, where);
}

} // namespace DeviceFileTestSupport
