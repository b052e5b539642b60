/*
 * Hosts the axis-cursor list in a docking pane and reloads the list each time the pane is shown.
 */
#include "app/shell/WndAxisCursor.h"

#include "app/core/AppStuff.h"
#include "app/panes/LCAxisCursor.h"

namespace {
constexpr unsigned int kCaption = 2331;  // "軸カーソル情報"
constexpr unsigned int kIcon = 541;
}  // namespace

WndAxisCursor::WndAxisCursor(QWidget* parent)
    : ListPane(kPaneId, kCaption, kIcon, parent), m_list(new LCAxisCursor(this))
{
}

WndAxisCursor::~WndAxisCursor() = default;

bool WndAxisCursor::Create()
{
    return HostList(m_list, m_list->Create());
}

void WndAxisCursor::showEvent(QShowEvent* event)
{
    ListPane::showEvent(event);
    // The list is refreshed after the base show handling, and the repaint follows so that the
    // viewport draws the new rows.
    GuardEntry([this] { m_list->Refresh(); });
    m_list->viewport()->update();
}
