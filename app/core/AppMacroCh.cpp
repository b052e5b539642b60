/*
 * Gives the macro engine a snapshot of one channel. The texts are formatted and the block views
 * built once, in the constructor, so later edits to the channel do not reach an existing view.
 * Kind, decimals and time difference are read live from the shared channel.
 */
#include "app/core/AppMacroCh.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "core/filelib/GCh.h"

int MacroKindOf(const AppCh& channel)
{
    // A user kind is returned as it was stored.
    if (!channel.kind.isDeviceType)
        return channel.kind.userKind;
    switch (channel.kind.deviceType) {
    // Device types 13, 14 and 269 all give 2 when the view unit is 14 and 1 otherwise. So type 14
    // viewed in unit 13 reads as 1.
    case 13: case 14: case 269: return channel.GetViewUnit() == 14 ? 2 : 1;
    case 208: case 209: return 3;
    case 65: case 67: return 4;
    case 66: return 5;
    case 73: return 6;
    case 329: return 7;
    case 85: return 8;
    case 341: return 9;
    case 129: return 10;
    case 145: case 146: case 384: return 11;
    case 77: case 78: case 352: return 12;
    case 333: case 334: case 589: case 590: return 13;
    case 416: return 14;
    default: return 15;
    }
}

AppMacroCh::AppMacroCh(std::shared_ptr<const AppCh> channel)
    : m_channel(std::move(channel)),
      m_serial(FormatChSerial(*m_channel)),
      m_name(FormatChName(*m_channel)),
      m_upperLimit(FormatChUpperLimit(*m_channel)),
      m_lowerLimit(FormatChLowerLimit(*m_channel)),
      m_unit(FormatChUnit(*m_channel)),
      m_scaleExpr(FormatChScaleExpr(*m_channel))
{
    // Each block view shares the channel, so it stays alive as long as any block does.
    for (const auto& block : m_channel->GetCh()->GetBlocks())
        m_blocks.emplace_back(m_channel, block);
}

AppMacroCh::~AppMacroCh() = default;

int AppMacroCh::GetKind() const
{
    return MacroKindOf(*m_channel);
}

int AppMacroCh::GetDecimals() const
{
    return m_channel->GetDecimalPlaces();
}

std::int64_t AppMacroCh::GetTimeDiff() const
{
    return m_channel->GetTimeDiff();
}

const VnGraphMacroDataBlock* AppMacroCh::GetBlock(int index) const
{
    if (index < 0 || index >= GetBlockCount())
        return nullptr;
    return &m_blocks[static_cast<std::size_t>(index)];
}
