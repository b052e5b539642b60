#pragma once

// The template tree on the left of the thinning dialog: shows the template model as folders and
// templates; adds, copies, renames, edits, deletes and moves them through its context menu, the
// keyboard and drag and drop; tells the dialog which template was picked; keeps the template file.

#include "libs/thindata/FavoriteNode.h"
#include "platform/widgets/CmdTarget.h"

#include <QIcon>
#include <QPersistentModelIndex>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class VnGraphThinDataCallbacks;

namespace vnthin {

// Hands the node that the user picked to the dialog: a template's Condition, an all-zero
// condition for a folder or the root.
class FavoriteTcOnItemChanged {
public:
    explicit FavoriteTcOnItemChanged(std::function<void(const Condition&)> loadCondition);
    void operator()(const FavoriteNode& node) const;

private:
    std::function<void(const Condition&)> m_loadCondition;
};

class FavoriteTc : public QTreeWidget, public CCmdTarget {
    Q_OBJECT

public:
    // Commands of the context menu (pop-up "TcFavorite" of menu 101).
    enum Command : unsigned int {
        CmdAddFolder = 40001,
        CmdAddTemplate = 40002,
        CmdCopyTemplate = 40003,
        CmdRename = 40004,
        CmdEdit = 40006,
        CmdDelete = 40007,
        CmdAddSamples = 40009,
    };

    // Where a dragged item lands: under `parent` (null: the top level) right after `after`, or
    // first when `after` is null. Not allowed onto the dragged item itself or below it.
    struct DropPlace {
        bool allowed = false;
        QTreeWidgetItem* parent = nullptr;
        QTreeWidgetItem* after = nullptr;
    };

    explicit FavoriteTc(QWidget* parent = nullptr);
    ~FavoriteTc() override;

    void SetCallbacks(VnGraphThinDataCallbacks* callbacks) { m_callbacks = callbacks; }
    void SetOnItemChanged(std::shared_ptr<FavoriteTcOnItemChanged> onItemChanged);

    FavoriteNode& Root() { return m_root; }
    bool IsModified() const { return m_modified; }

    // The template file at the host's path. LoadFile reads it into the root (without a file: the
    // sample folder); a file that cannot be read is moved aside and reported. SaveFile writes the
    // root and clears the modified flag; a failure is reported and leaves the flag set.
    void LoadFile();
    void SaveFile();

    // The closed-folder, open-folder and template pictures (icons 500, 501, 502).
    bool InitImages();
    // Rebuilds every item from the model; every folder with children ends up open.
    void FillTree();
    QTreeWidgetItem* InsertNode(QTreeWidgetItem* parent, const std::shared_ptr<FavoriteNode>& node);
    // A new last item under `parent` (null: the top level) showing the node; with `addToModel`
    // the node also joins the model under the parent's node (the root for the top level).
    QTreeWidgetItem* InsertFolderItem(QTreeWidgetItem* parent, const std::shared_ptr<FavoriteNode>& node, bool addToModel);
    QTreeWidgetItem* InsertTemplateItem(QTreeWidgetItem* parent, const std::shared_ptr<FavoriteNode>& node, bool addToModel);
    // Takes the item's node out of the model and deletes the item with the items below it.
    void DeleteNode(QTreeWidgetItem* item);
    // A copy of the item and the items below it (same texts, pictures, nodes and open states)
    // under `newParent` right after `insertAfter` (null: first).
    QTreeWidgetItem* CopyItem(QTreeWidgetItem* item, QTreeWidgetItem* newParent, QTreeWidgetItem* insertAfter);

    static FavoriteNode* NodeOf(const QTreeWidgetItem* item);
    QTreeWidgetItem* FindItem(const FavoriteNode* node) const;
    QTreeWidgetItem* SelectedItem() const;

    // Commands run through OnCommand, which checks the enable rule first; posted commands check
    // it when they run.
    bool IsCommandEnabled(unsigned int id) const;
    void PostCommand(unsigned int id);
    // Posts the item-activated step: the selected node (the root when none) goes to the dialog
    // once the current event has been handled.
    void PostItemActivated();

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;
    void OnInitMenuPopup(QMenu* menu) override;

    void OnAddFolder();
    void OnAddTemplate();
    void OnCopyTemplate();
    void OnRename();
    void OnEdit();
    void OnDelete();
    void OnAddSamples();
    // Adds a template made from the condition to the selected folder (a selected template stands
    // for its folder; nothing selected: the top level), selects it and marks the tree modified.
    void AddTemplate(QTreeWidgetItem* selected, const Condition& condition);

    void OnContextMenu();
    void OnItemActivated();
    // A finished label edit (not cancelled): the text becomes the name.
    void OnEndLabelEdit(QTreeWidgetItem* item, const QString& text);
    void OnItemExpanded(QTreeWidgetItem* item, bool expanded);

    DropPlace FindDropPlace(const QTreeWidgetItem* dragged, QTreeWidgetItem* target) const;
    // Moves the dragged item to its drop place on `target` (null: empty space) in the model and
    // in the tree; nothing when the place is not allowed.
    void MoveItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    bool IsDragging() const { return m_dragIndex.isValid(); }
    QTreeWidgetItem* DropTarget() const { return itemFromIndex(m_dropTarget); }

Q_SIGNALS:
    // The tree lost the keyboard focus (not to one of its own pop-up menus).
    void KillFocus();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // No lines and no expand buttons: folders open by double click or from the keyboard.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    friend class FavoriteTcDelegate;

    QTreeWidgetItem* InsertItem(QTreeWidgetItem* parent, const std::shared_ptr<FavoriteNode>& node, int image, bool addToModel);
    // The folder item a new item goes into: the selected folder, a selected template's folder,
    // null (the top level) when nothing is selected.
    static QTreeWidgetItem* FolderItemFor(QTreeWidgetItem* selected);
    QIcon Image(int index) const;
    void OnBeginDrag(QTreeWidgetItem* item, const QPoint& pos);
    void OnMouseMove(const QPoint& pos);
    void OnLButtonUp(const QPoint& pos);

    std::vector<QIcon> m_images;
    int m_imageFolderClosed = -1;
    int m_imageFolderOpen = -1;
    int m_imageTemplate = -1;

    // Items are kept as persistent indexes: a posted command may delete them meanwhile.
    std::unique_ptr<QLabel> m_dragImage;  // while dragging
    QPersistentModelIndex m_dragIndex;    // the dragged item; invalid when not dragging
    QPoint m_dragStart;                   // screen position where the drag began
    QPersistentModelIndex m_dropTarget;
    QPoint m_pressPos;                    // viewport position of the last left press
    QPersistentModelIndex m_pressIndex;

    FavoriteNode m_root;  // no item of its own: its children are the top-level items
    bool m_modified = false;
    VnGraphThinDataCallbacks* m_callbacks = nullptr;
    std::shared_ptr<FavoriteTcOnItemChanged> m_onItemChanged;
};

}  // namespace vnthin
