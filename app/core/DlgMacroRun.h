#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;
class QPushButton;

// The window of a running macro: the macro manager makes one as a run starts and destroys it when
// the run has ended. It stays hidden for kShowDelayMs (and longer while a box of the macro is
// shown), then shows itself application-modal over its parent with the macro's name and a button
// that stops the macro, as Esc and its close box do. From its making to its end the user's input and close requests reach modal windows only
// (it, or a box of the macro), so that nothing changes the document under the running macro.
class DlgMacroRun : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShowDelayMs = 1000;

    // `stop` asks the running macro to stop; the window stays until the run has ended.
    DlgMacroRun(const QString& macroName, std::function<void()> stop, QWidget* parent);
    ~DlgMacroRun() override;

    QPushButton* StopButton() const { return m_stopButton; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_stop;
    QLabel* m_text;
    QPushButton* m_stopButton;
    QTimer m_showTimer;
};
