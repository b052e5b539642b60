/*
 * Builds and runs the modal list of failed file loads. The constructor lays out a message label,
 * the list and a close button, taking their texts from the dialog's resource. ShowModal keeps a
 * copy of the failures, fills the list's columns and rows through OnInitDialog, then runs the
 * dialog, so the list is filled only once ShowModal is called. The close button rejects, so
 * ShowModal returns Rejected when the user closes the dialog.
 */
#include "app/core/DlgLoadFilesError.h"

#include "app/core/AppFormat.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "kits/listctrl/PUListCtrl.h"
#include "core/io/StringUtils.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned int kStringPath = 2389;
constexpr unsigned int kStringFileName = 2390;
constexpr unsigned int kStringMessage = 2391;
constexpr unsigned int kStringColumnLayout = 1030;  // "0 1 100, 1 1 200, 2 1 200"
constexpr int kInitialColumnWidth = 100;

}  // namespace

DlgLoadFilesError::DlgLoadFilesError(QWidget* parent) : QDialog(parent), m_list(new PUListCtrl(this))
{
    // When the dialog's texts do not load, the label and the button get empty text instead of
    // failing.
    const auto texts = ResourceDll::ProgramModule().LoadDialog(IDD);
    auto* message = new QLabel(texts ? texts->ControlText(QStringLiteral("message")) : QString(), this);
    m_list->setObjectName(QString::number(IDC_LIST));
    auto* close = new QPushButton(texts ? texts->ControlText(2) : QString(), this);
    close->setObjectName(QStringLiteral("2"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(560, 260);
}

DlgLoadFilesError::~DlgLoadFilesError() = default;

int DlgLoadFilesError::ShowModal(const std::vector<FileLoadResult>& results)
{
    m_results = results;
    OnInitDialog();
    return exec();
}

void DlgLoadFilesError::OnInitDialog()
{
    setWindowTitle(GetAppTitleText());
    m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    if (IAppServices* services = GetAppServices())
        m_list->setFont(services->GetUIFont());

    // Three columns are added at width 100; the parsed layout string is then applied over these
    // widths.
    for (const unsigned int id : {kStringPath, kStringFileName, kStringMessage})
        m_list->InsertColumn(m_list->GetColumnCount(), LoadResString(id), LVCFMT_LEFT, kInitialColumnWidth);
    std::vector<ColumnState> layout;
    PUListCtrl::ParseColumnState(LoadResString(kStringColumnLayout), layout);
    m_list->ApplyColumnState(layout);

    m_list->DeleteAllItems();
    for (const FileLoadResult& failure : m_results) {
        // Appending at the item count keeps the rows in the order of the results; each row holds
        // the folder, the file name, then the message formatted from the result.
        const int row = m_list->InsertItem(m_list->GetItemCount(), GetFolderOfPath(failure.path));
        m_list->SetItemText(row, 1, GetFileNameFromPath(failure.path));
        m_list->SetItemText(row, 2, FormatResultMessage(failure.result));
    }
}
