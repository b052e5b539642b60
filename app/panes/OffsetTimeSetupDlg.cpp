/*
 * Builds the time-offset dialog: the channel list, an align button, back and forward buttons
 * around the seconds field, and OK/Cancel. The rows given to the constructor start checked. The
 * buttons change offsets only inside the list, and OK gathers the non-zero offsets into one
 * McrChSetOffsetTime command before closing.
 */
#include "app/panes/OffsetTimeSetupDlg.h"

#include "app/core/AppStuff.h"
#include "app/core/McrChCmds.h"
#include "app/core/ResourceDll.h"
#include "app/panes/DigitsUpDown.h"
#include "app/panes/OffsetTimeLc.h"
#include "core/base/TextConv.h"
#include "platform/widgets/DialogButtons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

OffsetTimeSetupDlg::OffsetTimeSetupDlg(std::vector<int> channels, QWidget* parent)
    : QDialog(parent), m_channels(std::move(channels)), m_list(new OffsetTimeLc(this)),
      m_amount(new DigitsUpDown(IdAmount, IdAmountUpDown, this))
{
    setObjectName(QStringLiteral("OffsetTimeSetupDlg"));
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    // Without a dialog resource, every control text and the caption are empty.
    const auto text = [&](const QString& name) { return texts ? texts->ControlText(name) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());
    m_list->setObjectName(QString::number(IdList));

    const auto button = [&](int id, auto handler) {
        auto* pushButton = new QPushButton(text(QString::number(id)), this);
        pushButton->setObjectName(QString::number(id));
        // Keeps Enter from pressing a focused move button.
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, handler);
        return pushButton;
    };
    QPushButton* align = button(IdAlign, [this] { m_list->AlignToInterval(); });
    QPushButton* back = button(IdBack, [this] { OnBack(); });
    QPushButton* forward = button(IdForward, [this] { OnForward(); });
    connect(m_amount->Edit(), &QLineEdit::textChanged, this, &OffsetTimeSetupDlg::OnChangeAmount);
    m_amount->Edit()->setFixedWidth(70);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this, texts.get());
    // OK is rerouted to OnOk, which calls accept itself; without the disconnect the dialog would
    // close before the offsets were applied.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { GuardEntry([this] { OnOk(); }); });

    auto* moves = new QHBoxLayout;
    moves->addWidget(align);
    moves->addStretch();
    moves->addWidget(back);
    moves->addWidget(m_amount);
    moves->addWidget(new QLabel(text(QStringLiteral("unit")), this));
    moves->addWidget(forward);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(moves);
    layout->addWidget(buttons);
    resize(480, 360);
    // Runs only after every widget exists, because it fills the list and sets the amount.
    OnInitDialog();
}

OffsetTimeSetupDlg::~OffsetTimeSetupDlg() = default;

void OffsetTimeSetupDlg::OnInitDialog()
{
    m_list->Fill();
    for (int channel : m_channels)
        if (channel >= 0 && channel < m_list->GetItemCount())
            m_list->SetCheck(channel, true);
    // The text is set while m_initialized is still false, so the textChanged call it triggers does
    // not clamp.
    m_amount->Edit()->setText(QStringLiteral("1"));
    m_amount->SetRange(0, kAmountMax);
    m_initialized = true;
}

void OffsetTimeSetupDlg::OnChangeAmount()
{
    if (m_initialized)
        m_amount->ClampText();
}

std::int64_t OffsetTimeSetupDlg::AmountMs() const
{
    // Seconds times 1000, with 0.1 added before truncation so that a product just under a whole
    // number is not cut down: an amount of 5 gives 5000.1, which becomes 5000.
    return static_cast<std::int64_t>(std::trunc(ParseCInt(m_amount->Edit()->text()) * 1000.0 + 0.1));
}

void OffsetTimeSetupDlg::OnForward()
{
    m_list->AddOffset(AmountMs());
}

void OffsetTimeSetupDlg::OnBack()
{
    // Back applies the negated amount to the same checked rows.
    m_list->AddOffset(-AmountMs());
}

void OffsetTimeSetupDlg::OnOk()
{
    std::vector<McrChSetOffsetTime::Offset> offsets;
    for (const auto& [index, offset] : m_list->GetOffsets())
        offsets.push_back({index, offset});
    // When nothing moved, no command is executed, but the dialog still closes.
    if (!offsets.empty())
        ExecuteCmd(true, std::make_shared<McrChSetOffsetTime>(std::move(offsets)));
    accept();
}
