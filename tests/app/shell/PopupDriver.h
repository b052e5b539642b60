#pragma once

// Driving the modal pop-ups of the property rows from a test.

#include "support/Deadline.h"
#include "support/ModalDialogs.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace shelltest {

template <class T>
T* Control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

// Runs `act` on the pop-up of type T once its owner shows it (modally) and it holds the keyboard
// (WaitUntilItHoldsTheKeyboard); `act` must close it. One still open by the deadline fails the
// test and is closed, so that the call waiting on it returns.
template <class T>
class PopupDriver {
public:
    PopupDriver(QWidget* owner, std::function<void(T&)> act)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, owner, act] {
            T* popup = owner->findChild<T*>();
            if (!popup || !popup->isVisible())
                return;
            m_timer.stop();
            ++runs;
            m_popup = popup;
            testsupport::WaitUntilItHoldsTheKeyboard(*popup);
            m_deadline.start(kDeadlineMs);
            if (m_popup)
                act(*popup);
        });
        m_timer.start(5);
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, [this] {
            if (!m_popup || !m_popup->isVisible())
                return;
            ADD_FAILURE() << "the pop-up was left open";
            testsupport::CloseAsCancelWould(m_popup);
        });
    }
    int runs = 0;

private:
    QTimer m_timer;
    QTimer m_deadline;
    QPointer<QWidget> m_popup;
};

}  // namespace shelltest
