#pragma once

#include "libs/advancedopen/favorites/Favorite.h"
#include "platform/widgets/CmdTarget.h"

#include <QIcon>
#include <QTreeWidget>

#include <functional>

class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

class FolderMain;

// The window's hook of a newly chosen favorite or folder, or of none left to show (null): it
// reaches the favorite search page.
using FavoriteTabOnItemChanged = std::function<void(const Favorite::Node*)>;

// The favorites page: the tree of favorite folders and favorites, kept in the host's favorites
// file. Choosing a favorite puts its settings on the favorite search page; the context menu adds,
// copies, renames, edits and deletes; items are moved by dragging. A changed tree is written when
// the tree loses the focus and when it goes.
class FavoriteTab : public QTreeWidget, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr int Id = 557;
    static constexpr unsigned int IdAddFolder = 40008;
    static constexpr unsigned int IdAddFavorite = 40009;
    static constexpr unsigned int IdAddCopy = 40019;
    static constexpr unsigned int IdRename = 40010;
    static constexpr unsigned int IdEdit = 40011;
    static constexpr unsigned int IdDelete = 40012;

    FavoriteTab(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);
    // Writes a changed tree.
    ~FavoriteTab() override;

    // Reads the favorites file of the host into the tree. A file that cannot be read back as it is
    // (its next write would lose what it holds) is first copied beside itself, its name followed
    // by "." and the time in seconds (never over an existing file), and the user is told once.
    void Load();
    // Writes the tree when it changed: 0, or the write's failure code, the tree kept marked
    // changed.
    int WriteIfChanged();
    // WriteIfChanged; a failure is told.
    void SaveIfChanged();
    // Deletes every item and inserts the model's nodes, every folder expanded.
    void Rebuild();
    // A new favorite of the record last under the target's folder (the top level for none),
    // selected; the tree is marked changed.
    void AddLeaf(QTreeWidgetItem* target, const PrmFavorite& prm);
    // Moves the dragged item last into the target's folder (the top level for none); false, and
    // nothing moved, for a target that is the item or lies below it.
    bool DropItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;
    void OnInitMenuPopup(QMenu* menu) override;

    static Favorite::Node* NodeOf(const QTreeWidgetItem* item);
    Favorite::Node& Root() { return m_root; }
    bool IsChanged() const { return m_changed; }

    // The tree got the keyboard focus (its main page comes forward).
    std::function<void(int id)> onFocus;
    FavoriteTabOnItemChanged onItemChanged;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTreeWidgetItem* InsertNode(QTreeWidgetItem* parent, bool addToModel, const std::shared_ptr<Favorite::Node>& node);
    // Copies the item's descendants under `copy`, each level in the order of their texts.
    void CopyChildrenSorted(const QTreeWidgetItem& from, QTreeWidgetItem& copy);
    QTreeWidgetItem* MakeItem(Favorite::Node& node) const;
    // The folder item a new favorite of the target goes into: a favorite's parent.
    static QTreeWidgetItem* FolderItemOf(QTreeWidgetItem* target);
    bool IsCommandEnabled(unsigned int id) const;
    void OnAddFolder();
    void OnAddFavorite(bool copy);
    void OnEdit();
    void OnDelete();
    void ShowOnPage(QTreeWidgetItem* item);

    VnGraphAdvancedOpenCallbacks* m_host;
    Favorite::Node m_root;
    bool m_changed = false;
    QIcon m_closedFolder;
    QIcon m_openFolder;
    QIcon m_favorite;
};

// Puts the node's settings on the favorite search page: the search button only with target
// folders (a folder gives a default record). Without a node the page keeps its controls but names
// no folder, as before the first choice.
void ShowFavoriteOnPage(const Favorite::Node* node, FolderMain& page);

// The folder page's add command: a copy of the page's settings named after its first folder,
// edited in the favorite dialog; OK adds it last at the top level of the tree (then
// `showFavorites`), 1; Cancel gives the focus back, 0.
int AddFavoriteFromFolderPage(const PrmFavorite& settings, FavoriteTab& tree, VnGraphAdvancedOpenCallbacks* host,
                              QWidget* owner, const std::function<void()>& showFavorites);

}  // namespace vnadvopen
