/*
 * Base list of the window. It loads the column-menu texts at construction and keeps a default
 * column layout in m_layout. Layouts are turned into and out of text with the list kit's
 * column-state parser and formatter. The context menu is built from the resource pop-up named
 * after the runtime class, followed by the column sub-menu. ApplyLayout and ResetColumns both
 * apply m_layout, which stays empty until SetDefaultLayout fills it.
 */
#include "libs/advancedopen/window/LcBase.h"

#include "kits/listctrl/ListCtrlKit.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/widgets/Menus.h"

#include <QMenu>

namespace vnadvopen {

namespace {

constexpr int DefaultColumnWidth = 100;

}  // namespace

LcBase::LcBase(QWidget* parent, bool ownerData) : PUListCtrl(parent, ownerData)
{
    columnMenuCaption = LoadResString(109);
    showAllText = LoadResString(110);
    hideAllText = LoadResString(111);
    resetText = LoadResString(112);
    resetQuestion = LoadResString(113);
}

int LcBase::LoadContextMenu(QMenu& menu)
{
    const auto popup = ResModule::FindSubMenu(ContextMenuName());
    if (!popup)
        return 0;
    AppendMenuItems(menu, popup->items);
    return 1;
}

void LcBase::ApplyLayout()
{
    ApplyColumnState(m_layout);
}

int LcBase::SetLayoutText(const QString& text)
{
    std::vector<ColumnState> states;
    // The && stops at a failed parse, so no partial layout is applied.
    return ParseColumnState(text, states) && ApplyColumnState(states) ? 1 : 0;
}

QString LcBase::GetLayoutText()
{
    std::vector<ColumnState> states;
    GetColumnState(states);
    return FormatColumnState(states, true);
}

int LcBase::SetDefaultLayout(const QString& text, int columns)
{
    std::vector<ColumnState> states;
    // The parser's result is not checked; only the number of entries decides. Example: a text of 3
    // entries with columns 4 gives {0,100,1} through {3,100,1}.
    ParseColumnState(text, states);
    if (int(states.size()) != columns) {
        states.clear();
        for (int i = 0; i < columns; ++i)
            states.push_back(ColumnState{i, DefaultColumnWidth, 1});
    }
    m_layout = std::move(states);
    return 1;
}

QString LcBase::ContextMenuName() const
{
    const QString name = QString::fromLatin1(metaObject()->className());
    // Example: "vnadvopen::LcRowIcon" gives "LcRowIcon"; a name without ':' gives -1 + 1 = 0,
    // which keeps the whole name.
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

void LcBase::OnContextMenu(const QPoint& screenPos)
{
    PUListCtrl_PopupMenuLock lock;
    // When the lock cannot be taken, no menu is shown.
    if (!lock.Lock(1))
        return;
    QMenu menu;
    if (LoadContextMenu(menu) == 0)
        return;
    // Both menus live on the stack; the sub-menu's action is taken out of menu again after
    // tracking.
    QMenu columnMenu(columnMenuCaption);
    QAction* appended = nullptr;
    if (addColumnMenu != 0 && BuildColumnMenu(columnMenu))
        appended = menu.addMenu(&columnMenu);
    const unsigned int id = CContextMenuManager::TrackPopupMenu(menu, screenPos, this);
    // An id of 0 means nothing was chosen.
    if (id != 0)
        PostCommand(id);
    if (appended != nullptr)
        menu.removeAction(appended);
}

void LcBase::ResetColumns()
{
    ApplyLayout();
}

}  // namespace vnadvopen
