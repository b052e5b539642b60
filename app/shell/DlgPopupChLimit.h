#pragma once

#include "kits/listctrl/DlgPopupMenu.h"

#include <memory>

class AppCh;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Dialog 524: the alarm limits of one channel. Check 370 "上限値を設定する" with edits 408 (after
// the scale conversion) and 674 (before it); check 351 "下限値を設定する" with edits 675 (after)
// and 394 (before). The edits after the conversion serve only a conversion that came with the
// recorded data; then each pair follows the other as the user types. The limits are stored
// unconverted; a conversion with a negative slope exchanges upper and lower. Invalid input keeps
// OK disabled, the first failing check as its tool tip. A click outside cancels.
class DlgPopupChLimit : public DlgPopupMenu {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 524;
    static constexpr int IdUpperCheck = 370;
    static constexpr int IdUpperAfter = 408;
    static constexpr int IdUpperBefore = 674;
    static constexpr int IdLowerCheck = 351;
    static constexpr int IdLowerAfter = 675;
    static constexpr int IdLowerBefore = 394;

    explicit DlgPopupChLimit(std::shared_ptr<AppCh> channel, QWidget* parent = nullptr);

    bool initialized = false;
    bool updating = false;
    bool exchange = false;  // a recorded conversion with a negative slope
    double startUpper;
    double startLower;
    double upper;
    double lower;
    QString reason;  // why OK is disabled; empty when it is enabled

    void reject() override;

protected:
    bool OnInitDialog() override;

private:
    // The conversion came with the recorded data.
    bool HasRecordedExpr() const;
    void OnChecks();
    // A before-conversion edit changed: writes the converted number into its partner.
    void OnBeforeChanged(QLineEdit* before, QLineEdit* after);
    void OnAfterChanged(QLineEdit* after, QLineEdit* before);
    // Replaces the whole text of the other edit of a pair.
    void SetLinkedText(QLineEdit* edit, const QString& text);
    void Validate();

    std::shared_ptr<AppCh> m_channel;
    QCheckBox* m_upperCheck;
    QLineEdit* m_upperAfter;
    QLineEdit* m_upperBefore;
    QCheckBox* m_lowerCheck;
    QLineEdit* m_lowerAfter;
    QLineEdit* m_lowerBefore;
    QPushButton* m_ok;
};
