#include "app/shell/WndChannel.h"

namespace {
constexpr unsigned int kCaption = 2330;  // "チャンネル一覧"
constexpr unsigned int kIcon = 540;
}  // namespace

WndChannel::WndChannel(QWidget* parent) : DockPane(kPaneId, kCaption, kIcon, parent) {}

WndChannel::~WndChannel() = default;
