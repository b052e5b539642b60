/*
 * Builds the update-check question from dialog resource 567. Each text falls back to an empty
 * string when the resource is missing. The check box and OK carry their resource ids as object
 * names.
 */
#include "app/core/DlgConfirmAutoRecvUpdateInfo.h"

#include "app/core/ResourceDll.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DlgConfirmAutoRecvUpdateInfo::DlgConfirmAutoRecvUpdateInfo(bool autoRecv, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_message(new QLabel(this)), m_check(new QCheckBox(this)), m_ok(new QPushButton(this))
{
    const auto texts = ResourceDll::ProgramModule().LoadDialog(IDD);
    setWindowTitle(texts ? texts->caption : QString());
    m_message->setText(texts ? texts->ControlText(QStringLiteral("message")) : QString());
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_check->setText(texts ? texts->ControlText(IDC_AUTO_RECV) : QString());
    // The object name is the id as text, here "631".
    m_check->setObjectName(QString::number(IDC_AUTO_RECV));
    m_check->setChecked(autoRecv);
    m_ok->setText(texts ? texts->ControlText(IDOK) : QString());
    m_ok->setObjectName(QString::number(IDOK));
    m_ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addSpacing(8);
    layout->addWidget(m_check);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    m_message->setMinimumWidth(400);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool DlgConfirmAutoRecvUpdateInfo::IsChecked() const
{
    return m_check->isChecked();
}

void DlgConfirmAutoRecvUpdateInfo::reject() {}
