/*
 * Drives zlib's deflate to build one gzip member and passes the compressed bytes to the virtual
 * OnOutput through a fixed output buffer. Write and Finish both run Deflate, which calls HandOver
 * after each deflate step. HandOver passes on only the bytes produced since the last hand-over,
 * and rewinds the buffer once it is full.
 */
#include "core/io/ZlibDeflate2.h"

#include <algorithm>
#include <climits>

ZlibDeflate2::ZlibDeflate2() = default;

ZlibDeflate2::~ZlibDeflate2()
{
    if (m_state != kNotInitialised)
        deflateEnd(&m_stream);
}

bool ZlibDeflate2::OnOutput(const unsigned char*, std::size_t)
{
    return true;
}

bool ZlibDeflate2::Init()
{
    if (m_state != kNotInitialised)
        deflateEnd(&m_stream);
    // Cleared before deflateInit2, so a refused start leaves a state in which Write refuses and
    // the destructor does not end a stream.
    m_state = kNotInitialised;
    m_stream = z_stream{};
    // Window bits 15 + 16: a gzip header and trailer around the deflate data.
    if (deflateInit2(&m_stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    m_buffer.assign(kBufferSize, 0);
    m_stream.next_out = m_buffer.data();
    m_stream.avail_out = static_cast<uInt>(m_buffer.size());
    m_handedOver = 0;
    m_outputCount = 0;
    m_state = kReady;
    return true;
}

bool ZlibDeflate2::HandOver()
{
    // With the 4096-byte buffer, avail_out 1000 and 2000 bytes already handed over, 3096 bytes are
    // produced and the 1096 from offset 2000 go out.
    const std::size_t produced = m_buffer.size() - m_stream.avail_out;
    if (produced > m_handedOver) {
        const std::size_t count = produced - m_handedOver;
        m_outputCount += static_cast<std::uint32_t>(count);
        if (!OnOutput(m_buffer.data() + m_handedOver, count)) {
            m_state = kOutputRefused;
            return false;
        }
        m_handedOver = produced;
    }
    // A buffer that still has room is kept, so deflate appends after the bytes that m_handedOver
    // already counts.
    if (m_stream.avail_out == 0) {
        m_stream.next_out = m_buffer.data();
        m_stream.avail_out = static_cast<uInt>(m_buffer.size());
        m_handedOver = 0;
    }
    return true;
}

bool ZlibDeflate2::Deflate(int flush)
{
    for (;;) {
        const int result = deflate(&m_stream, flush);
        if (result == Z_STREAM_ERROR) {
            m_state = kDeflateError;
            return false;
        }
        if (!HandOver())
            return false;
        // A full output buffer makes deflate return before the input is used up or the member
        // ends, so the loop calls it again.
        if (flush == Z_FINISH ? result == Z_STREAM_END : m_stream.avail_in == 0)
            return true;
    }
}

bool ZlibDeflate2::Write(const void* data, std::size_t count)
{
    if (m_state != kReady)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // zlib counts its input in 32 bits.
    while (count > 0) {
        // A count of 5,000,000,000 goes in as 4,294,967,295 bytes and then 705,032,705 bytes.
        const std::size_t piece = std::min<std::size_t>(count, UINT_MAX);
        m_stream.next_in = const_cast<unsigned char*>(bytes);
        m_stream.avail_in = static_cast<uInt>(piece);
        if (!Deflate(Z_NO_FLUSH))
            return false;
        bytes += piece;
        count -= piece;
    }
    return true;
}

bool ZlibDeflate2::Finish()
{
    if (m_state != kReady)
        return false;
    m_stream.next_in = nullptr;
    m_stream.avail_in = 0;
    if (!Deflate(Z_FINISH))
        return false;
    // After this, the state is no longer kReady, so a later Write or Finish answers false.
    const int result = deflateEnd(&m_stream);
    m_state = kNotInitialised;
    if (result != Z_OK) {
        m_state = kEndError;
        return false;
    }
    return true;
}
