#pragma once

#include "libs/advancedopen/window/SearchRecords.h"
#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/FileIconProvider.h"

#include <QTreeView>

#include <functional>
#include <memory>

class QFileSystemModel;

namespace vnadvopen {

class FolderMain;

// The window's hook of the tree's add-favorite command: adds the settings as a favorite.
using FolderTabOnAddFavorite = std::function<void(const PrmFavorite&)>;

// The folder tree of the folder page: the file system's folders; the selected folder is the
// page's one target folder. Its context menu searches or adds the page's search as a favorite.
class FolderTab : public QTreeView, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr int Id = 558;
    static constexpr unsigned int IdSearch = 40024;
    static constexpr unsigned int IdAddFavorite = 40009;

    explicit FolderTab(QWidget* parent = nullptr);
    ~FolderTab() override;

    void SetMainPage(FolderMain* page) { m_main = page; }
    // The selected folder's path; empty when nothing is selected.
    QString GetPath() const { return m_path; }
    // Selects the folder of the path (nothing selected for a path that is no folder).
    void SelectPath(const QString& path);

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;
    void OnInitMenuPopup(QMenu* menu) override;

    FolderTabOnAddFavorite onAddFavorite;
    // The tree got the keyboard focus (its main page comes forward).
    std::function<void(int id)> onFocus;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Declared first: it outlives the model that holds it.
    FileIconProvider m_icons;
    std::unique_ptr<QFileSystemModel> m_model;
    FolderMain* m_main = nullptr;
    QString m_path;
};

}  // namespace vnadvopen
