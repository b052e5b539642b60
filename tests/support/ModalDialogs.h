#pragma once

// Driving the modal dialogs that a call under test opens.

#include "support/Deadline.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace testsupport {

// Closes the window as Cancel or the close box would; one that refuses is hidden all the same,
// ending its run.
inline void CloseAsCancelWould(QWidget* widget)
{
    if (auto* dialog = qobject_cast<QDialog*>(widget)) {
        dialog->reject();
        if (dialog->isVisible())
            dialog->QDialog::done(QDialog::Rejected);
    } else {
        widget->close();
        widget->hide();
    }
}

// Waits, at most the deadline, until the shown pop-up holds the keyboard, its window the focus
// window, as the window system makes it on opening and a user meets it. A pop-up acted on before
// would leave the window system's late word to take the keyboard from the window under it once it
// closed. False when it did not come to hold the keyboard.
inline bool WaitUntilItHoldsTheKeyboard(const QWidget& popup)
{
    const QPointer<const QWidget> shown(&popup);
    return QTest::qWaitFor(
        [&] { return !shown || !shown->isVisible() || QGuiApplication::focusWindow() == shown->windowHandle(); },
        kDeadlineMs) && shown && shown->isVisible();
}

// Looks every few milliseconds for the modal dialog or pop-up of type Dialog that comes up next
// and acts on it, then on the next, one act each. The dialog may come up while the call that
// opens it runs or after it has returned, at once or late. A dialog may close itself after its
// act (a progress dialog whose work ends), but not later than the deadline; an act that fails
// closes its dialog at once. Without the awaited dialog by the deadline the test fails, naming the
// dialog, and the modal window up instead is closed, so that the call waiting on it returns. A
// dialog beyond the acts fails the test and is closed too.
template <class Dialog>
class ModalDriver : public QObject {
public:
    explicit ModalDriver(std::vector<std::function<void(Dialog&)>> acts)
        : m_acts(std::move(acts)), m_deadline(kDeadlineMs)
    {
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start(5);
        qApp->installEventFilter(this);
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Waits until every act has run or the driver has given up, which it does by the deadline,
    // then stops; true when every act has run.
    bool Finish()
    {
        while (!Done() && !m_gaveUp)
            QTest::qWait(5);
        m_timer.stop();
        qApp->removeEventFilter(this);
        return Done();
    }

protected:
    // A dialog that shows is looked at on the next turn of the event loop, its own once it runs
    // modally, before its work can close it again; one acted on that shows again is a new one.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<Dialog*>(watched) && m_timer.isActive()) {
            if (watched == m_actedOn.data())
                m_actedOn = nullptr;
            QTimer::singleShot(0, this, [this] { Poll(); });
        }
        return false;
    }

private:
    bool Done() const { return m_next == m_acts.size() && !m_acting; }

    static QWidget* Up()
    {
        if (QWidget* popup = QApplication::activePopupWidget(); qobject_cast<Dialog*>(popup))
            return popup;
        return QApplication::activeModalWidget();
    }
    static void Close(QWidget* widget) { CloseAsCancelWould(widget); }
    static const char* Name() { return Dialog::staticMetaObject.className(); }
    static int Failures()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return test ? test->result()->total_part_count() : 0;
    }

    void Poll()
    {
        if (m_acting || m_gaveUp)
            return;
        if (m_actedOn && !m_actedOn->isVisible())
            m_actedOn = nullptr;
        if (m_actedOn && m_deadline.hasExpired()) {
            ADD_FAILURE() << "the " << Name() << " stayed open " << kDeadlineMs << " ms after the test acted on it";
            Close(m_actedOn);
            m_actedOn = nullptr;
        }
        QWidget* up = Up();
        auto* dialog = qobject_cast<Dialog*>(up);
        if (dialog && up == m_actedOn.data())
            return;
        if (dialog && m_next == m_acts.size()) {
            ADD_FAILURE() << "one " << Name() << " more than the test expected came up";
            Close(dialog);
            return;
        }
        if (dialog) {
            m_acting = true;
            const int failures = Failures();
            const QPointer<QWidget> shown = dialog;
            m_acts[m_next++](*dialog);
            if (shown && shown->isVisible() && Failures() > failures)
                Close(shown);
            m_actedOn = nullptr;
            if (shown && shown->isVisible())
                m_actedOn = shown;
            m_deadline.setRemainingTime(kDeadlineMs);
            m_acting = false;
            return;
        }
        if (m_next == m_acts.size() || !m_deadline.hasExpired())
            return;
        m_gaveUp = true;
        if (up) {
            ADD_FAILURE() << "no " << Name() << " came up within " << kDeadlineMs << " ms; closed the "
                          << up->metaObject()->className() << " up instead";
            Close(up);
        } else {
            ADD_FAILURE() << "no " << Name() << " came up within " << kDeadlineMs << " ms";
        }
    }

    std::vector<std::function<void(Dialog&)>> m_acts;
    std::size_t m_next = 0;
    QDeadlineTimer m_deadline;
    QPointer<QWidget> m_actedOn;  // up after its act, left to close itself
    QTimer m_timer;
    bool m_acting = false;
    bool m_gaveUp = false;
};

// Runs `open`, which opens a modal dialog of type Dialog, with `act` done on that dialog (see
// ModalDriver); true when `act` ran.
template <class Dialog>
bool RunWithModal(const std::function<void()>& open, std::function<void(Dialog&)> act)
{
    ModalDriver<Dialog> driver({std::move(act)});
    open();
    return driver.Finish();
}

// The same for the dialogs of type Dialog that `open` opens one after another, an act each.
template <class Dialog>
bool RunWithModals(const std::function<void()>& open, std::vector<std::function<void(Dialog&)>> acts)
{
    ModalDriver<Dialog> driver(std::move(acts));
    open();
    return driver.Finish();
}

// Closes what calls that may open any window or none leave up, such as a key sent to a widget:
// while armed, every pop-up and modal window as it comes up (also under the call's own event
// loop), and on CloseAll those and every top-level window shown since Keep, as Cancel or the close
// box would. The windows named to Keep stay. `closed` counts what it closed by class name.
class WindowCloser : public QObject {
public:
    WindowCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { CloseUp(); });
        m_timer.setInterval(5);
    }
    WindowCloser(const WindowCloser&) = delete;
    WindowCloser& operator=(const WindowCloser&) = delete;

    // The windows to leave open from now on: these and those visible now.
    void Keep(std::vector<QPointer<QWidget>> kept)
    {
        m_kept = std::move(kept);
        m_before.clear();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                m_before.insert(window);
    }
    void Arm(bool armed)
    {
        if (armed)
            m_timer.start();
        else
            m_timer.stop();
    }
    void CloseAll()
    {
        for (int i = 0; i < 10 && CloseUp(); ++i) {
        }
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !m_before.count(window) && !IsKept(window))
                Close(window);
    }

    std::map<QString, int> closed;

private:
    bool IsKept(const QWidget* window) const
    {
        return std::any_of(m_kept.begin(), m_kept.end(), [window](const QPointer<QWidget>& kept) {
            return kept && kept->window() == window;
        });
    }
    // The pop-up or modal window up that is not kept, closed; whether there was one.
    bool CloseUp()
    {
        QWidget* up = QApplication::activePopupWidget();
        if (!up)
            up = QApplication::activeModalWidget();
        if (!up || IsKept(up))
            return false;
        Close(up);
        return true;
    }
    void Close(QWidget* window)
    {
        ++closed[QString::fromLatin1(window->metaObject()->className())];
        CloseAsCancelWould(window);
    }

    std::vector<QPointer<QWidget>> m_kept;
    std::set<const QWidget*> m_before;
    QTimer m_timer;
};

}  // namespace testsupport
