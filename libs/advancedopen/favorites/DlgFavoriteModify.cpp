/*
 * Edits one favorite record held in the public `prm`: a caller sets `prm`, runs the dialog, and
 * reads `prm` back after Accepted. The constructor builds every control from the resource dialog's
 * texts. The first show copies `prm` into the controls. OK checks the title and folder list, then
 * copies every control back into `prm`. Option boxes are found again by object names made from
 * their ids, and `OptionOf` maps each id to its record field, so `Fill` and `accept` share one
 * table.
 */
#include "libs/advancedopen/favorites/DlgFavoriteModify.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/folderindex/FolderMain.h"
#include "libs/advancedopen/folderindex/LcTargetFolders.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/PeriodCtrl.h"
#include "libs/advancedopen/window/ResModule.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vnadvopen {

namespace {

constexpr unsigned int IdsNoTitle = 145;
constexpr unsigned int IdsNoFolder = 146;

// The option boxes and the record's fields they edit, in the dialog's order.
constexpr int OptionIds[] = {FolderMain::IdMergeCh,    FolderMain::IdAdjustTime, FolderMain::IdUpdateDatabase,
                             FolderMain::IdUpperLimit, FolderMain::IdLowerLimit, FolderMain::IdInvalidData};

// Returns a reference, so the same call reads a field in `Fill` and writes it in `accept`; any id
// outside the five named cases lands on `invalid_data`.
std::int32_t& OptionOf(PrmFavorite& prm, int id)
{
    switch (id) {
    case FolderMain::IdMergeCh:
        return prm.merge_ch;
    case FolderMain::IdAdjustTime:
        return prm.adjust_time;
    case FolderMain::IdUpdateDatabase:
        return prm.update_database;
    case FolderMain::IdUpperLimit:
        return prm.upper_limit;
    case FolderMain::IdLowerLimit:
        return prm.lower_limit;
    default:
        return prm.invalid_data;
    }
}

}  // namespace

DlgFavoriteModify::DlgFavoriteModify(QWidget* parent, VnGraphAdvancedOpenCallbacks* host)
    : QDialog(parent), m_host(host)
{
    const auto texts = LoadResDialog(DialogId);
    setWindowTitle(texts->caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_title = new QLineEdit(this);
    // Object names carry the numeric ids, so `findChild` can locate a control by its id.
    m_title->setObjectName(QString::number(IdTitle));
    m_memo = new QLineEdit(this);
    m_memo->setObjectName(QString::number(IdMemo));
    m_folders = new LcTargetFolders(this);
    m_folders->setObjectName(QString::number(IdFolders));
    m_folders->Init();
    m_keywords = new CbKeywords(this);
    m_keywords->setObjectName(QString::number(IdKeywords));
    m_period = new PeriodCtrl(this, host);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(texts->ControlText(QStringLiteral("title")), this), 0, 0);
    grid->addWidget(m_title, 0, 1, 1, 2);
    grid->addWidget(new QLabel(texts->ControlText(QStringLiteral("memo")), this), 1, 0);
    grid->addWidget(m_memo, 1, 1, 1, 2);
    grid->addWidget(m_folders, 2, 0, 1, 3);
    grid->addWidget(new QLabel(texts->ControlText(QStringLiteral("keywords")), this), 3, 0);
    grid->addWidget(m_keywords, 3, 1, 1, 2);
    // Option boxes start at row 5 because row 4 takes the period control after the loop. They go
    // two to a row: six boxes fill rows 5 to 7 and leave `row` at 8, so the buttons land on row 9.
    int row = 5;
    int column = 0;
    QCheckBox* first = nullptr;
    for (const int id : OptionIds) {
        auto* box = new QCheckBox(texts->ControlText(id), this);
        box->setObjectName(QString::number(id));
        // Only the first box is kept; its height sets the period control's indent below.
        first = first ? first : box;
        grid->addWidget(box, row, column == 0 ? 0 : 2, 1, column == 0 ? 2 : 1);
        column = 1 - column;
        row += column == 0 ? 1 : 0;
    }
    // The period control stands in from the folder list by half an option box's height.
    auto* indented = new QHBoxLayout;
    // `first` is set here, since `OptionIds` has six entries and the loop ran.
    indented->setContentsMargins(first->sizeHint().height() / 2, 0, 0, 0);
    indented->addWidget(m_period);
    grid->addLayout(indented, 4, 0, 1, 3);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(texts->ControlText(1), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    buttons->addButton(texts->ControlText(2), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    grid->addWidget(buttons, row + 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgFavoriteModify::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgFavoriteModify::reject);
    // Keeps the period control right after the keyword box when tabbing.
    setTabOrder(m_keywords, m_period);
}

QCheckBox* DlgFavoriteModify::CheckBox(int id) const
{
    return findChild<QCheckBox*>(QString::number(id));
}

void DlgFavoriteModify::Fill()
{
    // Set first, so a later show does not refill the controls and overwrite what the user typed;
    // calling `Fill` directly before showing also stops the automatic fill.
    m_filled = true;
    m_title->setText(prm.name);
    m_memo->setText(prm.memo);
    m_folders->SetFolders(prm.folders);
    m_keywords->setEditText(prm.keywords);
    m_period->SetPeriod(prm.period_num, prm.period_type, prm.start_time, prm.end_time);
    for (const int id : OptionIds)
        CheckBox(id)->setChecked(OptionOf(prm, id) != 0);
}

void DlgFavoriteModify::showEvent(QShowEvent* event)
{
    // Filling on first show, not in the constructor, lets a caller assign `prm` after construction
    // and before `exec`.
    if (!m_filled)
        Fill();
    QDialog::showEvent(event);
}

void DlgFavoriteModify::accept()
{
    // Runs before `folders` is read below, so the folder list's state is settled before it is
    // checked and copied.
    m_folders->CloseEditor();
    // Error boxes have no caption and sit on the parent's top window, or on the dialog when it has
    // no parent; without a host a refusal is silent, but OK still does nothing.
    const auto refuse = [this](unsigned int id) {
        if (m_host)
            m_host->ShowError(QString(), LoadResString(id), parentWidget() ? parentWidget()->window() : this);
    };
    // A title of only spaces counts as empty, though a title that passes is stored untrimmed
    // below.
    if (m_title->text().trimmed().isEmpty()) {
        refuse(IdsNoTitle);
        return;
    }
    if (m_folders->folders.empty()) {
        refuse(IdsNoFolder);
        return;
    }
    // `prm` is written only after both checks pass, so a refused OK leaves the record unchanged.
    prm.name = m_title->text();
    prm.memo = m_memo->text();
    prm.folders = m_folders->folders;
    prm.keywords = m_keywords->currentText();
    prm.period_type = m_period->GetPeriodType();
    prm.period_num = m_period->GetCount();
    // The period's start and end are narrowed to 32 bits to fit the record.
    prm.start_time = static_cast<std::int32_t>(m_period->GetStart());
    prm.end_time = static_cast<std::int32_t>(m_period->GetEnd());
    for (const int id : OptionIds)
        OptionOf(prm, id) = CheckBox(id)->isChecked() ? 1 : 0;
    QDialog::accept();
}

}  // namespace vnadvopen
