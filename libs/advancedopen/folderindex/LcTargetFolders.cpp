/*
 * Edits the list of target folders in a list control. Each folder row shows its path in column 1
 * and its sub-folder flag as the check box of column 0; an empty last row takes a new folder. A
 * left click opens a line editor with a browse button over the path cell, and CloseEditor writes
 * the typed path back into `folders`. Delete, Ctrl+Up and Ctrl+Down, or the matching commands,
 * remove or move the selected folder. `folders` holds the data and the rows mirror it. m_filling
 * keeps check changes made by the code from being read back as the user's clicks.
 */
#include "libs/advancedopen/folderindex/LcTargetFolders.h"

#include "libs/advancedopen/window/ResModule.h"
#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace vnadvopen {

namespace {

constexpr unsigned int IdsSubFolder = 124;
constexpr unsigned int IdsFolder = 125;
constexpr unsigned int IdsBrowseTitle = 126;
constexpr unsigned int IdsBrowseText = 127;
constexpr unsigned int IdsTargetFoldersLayout = 1002;

}  // namespace

LcTargetFolders::LcTargetFolders(QWidget* parent)
    : LcBase(parent),
      browseFolder(ChooseFolder)
{
    addColumnMenu = 0;
    setSelectionMode(SingleSelection);
}

int LcTargetFolders::Init()
{
    SetExtendedStyle(LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    EnableMultipleSort(false);
    InsertColumn(0, LoadResString(IdsSubFolder));
    InsertColumn(1, LoadResString(IdsFolder));
    // The default layout has two columns. Column 0, the check boxes, cannot be hidden, moved or
    // resized, and column 1 cannot be resized.
    SetDefaultLayout(LoadResString(IdsTargetFoldersLayout), 2);
    GetPUHeader().SetColumnHideLocked(0);
    GetPUHeader().SetColumnOrderLocked(0);
    GetPUHeader().SetColumnWidthLocked(0);
    GetPUHeader().SetColumnWidthLocked(1);
    ApplyLayout();
    // The list starts with only the empty row for a new folder.
    InsertItem(0, QString());
    return 1;
}

void LcTargetFolders::SetFolders(const std::deque<TargetFolder>& list)
{
    CloseEditor();
    // Redraw is off and m_filling is set while the rows are rebuilt, so the checks set by
    // ShowFolder are not taken as user changes.
    SetRedraw(false);
    m_filling = true;
    DeleteAllItems();
    folders = list;
    for (int row = 0; row < FolderCount(); ++row) {
        InsertItem(row, QString());
        ShowFolder(row);
    }
    // The last row stays empty to take a new folder.
    InsertItem(FolderCount(), QString());
    m_filling = false;
    SetRedraw(true);
}

void LcTargetFolders::ShowFolder(int row)
{
    // The earlier value is restored, so a call made while filling leaves m_filling on.
    const bool filling = m_filling;
    m_filling = true;
    SetItemText(row, 1, folders[std::size_t(row)].path);
    SetCheck(row, folders[std::size_t(row)].sub_folder);
    m_filling = filling;
}

void LcTargetFolders::OpenEditor(int row)
{
    if (m_edit)
        return;
    // A row out of range opens the editor on the empty last row.
    m_editRow = row < 0 || row > FolderCount() ? FolderCount() : row;
    const QModelIndex index = model()->index(m_editRow, 1);
    scrollTo(index);
    const QRect cell = visualRect(index);
    m_edit = new QLineEdit(viewport());
    m_edit->setObjectName(QString::number(IdEdit));
    m_edit->setFont(font());
    // The editor leaves BrowseWidth of the cell to the button and is at least 1 pixel wide.
    m_edit->setGeometry(cell.left(), cell.top(), std::max(cell.width() - BrowseWidth, 1), cell.height());
    m_browse = new QPushButton(LoadResString(IdsBrowseText), viewport());
    m_browse->setObjectName(QString::number(IdBrowse));
    m_browse->setGeometry(cell.right() + 1 - BrowseWidth, cell.top(), BrowseWidth + 2, cell.height());
    m_browse->setFocusPolicy(Qt::ClickFocus);
    // The empty row opens with an empty editor.
    if (m_editRow < FolderCount())
        m_edit->setText(folders[std::size_t(m_editRow)].path);
    // The filter turns Return, Enter, Escape and loss of focus into closing the editor.
    m_edit->installEventFilter(this);
    connect(m_browse, &QPushButton::clicked, this, &LcTargetFolders::OnBrowse);
    m_edit->show();
    m_browse->show();
    m_edit->setFocus();
}

void LcTargetFolders::CloseEditor()
{
    if (!m_edit)
        return;
    // The text and row are taken before the widgets go. deleteLater defers their deletion to the
    // event loop, so an event still being delivered to them does not reach a deleted widget.
    const QString text = m_edit->text();
    const int row = m_editRow;
    m_edit->removeEventFilter(this);
    m_edit->hide();
    m_browse->hide();
    m_edit->deleteLater();
    m_browse->deleteLater();
    // With the pointers cleared, a second call returns at once.
    m_edit = nullptr;
    m_browse = nullptr;
    m_editRow = -1;
    // A relative path names no folder the search could find.
    if (text.isEmpty() || !QDir::isAbsolutePath(text))
        return;
    // cleanPath drops a trailing slash and resolves '.' and '..' parts; for example,
    // /data//x/../y/ becomes /data/y.
    const QString path = QDir::cleanPath(text);
    if (row >= FolderCount()) {
        // A path typed on the empty row becomes a new folder with that row's check as its flag,
        // and a new empty row is added below it.
        folders.push_back({path, GetCheck(row)});
        m_filling = true;
        InsertItem(row + 1, QString());
        m_filling = false;
    } else {
        folders[std::size_t(row)] = {path, GetCheck(row)};
    }
    // ShowFolder writes the cleaned path back, so the row shows what was stored.
    ShowFolder(row);
}

void LcTargetFolders::OnBrowse()
{
    if (!m_edit)
        return;
    const QString chosen = browseFolder(this, LoadResString(IdsBrowseTitle), m_edit->text());
    // The browser runs while events keep coming, and the editor may close meanwhile; it is then
    // not touched.
    if (!m_edit)
        return;
    if (!chosen.isEmpty())
        m_edit->setText(chosen);
    m_edit->setFocus();
}

void LcTargetFolders::mousePressEvent(QMouseEvent* event)
{
    LcBase::mousePressEvent(event);
    // The base handling runs first, so the clicked row is selected before the editor opens. While
    // an editor is open, a click only closes it through its loss of focus.
    if (event->button() != Qt::LeftButton || m_edit)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click on a check box only switches it.
    if (index.isValid() && index.column() == 0 && index.row() < FolderCount())
        return;
    // A click below the last row edits the empty row.
    OpenEditor(index.isValid() ? index.row() : FolderCount());
}

void LcTargetFolders::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        OnCommand(IdDelete);
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Up) {
            OnCommand(IdUp);
            return;
        }
        if (event->key() == Qt::Key_Down) {
            OnCommand(IdDown);
            return;
        }
    }
    LcBase::keyPressEvent(event);
}

void LcTargetFolders::scrollContentsBy(int dx, int dy)
{
    // The editor sits at fixed viewport coordinates, and a vertical scroll would leave it over
    // another row, so it closes and keeps its text.
    if (dy != 0)
        CloseEditor();
    LcBase::scrollContentsBy(dx, dy);
}

bool LcTargetFolders::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Return gives the focus back to the list; the loss of focus then closes the
                // editor and keeps its text.
                setFocus();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // Escape clears the text first, and an empty text changes nothing when the editor
                // closes.
                m_edit->clear();
                setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != m_browse.data()) {
            // The browse button takes the focus only for its browser, which gives it back. The
            // editor goes after its focus event has been delivered.
            QMetaObject::invokeMethod(this, &LcTargetFolders::CloseEditor, Qt::QueuedConnection);
        }
    }
    return LcBase::eventFilter(watched, event);
}

void LcTargetFolders::OnItemChanged(const NMLISTVIEW& change)
{
    // The empty row's check is not stored here; CloseEditor reads it when a folder is added on
    // that row.
    LcBase::OnItemChanged(change);
    // The check box of a folder row is its sub-folder flag.
    if (!m_filling && (change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_STATEIMAGEMASK) != 0
        && change.iItem >= 0 && change.iItem < FolderCount())
        folders[std::size_t(change.iItem)].sub_folder = GetCheck(change.iItem);
}

int LcTargetFolders::FirstSelected() const
{
    return GetNextItem(-1, LVNI_SELECTED);
}

void LcTargetFolders::Select(int row)
{
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED))
        SetItemState(item, 0, LVIS_SELECTED);
    if (row >= 0)
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void LcTargetFolders::OnDelete()
{
    const int row = FirstSelected();
    // The empty row cannot be deleted.
    if (row < 0 || row >= FolderCount())
        return;
    // The editor closes first, because its row number would be wrong after the erase.
    CloseEditor();
    folders.erase(folders.begin() + row);
    m_filling = true;
    DeleteItem(row);
    m_filling = false;
    // After the last folder is deleted, the one above is selected. With no folder left, -1 selects
    // nothing.
    Select(row < FolderCount() ? row : FolderCount() - 1);
}

void LcTargetFolders::OnUp()
{
    const int row = FirstSelected();
    // Neither the first folder nor the empty row can move up.
    if (row <= 0 || row >= FolderCount())
        return;
    // Only the data is swapped; both rows are then redrawn from `folders`.
    std::swap(folders[std::size_t(row)], folders[std::size_t(row - 1)]);
    ShowFolder(row);
    ShowFolder(row - 1);
    Select(row - 1);
}

void LcTargetFolders::OnDown()
{
    const int row = FirstSelected();
    // The last folder cannot move down onto the empty row.
    if (row < 0 || row >= FolderCount() - 1)
        return;
    std::swap(folders[std::size_t(row)], folders[std::size_t(row + 1)]);
    ShowFolder(row);
    ShowFolder(row + 1);
    Select(row + 1);
}

bool LcTargetFolders::IsCommandEnabled(unsigned int id) const
{
    const int row = FirstSelected();
    switch (id) {
    case IdDelete:
        return row >= 0 && row < FolderCount();
    case IdUp:
        return row > 0 && row < FolderCount();
    // Any other id is treated as IdDown, since only the three ids reach this switch.
    default:  // IdDown
        return row >= 0 && row < FolderCount() - 1;
    }
}

bool LcTargetFolders::OnCommand(unsigned int id)
{
    // Other ids go to the base list control.
    if (id != IdDelete && id != IdUp && id != IdDown)
        return LcBase::OnCommand(id);
    // Keys and posted commands run only while their item would be enabled.
    if (IsCommandEnabled(id))
        id == IdDelete ? OnDelete() : id == IdUp ? OnUp() : OnDown();
    // A disabled command is still consumed here and returns true.
    return true;
}

bool LcTargetFolders::OnUpdateCmdUI(CCmdUI& ui)
{
    if (ui.m_nID != IdDelete && ui.m_nID != IdUp && ui.m_nID != IdDown)
        return LcBase::OnUpdateCmdUI(ui);
    ui.Enable(IsCommandEnabled(ui.m_nID));
    return true;
}

bool LcTargetFolders::HasCommandHandler(unsigned int id) const
{
    return id == IdDelete || id == IdUp || id == IdDown || LcBase::HasCommandHandler(id);
}

}  // namespace vnadvopen
