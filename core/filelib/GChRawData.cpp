/*
 * Implements the base sample block: its byte stream form, decoding raw codes into values through
 * the channel type, the wrapping time arithmetic of a fixed interval, cutting and shifting, and
 * time searches over the samples. Save and load walk the same field order, and load grows the
 * store only as bytes arrive. The cuts change the count, the times and the store together; the
 * searches use GetTime, so subclasses with their own times still get correct results. The
 * protected helpers read, erase and append raw store bytes for the subclasses.
 */
#include "core/filelib/GChRawData.h"

#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"
#include "core/filelib/VnChType.h"
#include "core/filelib/WrapArith.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

namespace VnGraphFileLib {

namespace {

// These texts name where a failure happened in the Stuff read and write calls and in the load
// refusal.
constexpr std::string_view GChRawDataSaveWhere = "VnGraphFileLib::GChRawData::SaveImpl";
constexpr std::string_view GChRawDataLoadWhere = "VnGraphFileLib::GChRawData::LoadImpl";

// Store bytes read per step when loading; bounds what a corrupt count can allocate ahead of the
// bytes that really arrive.
constexpr std::uint64_t StoreChunk = 64 * 1024;

// Times and offsets come from files: their sums wrap instead of overflowing.
// (b - a) for a < b, exact in 64 unsigned bits.
std::uint64_t Distance(std::int64_t a, std::int64_t b)
{
    // With a = -5 and b = 3 the unsigned difference is 8; any difference of two int64 values with
    // a < b is below 2^64, so it is exact.
    return static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
}

template <typename T>
std::array<std::uint8_t, sizeof(T)> LittleEndianBytes(T value)
{
    // The bytes come in this machine's order; they are reversed on big-endian machines so the
    // least significant byte always comes first.
    auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::big)
        std::ranges::reverse(bytes);
    return bytes;
}

} // namespace

QString GChRawData::GetClassName() const
{
    return QStringLiteral("GChRawData");
}

std::shared_ptr<GChRawData> GChRawData::Clone() const
{
    // Plain new is used because the copy constructor is protected, and std::make_shared could not
    // reach it.
    return std::shared_ptr<GChRawData>(new GChRawData(*this));
}

void GChRawData::SaveImpl(std::ostream& os) const
{
    // The version byte is written as 0, matching what LoadImpl reads first.
    Stuff::WriteValue(os, std::uint8_t{0}, 800, GChRawDataSaveWhere);
    Stuff::WriteValue(os, type_, 801, GChRawDataSaveWhere);
    Stuff::WriteValue(os, firstTime_, 802, GChRawDataSaveWhere);
    Stuff::WriteValue(os, lastTime_, 803, GChRawDataSaveWhere);
    Stuff::WriteValue(os, counterFlag_, 804, GChRawDataSaveWhere);
    Stuff::WriteValue(os, counter_, 805, GChRawDataSaveWhere);
    Stuff::WriteValue(os, interval_, 806, GChRawDataSaveWhere);
    Stuff::WriteValue(os, count_, 807, GChRawDataSaveWhere);
    // The element size takes a single byte in the stream form.
    Stuff::WriteValue(os, static_cast<std::uint8_t>(elementSize_), 808, GChRawDataSaveWhere);

    // The product is taken in 64 bits: a count up to 2^32 - 1 times an element size up to 255
    // cannot overflow there.
    if (std::uint64_t{count_} * elementSize_ != store_.size())
        throw Result(56, 810, {});
    // An empty store writes nothing after the fields.
    if (!store_.empty())
        Stuff::WriteBinary(os, std::span(store_.data(), store_.size()), 809);
}

void GChRawData::LoadImpl(std::istream& is)
{
    std::uint8_t version = 0;  // always 0; not checked
    Stuff::ReadValue(is, version, 830, GChRawDataLoadWhere);
    Stuff::ReadValue(is, type_, 831, GChRawDataLoadWhere);
    Stuff::ReadValue(is, firstTime_, 832, GChRawDataLoadWhere);
    Stuff::ReadValue(is, lastTime_, 833, GChRawDataLoadWhere);
    Stuff::ReadValue(is, counterFlag_, 834, GChRawDataLoadWhere);
    Stuff::ReadValue(is, counter_, 835, GChRawDataLoadWhere);
    Stuff::ReadValue(is, interval_, 836, GChRawDataLoadWhere);
    Stuff::ReadValue(is, count_, 837, GChRawDataLoadWhere);
    std::uint8_t elementSize = 0;
    Stuff::ReadValue(is, elementSize, 838, GChRawDataLoadWhere);
    elementSize_ = elementSize;
    // Elements of no bytes hold no samples: a count above 0 would have every reader walk samples
    // that are nowhere.
    if (!ElementSizeFits(elementSize_) || (elementSize_ == 0 && count_ != 0))
        throw Result(55, 820, std::string(GChRawDataLoadWhere));

    // The store is replaced, not appended to.
    store_.clear();
    // 1,000,000 samples of 4 bytes need 4,000,000 store bytes; the 64-bit product cannot overflow
    // for any count and element size.
    std::uint64_t remaining = std::uint64_t{count_} * elementSize_;
    store_.reserve(Stuff::RoomFor(is, remaining));
    // 150,000 remaining bytes are read as 65,536, 65,536 and 18,928; the buffer never grows beyond
    // the bytes still expected.
    std::vector<std::uint8_t> chunk(std::min(remaining, StoreChunk));
    while (remaining > 0) {
        const auto step = std::min<std::uint64_t>(remaining, chunk.size());
        const auto part = std::span(chunk).first(static_cast<std::size_t>(step));
        // A short read throws, so store_ holds only the bytes that really arrived.
        Stuff::ReadBinary(GChRawDataLoadWhere, is, static_cast<std::int64_t>(step), part, 839);
        store_.insert(store_.end(), part.begin(), part.end());
        remaining -= step;
    }
}

std::int64_t GChRawData::GetTime(int index) const
{
    // First time 1000, interval 500 and index 3 give 2500; a negative index gives a time before
    // the first.
    return WrapAdd(firstTime_, WrapMul(index, interval_));
}

double GChRawData::GetValue(int index) const
{
    const std::uint32_t width = elementSize_;
    std::array<std::uint8_t, 4> bytes{};
    // An element wider than 4 bytes cannot be assembled into the 32-bit code, so it yields
    // NoValueMarker, as does a sample outside the store.
    if (index < 0 || width > bytes.size()
        || !ReadStore(std::uint64_t(index) * width, width, bytes.data()))
        return NoValueMarker;
    // The store is little-endian and the bytes beyond `width` are zero.
    const std::uint32_t raw = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
    return varnel::detail::GetChType(type_).SampleToRoundedDouble(raw, width);
}

void GChRawData::GetTimes(int first, std::span<std::int64_t> out) const
{
    // A local interval: `out` could alias the member, which would be read again at every step.
    const std::int64_t interval = interval_;
    // The qualified call skips virtual dispatch, so the start always follows the base formula that
    // the loop continues.
    std::int64_t time = GChRawData::GetTime(first);
    for (std::int64_t& t : out) {
        t = time;
        time = WrapAdd(time, interval);
    }
}

void GChRawData::GetValues(int first, std::span<double> out) const
{
    const std::uint32_t width = elementSize_;
    // Wider elements cannot be read by GetValue either, so every value becomes NoValueMarker and
    // the batch matches sample by sample.
    if (width > 4) {
        std::ranges::fill(out, NoValueMarker);
        return;
    }
    // The channel type is looked up once for the whole batch; DecodeStored fills the samples
    // outside the store.
    const auto& type = varnel::detail::GetChType(type_);
    DecodeStored(first, out, width, [&](const std::uint8_t* codes, std::span<double> part) {
        type.SamplesToRoundedDoubles(codes, width, part);
    });
}

bool GChRawData::TimesFollowInterval() const
{
    // The base GetTime is pure arithmetic on first time, index and interval.
    return true;
}

std::span<const std::byte> GChRawData::StoredDoubles(int, int) const
{
    // The base store holds raw device codes, not doubles, so no direct view exists.
    return {};
}

void GChRawData::CutBefore(std::int64_t time)
{
    if (time <= firstTime_)
        return;
    // The number of one-interval steps until the first time reaches `time`; an interval that
    // does not advance never reaches it, so every sample goes.
    std::uint64_t dropped = count_;
    if (interval_ > 0) {
        const std::uint64_t distance = Distance(firstTime_, time);
        const auto interval = static_cast<std::uint64_t>(interval_);
        // This is a ceiling division: first time 1000, interval 500 and cut time 2200 give 1200 /
        // 500 = 2 with remainder 200, so 3 samples go and the new first time is 2500.
        dropped = std::min(dropped, distance / interval + (distance % interval != 0 ? 1 : 0));
    }
    // The cast is exact because dropped never exceeds count_.
    count_ -= static_cast<std::uint32_t>(dropped);
    if (counterFlag_ != 0)
        counter_ -= static_cast<std::uint32_t>(dropped);
    firstTime_ = WrapAdd(firstTime_, WrapMul(static_cast<std::int64_t>(dropped), interval_));
    // Store bytes are erased in element units from the front, so sample 0 again starts at byte 0.
    EraseFront(dropped * elementSize_);
    if (count_ == 0) {
        firstTime_ = -1;
        lastTime_ = -1;
    }
}

void GChRawData::CutAfter(std::int64_t time)
{
    if (lastTime_ <= time)
        return;
    std::uint64_t kept = 0;
    // A cut time before the first sample keeps nothing.
    if (firstTime_ <= time) {
        kept = count_;
        if (interval_ > 0)
            kept = std::min(kept, Distance(firstTime_, time) / static_cast<std::uint64_t>(interval_) + 1);
    }
    const std::uint64_t keptBytes = kept * elementSize_;
    // The erasure is measured from the store's real size, so store bytes beyond the kept samples
    // are removed as well.
    const std::uint64_t erased = store_.size() > keptBytes ? store_.size() - keptBytes : 0;
    EraseBack(erased);
    if (counterFlag_ != 0)
        counter_ -= static_cast<std::uint32_t>(erased / 2);
    count_ = static_cast<std::uint32_t>(kept);
    if (count_ == 0) {
        firstTime_ = -1;
        lastTime_ = -1;
    } else {
        // With 3 kept samples from 1000 at interval 500, the last time becomes 2000.
        lastTime_ = WrapAdd(firstTime_, WrapMul(static_cast<std::int64_t>(kept) - 1, interval_));
    }
}

void GChRawData::ShiftTime(std::int64_t offset)
{
    // Both times move together, so the count and interval still describe the same samples.
    firstTime_ = WrapAdd(firstTime_, offset);
    lastTime_ = WrapAdd(lastTime_, offset);
}

int GChRawData::LowerBound(std::int64_t time) const
{
    const int count = IndexCount();
    if (interval_ > 0 && count > 0) {
        std::uint64_t guess = 0;
        if (time > firstTime_) {
            const std::uint64_t distance = Distance(firstTime_, time);
            const auto interval = static_cast<std::uint64_t>(interval_);
            // This is a ceiling division: first 1000, interval 500, time 2200 guess 3; GetTime(2)
            // = 2000 < 2200 and GetTime(3) = 2500 >= 2200 confirm it. A time at or before the
            // first guesses 0.
            guess = distance / interval + (distance % interval != 0 ? 1 : 0);
        }
        const int k = static_cast<int>(std::min<std::uint64_t>(guess, count));
        // The guess is accepted only if GetTime confirms it, so a subclass whose times stray from
        // the formula falls through to the binary search.
        if ((k == 0 || GetTime(k - 1) < time) && (k == count || GetTime(k) >= time))
            return k;
    }
    int low = 0;
    int high = count;
    while (low < high) {
        // Computing mid as low + half the gap keeps low + high from overflowing int.
        const int mid = low + (high - low) / 2;
        if (GetTime(mid) < time)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int GChRawData::UpperBound(std::int64_t time) const
{
    const int count = IndexCount();
    if (interval_ > 0 && count > 0) {
        std::uint64_t guess = 0;
        if (time >= firstTime_)
            guess = Distance(firstTime_, time) / static_cast<std::uint64_t>(interval_) + 1;
        const int k = static_cast<int>(std::min<std::uint64_t>(guess, count));
        if ((k == 0 || GetTime(k - 1) <= time) && (k == count || GetTime(k) > time))
            return k;
    }
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (GetTime(mid) <= time)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void GChRawData::AppendBytes(std::span<const std::uint8_t> bytes)
{
    store_.insert(store_.end(), bytes.begin(), bytes.end());
}

bool GChRawData::ElementSizeFits(std::uint32_t elementSize) const
{
    const unsigned typeSize = varnel::detail::GetChType(type_).GetSize();
    // A type size of 0 means the channel type does not know the code, and such codes are read as
    // 16-bit.
    return elementSize == (typeSize != 0 ? typeSize : 2);
}

bool GChRawData::ReadStore(std::uint64_t offset, std::size_t n, std::uint8_t* to) const
{
    // offset is compared first so that store_.size() - offset cannot wrap.
    if (offset > store_.size() || n > store_.size() - offset)
        return false;
    std::copy_n(store_.data() + offset, n, to);
    return true;
}

GChRawData::StoredRun GChRawData::StoredPart(int first, std::size_t n, std::uint32_t elementSize) const
{
    // Elements of 0 bytes all lie in the store.
    const std::int64_t held = elementSize != 0 ? static_cast<std::int64_t>(store_.size() / elementSize)
                                               : std::int64_t{INT_MAX} + 1;
    const auto count = static_cast<std::int64_t>(n);
    // A first of -3 with 10 samples puts the held run at begin 3, since negative indices lie
    // before the store.
    const std::int64_t begin = std::clamp<std::int64_t>(-std::int64_t{first}, 0, count);
    // With 5 held samples and first -3, held - first = 8, so samples 3 to 7 of the output decode
    // store indices 0 to 4.
    const std::int64_t end = std::clamp<std::int64_t>(held - first, begin, count);
    return {static_cast<std::size_t>(begin), static_cast<std::size_t>(end)};
}

void GChRawData::EraseFront(std::uint64_t n)
{
    // Asking for more bytes than the store holds erases the whole store.
    const auto erased = static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(n, store_.size()));
    store_.erase(store_.begin(), store_.begin() + erased);
}

void GChRawData::EraseBack(std::uint64_t n)
{
    const auto erased = static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(n, store_.size()));
    store_.erase(store_.end() - erased, store_.end());
}

int GChRawData::IndexCount() const
{
    // Counts above INT_MAX are clamped so that callers can use int indices.
    return static_cast<int>(std::min<std::uint32_t>(count_, INT_MAX));
}

void GChRawData::AppendLittleEndian(std::int64_t value)
{
    AppendBytes(LittleEndianBytes(value));
}

void GChRawData::AppendLittleEndian(double value, std::size_t times)
{
    const auto bytes = LittleEndianBytes(value);
    const std::size_t start = store_.size();
    const std::size_t total = times * bytes.size();
    store_.resize(start + total);
    // Nothing is copied when times is 0; resize added no bytes.
    if (total == 0)
        return;
    std::uint8_t* const run = store_.data() + start;
    std::ranges::copy(bytes, run);
    // Each copy doubles the run written so far.
    for (std::size_t made = bytes.size(); made < total;) {
        // Each copy reads from the already-written prefix into space after it, so source and
        // target never overlap. For times 5 the run grows 8, 16, 32, 40.
        const std::size_t n = std::min(made, total - made);
        std::memcpy(run + made, run, n);
        made += n;
    }
}

} // namespace VnGraphFileLib
