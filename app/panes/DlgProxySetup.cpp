/*
 * Shows a dialog that chooses between the automatic proxy setting and an explicit server with an
 * address and a port, read from and written to ProxySettings. The constructor builds the controls
 * with texts from the program's resource module, links the two radio buttons to the enabling of
 * the server fields, sends OK through OnOk instead of plain accept, and ends by calling
 * OnInitDialog to show the stored values. The m_initialized flag keeps port clamping off until
 * those values and the port range are in place.
 */
#include "app/panes/DlgProxySetup.h"

#include "app/core/AppStuff.h"
#include "app/core/ProxySettings.h"
#include "app/core/ResourceDll.h"
#include "app/panes/DigitsUpDown.h"
#include "core/base/TextConv.h"
#include "platform/widgets/DialogButtons.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Port range given to the up-down: 1 to 65535, the valid TCP port numbers.
constexpr int kPortMin = 1;
constexpr int kPortMax = 65535;

}  // namespace

DlgProxySetup::DlgProxySetup(QWidget* parent)
    : QDialog(parent),
      m_auto(new QRadioButton(this)),
      m_useServer(new QRadioButton(this)),
      m_address(new QLineEdit(this)),
      m_port(new DigitsUpDown(IdPort, IdPortUpDown, this))
{
    setObjectName(QStringLiteral("DlgProxySetup"));
    // The dialog texts can be missing; the lambda and the title then fall back to empty strings.
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    const auto text = [&](const QString& name) { return texts ? texts->ControlText(name) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());
    m_auto->setObjectName(QString::number(IdAuto));
    m_auto->setText(text(QString::number(IdAuto)));
    m_useServer->setObjectName(QString::number(IdUseServer));
    m_useServer->setText(text(QString::number(IdUseServer)));
    m_address->setObjectName(QString::number(IdAddress));
    auto* group = new QButtonGroup(this);
    group->addButton(m_auto);
    group->addButton(m_useServer);
    connect(m_auto, &QRadioButton::clicked, this, [this] { EnableServer(false); });
    connect(m_useServer, &QRadioButton::clicked, this, [this] { EnableServer(true); });
    // Every text change of the port edit, typed or set, goes to OnChangePort.
    connect(m_port->Edit(), &QLineEdit::textChanged, this, &DlgProxySetup::OnChangePort);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this, texts.get());
    // Removes the button box's link from accepted to accept so that OK runs only OnOk, which may
    // keep the dialog open.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgProxySetup::OnOk);

    auto* server = new QGridLayout;
    server->setContentsMargins(20, 0, 0, 0);
    server->addWidget(new QLabel(text(QStringLiteral("address")), this), 0, 0);
    server->addWidget(m_address, 0, 1);
    server->addWidget(new QLabel(text(QStringLiteral("port")), this), 1, 0);
    server->addWidget(m_port, 1, 1, Qt::AlignLeft);
    m_port->Edit()->setFixedWidth(70);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_auto);
    layout->addWidget(m_useServer);
    layout->addLayout(server);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(360, 200);
    // Runs last, once every widget exists and all signals are connected.
    OnInitDialog();
}

void DlgProxySetup::OnInitDialog()
{
    const ProxySettings::Values values = ProxySettings().Load();
    // Type 2 is what OnOk stores for an explicit server; any other stored type selects the
    // automatic setting.
    const bool server = values.type == 2;
    (server ? m_useServer : m_auto)->setChecked(true);
    m_address->setText(values.address);
    // m_initialized is still false here, so this setText does not clamp the stored port before
    // SetRange below has run.
    m_port->Edit()->setText(QString::number(values.port));
    m_port->SetRange(kPortMin, kPortMax);
    EnableServer(server);
    // From now on each port change is clamped to the range.
    m_initialized = true;
}

void DlgProxySetup::EnableServer(bool enable)
{
    m_address->setEnabled(enable);
    m_port->SetEnabled(enable);
}

void DlgProxySetup::OnChangePort()
{
    if (m_initialized)
        m_port->ClampText();
}

void DlgProxySetup::OnOk()
{
    ProxySettings::Values values;
    // The automatic button gives type 1; otherwise the explicit server gives type 2.
    values.type = m_auto->isChecked() ? 1 : 2;
    values.address = m_address->text().trimmed();
    // An empty address is refused only for an explicit server; after trimming, whitespace alone
    // counts as empty. With the automatic setting an empty address is saved as it is.
    if (values.type == 2 && values.address.isEmpty()) {
        ShowError(QString(), LoadResString(kStringNoAddress), this);
        return;
    }
    // The port is saved as ParseCInt reads the edit's text.
    values.port = ParseCInt(m_port->Edit()->text());
    ProxySettings().Save(values);
    // Closes only after the values were saved.
    accept();
}
