#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Compresses bytes into one gzip member (RFC 1952: zlib's gzip header, deflate data at level 6
// with a 32 KiB window, then the trailer) and hands the compressed bytes, piece by piece, to
// OnOutput. Used once: Init, any number of Write, Finish.
class ZlibDeflate2 {
public:
    enum State : int {
        kNotInitialised = 0,  // also after Finish
        kReady = 1,
        kDeflateError = 2,
        kEndError = 3,        // ending the stream failed
        kOutputRefused = 4,   // OnOutput answered false
    };

    static constexpr std::size_t kBufferSize = 4096;

    ZlibDeflate2();
    virtual ~ZlibDeflate2();

    ZlibDeflate2(const ZlibDeflate2&) = delete;
    ZlibDeflate2& operator=(const ZlibDeflate2&) = delete;

    // Receives every piece of compressed output (at most kBufferSize bytes), in order; false stops
    // the stream. Accepts everything here.
    virtual bool OnOutput(const unsigned char* data, std::size_t count);

    // Starts a new member (an unfinished one is released), with a 4096-byte output buffer and the
    // output count cleared; false when zlib refuses.
    bool Init();
    // Compresses the bytes; false (state 2 or 4, or not ready) when it failed.
    bool Write(const void* data, std::size_t count);
    // Compresses what is left, ends the member and releases zlib's state; false (state 2, 3 or 4,
    // or not ready) when it failed. Afterwards Write and Finish answer false.
    bool Finish();

    int GetState() const { return m_state; }
    // Bytes handed to OnOutput since Init, modulo 2^32.
    std::uint32_t GetOutputCount() const { return m_outputCount; }

private:
    // Runs deflate with `flush` until the input is used up (Z_NO_FLUSH) or the member ends
    // (Z_FINISH), handing output over as it is produced.
    bool Deflate(int flush);
    bool HandOver();

    int m_state = kNotInitialised;
    z_stream m_stream{};
    std::vector<unsigned char> m_buffer;
    std::size_t m_handedOver = 0;  // bytes of the buffer already handed to OnOutput
    std::uint32_t m_outputCount = 0;
};
