/*
 * Implements the template tree widget: each item carries a raw pointer to its FavoriteNode, and
 * every edit changes the model under m_root and the items together so that the two stay in step.
 * Menu picks, keys and clicks mostly post queued calls to OnCommand, which checks the enable rule
 * again when the call runs; the picked node reaches the dialog through m_onItemChanged, also
 * posted. Dragging is done by hand in the mouse handlers: a press records where it happened, a
 * move past the drag distance starts a floating picture, and a release moves the node in the model
 * and rebuilds its items at the new place. Loading and saving go through TemplateFile and report
 * failures through the host callbacks.
 */
#include "libs/thindata/FavoriteTc.h"

#include "VnGraphThinData.h"
#include "libs/thindata/FavoriteModifyDlg.h"
#include "libs/thindata/TemplateFile.h"
#include "libs/thindata/ThinDataRes.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace vnthin {

namespace {

// The item holds the node as a plain void* and does not own it; the model's shared_ptr keeps the
// node alive, so the pointer is only usable while the node stays in the model.
constexpr int NodeRole = Qt::UserRole;
constexpr unsigned int IconFolderClosed = 500;
constexpr unsigned int IconFolderOpen = 501;
constexpr unsigned int IconTemplate = 502;

// The walk starts at the item's parent, so an item is not its own ancestor, and a null item gives
// false; FindDropPlace uses this to forbid dropping a folder into its own subtree.
bool IsAncestor(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

// When `after` is not under `parent`, indexOfChild gives -1 and the insert lands at index 0,
// first; with `after` at index 2 the new item goes to index 3.
void InsertAt(QTreeWidget& tree, QTreeWidgetItem* parent, QTreeWidgetItem* after, QTreeWidgetItem* item)
{
    if (parent)
        parent->insertChild(after ? parent->indexOfChild(after) + 1 : 0, item);
    else
        tree.insertTopLevelItem(after ? tree.indexOfTopLevelItem(after) + 1 : 0, item);
}

}  // namespace

// Label editing of the tree's items, and the drop-target mark while dragging.
class FavoriteTcDelegate : public QStyledItemDelegate {
public:
    // Parented to the tree, so the delegate is deleted with it.
    explicit FavoriteTcDelegate(FavoriteTc& tree) : QStyledItemDelegate(&tree), m_tree(tree) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Caps typed names so that they fit the file's 16-bit length field; other editor types get
        // no limit.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(MaxNameLength);
        return editor;
    }

    // Runs only when the edit ends with a text; Esc closes the editor without it.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // The model is never written directly: OnEndLabelEdit sets the item text and the node name
        // together.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            m_tree.OnEndLabelEdit(m_tree.itemFromIndex(index), line->text());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem marked(option);
        // Paints the current drop target as selected to mark it while dragging; when no drag is
        // running, m_dropTarget is invalid and matches no item.
        if (index == m_tree.m_dropTarget)
            marked.state |= QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, marked, index);
    }

private:
    FavoriteTc& m_tree;
};

FavoriteTcOnItemChanged::FavoriteTcOnItemChanged(std::function<void(const Condition&)> loadCondition)
    : m_loadCondition(std::move(loadCondition))
{
}

void FavoriteTcOnItemChanged::operator()(const FavoriteNode& node) const
{
    // A folder or the root has no condition, so the callback receives a default-constructed
    // Condition.
    m_loadCondition(node.condition ? *node.condition : Condition{});
}

FavoriteTc::FavoriteTc(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Besides OnRename, clicking an item that is already selected starts a label edit.
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The column grows to fit the longest name instead of stretching, so long names bring up the
    // horizontal scroll bar.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setItemDelegate(new FavoriteTcDelegate(*this));
    // Opening and closing a folder swaps its icon through OnItemExpanded.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnItemExpanded(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { OnItemExpanded(item, false); });
}

FavoriteTc::~FavoriteTc() = default;

void FavoriteTc::SetOnItemChanged(std::shared_ptr<FavoriteTcOnItemChanged> onItemChanged)
{
    m_onItemChanged = std::move(onItemChanged);
}

// ---- template file

void FavoriteTc::LoadFile()
{
    // Without callbacks there is no path, so nothing is loaded and the tree stays empty.
    if (!m_callbacks)
        return;
    const QString path = m_callbacks->GetFavoritePath();
    if (!QFileInfo::exists(path)) {
        // With no file, the sample folder fills the root; m_modified is not set here, and nothing
        // is written until SaveFile runs.
        m_root.AddChild(AddSampleTemplates());
        return;
    }
    try {
        TemplateFile::Read(path, m_root);
    } catch (const VnGraphResult& e) {
        // Renames the unreadable file using the current time in seconds, so the next load no
        // longer finds a file at this path.
        TemplateFile::RenameBrokenFile(path, static_cast<std::int32_t>(QDateTime::currentSecsSinceEpoch()));
        // The message is string 2016, the error code in parentheses, a line break and the path,
        // under title 2015.
        const QString text = LoadResString(2016) + QStringLiteral(" (%1)\n").arg(e.code) + path;
        m_callbacks->ShowFailed(LoadResString(2015), text, this);
    }
}

void FavoriteTc::SaveFile()
{
    if (!m_callbacks)
        return;
    try {
        TemplateFile::Write(m_callbacks->GetFavoritePath(), m_root);
        // Cleared only after Write returns; a throw skips this line and the flag stays set.
        m_modified = false;
    } catch (const VnGraphResult& e) {
        const QString text =
            LoadResString(2014) + QStringLiteral(" (%1)\n").arg(e.code) + m_callbacks->GetFavoritePath();
        m_callbacks->ShowFailed(LoadResString(2015), text, this);
    }
}

// ---- filling

bool FavoriteTc::InitImages()
{
    // Each index is taken before its push, so the three pictures sit at 0, 1 and 2; until
    // InitImages runs the indexes stay -1 and Image returns an empty icon.
    m_images.clear();
    m_imageFolderClosed = int(m_images.size());
    m_images.push_back(LoadResIcon(IconFolderClosed));
    m_imageFolderOpen = int(m_images.size());
    m_images.push_back(LoadResIcon(IconFolderOpen));
    m_imageTemplate = int(m_images.size());
    m_images.push_back(LoadResIcon(IconTemplate));
    setIconSize(QSize(16, 16));
    return true;
}

QIcon FavoriteTc::Image(int index) const
{
    return index >= 0 && index < int(m_images.size()) ? m_images[std::size_t(index)] : QIcon();
}

void FavoriteTc::FillTree()
{
    // Repaints are held off while every item is rebuilt. clear deletes only items; the nodes
    // belong to the model and stay.
    setUpdatesEnabled(false);
    clear();
    // The root has no item, so its children become the top-level items.
    for (const auto& child : m_root.children)
        InsertNode(nullptr, child);
    setUpdatesEnabled(true);
}

// Recursive over the model; addToModel is false because the nodes are already in it. Expanding the
// parent after each child opens every folder that has children.
QTreeWidgetItem* FavoriteTc::InsertNode(QTreeWidgetItem* parent, const std::shared_ptr<FavoriteNode>& node)
{
    QTreeWidgetItem* item = nullptr;
    if (node->IsTemplate()) {
        item = InsertTemplateItem(parent, node, false);
    } else {
        item = InsertFolderItem(parent, node, false);
        for (const auto& child : node->children)
            InsertNode(item, child);
    }
    if (parent)
        parent->setExpanded(true);
    return item;
}

QTreeWidgetItem* FavoriteTc::InsertFolderItem(QTreeWidgetItem* parent, const std::shared_ptr<FavoriteNode>& node,
                                              bool addToModel)
{
    return InsertItem(parent, node, m_imageFolderClosed, addToModel);
}

QTreeWidgetItem* FavoriteTc::InsertTemplateItem(QTreeWidgetItem* parent, const std::shared_ptr<FavoriteNode>& node,
                                                bool addToModel)
{
    return InsertItem(parent, node, m_imageTemplate, addToModel);
}

QTreeWidgetItem* FavoriteTc::InsertItem(QTreeWidgetItem* parent, const std::shared_ptr<FavoriteNode>& node, int image,
                                        bool addToModel)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, node->name);
    item->setIcon(0, Image(image));
    // The same node pointer is what NodeOf reads back and what FindItem compares against.
    item->setData(0, NodeRole, QVariant::fromValue(static_cast<void*>(node.get())));
    // There are no drag or drop flags: Qt's own drag and drop is not used, since the mouse
    // handlers do the dragging.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    // Both the item and the node are appended last, which keeps item order and child order the
    // same.
    if (addToModel)
        (parent ? NodeOf(parent) : &m_root)->AddChild(node);
    return item;
}

void FavoriteTc::DeleteNode(QTreeWidgetItem* item)
{
    // The node is read before the item is deleted. RemoveChild's returned shared_ptr is dropped
    // here, so the node dies unless a caller still holds it, as OnDelete does; deleting the item
    // also deletes the items below it.
    FavoriteNode* node = NodeOf(item);
    if (node && node->parent)
        node->parent->RemoveChild(node);
    delete item;
}

QTreeWidgetItem* FavoriteTc::CopyItem(QTreeWidgetItem* item, QTreeWidgetItem* newParent, QTreeWidgetItem* insertAfter)
{
    auto* copy = new QTreeWidgetItem;
    copy->setText(0, item->text(0));
    copy->setIcon(0, item->icon(0));
    // The copy points at the same node; the model is not touched here.
    copy->setData(0, NodeRole, item->data(0, NodeRole));
    copy->setFlags(item->flags());
    InsertAt(*this, newParent, insertAfter, copy);
    for (int i = 0; i < item->childCount(); ++i)
        CopyItem(item->child(i), copy, i > 0 ? copy->child(i - 1) : nullptr);
    // Set after the children exist, so an open folder reopens with its contents.
    copy->setExpanded(item->isExpanded());
    return copy;
}

FavoriteNode* FavoriteTc::NodeOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<FavoriteNode*>(item->data(0, NodeRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* FavoriteTc::FindItem(const FavoriteNode* node) const
{
    // A linear walk over every item; null when the node is no longer shown. The iterator needs a
    // non-const tree, hence the const_cast.
    for (QTreeWidgetItemIterator it(const_cast<FavoriteTc*>(this)); *it; ++it)
        if (NodeOf(*it) == node)
            return *it;
    return nullptr;
}

QTreeWidgetItem* FavoriteTc::SelectedItem() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    // Single selection, so there is at most one item.
    return items.isEmpty() ? nullptr : items.front();
}

QTreeWidgetItem* FavoriteTc::FolderItemFor(QTreeWidgetItem* selected)
{
    const FavoriteNode* node = NodeOf(selected);
    // Nothing selected gives null, the top level; a top-level template also gives null through its
    // null parent().
    return node && node->IsTemplate() ? selected->parent() : selected;
}

// ---- commands

bool FavoriteTc::IsCommandEnabled(unsigned int id) const
{
    // Folder and template commands depend on the selection read at call time; adding commands need
    // none.
    const FavoriteNode* node = NodeOf(SelectedItem());
    switch (id) {
    case CmdAddFolder:
    case CmdAddTemplate:
    case CmdAddSamples: return true;
    case CmdCopyTemplate:
    case CmdEdit: return node && node->IsTemplate();
    case CmdRename:
    case CmdDelete: return node != nullptr;
    default: return false;
    }
}

bool FavoriteTc::HasCommandHandler(unsigned int id) const
{
    switch (id) {
    case CmdAddFolder:
    case CmdAddTemplate:
    case CmdCopyTemplate:
    case CmdRename:
    case CmdEdit:
    case CmdDelete:
    case CmdAddSamples: return true;
    default: return false;
    }
}

bool FavoriteTc::OnUpdateCmdUI(CCmdUI& ui)
{
    // Ids this tree does not handle are left untouched and reported with false.
    if (!HasCommandHandler(ui.m_nID))
        return false;
    ui.Enable(IsCommandEnabled(ui.m_nID));
    return true;
}

void FavoriteTc::OnInitMenuPopup(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (const unsigned int id = CommandId(action)) {
            CCmdUI ui(menu, action, id);
            ui.DoUpdate(this, true);
        }
}

bool FavoriteTc::OnCommand(unsigned int id)
{
    if (!HasCommandHandler(id))
        return false;
    // A known but disabled command counts as handled and does nothing; this matters for posted
    // commands, whose selection may have changed before they run.
    if (!IsCommandEnabled(id))
        return true;
    switch (id) {
    case CmdAddFolder: OnAddFolder(); break;
    case CmdAddTemplate: OnAddTemplate(); break;
    case CmdCopyTemplate: OnCopyTemplate(); break;
    case CmdRename: OnRename(); break;
    case CmdEdit: OnEdit(); break;
    case CmdDelete: OnDelete(); break;
    case CmdAddSamples: OnAddSamples(); break;
    }
    return true;
}

void FavoriteTc::PostCommand(unsigned int id)
{
    // Queued, so the command runs after the current event or menu has finished; with the tree as
    // the context object, Qt drops the call if the tree is destroyed first.
    QMetaObject::invokeMethod(this, [this, id] { OnCommand(id); }, Qt::QueuedConnection);
}

void FavoriteTc::PostItemActivated()
{
    QMetaObject::invokeMethod(this, [this] { OnItemActivated(); }, Qt::QueuedConnection);
}

void FavoriteTc::OnAddFolder()
{
    // The new folder, named by string 2001, goes into the selected folder and is selected; then
    // the rename is posted so that the label editor opens once insertion and selection have
    // settled.
    auto node = MakeFolderNode(LoadResString(2001));
    QTreeWidgetItem* item = InsertFolderItem(FolderItemFor(SelectedItem()), node, true);
    setCurrentItem(item);
    PostItemActivated();
    PostCommand(CmdRename);
}

void FavoriteTc::AddTemplate(QTreeWidgetItem* selected, const Condition& condition)
{
    QTreeWidgetItem* item = InsertTemplateItem(FolderItemFor(selected), MakeTemplateNode(condition), true);
    setCurrentItem(item);
    PostItemActivated();
    m_modified = true;
}

void FavoriteTc::OnAddTemplate()
{
    Condition condition;
    condition.name = LoadResString(2002);
    AddTemplate(SelectedItem(), condition);
    PostCommand(CmdRename);
}

void FavoriteTc::OnCopyTemplate()
{
    QTreeWidgetItem* selected = SelectedItem();
    const FavoriteNode* node = NodeOf(selected);
    if (!node || !node->IsTemplate())
        return;
    // The copy keeps every setting; only the name changes, to the old name, " - " and string 2002.
    Condition copy = *node->condition;
    copy.name = node->name + QStringLiteral(" - ") + LoadResString(2002);
    AddTemplate(selected, copy);
    PostCommand(CmdRename);
}

void FavoriteTc::OnAddSamples()
{
    // The sample folder goes last at the top level and last in m_root; FillTree then rebuilds
    // every item from the model.
    QTreeWidgetItem* item = InsertFolderItem(nullptr, AddSampleTemplates(), true);
    setCurrentItem(item);
    PostItemActivated();
    FillTree();
    m_modified = true;
}

void FavoriteTc::OnRename()
{
    if (QTreeWidgetItem* item = SelectedItem())
        editItem(item);
}

void FavoriteTc::OnEndLabelEdit(QTreeWidgetItem* item, const QString& text)
{
    FavoriteNode* node = NodeOf(item);
    if (!node)
        return;
    // The item text is set here because the delegate skips the model. The condition's name is kept
    // equal to the node's name.
    item->setText(0, text);
    node->name = text;
    if (node->condition)
        node->condition->name = text;
    m_modified = true;
}

void FavoriteTc::OnEdit()
{
    FavoriteNode* selected = NodeOf(SelectedItem());
    if (!selected || !selected->IsTemplate())
        return;
    // The modal loop may run posted commands that delete the item; the node stays held here.
    const std::shared_ptr<FavoriteNode> node = selected->shared_from_this();
    FavoriteModifyDlg dialog(window());
    if (dialog.Edit(*node->condition) == QDialog::Accepted) {
        *node->condition = dialog.GetCondition();
        // The dialog's condition name becomes the node name, and the item is looked up again
        // because the original one may be gone.
        node->name = node->condition->name;
        if (QTreeWidgetItem* item = FindItem(node.get()))
            item->setText(0, node->name);
        if (m_onItemChanged)
            (*m_onItemChanged)(*node);
        m_modified = true;
    }
    // Gives the focus back to the tree after the modal dialog.
    setFocus();
}

void FavoriteTc::OnDelete()
{
    FavoriteNode* selected = NodeOf(SelectedItem());
    if (!selected || !m_callbacks)
        return;
    const std::shared_ptr<FavoriteNode> node = selected->shared_from_this();
    // A template is confirmed with string 2004 and its name; a folder with string 2005, which
    // takes the name twice.
    const QString text = node->IsTemplate() ? FormatText(LoadResString(2004), node->name)
                                            : FormatText(LoadResString(2005), node->name, node->name);
    // Any nonzero answer deletes. The item is searched again after the modal box, and if it no
    // longer exists nothing is removed.
    if (m_callbacks->ShowConfirm(LoadResString(2003), text, this) != 0) {
        if (QTreeWidgetItem* item = FindItem(node.get())) {
            DeleteNode(item);
            m_modified = true;
        }
    }
    setFocus();
}

// ---- notifications

void FavoriteTc::OnItemActivated()
{
    if (!m_onItemChanged)
        return;
    const FavoriteNode* node = NodeOf(SelectedItem());
    (*m_onItemChanged)(node ? *node : m_root);
}

void FavoriteTc::OnItemExpanded(QTreeWidgetItem* item, bool expanded)
{
    const FavoriteNode* node = NodeOf(item);
    // Only folders switch icons; templates keep theirs.
    if (node && !node->IsTemplate())
        item->setIcon(0, Image(expanded ? m_imageFolderOpen : m_imageFolderClosed));
}

void FavoriteTc::OnContextMenu()
{
    // The menu is built from the "TcFavorite" pop-up; without it no menu appears. The picked id is
    // posted rather than run at once.
    const auto popup = FindSubMenu(QStringLiteral("TcFavorite"));
    if (!popup)
        return;
    QMenu menu(this);
    AppendMenuItems(menu, popup->items);
    if (const unsigned int id = CContextMenuManager::TrackPopupMenu(menu, QCursor::pos(), this))
        PostCommand(id);
}

void FavoriteTc::mousePressEvent(QMouseEvent* event)
{
    // A right press selects the item under the cursor, or clears the selection on empty space,
    // then posts activation and the menu; the base handler is skipped.
    if (event->button() == Qt::RightButton) {
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) {
            setCurrentItem(item);
        } else {
            clearSelection();
            setCurrentItem(nullptr);
        }
        PostItemActivated();
        QMetaObject::invokeMethod(this, [this] { OnContextMenu(); }, Qt::QueuedConnection);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // Remembered for the drag threshold check in mouseMoveEvent.
        m_pressPos = event->position().toPoint();
        m_pressIndex = indexAt(m_pressPos);
    }
    QTreeWidget::mousePressEvent(event);
}

void FavoriteTc::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // During a drag every move goes to OnMouseMove, and the base handler never sees it, so the
    // selection does not follow the mouse.
    if (IsDragging()) {
        OnMouseMove(pos);
        return;
    }
    // A drag starts only with the left button held after a press on an item and a move of at least
    // startDragDistance; with a distance of 10, a press at (10,10) and a move to (13,12) gives 5
    // and does not start one.
    if ((event->buttons() & Qt::LeftButton) && m_pressIndex.isValid()
        && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        OnBeginDrag(itemFromIndex(m_pressIndex), m_pressPos);
        // OnBeginDrag can fail (null item or empty picture), which leaves m_dragIndex invalid and
        // falls through to normal handling.
        if (IsDragging())
            return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void FavoriteTc::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared on every release, so a later move without a press cannot start a drag.
    m_pressIndex = QPersistentModelIndex();
    if (event->button() == Qt::LeftButton && IsDragging()) {
        OnLButtonUp(event->position().toPoint());
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
    // Activation is posted after the base handler has updated the selection.
    if (event->button() == Qt::LeftButton)
        PostItemActivated();
}

void FavoriteTc::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Edit stays disabled for folders, so on a folder the double click only opens or closes it in
    // the base handler.
    if (event->button() == Qt::LeftButton)
        PostCommand(CmdEdit);
    QTreeWidget::mouseDoubleClickEvent(event);
}

void FavoriteTc::keyPressEvent(QKeyEvent* event)
{
    // Every key posts activation, since arrow keys move the selection; the posted call runs after
    // the base handler has moved it.
    if (event->key() == Qt::Key_Delete)
        PostCommand(CmdDelete);
    PostItemActivated();
    QTreeWidget::keyPressEvent(event);
}

void FavoriteTc::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    // A pop-up such as the context menu takes the focus with PopupFocusReason; any other loss
    // emits KillFocus.
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT KillFocus();
}

void FavoriteTc::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click has already posted the menu (mousePressEvent).
    if (event->reason() == QContextMenuEvent::Keyboard)
        OnContextMenu();
    // Accepted, so the event does not reach the parent widget.
    event->accept();
}

// ---- drag and drop

FavoriteTc::DropPlace FavoriteTc::FindDropPlace(const QTreeWidgetItem* dragged, QTreeWidgetItem* target) const
{
    DropPlace place;
    // Dropping on empty space (null target) is allowed: parent and after stay null, so the item
    // goes first at the top level.
    place.allowed = dragged && target != dragged && !IsAncestor(dragged, target);
    if (!target)
        return place;
    // On a template the item lands right after it in the same folder; on a folder it becomes the
    // folder's first child.
    if (const FavoriteNode* node = NodeOf(target); node && node->IsTemplate()) {
        place.parent = target->parent();
        place.after = target;
    } else {
        place.parent = target;
    }
    return place;
}

void FavoriteTc::MoveItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    const DropPlace place = FindDropPlace(dragged, target);
    FavoriteNode* node = NodeOf(dragged);
    // A node without a parent is the root or a loose node and cannot be moved.
    if (!place.allowed || !node || !node->parent)
        return;

    // The removed shared_ptr keeps the node alive until it is inserted again; a null after node
    // makes it the first child.
    std::shared_ptr<FavoriteNode> moved = node->parent->RemoveChild(node);
    FavoriteNode* newParent = place.parent ? NodeOf(place.parent) : &m_root;
    newParent->InsertChild(std::move(moved), NodeOf(place.after));

    // The items are rebuilt at the new place pointing at the same nodes, and only then is the old
    // subtree deleted, so `after` is still found while dragged exists.
    QTreeWidgetItem* copy = CopyItem(dragged, place.parent, place.after);
    delete dragged;
    setCurrentItem(copy);
    copy->setExpanded(true);
    if (target)
        target->setExpanded(true);
    m_modified = true;
}

void FavoriteTc::OnBeginDrag(QTreeWidgetItem* item, const QPoint& pos)
{
    if (!item)
        return;
    // A picture of the item's row; without one no drag starts.
    const QPixmap picture = viewport()->grab(visualItemRect(item));
    if (picture.isNull())
        return;
    // A top-level label that ignores input and takes no focus, so it never steals the mouse from
    // the tree; the unique_ptr owns it.
    m_dragImage = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint
                                                        | Qt::WindowTransparentForInput
                                                        | Qt::WindowDoesNotAcceptFocus);
    m_dragImage->setPixmap(picture);
    m_dragImage->setWindowOpacity(0.7);
    m_dragStart = viewport()->mapToGlobal(pos);
    m_dragImage->move(m_dragStart);
    m_dragImage->show();
    // Set last: a valid m_dragIndex is what IsDragging tests.
    m_dragIndex = indexFromItem(item);
}

void FavoriteTc::OnMouseMove(const QPoint& pos)
{
    QTreeWidgetItem* target = itemAt(pos);
    // The dragged item is looked up again; if it was deleted meanwhile the lookup gives null and
    // no drop is allowed, so the forbidden cursor shows.
    const bool allowed = FindDropPlace(itemFromIndex(m_dragIndex), target).allowed;
    viewport()->setCursor(allowed ? Qt::ArrowCursor : Qt::ForbiddenCursor);
    const QPoint screen = viewport()->mapToGlobal(pos);
    if (m_dragImage)
        m_dragImage->move(screen);
    if (!target)
        return;
    // The neighbour in the direction of the drag comes into view, so that the tree scrolls.
    if (QTreeWidgetItem* next = screen.y() < m_dragStart.y() ? itemAbove(target) : itemBelow(target))
        scrollToItem(next);
    m_dropTarget = indexFromItem(target);
    viewport()->update();
}

void FavoriteTc::OnLButtonUp(const QPoint& pos)
{
    // The target is read first, then all drag state is reset, so even a drop that is not allowed
    // ends the drag.
    viewport()->unsetCursor();
    QTreeWidgetItem* target = itemAt(pos);
    m_dragImage.reset();
    m_dropTarget = QPersistentModelIndex();
    QTreeWidgetItem* dragged = itemFromIndex(m_dragIndex);
    m_dragIndex = QPersistentModelIndex();
    viewport()->update();
    // A null target moves the item to the top level.
    if (dragged)
        MoveItem(dragged, target);
}

}  // namespace vnthin
