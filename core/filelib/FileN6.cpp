/*
 * Loads a 4-channel logger file as a header followed by a block, and turns each enabled channel
 * into a FileN6Ch. MakeCh finds the channel's samples in the interleaved records from its place
 * among the enabled channels. It derives the count and times from the data size and the
 * newest-record time, maps the range code to a type and decimals, and copies the samples into the
 * channel's embedded block. GetChannels runs MakeCh for each set bit of the enable mask and wraps
 * each result in a GCh. The namespace-scope registrars make both channel kinds and both raw-data
 * classes creatable by kind or class name.
 */
#include "core/filelib/FileN6.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <bit>
#include <cfloat>

namespace VnGraphFileLib {

namespace {

const ChClassRegistrar<FileN6mCh> registerFileN6mCh(ChKindFileN6mCh);
const ChClassRegistrar<FileN6kCh> registerFileN6kCh(ChKindFileN6kCh);
const GChRawDataFactory::Registrar<FileN6mChRawData> registerFileN6mChRawData(
    FileN6mVariant::RawDataClassName());
const GChRawDataFactory::Registrar<FileN6kChRawData> registerFileN6kChRawData(
    FileN6kVariant::RawDataClassName());

// The expression of a channel without a scale: four empty lines.
QString NoScaleExpr()
{
    // The default expression, kept whenever a channel has no scale or has empty scale text.
    return QStringLiteral("\n\n\n\n");
}

} // namespace

template <typename Variant>
FileN6File<Variant>::FileN6File() = default;

template <typename Variant>
void FileN6File<Variant>::SaveImpl(std::ostream& os)
{
    // Header first, then block; LoadImpl reads in the same order, so a saved stream loads back.
    header_.SaveImpl(os);
    block_.SaveImpl(os);
}

template <typename Variant>
void FileN6File<Variant>::LoadImpl(std::istream& is)
{
    header_.LoadImpl(is);
    block_.LoadImpl(is);
}

template <typename Variant>
std::vector<std::shared_ptr<ICh>> FileN6File<Variant>::GetChannels()
{
    std::vector<std::shared_ptr<ICh>> channels;
    const unsigned mask = block_.GetSettingsTable().GetEnableMask();
    for (int ch = 0; ch < FileN6SettingsTable<Variant>::ChannelCount; ++ch) {
        // Bit ch enables channel ch: mask 0b1010 yields channels 1 and 3.
        if ((mask >> ch & 1U) != 0)
            channels.push_back(std::make_shared<GCh>(MakeCh(ch)));
    }
    return channels;
}

template <typename Variant>
FileN6Ch<Variant> FileN6File<Variant>::MakeCh(int ch) const
{
    const FileN6SettingsTable<Variant>& table = block_.GetSettingsTable();
    const auto& data = block_.GetData();
    constexpr std::uint64_t width = Variant::SampleWidth;

    const unsigned mask = table.GetEnableMask();
    // Counts the enabled channels below ch. With mask 0b1011 and ch 3 that is 2, so the channel is
    // third in each record and gets number 3.
    const auto place = static_cast<std::uint64_t>(std::popcount(mask & ((1U << ch) - 1U)));
    const auto enabled = static_cast<std::uint64_t>(std::popcount(mask));
    // One record holds one sample of each enabled channel: three enabled channels give 3 x width
    // bytes.
    const std::uint64_t recordSize = width * enabled;
    const std::uint64_t dataSize = table.GetDataSize();
    // This guard keeps the copy loop below inside `data`.
    if (data.size() < dataSize)
        throw Result(56, 9999, {});

    FileN6Ch<Variant> channel;
    channel.SetSerial(table.GetSerial());
    channel.SetModelName(Variant::ModelName());
    channel.SetChNumber(static_cast<int>(place) + 1);
    channel.SetChName(Stuff::AnsiToCString(table.GetChName(ch)));
    const std::int64_t interval = table.GetInterval();
    channel.SetInterval(interval);

    // A trailing partial record is not counted.
    const auto count = static_cast<std::uint32_t>(dataSize / recordSize);
    std::int64_t firstTime = -1;
    std::int64_t lastTime = -1;
    if (count > 0) {
        lastTime = std::int64_t{table.GetNewestTime()} * 1000;
        // Example: newest time 100 s and interval 500 give lastTime 100500; with count 3,
        // firstTime is 99500.
        if (interval < 1000)
            lastTime += 1000 - interval;
        firstTime = lastTime - (std::int64_t{count} - 1) * interval;
    }
    channel.SetCount(count);
    channel.SetFirstTime(firstTime);
    channel.SetLastTime(lastTime);

    // The table's seconds are converted to milliseconds.
    channel.SetTimeDiff(std::int64_t{table.GetTimeDiff()} * 1000);
    channel.SetStdBias(0);
    channel.SetDstBias(std::int64_t{table.GetDstBias()} * 1000);

    std::uint32_t type = 0;
    int decimals = 0;
    if (!Variant::RangeToType(table.GetRange(ch), type, decimals))
        throw Result(3, 9999, {});
    channel.SetType(type);
    channel.SetDecimals(decimals);

    channel.SetLowerLimit(-DBL_MAX);
    channel.SetUpperLimit(DBL_MAX);
    channel.SetScaleExpr(NoScaleExpr());
    if constexpr (Variant::HasLimitsAndScale) {
        if (table.IsLowerLimitOn(ch))
            channel.SetLowerLimit(table.GetLowerLimit(ch) * 0.000001);
        if (table.IsUpperLimitOn(ch))
            channel.SetUpperLimit(table.GetUpperLimit(ch) * 0.000001);
        if (table.IsScaleOn(ch)) {
            const QString part = table.GetScaleText(ch);
            if (!part.isEmpty())
                channel.SetScaleExpr(part);
        }
    }

    FileN6ChRawData<Variant>& block = channel.GetBlock();
    // The block's fields mirror the channel's, so the block and the channel report the same times
    // and count.
    block.SetType(type);
    block.SetFirstTime(firstTime);
    block.SetLastTime(lastTime);
    block.SetInterval(interval);
    block.SetCount(count);
    block.SetElementSize(Variant::SampleWidth);
    block.SetCounterFlag(0);
    block.SetCounter(0);
    auto& store = block.GetStore();
    store.clear();
    // count is widened to 64 bits by width, so the product does not wrap in 32 bits.
    store.reserve(static_cast<std::size_t>(count * width));
    for (std::uint64_t k = 0; k < count; ++k) {
        // Starts at the k-th record, then moves to this channel's slot within it.
        const auto at = data.begin() + static_cast<std::ptrdiff_t>(k * recordSize + place * width);
        store.insert(store.end(), at, at + static_cast<std::ptrdiff_t>(width));
    }
    return channel;
}

// Explicit instantiations for the two variants declared extern in the header.
template class FileN6File<FileN6mVariant>;
template class FileN6File<FileN6kVariant>;

} // namespace VnGraphFileLib
