/*
 * Builds the mouse-scheme set-up dialog in code: a combo box of scheme names above a two-column
 * list of the chosen scheme's (operation, action) rows, then OK and Cancel. The constructor first
 * lays out the widgets and fills the combo box. It then sizes the columns from the list's laid-out
 * width. Only after that does it connect the combo box, so FillList refreshes the list on each
 * later change. accept copies the combo box's index into `selected`. ChooseGraphOperationType
 * reads that index and the dialog's own scheme objects to install the new idle state and store the
 * choice.
 */
#include "app/shell/GraphOperationSetupDlg.h"

#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "platform/widgets/CMFCListCtrl.h"
#include "platform/widgets/DialogButtons.h"
#include "platform/widgets/DialogUnits.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {

// Dialog units of the dialog and of the combo box.
constexpr int kDialogWidth = 316;
constexpr int kDialogHeight = 147;
constexpr int kComboWidth = 70;
// Pixels the two columns leave of the list's width.
constexpr int kColumnSlack = 8;

}  // namespace

GraphOperationSetupDlg::GraphOperationSetupDlg(int selected, QWidget* parent)
    : QDialog(parent),
      m_combo(new QComboBox(this)),
      m_list(new CMFCListCtrl(this)),
      types(CreateGraphOperationTypes()),
      selected(ClampGraphOperationIndex(selected))
{
    if (IAppServices* services = GetAppServices())
        setFont(services->GetUIFont());
    // When the dialog's texts are not found, the title stays unset and MakeOkCancelButtons gets a
    // null pointer.
    const auto texts = ResourceDll::ProgramModule().LoadDialog(IDD);
    if (texts)
        setWindowTitle(texts->caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_combo->setObjectName(QString::number(IDC_COMBO));
    m_combo->setFixedWidth(DialogUnits(*this, kComboWidth, 0).width());
    m_list->setObjectName(QString::number(IDC_LIST));
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this, texts.get());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_combo, 0, Qt::AlignLeft);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(DialogUnits(*this, kDialogWidth, kDialogHeight));
    // Activating the layout after the resize sets the list's geometry, so the width read below is
    // the laid-out one and not a default.
    layout->activate();

    for (const auto& type : types)
        m_combo->addItem(type->name);
    m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // Worked: a list 300 pixels wide leaves 292, giving 146 and 146. A width leaving 293 gives 146
    // and 147, so the odd pixel goes to column 1.
    const int width = m_list->width() - kColumnSlack;
    m_list->InsertColumn(0, QString(), LVCFMT_LEFT, width / 2);
    m_list->InsertColumn(1, QString(), LVCFMT_LEFT, width - width / 2);
    // This runs before the connect below, so the change raises no fill; FillList is called
    // directly once instead.
    m_combo->setCurrentIndex(this->selected);
    FillList();
    connect(m_combo, &QComboBox::currentIndexChanged, this, &GraphOperationSetupDlg::FillList);
}

GraphOperationSetupDlg::~GraphOperationSetupDlg() = default;

void GraphOperationSetupDlg::FillList()
{
    const int index = m_combo->currentIndex();
    if (index < 0)
        return;
    m_list->DeleteAllItems();
    for (const auto& [operation, action] : types[std::size_t(index)]->items) {
        const int row = m_list->InsertItem(m_list->GetItemCount(), operation);
        m_list->SetItemText(row, 1, action);
    }
}

void GraphOperationSetupDlg::accept()
{
    selected = m_combo->currentIndex();
    QDialog::accept();
}

void ChooseGraphOperationType()
{
    IAppServices* services = GetAppServices();
    // The stored index may be out of range, and the constructor clamps it, so the combo box starts
    // on a listed scheme.
    GraphOperationSetupDlg dialog(GetProfileGraphOperationType(), services ? services->GetDialogOwner() : nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int selected = dialog.GetSelected();
    // The idle state is made from the dialog's own scheme objects. The profile gets the index only
    // after the install.
    InstallIdleState(dialog.GetTypes()[std::size_t(selected)]->CreateIdleState());
    WriteProfileGraphOperationType(selected);
}
