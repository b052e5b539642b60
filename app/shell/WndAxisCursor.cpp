#include "app/shell/WndAxisCursor.h"

namespace {
constexpr unsigned int kCaption = 2331;  // "軸カーソル情報"
constexpr unsigned int kIcon = 541;
}  // namespace

WndAxisCursor::WndAxisCursor(QWidget* parent) : DockPane(kPaneId, kCaption, kIcon, parent) {}

WndAxisCursor::~WndAxisCursor() = default;
