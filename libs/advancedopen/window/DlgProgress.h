#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vnadvopen {

// The base of the window's modal progress dialogs: a text, a progress bar and a cancel button
// that asks the derived dialog to stop and is then disabled; the derived dialog closes itself
// once its work has stopped.
class DlgProgress : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 570;
    static constexpr int IdText = 556;
    static constexpr int IdProgress = 549;
    static constexpr int IdCancel = 509;

    explicit DlgProgress(QWidget* parent = nullptr);

    // The bar runs as a marquee here.
    virtual void InitProgress();
    // The caption: the text of GetCaptionText with every "&&" shown as "&".
    virtual void ShowCaption();
    // Empty here.
    virtual QString GetCaptionText();
    // Nothing here; the derived dialogs stop their work.
    virtual void OnCancelRequest();
    // The cancel button: the request, the flag, the button disabled.
    void OnCancelButton();

    QLabel* Text() const { return m_text; }
    QProgressBar* Progress() const { return m_progress; }
    QPushButton* CancelButton() const { return m_cancel; }

    int word = 0;             // for the derived dialogs; cleared when the dialog shows
    int cancelRequested = 0;  // 1 once the cancel button was pressed

protected:
    // The first show runs the initialisation: InitProgress, ShowCaption, the word and the flag
    // cleared.
    void showEvent(QShowEvent* event) override;
    // Esc and the close box cancel as the button does; the dialog stays.
    void reject() override;

private:
    QLabel* m_text;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    bool m_initialised = false;
};

// "&&" made "&"; a single "&" stays.
QString SingleAmpersands(const QString& text);

}  // namespace vnadvopen
