/*
 * Builds the template edit dialog from resource 303's texts: a name and interval form, the shared
 * condition groups, and OK and Cancel buttons. Edit copies the condition in, fills the controls
 * and runs the dialog modally. OK reads the controls back into that copy, which GetCondition
 * returns.
 */
#include "libs/thindata/FavoriteModifyDlg.h"

#include "libs/thindata/IntervalCb.h"
#include "libs/thindata/ThinDataRes.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vnthin {

namespace {

constexpr unsigned int FavoriteModifyDialogId = 303;
constexpr int IdOk = 1;
constexpr int IdCancel = 2;

}  // namespace

FavoriteModifyDlg::FavoriteModifyDlg(QWidget* parent) : QDialog(parent)
{
    const auto texts = LoadResDialog(FavoriteModifyDialogId);
    setWindowTitle(texts->caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(DialogUnits(*this, 0, 2).height());
    auto* rows = new QFormLayout;
    m_name = new QLineEdit(this);
    // Text beyond MaxNameLength cannot be typed or pasted.
    m_name->setMaxLength(MaxNameLength);
    rows->addRow(new QLabel(texts->ControlText(QStringLiteral("labelTitle")), this), m_name);
    m_interval = new IntervalCb(this);
    rows->addRow(new QLabel(texts->ControlText(QStringLiteral("labelInterval")), this), m_interval);
    column->addLayout(rows);

    // Added after the form, so the groups sit below the name and interval.
    m_controls = std::make_unique<ConditionControls>(*column, *texts);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(texts->ControlText(IdOk), this);
    auto* cancel = new QPushButton(texts->ControlText(IdCancel), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &FavoriteModifyDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &FavoriteModifyDlg::reject);
    column->addLayout(buttons);

    // Fixed size: at least 210 by 360 dialog units, larger if the contents need more.
    setFixedSize(sizeHint().expandedTo(DialogUnits(*this, 210, 360)));
}

FavoriteModifyDlg::~FavoriteModifyDlg() = default;

int FavoriteModifyDlg::Edit(const Condition& condition)
{
    m_condition = condition;
    // The controls are filled before exec, so the dialog opens with the condition's values.
    OnInitDialog();
    return exec();
}

void FavoriteModifyDlg::OnInitDialog()
{
    m_name->setText(m_condition.name);
    m_interval->SetChannelInterval(m_condition.interval);
    SetConditionControls(*m_controls, m_condition);
}

void FavoriteModifyDlg::OnOK()
{
    const std::int64_t interval = m_interval->SelectedInterval();
    // Interval 0 means none is chosen: the dialog stays open and m_condition is left unchanged.
    if (interval == 0)
        return;
    m_condition.name = m_name->text();
    m_condition.interval = interval;
    GetConditionControls(*m_controls, m_condition);
    // The base accept is called directly, because this class's accept override would call OnOK
    // again.
    QDialog::accept();
}

}  // namespace vnthin
