/*
 * Builds the add-server dialog from resource texts, with a grid of labels and fields over a button
 * row. Typing in the address enables or disables OK. OK copies the address and port into public
 * fields and accepts; Cancel rejects.
 */
#include "libs/advancedopen/loghub/HubDlgAddServer.h"

#include "libs/advancedopen/window/DlgProgress.h"
#include "libs/advancedopen/window/ResModule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace vnadvopen {

namespace {

constexpr int DefaultPort = 80;
constexpr int AddServerAddressWidth = 220;

}  // namespace

HubDlgAddServer::HubDlgAddServer(QWidget* parent) : QDialog(parent)
{
    // Each widget's object name is its resource id as decimal text.
    setObjectName(QString::number(DialogId));
    setWindowTitle(SingleAmpersands(LoadResString(IdsHubPage)));
    const auto texts = LoadResDialog(DialogId);
    m_address = new QLineEdit(this);
    m_address->setObjectName(QString::number(IdAddress));
    m_address->setMinimumWidth(AddServerAddressWidth);
    m_port = new QSpinBox(this);
    m_port->setObjectName(QString::number(IdPort));
    // The spin box keeps the port within 1 to 65535 whatever is typed.
    m_port->setRange(1, 65535);
    m_port->setValue(DefaultPort);
    m_ok = new QPushButton(texts->ControlText(IdOk), this);
    m_ok->setObjectName(QString::number(IdOk));
    // OK is neither auto-default nor default while Cancel is default, so pressing Return cancels
    // rather than accepts.
    m_ok->setAutoDefault(false);
    // OK starts disabled because the address starts empty. Any non-empty text enables it, spaces
    // included.
    m_ok->setEnabled(false);
    auto* cancel = new QPushButton(texts->ControlText(IdCancel), this);
    cancel->setObjectName(QString::number(IdCancel));
    cancel->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(texts->ControlText(QStringLiteral("address")), this), 0, 0);
    fields->addWidget(m_address, 0, 1);
    fields->addWidget(new QLabel(texts->ControlText(QStringLiteral("port")), this), 1, 0);
    fields->addWidget(m_port, 1, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The fixed-size constraint keeps the dialog at its layout's size hint, so it cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_address, &QLineEdit::textChanged, this, [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });
    connect(m_ok, &QPushButton::clicked, this, &HubDlgAddServer::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void HubDlgAddServer::OnOk()
{
    // The address is taken exactly as typed, without trimming.
    address = m_address->text();
    port = m_port->value();
    accept();
}

}  // namespace vnadvopen
