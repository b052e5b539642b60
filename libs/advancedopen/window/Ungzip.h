#pragma once

// The gzip decoder of the answers of the network services: one gzip member given piece by piece
// as it arrives, expanded into the hooks' output.

#include "core/io/ZlibInflate2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vnadvopen {

class UngzipBase : public ZlibInflate2 {
public:
    // Phases as GetPhase answers them.
    enum Phase : int {
        kNotStarted = 0,
        kExpectHeader = 1,
        kInflating = 2,
        kFormatError = 3,   // a bad or overlong header, or broken deflate data
        kOutputRefused = 4, // OnOutput answered false
    };

    // A header (with its name, comment and extra field) longer than this is a format error.
    static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

    // Ends a running stream and starts anew; false when OnBegin or zlib refuses.
    bool Reset();
    // Takes the next piece of the answer, starting the decoder first when it has not been.
    // False in phases 3 and 4 (now or earlier).
    bool Write(const void* data, std::size_t length);
    int GetPhase() const;

    // Asked by Reset before the stream starts; false stops it.
    virtual bool OnBegin() { return true; }

private:
    bool OnInit() final { return OnBegin(); }

    std::size_t m_headerBytes = 0;
    bool m_headerTooLong = false;
};

// Appends the expanded bytes to a target vector, refusing output beyond a bound.
// Appends the bytes to `target`, its room growing as a vector's does but never beyond `limit`
// (unless the bytes need more), so that the last growth below a bound does not take twice what
// the bound allows.
void AppendWithinLimit(std::vector<std::uint8_t>& target, const std::uint8_t* data, std::size_t length,
                       std::size_t limit);

class Ungzip : public UngzipBase {
public:
    // The target is not owned; it must outlive the decoder's writes.
    void SetTarget(std::vector<std::uint8_t>* target) { m_target = target; }
    void SetOutputLimit(std::size_t bytes) { m_limit = bytes; }

    bool OnOutput(const unsigned char* data, std::size_t length) override;

private:
    std::vector<std::uint8_t>* m_target = nullptr;
    std::size_t m_limit = SIZE_MAX;
};

}  // namespace vnadvopen
