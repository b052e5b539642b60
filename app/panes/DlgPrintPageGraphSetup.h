#pragma once

#include "app/core/AppUtility.h"
#include "app/panes/PrintPageGraph.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The page-setup dialog (562) of the graph print window: the four margins and every setting of the
// graph page. The caller sets the margins and the setting before the run and reads them after OK;
// the column text chosen in the column dialog is the caller's to keep also after Cancel
// (IsColumnSettingChanged).
class DlgPrintPageGraphSetup : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 562;
    static constexpr int IdMarginGroup = 628;
    static constexpr int IdMarginLeft = 611;
    static constexpr int IdMarginTop = 602;
    static constexpr int IdMarginRight = 612;
    static constexpr int IdMarginBottom = 610;
    static constexpr int IdPrintTitle = 625;
    static constexpr int IdTitle = 626;
    static constexpr int IdPrintDate = 613;
    static constexpr int IdPrintChTable = 615;
    static constexpr int IdChInfoDetail = 677;
    static constexpr int IdPrintMemo = 620;
    static constexpr int IdMemoParagraph = 372;
    static constexpr int IdEmulatePrint = 624;
    static constexpr int IdPrint1Page = 627;
    static constexpr int IdSpecifyDrawMode = 682;
    static constexpr int IdDrawMode = 681;
    static constexpr int IdDefaults = 295;
    static constexpr int kMarginLength = 6;
    static constexpr unsigned int kMarginInches = 2382;  // "余白（インチ）"
    static constexpr unsigned int kMarginMillimetres = 2383;
    static constexpr unsigned int kOneColumn = 2378;
    static constexpr unsigned int kTwoColumns = 2379;
    static constexpr unsigned int kStretchDIBits = 2569;
    static constexpr unsigned int kStretchBlt = 2568;

    // `measureSystem`: 0 metric, 1 U.S.; the margins' group title and their defaults.
    explicit DlgPrintPageGraphSetup(QWidget* parent = nullptr, int measureSystem = GetLocaleMeasureSystem());
    ~DlgPrintPageGraphSetup() override;

    // The controls from the margins and the setting; before the run.
    void Init();

    std::array<int, 4> margins{};  // left, top, right, bottom
    GraphPrintSetting setting;
    int columnSettingChanged = 0;  // the column dialog ended with OK

    // Runs the column dialog; overridable so that tests answer it.
    virtual void OnChInfoDetail();
    void OnDefaults();

    QPushButton* GetOkButton() const { return m_ok; }
    QLineEdit* GetMarginEdit(int index) const { return m_margins[index]; }

private:
    void accept() override;
    void ControlsFromSetting();
    void UpdateOk();

    int m_measureSystem;
    std::array<QLineEdit*, 4> m_margins{};
    std::array<int, 4> m_marginValid{1, 1, 1, 1};
    QGroupBox* m_marginGroup;
    QCheckBox* m_printTitle;
    QLineEdit* m_title;
    QCheckBox* m_printDate;
    QCheckBox* m_printChTable;
    QCheckBox* m_printMemo;
    QComboBox* m_memoParagraph;
    QCheckBox* m_emulatePrint;
    QCheckBox* m_print1Page;
    QCheckBox* m_specifyDrawMode;
    QComboBox* m_drawMode;
    QPushButton* m_ok;
};
