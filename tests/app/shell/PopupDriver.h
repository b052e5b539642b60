#pragma once

// Driving the modal pop-ups of the property rows from a test.

#include <QObject>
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

// Runs `act` on the pop-up of type T once its owner shows it (modally); `act` must close it.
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
            act(*popup);
        });
        m_timer.start(5);
    }
    int runs = 0;

private:
    QTimer m_timer;
};

}  // namespace shelltest
