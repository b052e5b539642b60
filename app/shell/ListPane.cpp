/*
 * A docking pane that hosts a single list control, loads its column layout on hosting and saves it
 * when the pane is destroyed.
 */
#include "app/shell/ListPane.h"

#include "app/core/VngListCtrl.h"

ListPane::ListPane(int id, unsigned int captionId, unsigned int iconId, QWidget* parent)
    : DockPane(id, captionId, iconId, parent)
{
}

ListPane::~ListPane()
{
    SaveColumnState();
}

void ListPane::SaveColumnState()
{
    if (m_list)
        m_list->SaveColumnState();
}

bool ListPane::HostList(VngListCtrl* list, bool made)
{
    if (!made)
        return false;
    setWidget(list);
    list->LoadColumnState();
    m_list = list;
    return true;
}
