#pragma once

#include "app/core/AppUtility.h"
#include "app/panes/PrintPageDataTable.h"

#include <QComboBox>
#include <QDialog>
#include <QSpinBox>

#include <array>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The font-size choice: items "大", "中", "小", item i standing for preset 2 - i.
class CbDataTableFontSize : public QComboBox {
    Q_OBJECT
public:
    explicit CbDataTableFontSize(QWidget* parent = nullptr);

    // The items' presets: large, medium, small.
    const DataTablePrintSetting& GetPreset(int item) const { return m_presets[std::size_t(item)]; }
    // The item of a preset number; item 0 for one that is no preset.
    static int ItemOf(int preset);

private:
    std::array<DataTablePrintSetting, 3> m_presets;
};

// The channel-column box: its arrows and typing keep it within 1 .. 20, a number typed beyond
// either end turning into that end at once (an emptied box shows 1 again).
class ChColumnSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit ChColumnSpinBox(QWidget* parent = nullptr);

    QLineEdit* GetEdit() const { return lineEdit(); }

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;

private:
    void Clamp(const QString& text);
};

// The data-table page's modal page setup (dialog 563): margins, font size, channel columns, the
// title and date lines, channel information, monochrome and the exact-text preview, edited on
// copies that the caller hands in and reads back after OK.
class DlgPrintPageDataTableSetup : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 563;
    enum Control : int {
        kOk = 1,
        kCancel = 2,
        kReset = 295,
        kFontSize = 372,
        kMarginTop = 602,
        kMarginBottom = 610,
        kMarginLeft = 611,
        kMarginRight = 612,
        kPrintDate = 613,
        kMonochrome = 614,
        kPrintChInfo = 616,
        kChColumns = 621,  // with its arrows, 622
        kExactPreview = 624,
        kPrintTitle = 625,
        kTitle = 626,
        kMarginGroup = 628,
    };
    static constexpr int kMarginTextLimit = 6;
    static constexpr int kChColumnTextLimit = 2;

    // `measureSystem`: 0 metric, 1 U.S.; names the margins' unit and their defaults.
    explicit DlgPrintPageDataTableSetup(QWidget* parent = nullptr, int measureSystem = GetLocaleMeasureSystem());
    ~DlgPrintPageDataTableSetup() override;

    // Left, top, right, bottom in hundredths of the unit.
    std::array<int, 4> margins{0, 0, 0, 0};
    DataTablePrintSetting setting;

    // Shows the margins and the setting; run before the dialog shows.
    void OnInitDialog();
    void ShowSettings();
    // The application's first-start print settings, shown.
    void ResetToDefaults();
    void OnTitleCheck();
    // Takes the controls when every margin reads; else the first margin that does not takes the
    // focus and the dialog stays.
    void OnOK();
    void accept() override { OnOK(); }

    QWidget* GetControl(int id) const;

    // A margin text in hundredths: a decimal number whose trunc(value x 100 + 0.1) is 0 or more
    // and fits an int (an overflowing or infinite one is refused like a negative one).
    static bool ParseMargin(const QString& text, int* hundredths);
    // "%.2f" of the margin's units.
    static void SetMarginEditText(QLineEdit* edit, int hundredths);
    // 10.00 mm or 0.40 inch.
    static int DefaultMargin(int measureSystem) { return measureSystem == 0 ? 1000 : 40; }

private:
    void OnMarginChanged(int index);
    void ShowMargins();

    int m_measureSystem;
    std::array<int, 4> m_marginValid{1, 1, 1, 1};
    std::array<QLineEdit*, 4> m_marginEdits{};  // left, top, right, bottom
    QGroupBox* m_marginGroup;
    CbDataTableFontSize* m_fontSize;
    ChColumnSpinBox* m_chColumns;
    QCheckBox* m_printTitle;
    QLineEdit* m_title;
    QCheckBox* m_printDate;
    QCheckBox* m_printChInfo;
    QCheckBox* m_monochrome;
    QCheckBox* m_exactPreview;
    QPushButton* m_reset;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::vector<std::pair<int, QWidget*>> m_controls;
};

// The frame's handler of the data-table page setup: runs the dialog on copies of the setting and
// the margins (left, top, right, bottom) and copies both back on OK. 1 for OK, 2 for Cancel.
int RunDataTablePageSetup(DataTablePrintSetting& setting, int margins[4], QWidget* parent,
                          int measureSystem = GetLocaleMeasureSystem());
