/*
 * Ends a held press when a pop-up or modal window shows. HoldPress records the widget in a single
 * watcher that filters every event of the application. The watcher clears that record on a new
 * first press or on the release of the last button. When a pop-up or modal top-level window is
 * shown while a holder is recorded, the watcher clears the record and then sends the holder one
 * event of the registered type at once. The watcher is made by the first call to Watcher and is
 * owned by the application object.
 */
#include "platform/widgets/CancelMode.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace CancelMode {

namespace {

// Sees the program's presses, releases and shown windows while the application lives.
class PressWatcher : public QObject {
public:
    explicit PressWatcher(QCoreApplication& application) : QObject(&application)
    {
        application.installEventFilter(this);
    }

    QPointer<QWidget> holder;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            // A first press is a new one: the widget taking it holds it once it says so.
            const auto* press = static_cast<const QMouseEvent*>(event);
            // The two are equal only when the pressed button is the only one down. Left pressed
            // alone gives LeftButton on both sides; a right press while left is held gives
            // Left|Right against Right, so the holder stays.
            if (press->buttons() == press->button())
                holder = nullptr;
            break;
        }
        case QEvent::MouseButtonRelease:
            // On a release, buttons() no longer includes the released button, so NoButton means
            // the last held button went up.
            if (static_cast<const QMouseEvent*>(event)->buttons() == Qt::NoButton)
                holder = nullptr;
            break;
        case QEvent::Show:
            // Show arrives for child widgets too; TakesThePress keeps only pop-up or modal
            // top-level windows. The QPointer reads null once the holder is destroyed, so a
            // deleted widget is skipped.
            if (holder && TakesThePress(*static_cast<const QWidget*>(watched))) {
                QWidget* const cancelled = holder;
                // Cleared before sending, so a holder that reacts to the cancel sees no holder and
                // is not cancelled a second time.
                holder = nullptr;
                QEvent cancel(EventType());
                // sendEvent delivers the event synchronously, before the shown window processes
                // any input.
                QCoreApplication::sendEvent(cancelled, &cancel);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool TakesThePress(const QWidget& shown)
    {
        return shown.isWindow() && (shown.windowType() == Qt::Popup || shown.isModal());
    }
};

// The application's watcher, made at the first call; null without an application.
PressWatcher* Watcher()
{
    // The QPointer becomes null if the application destroys the watcher, so a later call with a
    // live application makes a new one.
    static QPointer<PressWatcher> watcher;
    if (!watcher && QCoreApplication::instance() != nullptr)
        watcher = new PressWatcher(*QCoreApplication::instance());
    return watcher;
}

} // namespace

QEvent::Type EventType()
{
    // Registered on the first call only; every later call returns the same id.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void HoldPress(QWidget& widget)
{
    const bool windowUp =
        QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr;
    // Records nothing while no button is down, or while a pop-up or modal window is already
    // active.
    if (QGuiApplication::mouseButtons() == Qt::NoButton || windowUp)
        return;
    if (PressWatcher* watcher = Watcher())
        watcher->holder = &widget;
}

QWidget* PressHolder()
{
    PressWatcher* watcher = Watcher();
    return watcher != nullptr ? watcher->holder.data() : nullptr;
}

} // namespace CancelMode
