/*
 * Shows the file system's folders as a one-column tree and reports the current folder to its
 * FolderMain page. Each change of the current index stores the folder's path and passes it to
 * SetTargetFolder. The context menu is built from the resource menu named FolderTab. Its chosen
 * command runs through OnCommand, which starts a search or hands the page's search settings to
 * onAddFavorite. Both commands need a selected folder and a page set with SetMainPage, and
 * OnUpdateCmdUI enables them only while a folder is selected.
 */
#include "libs/advancedopen/folderindex/FolderTab.h"

#include "kits/listctrl/ListCtrlKit.h"
#include "libs/advancedopen/folderindex/FolderMain.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/widgets/Menus.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMenu>

namespace vnadvopen {

FolderTab::FolderTab(QWidget* parent) : QTreeView(parent), m_model(std::make_unique<QFileSystemModel>())
{
    setObjectName(QString::number(Id));
    m_model->setIconProvider(&m_icons);
    // Only folders and drives are listed, without the . and .. entries, so every index in the tree
    // is a folder.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model.get());
    // Column 0 holds the name; the model's other columns are hidden, and so is the header.
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    setHeaderHidden(true);
    setSelectionMode(SingleSelection);
    // The root is opened so that the top-level folders show at once.
    expand(m_model->index(QDir::rootPath()));
}

FolderTab::~FolderTab() = default;

void FolderTab::SelectPath(const QString& path)
{
    // A path that does not exist, or that names a file, gives an invalid index. That clears the
    // selection, and currentChanged then empties m_path.
    const QModelIndex index = path.isEmpty() || !QFileInfo(path).isDir() ? QModelIndex() : m_model->index(path);
    setCurrentIndex(index);
    if (index.isValid())
        scrollTo(index);
}

void FolderTab::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    // The path is stored before the page is told, so GetPath already returns the new folder during
    // SetTargetFolder.
    m_path = current.isValid() ? m_model->filePath(current) : QString();
    if (m_main)
        m_main->SetTargetFolder(m_path);
}

void FolderTab::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    if (onFocus)
        onFocus(Id);
}

void FolderTab::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a resource menu of that name, no context menu opens.
    const auto popup = ResModule::FindSubMenu(QStringLiteral("FolderTab"));
    if (!popup)
        return;
    QMenu menu;
    AppendMenuItems(menu, popup->items);
    // An id of 0 runs nothing.
    if (const unsigned int id = CContextMenuManager::TrackPopupMenu(menu, event->globalPos(), this))
        OnCommand(id);
}

bool FolderTab::OnCommand(unsigned int id)
{
    // Other ids return false so that they can reach another target. These two return true even
    // when there is no folder or page and they do nothing.
    if (id != IdSearch && id != IdAddFavorite)
        return false;
    if (m_path.isEmpty() || !m_main)
        return true;
    if (id == IdSearch)
        m_main->Search(1);
    else if (onAddFavorite)
        onAddFavorite(m_main->GetSearchSettings());
    return true;
}

bool FolderTab::OnUpdateCmdUI(CCmdUI& ui)
{
    if (ui.m_nID != IdSearch && ui.m_nID != IdAddFavorite)
        return false;
    ui.Enable(!m_path.isEmpty());
    return true;
}

bool FolderTab::HasCommandHandler(unsigned int id) const
{
    return id == IdSearch || id == IdAddFavorite;
}

void FolderTab::OnInitMenuPopup(QMenu* menu)
{
    UpdatePopupMenuCmdUI(menu, this);
}

}  // namespace vnadvopen
