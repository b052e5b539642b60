#pragma once

#include "libs/advancedopen/window/LcBase.h"
#include "libs/advancedopen/window/SearchRecords.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <deque>
#include <functional>


namespace vnadvopen {

// The editable list of a favorite's target folders: one row per folder (check box: with its
// sub-folders; the path), and always one empty row at the end for adding one. A click opens an
// editor over a row's path with a button that browses for a folder; what the editor holds is
// stored when it loses the focus. Only an absolute path is stored, cleaned; an empty or relative
// text stores nothing.
class LcTargetFolders : public LcBase {
    Q_OBJECT
public:
    static constexpr int IdEdit = 535;
    static constexpr int IdBrowse = 506;
    static constexpr unsigned int IdDelete = 40012;
    static constexpr unsigned int IdUp = 40017;
    static constexpr unsigned int IdDown = 40018;
    // The browse button's width inside the path column.
    static constexpr int BrowseWidth = 32;

    explicit LcTargetFolders(QWidget* parent = nullptr);

    // The columns, their layout and the empty row; 1.
    int Init();
    // Replaces the folders.
    void SetFolders(const std::deque<TargetFolder>& list);

    // Opens the editor on the row (the empty row for a row past the end); nothing while one is
    // open.
    void OpenEditor(int row);
    // Stores the editor's text and closes it; nothing without an editor.
    void CloseEditor();
    QLineEdit* Editor() const { return m_edit; }
    QPushButton* BrowseButton() const { return m_browse; }
    // Browses for a folder from the editor's text; the editor gets the focus back.
    void OnBrowse();

    void OnDelete();
    void OnUp();
    void OnDown();

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;

    std::deque<TargetFolder> folders;
    // The folder browser: (owner, title, start folder) -> the chosen folder, empty when none.
    std::function<QString(QWidget*, const QString&, const QString&)> browseFolder;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnItemChanged(const NMLISTVIEW& change) override;

private:
    // The enable rule of the delete, up and down commands.
    bool IsCommandEnabled(unsigned int id) const;
    // The first selected row; -1 for none.
    int FirstSelected() const;
    int FolderCount() const { return int(folders.size()); }
    void ShowFolder(int row);
    void Select(int row);

    QPointer<QLineEdit> m_edit;
    QPointer<QPushButton> m_browse;
    int m_editRow = -1;
    bool m_filling = false;  // rows being written: their check changes are no edits
};

}  // namespace vnadvopen
