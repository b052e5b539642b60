#pragma once

#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Expands one gzip member (RFC 1952) given in pieces to Input and hands the expanded bytes, piece
// by piece, to OnOutput. The header is parsed here, whatever pieces it arrives in (extra field,
// name, comment and header check skipped); the deflate data is expanded raw; the trailer and any
// bytes after the member are ignored. The expanded bytes are limited to kMaxOutput: a member
// that expands further is treated as broken data.
class ZlibInflate2 {
public:
    enum State : int {
        kNotInitialised = 0,
        kHeader = 1,          // waiting for (the rest of) the gzip header
        kInflating = 2,
        kError = 3,           // bad header, broken deflate data or too much output
        kOutputRefused = 4,   // OnOutput answered false
    };

    static constexpr std::size_t kDefaultPieceSize = 4096;
    static constexpr std::uint64_t kMaxOutput = std::uint64_t{1} << 30;  // 1 GiB

    ZlibInflate2();
    virtual ~ZlibInflate2();

    ZlibInflate2(const ZlibInflate2&) = delete;
    ZlibInflate2& operator=(const ZlibInflate2&) = delete;

    // Takes the next piece of the member: initialises with kDefaultPieceSize first when needed
    // (false when that fails), then parses the header and expands. False when the state became 3
    // or 4 (now or earlier).
    virtual bool Input(const void* data, std::size_t count);
    // Asked by Init before the stream starts; false stops Init. True here.
    virtual bool OnInit();
    // Receives the expanded bytes in order: each full output piece, the part produced when a
    // piece of input is used up, and the last part at the end of the deflate data. False stops
    // the stream. Accepts everything here.
    virtual bool OnOutput(const unsigned char* data, std::size_t count);
    // Called once at the end of the deflate data. Does nothing here.
    virtual void OnEnd();

    // Releases an earlier stream, asks OnInit, starts raw inflation and sizes the output piece
    // (zero-filled); false when OnInit or zlib refuses (or the size is 0).
    bool Init(std::size_t pieceSize);
    // Releases zlib's state; state 0.
    void End();

    int GetState() const { return m_state; }
    // Bytes handed to OnOutput since Init, modulo 2^32.
    std::uint32_t GetOutputCount() const { return m_outputCount; }

private:
    // The header fields in the order they arrive.
    enum class HeaderStep { Fixed, ExtraLength, Extra, Name, Comment, HeaderCheck, Done };

    // Consumes header bytes; answers how many. Sets state 3 for a bad header.
    std::size_t ParseHeader(const unsigned char* data, std::size_t count);
    void Inflate(const unsigned char* data, std::size_t count);
    bool HandOver(std::size_t count);

    int m_state = kNotInitialised;
    z_stream m_stream{};
    bool m_streamOpen = false;
    bool m_ended = false;  // the deflate data has ended: later input is ignored
    std::vector<unsigned char> m_buffer;
    std::uint32_t m_outputCount = 0;
    std::uint64_t m_outputTotal = 0;

    HeaderStep m_headerStep = HeaderStep::Fixed;
    std::array<unsigned char, 10> m_fixed{};
    std::size_t m_fieldRead = 0;    // bytes of the current fixed-size field read so far
    std::size_t m_extraLength = 0;
};
