/*
 * Expands one gzip member that arrives in pieces of any size. The gzip header is parsed here as a
 * resumable state machine, so a header split across Input calls is taken up where it stopped. The
 * deflate data after the header goes to zlib's raw inflate. Expanded bytes gather in a buffer of
 * the size given to Init and reach the virtual OnOutput one buffer at a time, under a total limit
 * of kMaxOutput. OnInit may refuse a start, OnEnd is told when the deflate data ends, and Input
 * ignores every byte after that end.
 */
#include "core/io/ZlibInflate2.h"

#include <algorithm>
#include <climits>

namespace {

// Flag bits of the gzip header's byte 3.
constexpr unsigned char kFlagHeaderCheck = 0x02;
constexpr unsigned char kFlagExtra = 0x04;
constexpr unsigned char kFlagName = 0x08;
constexpr unsigned char kFlagComment = 0x10;
constexpr unsigned char kFlagReserved = 0xE0;

}  // namespace

ZlibInflate2::ZlibInflate2() = default;

ZlibInflate2::~ZlibInflate2()
{
    End();
}

bool ZlibInflate2::OnInit()
{
    return true;
}

bool ZlibInflate2::OnOutput(const unsigned char*, std::size_t)
{
    return true;
}

void ZlibInflate2::OnEnd() {}

bool ZlibInflate2::Init(std::size_t pieceSize)
{
    // Any earlier stream is released first, so every early return below leaves the state
    // kNotInitialised.
    End();
    // avail_out is a uInt, so zlib could not be told about a buffer larger than UINT_MAX.
    if (!OnInit() || pieceSize == 0 || pieceSize > UINT_MAX)
        return false;
    m_stream = z_stream{};
    // Negative window bits: raw deflate data, the gzip framing is ours.
    if (inflateInit2(&m_stream, -15) != Z_OK)
        return false;
    // Tracked apart from m_state because End must also release the stream in the error states.
    m_streamOpen = true;
    m_buffer.assign(pieceSize, 0);
    m_outputCount = 0;
    m_outputTotal = 0;
    m_ended = false;
    m_headerStep = HeaderStep::Fixed;
    m_fieldRead = 0;
    m_extraLength = 0;
    m_state = kHeader;
    return true;
}

void ZlibInflate2::End()
{
    if (m_streamOpen)
        inflateEnd(&m_stream);
    m_streamOpen = false;
    m_state = kNotInitialised;
}

bool ZlibInflate2::Input(const void* data, std::size_t count)
{
    // Input that arrives before any Init starts a stream with kDefaultPieceSize.
    if (m_state == kNotInitialised && !Init(kDefaultPieceSize))
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The header may use only part of the piece; the rest goes on to Inflate in the same call.
    // Without optional fields the state becomes kInflating as soon as the last fixed byte is read,
    // even when no byte follows it, because each absent step passes on without waiting for bytes.
    if (m_state == kHeader && count > 0) {
        const std::size_t used = ParseHeader(bytes, count);
        bytes += used;
        count -= used;
    }
    if (m_state == kInflating && !m_ended && count > 0)
        Inflate(bytes, count);
    return m_state != kError && m_state != kOutputRefused;
}

std::size_t ZlibInflate2::ParseHeader(const unsigned char* data, std::size_t count)
{
    std::size_t i = 0;
    // Each step either is not in this header (its flag is clear) and passes on, or waits for its
    // bytes: when the piece is used up, the parse goes on with the next piece.
    for (;;) {
        // Byte 3 is read on every turn, but only the steps after Fixed use it, and Fixed has
        // stored it by then.
        const unsigned char flags = m_fixed[3];
        switch (m_headerStep) {
        case HeaderStep::Fixed: {
            // ID1 0x1F, ID2 0x8B, method 8 (deflate), flags without reserved bits; then the
            // modification time, extra flags and operating system, which are not looked at.
            if (i == count)
                return i;
            const unsigned char byte = data[i];
            // m_fieldRead counts the fixed bytes already seen, whether in this piece or in earlier
            // ones.
            if ((m_fieldRead == 0 && byte != 0x1F) || (m_fieldRead == 1 && byte != 0x8B)
                || (m_fieldRead == 2 && byte != 8) || (m_fieldRead == 3 && (byte & kFlagReserved) != 0)) {
                m_state = kError;
                return i;
            }
            m_fixed[m_fieldRead++] = byte;
            ++i;
            if (m_fieldRead == m_fixed.size()) {
                m_fieldRead = 0;
                m_headerStep = HeaderStep::ExtraLength;
            }
            break;
        }
        case HeaderStep::ExtraLength:
            // Two bytes, little-endian.
            if ((flags & kFlagExtra) == 0) {
                m_headerStep = HeaderStep::Name;
                break;
            }
            if (i == count)
                return i;
            // The bytes 0x10 and then 0x02 give 0x10 | 0x02 << 8 = 528 bytes of extra field.
            m_extraLength |= static_cast<std::size_t>(data[i++]) << (8 * m_fieldRead);
            if (++m_fieldRead == 2) {
                m_fieldRead = 0;
                m_headerStep = HeaderStep::Extra;
            }
            break;
        case HeaderStep::Extra: {
            if (m_extraLength == 0) {
                m_headerStep = HeaderStep::Name;
                break;
            }
            if (i == count)
                return i;
            const std::size_t skip = std::min(m_extraLength, count - i);
            i += skip;
            m_extraLength -= skip;
            break;
        }
        case HeaderStep::Name:
        case HeaderStep::Comment: {
            // Zero-terminated.
            const bool name = m_headerStep == HeaderStep::Name;
            const HeaderStep next = name ? HeaderStep::Comment : HeaderStep::HeaderCheck;
            if ((flags & (name ? kFlagName : kFlagComment)) == 0) {
                m_headerStep = next;
                break;
            }
            if (i == count)
                return i;
            // Without a zero in the piece, i becomes count and the step stays the same, so the
            // next piece goes on searching.
            const unsigned char* zero = std::find(data + i, data + count, 0);
            i = static_cast<std::size_t>(zero - data);
            if (i < count) {
                ++i;
                m_headerStep = next;
            }
            break;
        }
        case HeaderStep::HeaderCheck:
            // Two bytes, not checked.
            if ((flags & kFlagHeaderCheck) == 0) {
                m_headerStep = HeaderStep::Done;
                break;
            }
            if (i == count)
                return i;
            ++i;
            if (++m_fieldRead == 2) {
                m_fieldRead = 0;
                m_headerStep = HeaderStep::Done;
            }
            break;
        case HeaderStep::Done:
            m_state = kInflating;
            // The output buffer is set up only here, once the deflate data begins.
            m_stream.next_out = m_buffer.data();
            m_stream.avail_out = static_cast<uInt>(m_buffer.size());
            return i;
        }
    }
}

bool ZlibInflate2::HandOver(std::size_t count)
{
    if (count == 0)
        return true;
    m_outputTotal += count;
    // The running total is checked before OnOutput, so the piece that crosses kMaxOutput is never
    // delivered.
    if (m_outputTotal > kMaxOutput) {
        m_state = kError;
        return false;
    }
    m_outputCount += static_cast<std::uint32_t>(count);
    if (!OnOutput(m_buffer.data(), count)) {
        m_state = kOutputRefused;
        return false;
    }
    // The buffer is rewound after each hand-over, so OnOutput always gets bytes from the buffer's
    // start.
    m_stream.next_out = m_buffer.data();
    m_stream.avail_out = static_cast<uInt>(m_buffer.size());
    return true;
}

void ZlibInflate2::Inflate(const unsigned char* data, std::size_t count)
{
    while (count > 0) {
        const std::size_t piece = std::min<std::size_t>(count, UINT_MAX);
        m_stream.next_in = const_cast<unsigned char*>(data);
        m_stream.avail_in = static_cast<uInt>(piece);
        data += piece;
        count -= piece;
        for (;;) {
            // Z_BUF_ERROR only says that no progress was possible, because the input is used up or
            // the buffer is full; the checks below handle both cases.
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            const std::size_t produced = m_buffer.size() - m_stream.avail_out;
            // The last bytes are handed over, and OnEnd runs only if that succeeded. Returning
            // leaves both loops, so the rest of the input is dropped.
            if (result == Z_STREAM_END) {
                m_ended = true;
                if (HandOver(produced))
                    OnEnd();
                return;
            }
            if (result != Z_OK && result != Z_BUF_ERROR) {
                m_state = kError;
                return;
            }
            // A full buffer is emptied and inflate is called again on the same input.
            if (m_stream.avail_out == 0) {
                if (!HandOver(produced))
                    return;
                continue;
            }
            // Input used up: hand over what it gave, so that a member cut short still yields
            // every byte expanded from it.
            if (m_stream.avail_in == 0) {
                if (!HandOver(produced))
                    return;
                break;
            }
        }
    }
}
