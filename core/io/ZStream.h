#pragma once

#include "core/io/ZlibDeflate2.h"
#include "core/io/ZlibInflate2.h"

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

// Standard streams that carry one gzip member inside another stream: what is written to a
// basic_ozstream is compressed into the target stream; a basic_izstream yields the expanded bytes
// of the member read from its source. Byte streams only (CharT of one byte).

// The buffer of basic_ozstream: no put area, every block write goes to the deflater, whose
// output goes to the target stream (which must outlive the buffer).
template <class CharT, class Traits = std::char_traits<CharT>>
class basic_ozstreambuf : public std::basic_streambuf<CharT, Traits>, public ZlibDeflate2 {
    static_assert(sizeof(CharT) == 1, "a gzip member is a byte stream");

public:
    explicit basic_ozstreambuf(std::basic_ostream<CharT, Traits>& target) : m_target(target)
    {
        // A refused start leaves the deflater not ready: every write then fails.
        Init();
    }

    // Finishes the member when it has not been finished (an empty member when nothing was
    // written).
    ~basic_ozstreambuf() override
    {
        if (GetState() == kReady)
            Finish();
    }

    bool OnOutput(const unsigned char* data, std::size_t count) override
    {
        m_target.write(reinterpret_cast<const CharT*>(data), static_cast<std::streamsize>(count));
        return m_target.good();
    }

protected:
    std::streamsize xsputn(const CharT* data, std::streamsize count) override
    {
        if (count <= 0)
            return 0;
        return Write(data, static_cast<std::size_t>(count)) ? count : 0;
    }

    // Single characters outside a block are not supported: the stream goes bad.
    typename Traits::int_type overflow(typename Traits::int_type) override { return Traits::eof(); }

    // Finishes the member; a finished member writes nothing more. A failure shows only in the
    // target stream's state.
    int sync() override
    {
        Finish();
        return 0;
    }

private:
    std::basic_ostream<CharT, Traits>& m_target;
};

// The buffer of basic_izstream: the first read expands the whole member from the source (read and
// expanded in pieces of 64 KiB, so that zlib takes its fast path) into memory; reads are served
// from there.
// A source that is not a gzip member, or broken deflate data, ends the stream; a member cut short
// yields the bytes expanded so far. Bytes after the member are ignored.
template <class CharT, class Traits = std::char_traits<CharT>>
class basic_izstreambuf : public std::basic_streambuf<CharT, Traits>, public ZlibInflate2 {
    static_assert(sizeof(CharT) == 1, "a gzip member is a byte stream");

public:
    static constexpr std::size_t kPieceSize = 64 * 1024;

    explicit basic_izstreambuf(std::basic_istream<CharT, Traits>& source) : m_source(source)
    {
        Init(kPieceSize);
    }

    bool OnOutput(const unsigned char* data, std::size_t count) override
    {
        const std::ptrdiff_t read = this->gptr() - this->eback();
        m_bytes.insert(m_bytes.end(), reinterpret_cast<const CharT*>(data), reinterpret_cast<const CharT*>(data) + count);
        CharT* begin = m_bytes.data();
        this->setg(begin, begin + read, begin + m_bytes.size());
        return true;
    }

protected:
    typename Traits::int_type underflow() override
    {
        if (this->gptr() < this->egptr())
            return Traits::to_int_type(*this->gptr());
        if (m_failed)
            return Traits::eof();
        std::vector<CharT> piece(kPieceSize);
        for (;;) {
            m_source.read(piece.data(), kPieceSize);
            const std::streamsize delivered = m_source.gcount();
            if (delivered <= 0)
                break;
            // Only the bytes the source delivered: a short last piece is not padded.
            if (!Input(piece.data(), static_cast<std::size_t>(delivered))) {
                m_failed = true;
                return Traits::eof();
            }
        }
        if (this->gptr() < this->egptr())
            return Traits::to_int_type(*this->gptr());
        return Traits::eof();
    }

private:
    std::basic_istream<CharT, Traits>& m_source;
    std::vector<CharT> m_bytes;  // every expanded byte; the get area spans it
    bool m_failed = false;
};

template <class CharT, class Traits = std::char_traits<CharT>>
class basic_ozstream : public std::basic_ostream<CharT, Traits> {
public:
    explicit basic_ozstream(std::basic_ostream<CharT, Traits>& target)
        : std::basic_ostream<CharT, Traits>(nullptr), m_buffer(target)
    {
        this->init(&m_buffer);
    }

private:
    basic_ozstreambuf<CharT, Traits> m_buffer;
};

template <class CharT, class Traits = std::char_traits<CharT>>
class basic_izstream : public std::basic_istream<CharT, Traits> {
public:
    explicit basic_izstream(std::basic_istream<CharT, Traits>& source)
        : std::basic_istream<CharT, Traits>(nullptr), m_buffer(source)
    {
        this->init(&m_buffer);
    }

private:
    basic_izstreambuf<CharT, Traits> m_buffer;
};

using ozstream = basic_ozstream<char>;
using izstream = basic_izstream<char>;
