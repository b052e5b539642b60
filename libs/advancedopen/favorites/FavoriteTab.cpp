/*
 * Shows a `Favorite::Node` tree held in `m_root` as a `QTreeWidget`. Each item stores a raw
 * pointer to its node, while the model owns the nodes through shared pointers. `Load` reads the
 * file and rebuilds every item from the model. Commands, drag and drop, and label edits change the
 * model and the items together and set `m_changed`, which `SaveIfChanged` writes out on focus loss
 * and destruction. A change of current item reports the node through `onItemChanged`, which
 * `ShowFavoriteOnPage` uses to push a favorite to a `FolderMain` page, while
 * `AddFavoriteFromFolderPage` adds a favorite from that page.
 */
#include "libs/advancedopen/favorites/FavoriteTab.h"

#include "VnGraphAdvancedOpen.h"
#include "kits/listctrl/ListCtrlKit.h"
#include "libs/advancedopen/favorites/DlgFavoriteModify.h"
#include "libs/advancedopen/folderindex/FolderMain.h"
#include "libs/advancedopen/window/PathHelpers.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/widgets/Menus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFile>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace vnadvopen {

namespace {

constexpr unsigned int IconFavorite = 581;
constexpr unsigned int IconClosedFolder = 582;
constexpr unsigned int IconOpenFolder = 583;
constexpr unsigned int IdsNewFolder = 119;
constexpr unsigned int IdsNewFavorite = 120;
constexpr unsigned int IdsDeleteFavorite = 121;
constexpr unsigned int IdsDeleteFolder = 122;
constexpr unsigned int IdsDeleteCaption = 123;

constexpr int NodeRole = Qt::UserRole;

// A favorite's tip: its name and, when it has one, its memo on the next line.
QString TipOf(const Favorite::Node& node)
{
    const QString memo = node.GetPrm().memo;
    return memo.isEmpty() ? node.name : node.name + u'\n' + memo;
}

}  // namespace

FavoriteTab::FavoriteTab(QWidget* parent, VnGraphAdvancedOpenCallbacks* host)
    : QTreeWidget(parent), m_host(host), m_closedFolder(LoadResIcon(IconClosedFolder)),
      m_openFolder(LoadResIcon(IconOpenFolder)), m_favorite(LoadResIcon(IconFavorite))
{
    setObjectName(QString::number(Id));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setExpandsOnDoubleClick(true);
    // Only folders have children, so only folder items swap their icons when expanded or
    // collapsed.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { item->setIcon(0, m_openFolder); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { item->setIcon(0, m_closedFolder); });
    // A null current item is not reported here; `OnDelete` reports the empty case itself.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current)
            ShowOnPage(current);
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        // An edit of the label ended with a text: the node takes it.
        Favorite::Node* node = NodeOf(item);
        // Only edits made with signals unblocked get here: `Rebuild` and `OnEdit` block them, so
        // text set from code is not counted twice.
        if (node && node->name != item->text(0)) {
            node->name = item->text(0);
            m_changed = true;
        }
    });
}

FavoriteTab::~FavoriteTab()
{
    // Pending changes are saved when the tab goes away; a failure is reported through the host.
    SaveIfChanged();
}

Favorite::Node* FavoriteTab::NodeOf(const QTreeWidgetItem* item)
{
    // The pointer stays valid only while its node is in the model, so items must be deleted or
    // rebuilt whenever nodes are removed.
    return item ? reinterpret_cast<Favorite::Node*>(item->data(0, NodeRole).value<quintptr>()) : nullptr;
}

void FavoriteTab::Load()
{
    const QString path = m_host ? m_host->GetFavoritePath() : QString();
    Favorite::LoadFailure failure = Favorite::LoadOk;
    Favorite::LoadFavorites(path, m_root, &failure);
    Rebuild();
    if (failure == Favorite::LoadOk)
        return;
    // Kept beside the file before anything can be written over it.
    QFile::copy(path, path + u'.' + QString::number(std::int32_t(QDateTime::currentSecsSinceEpoch())));
    // The failure code is shown as a number in the message, together with the path.
    m_host->ShowError(QString(), FormatResString(IdsReadFailed, int(failure), path), window());
}

int FavoriteTab::WriteIfChanged()
{
    // Nothing to write gives 0. A failed save keeps `m_changed` set, so a later call tries again.
    if (!m_changed || !m_host)
        return 0;
    const int code = Favorite::SaveFavorites(m_host->GetFavoritePath(), m_root);
    if (code == 0)
        m_changed = false;
    return code;
}

void FavoriteTab::SaveIfChanged()
{
    if (const int code = WriteIfChanged(); code != 0)
        m_host->ShowError(QString(), FormatResString(IdsWriteFailed, code, m_host->GetFavoritePath()), window());
}

QTreeWidgetItem* FavoriteTab::MakeItem(Favorite::Node& node) const
{
    auto* item = new QTreeWidgetItem(QStringList{node.name});
    // Only the node's address is stored; the item owns nothing in the model.
    item->setData(0, NodeRole, QVariant::fromValue(quintptr(&node)));
    // Every item, leaves included, can be edited, dragged and dropped on; a drop on a leaf is sent
    // to its folder by `FolderItemOf`.
    item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    if (node.IsLeaf() != 0) {
        item->setIcon(0, m_favorite);
        item->setToolTip(0, TipOf(node));
    } else {
        item->setIcon(0, m_closedFolder);
    }
    return item;
}

QTreeWidgetItem* FavoriteTab::InsertNode(QTreeWidgetItem* parent, bool addToModel,
                                         const std::shared_ptr<Favorite::Node>& node)
{
    // Passing false means the node is already in the model, as in `Rebuild` and the recursion
    // below, so it is not added twice.
    if (addToModel) {
        // A null parent item stands for the root.
        Favorite::Node* parentNode = parent ? NodeOf(parent) : &m_root;
        parentNode->AddChild(node);
    }
    QTreeWidgetItem* item = MakeItem(*node);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    // Builds items for the whole subtree, so a folder is inserted with all its contents.
    for (const auto& child : node->children)
        InsertNode(item, false, child);
    if (parent)
        parent->setExpanded(true);
    return item;
}

void FavoriteTab::Rebuild()
{
    setUpdatesEnabled(false);
    // Blocking signals keeps `currentItemChanged` and `itemChanged` from firing for items being
    // built.
    const QSignalBlocker blocker(this);
    clear();
    for (const auto& node : m_root.children)
        InsertNode(nullptr, false, node);
    setUpdatesEnabled(true);
}

QTreeWidgetItem* FavoriteTab::FolderItemOf(QTreeWidgetItem* target)
{
    const Favorite::Node* node = NodeOf(target);
    // A leaf gives its parent item, and a top-level leaf gives null, which means the root; a
    // folder or null stays as it is. So adding beside a top-level favorite adds at the root.
    return node && node->IsLeaf() != 0 ? target->parent() : target;
}

void FavoriteTab::AddLeaf(QTreeWidgetItem* target, const PrmFavorite& prm)
{
    auto leaf = std::make_shared<Favorite::Leaf>();
    leaf->SetPrm(prm);
    QTreeWidgetItem* item = InsertNode(FolderItemOf(target), true, leaf);
    setCurrentItem(item);
    m_changed = true;
}

bool FavoriteTab::DropItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    // A folder cannot be dropped into itself or any of its descendants; the move is refused and
    // nothing changes.
    for (QTreeWidgetItem* above = target; above; above = above->parent())
        if (above == dragged)
            return false;
    target = FolderItemOf(target);
    Favorite::Node* node = NodeOf(dragged);
    Favorite::Node* targetNode = target ? NodeOf(target) : &m_root;
    // `moved` keeps the node alive between its removal and its new `AddChild`.
    const std::shared_ptr<Favorite::Node> moved = node->parent->RemoveChild(node);
    targetNode->AddChild(moved);
    // A new item is built instead of moving the old one; the old item's children are copied before
    // `dragged` is deleted.
    QTreeWidgetItem* copy = MakeItem(*moved);
    if (target)
        target->addChild(copy);
    else
        addTopLevelItem(copy);
    CopyChildrenSorted(*dragged, *copy);
    // Deleting `dragged` also deletes its child items; the copies point at the same nodes.
    delete dragged;
    copy->setExpanded(true);
    if (target)
        target->setExpanded(true);
    m_changed = true;
    return true;
}

void FavoriteTab::CopyChildrenSorted(const QTreeWidgetItem& from, QTreeWidgetItem& copy)
{
    std::vector<const QTreeWidgetItem*> children;
    for (int i = 0; i < from.childCount(); ++i)
        children.push_back(from.child(i));
    // The view sorts the moved levels by their texts; the model keeps its order, which the next
    // rebuild shows.
    std::stable_sort(children.begin(), children.end(),
                     [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return a->text(0) < b->text(0); });
    for (const QTreeWidgetItem* child : children) {
        QTreeWidgetItem* item = MakeItem(*NodeOf(child));
        copy.addChild(item);
        CopyChildrenSorted(*child, *item);
        item->setExpanded(child->isExpanded());
    }
}

bool FavoriteTab::IsCommandEnabled(unsigned int id) const
{
    const Favorite::Node* node = NodeOf(currentItem());
    switch (id) {
    case IdAddFolder:
    case IdAddFavorite:
        return true;
    case IdAddCopy:
    case IdEdit:
        return node && node->IsLeaf() != 0;
    case IdRename:
    case IdDelete:
        return node != nullptr;
    default:
        return false;
    }
}

bool FavoriteTab::OnCommand(unsigned int id)
{
    // Ids it does not handle give false, so the caller can send them elsewhere; a disabled command
    // is consumed and does nothing.
    if (!HasCommandHandler(id))
        return false;
    if (!IsCommandEnabled(id))
        return true;
    switch (id) {
    case IdAddFolder:
        OnAddFolder();
        break;
    case IdAddFavorite:
        OnAddFavorite(false);
        break;
    case IdAddCopy:
        OnAddFavorite(true);
        break;
    case IdRename:
        editItem(currentItem(), 0);
        break;
    case IdEdit:
        OnEdit();
        break;
    default:
        // Only `IdDelete` gets here, since `HasCommandHandler` filtered the ids above.
        OnDelete();
        break;
    }
    return true;
}

bool FavoriteTab::OnUpdateCmdUI(CCmdUI& ui)
{
    if (!HasCommandHandler(ui.m_nID))
        return false;
    // Menu and toolbar states follow the same rules as `OnCommand`, through `IsCommandEnabled`.
    ui.Enable(IsCommandEnabled(ui.m_nID));
    return true;
}

bool FavoriteTab::HasCommandHandler(unsigned int id) const
{
    return id == IdAddFolder || id == IdAddFavorite || id == IdAddCopy || id == IdRename || id == IdEdit || id == IdDelete;
}

void FavoriteTab::OnInitMenuPopup(QMenu* menu)
{
    UpdatePopupMenuCmdUI(menu, this);
}

void FavoriteTab::OnAddFolder()
{
    auto folder = std::make_shared<Favorite::Node>();
    folder->name = LoadResString(IdsNewFolder);
    QTreeWidgetItem* item = InsertNode(FolderItemOf(currentItem()), true, folder);
    setCurrentItem(item);
    // Only a name the user confirms marks the tree changed.
    QMetaObject::invokeMethod(this, [this] { OnCommand(IdRename); }, Qt::QueuedConnection);
}

void FavoriteTab::OnAddFavorite(bool copy)
{
    PrmFavorite prm;
    if (copy) {
        // A copy keeps every setting and appends " - " and the new-favorite text to its name.
        prm = NodeOf(currentItem())->GetPrm();
        prm.name += QStringLiteral(" - ") + LoadResString(IdsNewFavorite);
    } else {
        prm.name = LoadResString(IdsNewFavorite);
    }
    // Unlike a new folder, a new favorite marks the tree changed at once, inside `AddLeaf`.
    AddLeaf(currentItem(), prm);
    QMetaObject::invokeMethod(this, [this] { OnCommand(IdRename); }, Qt::QueuedConnection);
}

void FavoriteTab::OnEdit()
{
    QTreeWidgetItem* item = currentItem();
    Favorite::Node* node = NodeOf(item);
    DlgFavoriteModify dialog(parentWidget(), m_host);
    // Assigned before `exec`, so the dialog's first show fills from this record.
    dialog.prm = node->GetPrm();
    if (dialog.exec() == QDialog::Accepted) {
        node->SetPrm(dialog.prm);
        // Blocked so that `setText` does not reach the label-edit handler; `SetPrm` has already
        // set the name.
        const QSignalBlocker blocker(this);
        item->setText(0, node->name);
        item->setToolTip(0, TipOf(*node));
        ShowOnPage(item);
        m_changed = true;
    }
    setFocus();
}

void FavoriteTab::OnDelete()
{
    QTreeWidgetItem* item = currentItem();
    Favorite::Node* node = NodeOf(item);
    const QString text = node->IsLeaf() != 0 ? FormatResString(IdsDeleteFavorite, node->name)
                                             : FormatResString(IdsDeleteFolder, node->name, node->name);
    if (m_host && m_host->AskYesNo(LoadResString(IdsDeleteCaption), text, window()) != 0) {
        // The subtree lives until its items are gone.
        const std::shared_ptr<Favorite::Node> removed = node->parent->RemoveChild(node);
        delete item;
        m_changed = true;
        // The view made another item current and showed it, or left none: the page must not go
        // on searching the folders of what is gone.
        if (!currentItem())
            ShowOnPage(nullptr);
    }
    setFocus();
}

void FavoriteTab::ShowOnPage(QTreeWidgetItem* item)
{
    if (onItemChanged)
        onItemChanged(NodeOf(item));
}

void FavoriteTab::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    if (onFocus)
        onFocus(Id);
}

void FavoriteTab::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    // Changes are written whenever the tree loses focus, not only on destruction.
    SaveIfChanged();
}

void FavoriteTab::keyPressEvent(QKeyEvent* event)
{
    // While a label is being edited, Delete goes to the editor and does not delete the item.
    if (event->key() == Qt::Key_Delete && state() != EditingState) {
        OnCommand(IdDelete);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void FavoriteTab::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // The menu is for the item under the cursor, or for none.
        if (item)
            setCurrentItem(item);
        else
            setCurrentItem(nullptr);
        // A right-click never reaches the base class, so it starts no drag or selection change
        // beyond the current item.
        return;
    }
    QTreeWidget::mousePressEvent(event);
    // Choosing the only item changes no selection; it is shown all the same.
    if (item && topLevelItemCount() == 1 && m_root.children.size() == 1 && item->childCount() == 0)
        ShowOnPage(item);
}

void FavoriteTab::mouseDoubleClickEvent(QMouseEvent* event)
{
    const Favorite::Node* node = NodeOf(itemAt(event->position().toPoint()));
    // Double-clicking a favorite opens its editor; folders keep the default expand and collapse.
    if (node && node->IsLeaf() != 0) {
        OnCommand(IdEdit);
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

void FavoriteTab::contextMenuEvent(QContextMenuEvent* event)
{
    const auto popup = ResModule::FindSubMenu(QStringLiteral("TcFavorite"));
    // Without a "TcFavorite" menu resource, no menu is shown.
    if (!popup)
        return;
    QMenu menu;
    AppendMenuItems(menu, popup->items);
    if (const unsigned int id = CContextMenuManager::TrackPopupMenu(menu, event->globalPos(), this))
        QMetaObject::invokeMethod(this, [this, id] { OnCommand(id); }, Qt::QueuedConnection);
}

void FavoriteTab::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // Only drags from this tree are accepted, and never onto the dragged item or below it; empty
    // space gives a null target, which means the root.
    bool allowed = event->source() == this;
    for (QTreeWidgetItem* above = target; allowed && above; above = above->parent())
        allowed = above != currentItem();
    if (allowed)
        event->acceptProposedAction();
    else
        event->ignore();
}

void FavoriteTab::dropEvent(QDropEvent* event)
{
    // The dragged item is taken to be the current one.
    QTreeWidgetItem* dragged = currentItem();
    if (event->source() == this && dragged)
        DropItem(dragged, itemAt(event->position().toPoint()));
    // The tree moved the item itself: the view must not remove the source as well.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ShowFavoriteOnPage(const Favorite::Node* node, FolderMain& page)
{
    // With no node, the page gets an empty record and no `ApplySettings`; a folder gives a default
    // record, which is applied.
    if (!node) {
        page.SetBaseSettings(PrmFavorite());
        return;
    }
    page.SetBaseSettings(node->GetPrm());
    page.ApplySettings();
}

// Returns 1 when a favorite was added and 0 on cancel. The title is the first folder's `PathTitle`
// plus " - " and the new-favorite text.
int AddFavoriteFromFolderPage(const PrmFavorite& settings, FavoriteTab& tree, VnGraphAdvancedOpenCallbacks* host,
                              QWidget* owner, const std::function<void()>& showFavorites)
{
    PrmFavorite prm = settings;
    const QString first = prm.folders.empty() ? QString() : prm.folders.front().path;
    prm.name = PathTitle(first) + QStringLiteral(" - ") + LoadResString(IdsNewFavorite);
    // A `QPointer` becomes null if the focused widget is destroyed meanwhile, so focus is restored
    // only to a widget that still exists.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    DlgFavoriteModify dialog(owner, host);
    dialog.prm = prm;
    if (dialog.exec() != QDialog::Accepted) {
        if (focused)
            focused->setFocus();
        return 0;
    }
    // A null target makes `FolderItemOf` give null, so the favorite is added at the root.
    tree.AddLeaf(nullptr, dialog.prm);
    if (showFavorites)
        showFavorites();
    return 1;
}

}  // namespace vnadvopen
