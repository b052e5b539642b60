/*
 * Alternates event dispatch with 50 ms sleeps until the time has passed. The do loop runs one
 * round even for zero.
 */
#include "core/io/MessagePump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void WaitWithMessagePump(int milliseconds)
{
    constexpr int RoundSleepMs = 50;
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(RoundSleepMs);
    } while (clock.elapsed() < milliseconds);
}
