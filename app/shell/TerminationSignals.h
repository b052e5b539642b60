#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a call of `onSignal` from the event loop of the thread that made
// the object, once for the signals that arrived since the last call, with their number (the
// process no longer ends on them by itself). Nested event loops deliver them too.
// One object at a time; the previous handling of both signals comes back when it is destroyed.
class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(std::function<void(int signals)> onSignal);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the signals could not be taken over (they then keep their previous handling).
    bool IsInstalled() const { return m_notifier != nullptr; }

private:
    void Drain();

    std::function<void(int signals)> m_onSignal;
    int m_fds[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};
