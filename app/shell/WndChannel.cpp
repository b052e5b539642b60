#include "app/shell/WndChannel.h"

#include "app/panes/LCChTable.h"

namespace {
constexpr unsigned int kCaption = 2330;  // "チャンネル一覧"
constexpr unsigned int kIcon = 540;
}  // namespace

WndChannel::WndChannel(QWidget* parent) : ListPane(kPaneId, kCaption, kIcon, parent), m_list(new LCChTable(this)) {}

WndChannel::~WndChannel() = default;

bool WndChannel::Create()
{
    return HostList(m_list, m_list->Create());
}
