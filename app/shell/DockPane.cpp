/*
 * Gives each docking pane its shared setup and delays showing a floating pane until its parent
 * window has shown. setVisible(true) on a floating pane with a hidden parent filters the parent's
 * events instead of showing. The parent's Show event then queues a retry that goes through, and
 * setVisible(false) drops the wait.
 */
#include "app/shell/DockPane.h"

#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"

#include <QEvent>

DockPane::DockPane(int id, unsigned int captionId, unsigned int iconId, QWidget* parent)
    : QDockWidget(LoadResString(captionId), parent), m_id(id)
{
    setObjectName(QStringLiteral("Pane%1").arg(id));
    setWindowIcon(ResourceDll::ProgramModule().LoadIcon(iconId));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    if (IAppServices* services = GetAppServices())
        setFont(services->GetUIFont());
}

DockPane::~DockPane() = default;

void DockPane::setVisible(bool visible)
{
    QWidget* frame = parentWidget();
    const bool wait = visible && isFloating() && frame && !frame->isVisible();
    // The filter is installed or removed only when the waiting state changes, so repeated calls
    // never stack filters.
    if (wait != m_waitsForFrame) {
        m_waitsForFrame = wait;
        if (wait)
            frame->installEventFilter(this);
        else if (frame)
            frame->removeEventFilter(this);
    }
    if (!wait)
        QDockWidget::setVisible(visible);
}

bool DockPane::eventFilter(QObject* watched, QEvent* event)
{
    // The frame hears of its show before its window is shown: the pane's window follows once the
    // show is done.
    if (m_waitsForFrame && watched == parentWidget() && event->type() == QEvent::Show)
        QMetaObject::invokeMethod(
            this, [this] {
                // The queued retry rechecks, because a setVisible(false) in between clears the
                // wait.
                if (m_waitsForFrame)
                    setVisible(true);
            },
            Qt::QueuedConnection);
    return QDockWidget::eventFilter(watched, event);
}
