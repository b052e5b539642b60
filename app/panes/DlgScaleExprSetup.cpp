/*
 * Manages the application's list of scale expressions in a list control with add, edit, delete, up
 * and down buttons. OnInitDialog copies the model's list of shared pointers into m_working, hands
 * it to an McrSetupScaleExpr as the state before, and marks which entries are deletable. The
 * buttons change m_working; editing goes through DlgScaleExprInput and writes into the shared
 * objects themselves. accept hands the final list to the setup object as the state after, runs it
 * and saves when it is effective, and reject undoes it. Button clicks, accept and reject all run
 * inside GuardEntry.
 */
#include "app/panes/DlgScaleExprSetup.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/McrSetupScaleExpr.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ResourceDll.h"
#include "app/panes/DlgScaleExprInput.h"
#include "platform/widgets/CMFCListCtrl.h"
#include "platform/widgets/DialogButtons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned int kColumnName = 2111;
constexpr unsigned int kColumnExpression = 2110;
constexpr unsigned int kColumnUnit = 2112;

// The definition the input dialog accepted: complete (its OK needs a name, a unit and texts that
// compute), so it converts now as it will once the definitions file gives it back at the next
// start.
PrmScaleExpr AcceptedDefinition(const DlgScaleExprInput& input)
{
    PrmScaleExpr expression = input.GetExpression();
    expression.fromRecordedData = 1;
    return expression;
}

}  // namespace

DlgScaleExprSetup::DlgScaleExprSetup(QWidget* parent)
    : QDialog(parent),
      m_list(new CMFCListCtrl(this)),
      m_add(new QToolButton(this)),
      m_edit(new QToolButton(this)),
      m_delete(new QToolButton(this)),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)),
      m_setup(std::make_shared<McrSetupScaleExpr>())
{
    setObjectName(QStringLiteral("DlgScaleExprSetup"));
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    setWindowTitle(texts ? texts->caption : QString());
    m_list->setObjectName(QString::number(IdList));
    // Each item change, including a change of selection, re-evaluates which buttons are enabled.
    connect(m_list, &CMFCListCtrl::ItemChanged, this, [this](const NMLISTVIEW&) { UpdateButtons(); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] {
        // A double-click edits only when the Edit button is enabled, that is, when the selected
        // entry is editable.
        if (m_edit->isEnabled())
            OnEdit();
    });

    // The buttons show a picture and a tooltip instead of their text.
    const ResourceModule& resources = ResourceDll::ProgramModule();
    // image and tip are resource ids for each button's picture and tooltip.
    const struct {
        QToolButton* button;
        int id;
        unsigned int image;
        unsigned int tip;
        void (DlgScaleExprSetup::*handler)();
    } buttons[] = {{m_add, IdAdd, 274, 2270, &DlgScaleExprSetup::OnAdd},
                   {m_edit, IdEdit, 277, 2273, &DlgScaleExprSetup::OnEdit},
                   {m_delete, IdDelete, 275, 2271, &DlgScaleExprSetup::OnDelete},
                   {m_up, IdUp, 278, 2274, &DlgScaleExprSetup::OnUp},
                   {m_down, IdDown, 276, 2272, &DlgScaleExprSetup::OnDown}};
    auto* column = new QVBoxLayout;
    for (const auto& [button, id, image, tip, handler] : buttons) {
        button->setObjectName(QString::number(id));
        button->setIcon(QIcon(QPixmap::fromImage(resources.LoadBitmap(image))));
        button->setToolTip(LoadResString(tip));
        // The handler is a member-function pointer captured by value; each click runs it inside
        // GuardEntry.
        connect(button, &QToolButton::clicked, this, [this, run = handler] { GuardEntry([this, run] { (this->*run)(); }); });
        column->addWidget(button);
    }
    column->addStretch();

    QDialogButtonBox* okCancel = MakeOkCancelButtons(*this, texts.get());
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0);
    grid->addLayout(column, 0, 1);
    grid->addWidget(okCancel, 1, 0, 1, 2);
    resize(600, 320);
    OnInitDialog();
}

DlgScaleExprSetup::~DlgScaleExprSetup() = default;

void DlgScaleExprSetup::OnInitDialog()
{
    m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    if (IAppServices* services = GetAppServices())
        m_list->setFont(services->GetUIFont());
    m_list->InsertColumn(0, LoadResString(kColumnName), LVCFMT_LEFT, 100);
    m_list->InsertColumn(1, LoadResString(kColumnExpression), LVCFMT_LEFT, 300);
    m_list->InsertColumn(2, LoadResString(kColumnUnit), LVCFMT_LEFT, 100);

    AppModel& model = GetAppModel();
    // Copies the vector of pointers, not the expressions; the objects stay shared with the model,
    // so in-place edits reach them before OK.
    m_working = model.scaleExprInfo.list;
    // Records the opening list so that accept can tell whether anything changed and reject can
    // undo.
    m_setup->SetBefore(m_working);
    for (const std::shared_ptr<PrmScaleExpr>& expression : m_working) {
        // m_units is filled only here, so a unit first entered in this session is not offered as a
        // choice in later add or edit dialogs.
        m_units.insert(expression->unit);
        // Each entry is first marked deletable; the loop below clears the mark for those a channel
        // uses.
        expression->deletable = 1;
    }
    for (const std::shared_ptr<AppCh>& channel : model.channels) {
        const std::shared_ptr<PrmScaleExpr>& used = channel->GetScaleExpr();
        // Compares pointers, so only the very object a channel holds counts as used.
        if (std::find(m_working.begin(), m_working.end(), used) != m_working.end())
            used->deletable = 0;
    }
    FillList();
    UpdateButtons();
}

void DlgScaleExprSetup::FillList()
{
    // Redrawing is turned off while the rows are rebuilt and turned back on at the end.
    m_list->SetRedraw(false);
    m_list->DeleteAllItems();
    for (std::size_t i = 0; i < m_working.size(); ++i) {
        const PrmScaleExpr& expression = *m_working[i];
        // Row i shows m_working[i], so list rows and vector indexes always match after a fill.
        const int row = m_list->InsertItem(static_cast<int>(i), expression.name);
        m_list->SetItemText(row, 1, expression.expression.ToText());
        m_list->SetItemText(row, 2, expression.unit);
    }
    m_list->SetRedraw(true);
}

int DlgScaleExprSetup::SelectedRow() const
{
    return m_list->GetNextItem(-1, LVNI_SELECTED);
}

void DlgScaleExprSetup::UpdateButtons()
{
    const int row = SelectedRow();
    // A row outside the vector, or no selection (-1), gives no entry and disables Delete and Edit.
    const PrmScaleExpr* expression = row >= 0 && row < int(m_working.size()) ? m_working[row].get() : nullptr;
    m_delete->setEnabled(expression && expression->deletable != 0);
    m_edit->setEnabled(expression && expression->editable != 0);
    // Up and Down are enabled whenever exactly one row is selected, even at either end; Move
    // ignores a target outside the list.
    const bool one = m_list->GetSelectedCount() == 1;
    m_up->setEnabled(one);
    m_down->setEnabled(one);
}

void DlgScaleExprSetup::SelectRow(int row)
{
    if (row >= 0) {
        m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list->EnsureVisible(row);
    }
    m_list->setFocus();
}

void DlgScaleExprSetup::OnAdd()
{
    DlgScaleExprInput input(this);
    // Cancel in the input dialog leaves the list unchanged.
    if (input.DoModalNew(m_units) != QDialog::Accepted)
        return;
    // A new entry goes at the end, as a new object not yet shared with any channel.
    m_working.push_back(std::make_shared<PrmScaleExpr>(AcceptedDefinition(input)));
    FillList();
    UpdateButtons();
    m_list->setFocus();
}

void DlgScaleExprSetup::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0 || row >= int(m_working.size()))
        return;
    DlgScaleExprInput input(this);
    // The input dialog edits a copy; the shared object changes only after OK.
    if (input.DoModalEdit(*m_working[row], m_units) != QDialog::Accepted)
        return;
    // The shared object itself: the channels that use it see the change at once.
    *m_working[row] = AcceptedDefinition(input);
    FillList();
    UpdateButtons();
    m_list->setFocus();
}

void DlgScaleExprSetup::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0 || row >= int(m_working.size()))
        return;
    // Removes only the pointer from the working list; the object itself stays alive while anything
    // else holds it.
    m_working.erase(m_working.begin() + row);
    FillList();
    UpdateButtons();
    // Selects the same index, or the new last row; for example, deleting row 2 of 3 selects row 1.
    // With an empty list, -1 only focuses the list.
    SelectRow(std::min(row, int(m_working.size()) - 1));
}

void DlgScaleExprSetup::Move(int step)
{
    const int row = SelectedRow();
    const int target = row + step;
    // For example, row 0 with step -1 gives target -1, and nothing moves.
    if (row < 0 || target < 0 || target >= int(m_working.size()))
        return;
    // Swaps the pointers; the rebuilt list then shows the new order and the moved row is selected
    // again.
    std::swap(m_working[row], m_working[target]);
    FillList();
    UpdateButtons();
    SelectRow(target);
}

void DlgScaleExprSetup::OnUp()
{
    Move(-1);
}

void DlgScaleExprSetup::OnDown()
{
    Move(1);
}

void DlgScaleExprSetup::accept()
{
    GuardEntry([this] {
        // The final list is handed over as the state after; only an effective change is run and
        // saved.
        m_setup->SetAfter(m_working);
        if (m_setup->IsEffective()) {
            m_setup->Do();
            // A non-zero result from the save is reported under kFailedSave together with that
            // result.
            if (const int result = GetAppModel().SaveScaleExprInfo(); result != 0)
                ShowFailedCode(kFailedSave, result);
        }
    });
    // The dialog closes even when the save failed.
    QDialog::accept();
}

void DlgScaleExprSetup::reject()
{
    GuardEntry([this] {
        m_setup->SetAfter(m_working);
        // Restores the opening list and values when the session changed anything; otherwise
        // nothing is undone.
        if (m_setup->IsEffective())
            m_setup->UndoOnce();
    });
    QDialog::reject();
}
