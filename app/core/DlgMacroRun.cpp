#include "app/core/DlgMacroRun.h"

#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "platform/res/FormatText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned int kStringRunning = 2624;   // "マクロ「%s」を実行しています。"
constexpr unsigned int kStringStop = 2625;      // "マクロを停止"
constexpr unsigned int kStringStopping = 2626;  // "マクロを停止しています..."

// What a user does to a window: pointing, typing, dropping and asking it to close.
bool IsUserRequest(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        return event.spontaneous();  // from the window system; the program's own closes go on
    default:
        return false;
    }
}

}  // namespace

DlgMacroRun::DlgMacroRun(const QString& macroName, std::function<void()> stop, QWidget* parent)
    : QDialog(parent), m_stop(std::move(stop)),
      m_text(new QLabel(FormatText(LoadResString(kStringRunning), {macroName}), this)),
      m_stopButton(new QPushButton(LoadResString(kStringStop), this))
{
    setWindowTitle(GetAppTitleText());
    setWindowModality(Qt::ApplicationModal);
    m_text->setTextFormat(Qt::PlainText);
    auto* busy = new QProgressBar(this);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_stopButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(busy);
    layout->addLayout(buttons);
    // Enter, meant for a box of the macro, does not stop it.
    m_stopButton->setAutoDefault(false);
    connect(m_stopButton, &QPushButton::clicked, this, &DlgMacroRun::reject);

    m_showTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, [this] {
        // Over a box of the macro it would take the box's input away: the box has its own stop
        // button, and the window waits until the box has gone.
        if (QApplication::activeModalWidget())
            m_showTimer.start();
        else
            show();
    });
    m_showTimer.start(kShowDelayMs);
    qApp->installEventFilter(this);
}

DlgMacroRun::~DlgMacroRun()
{
    qApp->removeEventFilter(this);
}

void DlgMacroRun::reject()
{
    if (!m_stopButton->isEnabled())
        return;
    m_stopButton->setEnabled(false);
    m_text->setText(LoadResString(kStringStopping));
    if (m_stop)
        m_stop();
}

bool DlgMacroRun::eventFilter(QObject* watched, QEvent* event)
{
    // A modal window takes the user's input on its own: the framework keeps it from the others.
    if (!IsUserRequest(*event) || QApplication::activeModalWidget())
        return QDialog::eventFilter(watched, event);
    event->ignore();
    return true;
}
