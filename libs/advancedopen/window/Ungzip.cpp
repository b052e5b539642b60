/*
 * Decodes one gzip member fed piece by piece. UngzipBase passes pieces to ZlibInflate2 and counts
 * header bytes while the state stays at kExpectHeader; an overlong header becomes kFormatError.
 * Ungzip's OnOutput appends the expanded bytes to its target through AppendWithinLimit.
 */
#include "libs/advancedopen/window/Ungzip.h"

#include <algorithm>

namespace vnadvopen {

namespace {

constexpr std::size_t kOutputPiece = 4096;

}  // namespace

bool UngzipBase::Reset()
{
    m_headerBytes = 0;
    m_headerTooLong = false;
    return Init(kOutputPiece);
}

bool UngzipBase::Write(const void* data, std::size_t length)
{
    // The first Write starts the decoder through Reset.
    if (GetState() == kNotStarted && !Reset())
        return false;
    if (m_headerTooLong)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (GetState() == kExpectHeader) {
        // The header may come in any number of pieces; past the bound it is refused without
        // reading further.
        const std::size_t part = std::min(length, kMaxHeaderBytes - m_headerBytes);
        if (!Input(bytes, part))
            return false;
        if (GetState() == kExpectHeader) {
            m_headerBytes += part;
            m_headerTooLong = part < length;
            return !m_headerTooLong;
        }
        // The header ended inside the part; the remainder goes on as deflate data.
        bytes += part;
        length -= part;
    }
    return length == 0 ? GetPhase() < kFormatError : Input(bytes, length);
}

int UngzipBase::GetPhase() const
{
    return m_headerTooLong ? int(kFormatError) : GetState();
}

void AppendWithinLimit(std::vector<std::uint8_t>& target, const std::uint8_t* data, std::size_t length,
                       std::size_t limit)
{
    const std::size_t size = target.size() + length;
    if (size > target.capacity())
        target.reserve(std::min(std::max(size, 2 * target.capacity()), std::max(size, limit)));
    target.insert(target.end(), data, data + length);
}

bool Ungzip::OnOutput(const unsigned char* data, std::size_t length)
{
    // Output past the limit is refused whole, so nothing is appended partially.
    if (!m_target || m_target->size() + length > m_limit)
        return false;
    AppendWithinLimit(*m_target, data, length, m_limit);
    return true;
}

}  // namespace vnadvopen
