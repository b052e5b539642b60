/*
 * Lets the user choose which associable file types the running program opens. Fill builds the four
 * columns and one row per associable filter text, then calls RefreshRows. RefreshRows asks the
 * system which executable opens each extension, ticks the rows whose executable is exactly this
 * program's module path, and stores that tick as item data. On OK, Apply registers the document
 * class, then acts only on rows whose current tick differs from their stored item data. A failure
 * keeps the dialog open and refreshes the rows, so the ticks and item data match the system again.
 */
#include "app/core/AssocExtensionSetupDlg.h"

#include "app/core/AppFileManager.h"
#include "app/core/AppStuff.h"
#include "app/core/FileAssociation.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "core/io/StringUtils.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/DialogButtons.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {

constexpr unsigned int kStringColumnLayout = 1033;  // "0 1 60, 1 1 230, 2 1 230, 3 1 0"
constexpr unsigned int kStringFileType = 2552;
constexpr unsigned int kStringOpeningProgram = 2553;
constexpr unsigned int kStringPath = 2554;
constexpr unsigned int kStringDocumentClass = 1034;
constexpr unsigned int kStringDocumentType = 1035;
constexpr unsigned int kStringRunAsAdministrator = 2556;
constexpr unsigned int kStringStillAssociated = 2557;  // "... %sファイルの関連付けを解除できませんでした。"
constexpr unsigned int kStringSuccess = 2277;
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorAccessDenied = 5;
constexpr int kInitialColumnWidth = 100;

enum Column { kExtension, kDescription, kProgram, kProgramPath };

}  // namespace

AssocExtensionSetupLc::AssocExtensionSetupLc(QWidget* parent) : PUListCtrl(parent) {}

void AssocExtensionSetupLc::Fill()
{
    SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // The first column has no heading and holds the extension with its check box. All four columns
    // start at kInitialColumnWidth until the stored layout below resizes them.
    for (const QString& heading : {QString(), LoadResString(kStringFileType), LoadResString(kStringOpeningProgram),
                                   LoadResString(kStringPath)})
        InsertColumn(GetColumnCount(), heading, LVCFMT_LEFT, kInitialColumnWidth);
    // The layout text is parsed and applied only after the four columns exist.
    std::vector<ColumnState> layout;
    ParseColumnState(LoadResString(kStringColumnLayout), layout);
    ApplyColumnState(layout);

    DeleteAllItems();
    for (const QString& filter : AppFileManager::GetAssociableFilterTexts()) {
        // "description|*.ext|": the extension as the filter writes it, with its dot.
        const int row = InsertItem(GetItemCount(), filter.section(u'|', 1, 1).mid(1));
        SetItemText(row, kDescription, filter.section(u'|', 0, 0));
    }
    RefreshRows();
}

void AssocExtensionSetupLc::RefreshRows()
{
    const QString program = GetModuleFilePath();
    const QString programTitle = GetFileTitle(program);
    for (int row = 0; row < GetItemCount(); ++row) {
        const QString extension = GetItemText(row, kExtension);
        // Both queries use the extension exactly as shown in the first column.
        const QString exe = QueryAssocHandler(extension, AssocAnswer::kExecutable);
        QString name = QueryAssocHandler(extension, AssocAnswer::kFriendlyName);
        // An entry's name is its type text, not the program's: the program is also known by the
        // path its entry runs.
        if (!name.isEmpty() && (GetFileTitle(name) == programTitle || GetFileTitle(exe) == programTitle))
            name = GetAppTitleText();
        SetItemText(row, kProgram, name);
        SetItemText(row, kProgramPath, exe);
        // Only an exact path match ticks a row. Apply compares the stored 1 or 0 with the tick, so
        // rows the user left alone are skipped.
        const bool ours = exe == program;
        SetCheck(row, ours);
        SetItemData(row, ours ? 1 : 0);
    }
}

AssocExtensionSetupDlg::AssocExtensionSetupDlg(QWidget* parent)
    : QDialog(parent), m_list(new AssocExtensionSetupLc(this))
{
    const auto texts = ResourceDll::ProgramModule().LoadDialog(IDD);
    if (texts)
        setWindowTitle(texts->caption);
    m_list->setObjectName(QString::number(IDC_LIST));
    QDialogButtonBox* buttons = MakeOkCancelButtons(*this, texts.get());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(640, 320);

    if (IAppServices* services = GetAppServices()) {
        const QFont font = services->GetUIFont();
        for (QWidget* child : findChildren<QWidget*>())
            child->setFont(font);
    }
    m_list->Fill();
}

void AssocExtensionSetupDlg::accept()
{
    // On failure the rows are re-read, not left as the user set them. The stored ticks then
    // reflect the system again, and a second OK acts only on what still differs.
    const bool applied = Apply();
    if (!applied) {
        m_list->RefreshRows();
        return;
    }
    ShowMessage(QString(), LoadResString(kStringSuccess), this);
    QDialog::accept();
}

bool AssocExtensionSetupDlg::Apply()
{
    const QString program = GetModuleFilePath();
    const QString className = LoadResString(kStringDocumentClass);
    const int classError = RegisterFileClass(className, LoadResString(kStringDocumentType), program);
    // Access denied gets its own message asking for administrator rights, and any other nonzero
    // code is shown by number. Both return before any extension is touched.
    if (classError == kErrorAccessDenied) {
        ShowError(QString(), LoadResString(kStringRunAsAdministrator), this);
        return false;
    }
    if (classError != 0) {
        ShowFailedCode(classError, 0);
        return false;
    }

    bool applied = true;
    // The loop condition stops at the first row that fails, and later rows stay unapplied.
    // NotifyAssociationsChanged below still runs for the rows already written.
    for (int row = 0; applied && row < m_list->GetItemCount(); ++row) {
        const bool ticked = m_list->GetCheck(row);
        // A row whose tick equals its state at the last refresh needs nothing.
        if (ticked == (m_list->GetItemData(row) != 0))
            continue;
        const QString extension = m_list->GetItemText(row, kExtension);
        if (ticked) {
            if (const int error = SetRegDefaultValue(extension, className)) {
                ShowFailedCode(error, 0);
                applied = false;
            }
            continue;
        }
        DeleteClassKey(extension);
        // Only the auto-file key's result decides success here. A missing key (kErrorFileNotFound)
        // counts as removed.
        const int error = DeleteAutoFileKey(extension);
        if (error != 0 && error != kErrorFileNotFound) {
            ShowFailedCode(error, 0);
            applied = false;
        } else if (QueryAssocHandler(extension, AssocAnswer::kExecutable) == program) {
            ShowError(QString(), FormatText(LoadResString(kStringStillAssociated), extension), this);
            applied = false;
        }
    }
    NotifyAssociationsChanged();
    return applied;
}
