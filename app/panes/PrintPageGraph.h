#pragma once

// The printed graph page: a title row (title at the left, print date at the right), the graph as
// the graph window shows it scaled to the paper, the displayed and the calculation range, the
// channel-information table and the memo. Everything on one page, or the graph alone on the first
// page and table and memo on a second.
//
// Prepare keeps its fonts and lengths per preview flag: the abort window of a job pumps events, and
// a preview repaint meanwhile must leave the job's fonts alone.

#include "app/core/IFunctor.h"
#include "app/panes/PrintPage.h"
#include "app/panes/PrintPageGraphChInfoDetail.h"

#include <QImage>
#include <QString>

#include <array>

class IAppPrintHost;

// The page's print settings; also what its setup dialog edits.
struct GraphPrintSetting {
    int printTitle = 1;
    QString title;
    int printDate = 1;
    int printChTable = 1;
    int printMemo = 0;
    int memoParagraph = 1;  // 1 one block, any other value two columns
    int emulatePrint = 0;   // exact-text preview
    QString chInfoDetail;   // the table's column setting text
    int print1Page = 1;
    int drawMode = 0;       // 0 automatic, 1 stretched copy only, 2 device-independent bits only

    friend bool operator==(const GraphPrintSetting&, const GraphPrintSetting&) = default;
};

// The message shown when the graph could not be copied onto the page; run on the user-interface
// thread through the host.
class PrintPageGraph_ShowError : public IFunctor {
public:
    explicit PrintPageGraph_ShowError(QString message) : message(std::move(message)) {}
    void Run() override;

    QString message;
};

class PrintPageGraph : public PrintPage {
public:
    static constexpr unsigned int kFaceName = 1029;       // "Meiryo UI"
    static constexpr int kFontSize = 105;                 // tenths of a point
    static constexpr unsigned int kPictureFailed = 2431;  // "失敗しました。(%d - %d)"
    static constexpr unsigned int kDisplayedRange = 2380;
    static constexpr unsigned int kCalcRange = 2381;
    static constexpr int RC_STRETCHBLT = 0x0800;
    static constexpr int RC_STRETCHDIB = 0x2000;

    // The rectangles of one page, device units: the five of the page's layout, then the area the
    // graph picture is fitted into and the box of the two range lines, which nothing else covers.
    struct Layout {
        RECT title{};
        RECT graph{};
        RECT table{};
        RECT memo{};
        RECT range{};
        RECT picture{};
        RECT rangeText{};
    };
    // The layout of page `page` in the printable rectangle r, with the unit length u, the inset d
    // of the picture and the range lines and n channels in the application. The range lines are
    // 2u high and d in from the left. On the graph's page they stand in the frame's lower left and
    // the picture above them; on the table's page under the rows inside the table frame, or, when
    // the rows leave them no room there, under a shortened frame, and at the top without a table.
    // On one page the table and the memo leave the graph at least 4u when the page has them.
    static Layout ComputeLayout(const GraphPrintSetting& setting, const RECT& r, int u, int d, int n, int page);
    // Where a picture of cw x ch goes in `area`: as large as fits with its aspect, centred. Empty
    // (0 wide) when either has no size.
    static RECT FitPicture(const RECT& area, int cw, int ch);

    PrintPageGraph();
    ~PrintPageGraph() override;

    // The frame's services: page setup, the graph's picture and the error message. Null: none.
    void SetHost(IAppPrintHost* host) { m_host = host; }

    void OnShow() override;
    void Prepare(CDC* dc, VnPrintPageInfo* info, int preview) override;
    void Draw(CDC* dc, VnPrintPageInfo* info, int preview) override;
    void EndDraw(int preview) override;
    // The host's page-setup dialog on the settings and the margins: 0 and the margins changed
    // when the user confirmed, else 1. The print window's own dialog never runs for this page.
    int PageSetup(DEVMODE* devMode, DEVNAMES* devNames, int* left, int* top, int* right, int* bottom) override;

    GraphPrintSetting& GetSetting() { return m_setting; }
    const GraphPrintSetting& GetSetting() const { return m_setting; }
    const QString& GetMemoText() const { return m_memoText; }

    // The table into r: one row per channel shown in the graph, the columns of the setting text.
    void DrawChTable(CDC* dc, VnPrintPageInfo* info, const RECT& r, const int sides[4]);
    // The two memo columns: the longest prefix that fits the left half's height, and the rest
    // after one line break. Never splits a surrogate pair.
    static std::pair<QString, QString> SplitMemo(CDC* dc, const QString& text, int width, int height);

private:
    // What one Prepare made for its preview flag.
    struct Rendering {
        explicit Rendering(PrintPage& page) : tableFonts(page) {}
        CFont pageFont;
        PrintChTableFonts tableFonts;
        int u = 0;
        bool hasRanges = false;  // false without a time axis
        double displayed[2]{};
        double calc[2]{};
    };

    Rendering& Current() { return m_rendering[m_preview ? 1 : 0]; }
    void DrawTitle(CDC* dc, VnPrintPageInfo* info, const RECT& row);
    void DrawDate(CDC* dc, VnPrintPageInfo* info, const RECT& row);
    void DrawGraph(CDC* dc, VnPrintPageInfo* info, const Layout& layout);
    // False when the draw mode allows no copy the device can make or the copies failed; `tried`
    // gets 1 for the stretched copy and 2 for the bits.
    bool CopyPicture(CDC* dc, int rasterCaps, const QImage& picture, int cw, int ch, const RECT& target, int* tried);
    void DrawRanges(CDC* dc, const RECT& box);
    void DrawMemo(CDC* dc, VnPrintPageInfo* info, const RECT& r);
    void DrawColumn(CDC* dc, VnPrintPageInfo* info, const RECT& r, const PrintChTableColumnFunc& column, int x,
                    const std::vector<std::shared_ptr<AppCh>>& channels);
    void DrawCell(CDC* dc, VnPrintPageInfo* info, const QString& text, RECT cell);

    GraphPrintSetting m_setting;
    std::array<Rendering, 2> m_rendering{Rendering(*this), Rendering(*this)};
    QString m_memoText;
    int m_preview = 0;
    IAppPrintHost* m_host = nullptr;
};
