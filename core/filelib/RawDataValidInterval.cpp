/*
 * Stores one 8-byte little-endian double per sample in the base block's byte store and reads the
 * samples back one at a time or as a run. Sample times are not stored: they follow from the first
 * time and the interval, and Append moves the last time forward as it adds samples. On a
 * little-endian host, GetValues and StoredDoubles use the stored bytes directly; on other hosts
 * each value is decoded on its own.
 */
#include "core/filelib/RawDataValidInterval.h"

#include "core/filelib/Stuff.h"
#include "core/filelib/WrapArith.h"

#include <array>
#include <bit>
#include <cstring>

namespace VnGraphFileLib {

namespace {

constexpr std::uint32_t ValidIntervalElementBytes = 8;

} // namespace

RawDataValidInterval::RawDataValidInterval()
{
    SetElementSize(ValidIntervalElementBytes);
}

QString RawDataValidInterval::GetClassName() const
{
    return QStringLiteral("RawDataValidInterval");
}

std::shared_ptr<GChRawData> RawDataValidInterval::Clone() const
{
    return std::shared_ptr<GChRawData>(new RawDataValidInterval(*this));
}

double RawDataValidInterval::GetValue(int index) const
{
    std::array<std::uint8_t, ValidIntervalElementBytes> bytes{};
    // The offset is computed in 64 bits so that a large index cannot overflow int; a read that
    // reaches past the store gives NoValueMarker.
    if (index < 0 || !ReadStore(std::uint64_t(index) * ValidIntervalElementBytes, bytes.size(), bytes.data()))
        return NoValueMarker;
    double value = 0;
    // CopyBinary builds the double from least-significant-first bytes, so the result does not
    // depend on the host's byte order.
    Stuff::CopyBinary(ValidIntervalElementBytes, bytes.data(), value);
    return value;
}

void RawDataValidInterval::GetValues(int first, std::span<double> out) const
{
    if constexpr (std::endian::native == std::endian::little) {
        // The stored doubles are the values, byte for byte.
        DecodeStored(first, out, ValidIntervalElementBytes, [](const std::uint8_t* bytes, std::span<double> part) {
            std::memcpy(part.data(), bytes, part.size_bytes());
        });
    } else {
        // The qualified call decodes through this class's GetValue without dispatching to any
        // override.
        ReadEach(first, out, [this](int index) { return RawDataValidInterval::GetValue(index); });
    }
}

std::span<const std::byte> RawDataValidInterval::StoredDoubles(int first, int n) const
{
    if constexpr (std::endian::native != std::endian::little)
        return {};
    const std::size_t held = GetStore().size() / ValidIntervalElementBytes;
    // The sum is taken in size_t so that first + n cannot overflow; a run that reaches past the
    // held elements gives an empty span.
    if (first < 0 || n < 0 || static_cast<std::size_t>(first) + static_cast<std::size_t>(n) > held)
        return {};
    return std::as_bytes(std::span(GetStore().data() + std::size_t{ValidIntervalElementBytes} * static_cast<std::size_t>(first),
                                   std::size_t{ValidIntervalElementBytes} * static_cast<std::size_t>(n)));
}

void RawDataValidInterval::Append(double value, std::uint32_t times)
{
    if (times == 0)
        return;
    const bool wasEmpty = GetCount() == 0;
    SetCount(GetCount() + times);
    // On an empty block the first sample sits at the first time. Example: first time 1000 and
    // interval 10; Append(v, 3) sets the last time to 1000 + 2*10 = 1020. A later Append(v, 3)
    // sets it to 1020 + 3*10 = 1050.
    const std::int64_t steps = std::int64_t{times} - (wasEmpty ? 1 : 0);
    SetLastTime(WrapAdd(wasEmpty ? GetFirstTime() : GetLastTime(), WrapMul(steps, GetInterval())));
    AppendLittleEndian(value, times);
}

bool RawDataValidInterval::ElementSizeFits(std::uint32_t elementSize) const
{
    return elementSize == ValidIntervalElementBytes;
}

} // namespace VnGraphFileLib
