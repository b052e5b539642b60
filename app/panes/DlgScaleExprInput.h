#pragma once

#include "app/core/PrmScaleExpr.h"

#include <QDialog>
#include <QString>

#include <set>

class DigitsUpDown;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The modal dialog (529) that edits one scale expression, by slope and intercept or by two
// points, with a live preview of the expression and of a converted sample. Every change of a
// control updates the dialog's expression at once; after OK the caller reads it. OK is enabled
// only with a name, a unit and valid input; invalid input shows no message.
class DlgScaleExprInput : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 529;
    static constexpr int IdName = 395;
    static constexpr int IdModeSlope = 430;
    static constexpr int IdSlope = 403;
    static constexpr int IdIntercept = 388;
    static constexpr int IdModePoints = 442;
    static constexpr int IdX1 = 396;
    static constexpr int IdY1 = 397;
    static constexpr int IdX2 = 398;
    static constexpr int IdY2 = 399;
    static constexpr int IdFigures = 402;
    static constexpr int IdFiguresUpDown = 461;
    static constexpr int IdUnit = 340;
    static constexpr int IdExpression = 468;
    static constexpr int IdSample = 601;
    static constexpr int IdConverted = 609;

    explicit DlgScaleExprInput(QWidget* parent = nullptr);
    ~DlgScaleExprInput() override;

    // Runs the dialog on a copy of `expression` with the unit choices.
    virtual int DoModalEdit(const PrmScaleExpr& expression, const std::set<QString>& units);
    // Runs the dialog on a new expression without name and unit.
    virtual int DoModalNew(const std::set<QString>& units);

    const PrmScaleExpr& GetExpression() const { return m_expression; }

private:
    // Shows the expression and the unit choices; called before each run.
    void OnInitDialog();
    // 1 "y=ax+b で指定", 0 "2点で指定".
    void OnMode(int mode);
    // Stores the input text of a number edit, then validates.
    void OnInputText(QString PrmScaleExpr::*text, const QString& value);
    void OnChangeFigures();
    void OnChangeName();
    void OnChangeUnit(const QString& unit);
    void Validate();
    void DrawPreview();
    void RefreshOk();

    PrmScaleExpr m_expression;
    std::set<QString> m_units;
    bool m_initialized = false;
    bool m_hasName = false;
    bool m_hasUnit = false;
    bool m_valid = true;

    QLineEdit* m_name;
    QRadioButton* m_modeSlope;
    QRadioButton* m_modePoints;
    QLineEdit* m_slope;
    QLineEdit* m_intercept;
    QLineEdit* m_x1;
    QLineEdit* m_y1;
    QLineEdit* m_x2;
    QLineEdit* m_y2;
    DigitsUpDown* m_figures;
    QComboBox* m_unit;
    QLabel* m_expressionText;
    QLineEdit* m_sample;
    QLabel* m_converted;
    QPushButton* m_ok;
};
