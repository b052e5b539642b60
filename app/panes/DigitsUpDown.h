#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A digits-only edit with its up-down control: the arrows and the Up and Down keys set the
// edit's number one step up or down within the range (no thousands separator). The edit carries
// the edit's control id as object name, the arrows' box the up-down's. The owner clamps typed
// and pasted numbers in its change handler (ClampText), so that the clamp shows as written.
class DigitsUpDown : public QWidget {
    Q_OBJECT
public:
    DigitsUpDown(int editId, int upDownId, QWidget* parent = nullptr);

    void SetRange(int lower, int upper);
    QLineEdit* Edit() const { return m_edit; }
    QWidget* Arrows() const { return m_arrows; }
    // The edit, its arrows and its keys enabled or disabled together.
    void SetEnabled(bool enabled);
    // One step: the edit's number (read as the C library reads it) plus `step`, clamped.
    void Step(int step);
    // A number outside the range replaces the whole text by the nearest end, as typed over it;
    // a number within it is left as written.
    void ClampText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
    QWidget* m_arrows;
    int m_lower = 0;
    int m_upper = 100;
};
