/*
 * Loads and saves a whole common binary recorded-data file and turns its channels into graph
 * channels. LoadImpl sizes the channel list from the header mask, then reads each channel in
 * order. SaveImpl writes them back in the same order and does not check the list against the mask.
 * GetChannels and TakeChannels share MakeChannels and differ only in whether each GCh copies or
 * takes the samples; both append the derived cumulative channels after the source channels.
 */
#include "core/filelib/FileKmp.h"

#include "core/filelib/FileKmpChCumulative.h"
#include "core/filelib/GCh.h"
#include "core/filelib/Result.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

// These are the source device types that can carry an accumulated total, and the cumulative
// channel types made from them.
constexpr std::uint32_t TypeIlluminance = 73;
constexpr std::uint32_t KmpFileTypeUv = 85;
constexpr std::uint32_t TypeIlluminanceCumulative = 329;
constexpr std::uint32_t TypeUvCumulative = 341;

// Serials whose top four bits are 5 or 14 take the Japanese cumulative channel names.
bool HasJapaneseNames(std::uint32_t serial)
{
    const std::uint32_t series = serial >> 28;
    return series == 5 || series == 14;
}

// The one-record cumulative channel of `source`, whose header carries the accumulated total.
FileKmpChCumulative MakeCumulative(const FileKmpCh& source, std::uint32_t type, QString name)
{
    // Truncated toward zero, so a channel without samples (last time -1) gives second 0.
    const std::int64_t seconds = source.GetLastTime() / 1000;
    // Example: a last time of 1,120,000 ms gives 1120 s. A value that does not fit the record's
    // unsigned 32-bit seconds stops the whole GetChannels call.
    if (seconds < 0 || seconds > std::numeric_limits<std::uint32_t>::max())
        throw Result(55, 2120, "VnGraphFileLib::FileKmp::GetChannels");

    FileKmpChCumulative channel;
    channel.SetSerial(source.GetSerial());
    channel.SetChName(name);
    channel.SetType(type);
    channel.SetTimeDiff(source.GetTimeDiff());
    channel.SetStdBias(source.GetStdBias());
    channel.SetDstBias(source.GetDstBias());
    channel.SetHeaderValue(source.GetHeaderValue67());
    // The single record holds the header's u16 at 128, the seconds computed above and the raw
    // total at 131.
    channel.AddRecord({source.GetHeaderValue128(), static_cast<std::uint32_t>(seconds),
                       source.GetCumulativeRaw()});
    return channel;
}

// The channel that `make` makes of each source, then the cumulative channels (FileKmp::GetChannels):
// these read only the sources' headers.
template <typename Make>
std::vector<std::shared_ptr<ICh>> MakeChannels(std::vector<FileKmpCh>& sources, Make make)
{
    std::vector<std::shared_ptr<ICh>> channels;
    // Cumulative channels are gathered separately and appended at the end, so the source channels
    // keep indices 0 to n-1.
    std::vector<std::shared_ptr<ICh>> cumulative;
    for (FileKmpCh& channel : sources) {
        channels.push_back(make(channel));
        if (!channel.HasCumulative())
            continue;
        const bool japanese = HasJapaneseNames(channel.GetSerial());
        switch (channel.GetType()) {
        case TypeIlluminance:
            cumulative.push_back(MakeGCh(MakeCumulative(
                channel, TypeIlluminanceCumulative,
                japanese ? u"積算照度"_s : u"Cumulative Illuminance"_s)));
            break;
        case KmpFileTypeUv:
            cumulative.push_back(MakeGCh(MakeCumulative(
                channel, TypeUvCumulative,
                japanese ? u"積算紫外線量"_s : u"Cumulative Amount of UV Light"_s)));
            break;
        // A total marker on any other device type adds no channel.
        default:
            break;
        }
    }
    channels.insert(channels.end(), cumulative.begin(), cumulative.end());
    return channels;
}

} // namespace

void FileKmp::SaveImpl(std::ostream& os)
{
    header_.SaveImpl(os);
    for (FileKmpCh& channel : channels_)
        channel.SaveImpl(os);
}

void FileKmp::LoadImpl(std::istream& is)
{
    header_.LoadImpl(is);
    // assign discards the channels of an earlier load. If a channel throws, the earlier channels
    // stay loaded, the failing one is partly read and the later ones stay as constructed.
    channels_.assign(static_cast<std::size_t>(header_.GetChannelCount()), FileKmpCh());
    for (FileKmpCh& channel : channels_)
        channel.LoadImpl(is);
}

std::vector<std::shared_ptr<ICh>> FileKmp::GetChannels()
{
    return MakeChannels(channels_, [](const FileKmpCh& channel) { return MakeGCh(channel); });
}

std::vector<std::shared_ptr<ICh>> FileKmp::TakeChannels()
{
    return MakeChannels(channels_, [](FileKmpCh& channel) { return MakeGChTakingBlocks(channel); });
}

} // namespace VnGraphFileLib
