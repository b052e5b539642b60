#pragma once

// The data-table page: the merged table of the data-table pane printed over as many pages as its
// rows need, a time column and one column per channel, with optional channel-information rows, in
// one of three font presets and with optional alarm colours.
//
// The page prints a snapshot: OnShow copies the channels marked for the data table into a table of
// its own and reads the pane's view state, and both stay until OnClose, so that a load run while a
// job pumps events changes nothing under the job. Prepare keeps its fonts and geometry per preview
// flag, so that a preview repaint during a job leaves the job's layout alone.

#include "app/core/DataTable.h"
#include "app/core/DataTableViewSetting.h"
#include "app/panes/PrintPage.h"
#include "app/panes/WndDataTable.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AppCh;

// The page's print settings; also what its setup dialog edits.
struct DataTablePrintSetting {
    enum Preset : int { kSmall = 0, kMedium = 1, kLarge = 2 };
    static constexpr int kMinChColumns = 1;
    static constexpr int kMaxChColumns = 20;

    struct Font {
        QString face;
        int size = 105;  // tenths of a point

        friend bool operator==(const Font&, const Font&) = default;
    };

    DataTablePrintSetting();

    // The presets: preset number, the four fonts, the time-column width and the row height.
    void SetSmallFonts();
    void SetMediumFonts();
    void SetLargeFonts();
    // 0 small, 2 large, anything else medium.
    void SetPreset(int preset);

    int preset = kSmall;
    // 1 page header and footer; 2 the face and starting size of a cell text that does not fit;
    // 3 title, column headers and information rows; 4 data rows.
    std::array<Font, 4> fonts;
    int timeColumnWidth = 3000;  // hundredths of a millimetre
    int rowHeight = 400;         // hundredths of a millimetre
    int printTitle = 1;
    QString title;
    int printDate = 1;
    int chColumns = 8;  // channel columns per page
    int colorPrint = 0;  // alarm colours are printed
    int printChInfo = 1;
    int emulatePrint = 0;  // exact-text preview

    friend bool operator==(const DataTablePrintSetting&, const DataTablePrintSetting&) = default;
};

// What the page takes from the data-table pane when it is shown.
struct DataTablePrintView {
    bool elapsedTime = false;
    bool reverseOrder = false;
    DataTableViewSetting viewSetting;
    std::vector<DataTableInfoItem> items;
    // The list header's order: display position -> column (0 the time column).
    std::vector<int> columnOrder;

    // The pane's state as its members and its list show it.
    static DataTablePrintView FromPane(WndDataTable& pane);
};

class PrintPageDataTable : public PrintPage {
public:
    // The frame's page-setup handler (its message 33318): runs the setup dialog on the setting and
    // the four margins (left, top, right, bottom in hundredths of the unit) and answers 1 when the
    // user confirmed, both then changed.
    static constexpr unsigned int kMsgPageSetup = 33318;
    using PageSetupHandler = std::function<int(DataTablePrintSetting& setting, int margins[4])>;
    // Where OnShow takes the pane's view state; null: the pane's defaults.
    using ViewSource = std::function<DataTablePrintView()>;

    PrintPageDataTable();
    ~PrintPageDataTable() override;

    void OnShow() override;
    void OnClose() override;
    void Prepare(CDC* dc, VnPrintPageInfo* info, int preview) override;
    void Draw(CDC* dc, VnPrintPageInfo* info, int preview) override;
    void EndDraw(int preview) override;
    int PageSetup(DEVMODE* devMode, DEVNAMES* devNames, int* left, int* top, int* right, int* bottom) override;

    void SetPageSetupHandler(PageSetupHandler handler) { m_pageSetup = std::move(handler); }
    void SetViewSource(ViewSource source) { m_viewSource = std::move(source); }

    const DataTablePrintSetting& GetSetting() const { return m_setting; }
    // Channel columns are brought into 1 .. 20.
    void SetSetting(const DataTablePrintSetting& setting);

    // The values the application's print settings load and save.
    int GetPrintTitle() const { return m_setting.printTitle; }
    void SetPrintTitle(int on) { m_setting.printTitle = on; }
    QString GetTitle() const { return m_setting.title; }
    void SetTitle(const QString& title) { m_setting.title = title; }
    int GetPrintDate() const { return m_setting.printDate; }
    void SetPrintDate(int on) { m_setting.printDate = on; }
    // The font preset: 0 small, 2 large, anything else medium.
    int GetFontPreset() const { return m_setting.preset; }
    void SetFontPreset(int preset) { m_setting.SetPreset(preset); }
    // Brought into 1 .. 20: a stored 0 would divide the table's width by zero.
    int GetChColumnMax() const { return m_setting.chColumns; }
    void SetChColumnMax(int columns);
    int GetPrintChInfo() const { return m_setting.printChInfo; }
    void SetPrintChInfo(int on) { m_setting.printChInfo = on != 0; }
    int GetColorPrint() const { return m_setting.colorPrint; }
    void SetColorPrint(int on) { m_setting.colorPrint = on != 0; }
    int GetEmulatePrint() const { return m_setting.emulatePrint; }
    void SetEmulatePrint(int on) { m_setting.emulatePrint = on != 0; }

private:
    DataTablePrintSetting m_setting;
    PageSetupHandler m_pageSetup;
    ViewSource m_viewSource;
};
