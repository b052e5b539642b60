/*
 * Shows a list of file paths, one row each with the folder and the file name, and a command that
 * opens the selected row's folder. DlgFilelist fills its LcFilelist once, on the first show, from
 * the `files` member set beforehand, and lays out the list and the Close button on every resize.
 * LcFilelist handles the open-folder command itself and passes every other command to LcBase.
 */
#include "libs/advancedopen/window/DlgFilelist.h"

#include "libs/advancedopen/window/PathHelpers.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/widgets/CmdTarget.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace vnadvopen {

namespace {

// Resource ids of the two column captions and the list's default layout.
constexpr unsigned int IdsPath = 147;
constexpr unsigned int IdsFileName = 148;
constexpr unsigned int IdsFilelistLayout = 1016;

}  // namespace

LcFilelist::LcFilelist(QWidget* parent)
    : LcBase(parent), openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setSelectionMode(SingleSelection);
}

bool LcFilelist::Init()
{
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    EnableMultipleSort(false);
    InsertColumn(0, LoadResString(IdsPath), LVCFMT_LEFT);
    InsertColumn(1, LoadResString(IdsFileName), LVCFMT_LEFT);
    SetDefaultLayout(LoadResString(IdsFilelistLayout), 2);
    ApplyLayout();
    std::vector<ColumnState> applied;
    GetColumnState(applied);
    // Succeeds only when the applied column states match the layout in number.
    return applied.size() == m_layout.size();
}

void LcFilelist::SetFiles(const std::vector<QString>& paths)
{
    for (const QString& path : paths) {
        // Rows are appended after any existing ones, so calling this twice lists the files twice.
        const int row = InsertItem(GetItemCount(), PathFolder(path));
        SetItemText(row, 1, PathFileName(path));
    }
}

void LcFilelist::OnOpenFolder()
{
    // The command acts on the first selected row; the list allows one.
    const int row = GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    // The folder opens; the desktop decides how (no program is started by name).
    const QString folder = GetItemText(row, 0);
    if (!folder.isEmpty())
        openUrl(QUrl::fromLocalFile(folder));
}

bool LcFilelist::OnCommand(unsigned int id)
{
    if (id != IdOpenFolder)
        return LcBase::OnCommand(id);
    OnOpenFolder();
    return true;
}

bool LcFilelist::OnUpdateCmdUI(CCmdUI& ui)
{
    if (ui.m_nID != IdOpenFolder)
        return LcBase::OnUpdateCmdUI(ui);
    // The command is greyed out while no row is selected.
    ui.Enable(GetSelectedCount() > 0);
    return true;
}

bool LcFilelist::HasCommandHandler(unsigned int id) const
{
    return id == IdOpenFolder || LcBase::HasCommandHandler(id);
}

DlgFilelist::DlgFilelist(QWidget* parent) : QDialog(parent), m_list(new LcFilelist(this)), m_close(new QPushButton(this))
{
    const auto texts = LoadResDialog(DialogId);
    setWindowTitle(texts->caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    m_list->setObjectName(QString::number(IdList));
    m_close->setObjectName(QString::number(IdClose));
    m_close->setText(texts->ControlText(IdClose));
    // Enter presses Close, and Close rejects the dialog.
    m_close->setDefault(true);
    m_close->resize(m_close->sizeHint());
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // 451 by 183 dialog units.
    const QFontMetrics metrics = fontMetrics();
    // The size converts dialog units to pixels. For example, an average character width of 8 and a
    // height of 16 give 902 by 366 pixels.
    resize(451 * metrics.averageCharWidth() / 4, 183 * metrics.height() / 8);
}

void DlgFilelist::Layout()
{
    const QRect client = rect();
    const QSize button = m_close->size();
    const int h = button.height();
    m_list->setGeometry(0, 0, client.width(), client.height() - 2 * h);
    // For example, with a button height of 30, the list ends 60 pixels above the bottom and the
    // button's top sits 45 pixels above it.
    m_close->move(client.width() - button.width() - h / 2, client.height() - 2 * h + h / 2);
}

void DlgFilelist::showEvent(QShowEvent* event)
{
    // Filling happens on the first show only, so later shows keep the rows already there.
    if (!m_filled) {
        m_filled = true;
        m_list->Init();
        m_list->SetFiles(files);
        Layout();
    }
    QDialog::showEvent(event);
}

void DlgFilelist::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Layout();
}

}  // namespace vnadvopen
