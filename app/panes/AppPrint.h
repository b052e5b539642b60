#pragma once

// The program's printing: the print windows of the graph and of the data table, each showing one
// of the program's pages, and their 30 settings in the profile section "Settings\Print", loaded
// when the windows are made and saved when the main window closes.

#include "app/core/AppUtility.h"
#include "app/panes/PrintPageDataTable.h"
#include "app/panes/PrintPageGraph.h"

#include <QString>

#include <vector>

class IAppPrintHost;
class QWidget;
class VnPrintWnd;

class AppPrint {
public:
    static constexpr char16_t kSection[] = u"Settings\\Print";
    static constexpr unsigned int kAppTitle = 57344;

    // One profile value: its section, its name and its default (number, or text for the titles
    // and the column text).
    struct ProfileValue {
        QString section;
        QString name;
        int number = 0;
        QString text;
        bool isText = false;
    };

    // The values in their order.
    enum Value : int {
        GraphPrintTitle,
        GraphTitle,
        GraphPrintDate,
        GraphPrintChTable,
        GraphPrintMemo,
        GraphMemoParagraph,
        GraphMarginLeft,
        GraphMarginTop,
        GraphMarginRight,
        GraphMarginBottom,
        GraphOrientation,
        GraphPreviewMode,
        GraphEmulatePrint,
        GraphChInfoDetail,
        GraphPrint1Page,
        GraphDrawMode,
        DtblMarginLeft,
        DtblMarginTop,
        DtblMarginRight,
        DtblMarginBottom,
        DtblPrintTitle,
        DtblTitle,
        DtblPrintDate,
        DtblOrientation,
        DtblPreviewMode,
        DtblInfoId,
        DtblChColumnMax,
        DtblPrintChInfo,
        DtblColorPrint,
        DtblEmulatePrint,
        ValueCount
    };

    // The margin default by measurement system: 10.00 mm (0 metric) or 0.40 inch (else), in
    // hundredths of the unit.
    static int DefaultMargin(int measureSystem) { return measureSystem == 0 ? 1000 : 40; }
    // The draw mode a stored value selects: 1 and 2 as they are, anything else 0.
    static int DrawModeOf(int stored) { return stored == 1 || stored == 2 ? stored : 0; }

    // `measureSystem`: 0 metric, 1 U.S.; the windows' unit and the margin defaults.
    explicit AppPrint(int measureSystem = GetLocaleMeasureSystem());
    // Deletes the windows, then the pages.
    ~AppPrint();

    AppPrint(const AppPrint&) = delete;
    AppPrint& operator=(const AppPrint&) = delete;

    // Makes the windows over `mainFrame` (may be null), gives them their pages and their unit, and
    // the pages the host, then loads the settings. A window that cannot be made stays null and every later step
    // skips it. 1; at once when the graph window exists.
    int CreatePrintWnds(QWidget* mainFrame, IAppPrintHost* host);
    // The windows' and pages' settings from the profile (defaults for missing values).
    void Load();
    // The windows' and pages' settings into the profile.
    void Save();

    VnPrintWnd* GetGraphWnd() const { return m_graphWnd; }
    PrintPageGraph& GetGraphPage() { return m_graphPage; }
    VnPrintWnd* GetDataTableWnd() const { return m_dataTableWnd; }
    PrintPageDataTable& GetDataTablePage() { return m_dataTablePage; }
    const std::vector<ProfileValue>& GetValues() const { return m_values; }
    int GetMeasureSystem() const { return m_measureSystem; }

private:
    int ReadInt(int value) const;
    QString ReadString(int value) const;
    void WriteInt(int value, int number) const;
    void WriteString(int value, const QString& text) const;
    // The window's margins, orientation and preview mode from the four margin values that start at
    // `first` and the two values given; and back.
    void LoadWindow(VnPrintWnd* window, int first, int orientation, int previewMode) const;
    void SaveWindow(VnPrintWnd* window, int first, int orientation, int previewMode) const;

    int m_measureSystem;
    std::vector<ProfileValue> m_values;
    VnPrintWnd* m_graphWnd = nullptr;
    PrintPageGraph m_graphPage;
    VnPrintWnd* m_dataTableWnd = nullptr;
    PrintPageDataTable m_dataTablePage;
};
