/*
 * Hosts the channel table in a docking pane and hands the table's own Create result to HostList.
 */
#include "app/shell/WndChannel.h"

#include "app/panes/LCChTable.h"

namespace {
constexpr unsigned int kWndChannelCaption = 2330;  // "チャンネル一覧"
constexpr unsigned int kWndChannelIcon = 540;
}  // namespace

WndChannel::WndChannel(QWidget* parent) : ListPane(kPaneId, kWndChannelCaption, kWndChannelIcon, parent), m_list(new LCChTable(this)) {}

WndChannel::~WndChannel() = default;

bool WndChannel::Create()
{
    return HostList(m_list, m_list->Create());
}
