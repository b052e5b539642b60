/*
 * Lays out and draws the graph page. Prepare makes a rendering (fonts, the unit length u, the time
 * ranges) for the preview flag it gets. Draw stores that flag in m_preview, so that Current()
 * finds the same rendering. It then computes the rectangles with ComputeLayout and draws title,
 * date, graph picture, range lines, channel table and memo into them. EndDraw frees that flag's
 * fonts. The picture is copied onto the page by stretch copy or device-independent bits as the
 * draw mode and the device allow; a failure is reported through the host on the user-interface
 * thread.
 */
#include "app/panes/PrintPageGraph.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/AppUtility.h"
#include "app/core/ChStatistics.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "app/panes/IAppPrintHost.h"
#include "platform/res/FormatText.h"

#include <QApplication>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int kAllSides[4] = {1, 1, 1, 1};

// The draw mode's copies: 1 the stretched copy, 2 the device-independent bits.
constexpr int kTriedStretchBlt = 1;
// Flags combined with |=, so 3 means both copies were attempted.
constexpr int kTriedStretchDib = 2;

// Keeps a DC's background mode for one drawing step.
class ScopedBkMode {
public:
    // Restores the earlier mode on destruction, so the TRANSPARENT title and range text and the
    // OPAQUE table cells leave the DC as they found it.
    ScopedBkMode(CDC& dc, int mode) : m_dc(dc), m_previous(dc.SetBkMode(mode)) {}
    ~ScopedBkMode() { m_dc.SetBkMode(m_previous); }
    ScopedBkMode(const ScopedBkMode&) = delete;
    ScopedBkMode& operator=(const ScopedBkMode&) = delete;

private:
    CDC& m_dc;
    int m_previous;
};

QString RangeTime(double seconds)
{
    // The added 0.1 ms keeps a product just under a whole millisecond from truncating down: 12.345
    // s gives 12344.999…, then 12345.099…, then 12345 ms.
    return FormatDateTimeMs(static_cast<std::int64_t>(std::trunc(seconds * 1000 + 0.1)), false,
                            PrintPage::DaylightShiftMs);
}

int ChannelCount()
{
    const AppModel* model = FindAppModel();
    // No model means n = 0 in the layout.
    return model ? static_cast<int>(model->channels.size()) : 0;
}

}  // namespace

void PrintPageGraph_ShowError::Run()
{
    // Above the print window the page is drawn for, which is modal over the frame while it shows.
    ShowError(QString(), message, QApplication::activeModalWidget());
}

PrintPageGraph::PrintPageGraph()
{
    m_setting.title = LoadResString(57344);
}

PrintPageGraph::~PrintPageGraph() = default;

void PrintPageGraph::OnShow()
{
    // The memo text is read once when the page is shown; without services the text from an earlier
    // show stays.
    if (IAppServices* services = GetAppServices())
        m_memoText = services->GetMergedMemoText();
}

void PrintPageGraph::Prepare(CDC*, VnPrintPageInfo* info, int preview)
{
    if (const AppModel* model = FindAppModel())
        info->SetTitle(model->GetDocPath());
    const int pages = m_setting.print1Page ? 1 : 2;
    info->SetPageCount(pages);
    // Switching to one page while the second is current moves back to page index 0.
    if (info->GetCurrentPage() >= pages)
        info->SetCurrentPage(pages - 1);

    Rendering& rendering = m_rendering[preview ? 1 : 0];
    const QString face = LoadResString(kFaceName);
    // Frees the font a previous Prepare for this flag may have left, since CreateScaledFont
    // creates into it again.
    rendering.pageFont.DeleteObject();
    // On a failed font this returns with u, the ranges and the emulate flag as the last successful
    // Prepare left them.
    if (!CreateScaledFont(&rendering.pageFont, kFontSize, face, info))
        return;
    if (!rendering.tableFonts.Reset(info, face))
        return;
    rendering.u = info->MmToPixels(4.0, 0);
    // The base page's DrawText reads this flag to choose buffered or direct text.
    m_emulateText = m_setting.emulatePrint;
    // A graph without a time axis has no ranges to print: no range lines, empty statistics.
    try {
        GetGraphXRange(rendering.displayed[0], rendering.displayed[1]);
        // A throw can leave displayed half written, but hasRanges = false keeps DrawRanges from
        // printing it.
        rendering.hasRanges = GetCalcRange(&rendering.calc[0], &rendering.calc[1]);
    } catch (const std::out_of_range&) {
        rendering.hasRanges = false;
    }
}

PrintPageGraph::Layout PrintPageGraph::ComputeLayout(const GraphPrintSetting& setting, const RECT& r, int u, int d,
                                                     int n, int page)
{
    const int w = RectWidth(r);
    const int h = RectHeight(r);
    const bool portrait = w < h;
    // The title row is u high when the title or the date is printed, else 0 high.
    const int titleH = (setting.printTitle || setting.printDate) ? u : 0;
    const int top = r.top + titleH;
    Layout layout;
    layout.title = RECT{r.left, r.top, r.left + (titleH ? w : 0), top};
    const int tableW = setting.printChTable ? w : 0;
    const int memoW = setting.printMemo ? w : 0;

    if (setting.print1Page) {
        // One page: the memo wants 15u in portrait and 5u in landscape.
        const int memoWanted = setting.printMemo ? (portrait ? 15 * u : 5 * u) : 0;
        int tableH = 0;
        if (setting.printChTable)
            tableH = portrait ? std::min((n + 1) * u, (h - titleH) / 2 - memoWanted) : (std::min(n, 10) + 1) * u;
        // On a short page the table and the memo stay clear of the graph frame, which keeps room
        // for its range lines: the memo gives way first, then the table.
        const int room = std::max(0, h - titleH - 4 * u);
        tableH = std::clamp(tableH, 0, room);
        const int memoH = std::min(memoWanted, room - tableH);
        const int gB = r.top + h - tableH - memoH;
        layout.graph = RECT{r.left, top, r.right, gB};
        layout.table = RECT{r.left, gB, r.left + tableW, gB + tableH};
        layout.memo = RECT{r.left, gB + tableH, r.left + memoW, gB + tableH + memoH};
        // The range band is the lowest 4u of the graph frame.
        layout.range = RECT{r.left, gB - 4 * u, r.right, gB};
    } else if (page == 0) {
        // First of two pages: the graph takes everything below the title; the table and memo are
        // empty at the bottom, and the range band is the frame's lowest 2u.
        layout.graph = RECT{r.left, top, r.right, r.bottom};
        layout.table = RECT{r.left, r.bottom, r.left, r.bottom};
        layout.memo = layout.table;
        layout.range = RECT{r.left, r.bottom - 2 * u, r.right, r.bottom};
    } else {
        layout.graph = RECT{r.left, top, r.left, top};
        // T is the header row, n rows and the range band. The memo wants its minimum or whatever T
        // leaves, whichever is larger, and the table gets the remainder.
        const int T = (n + 4) * u;
        const int memoWanted = setting.printMemo ? std::max(portrait ? 15 * u : 5 * u, h - titleH - T) : 0;
        const int tableH = h - titleH - memoWanted;
        // Example: u = 50, portrait h = 1400, title 50, n = 6, memo on: T = 500, memo 850, table
        // 500. The test needs 500 − 100 − d ≥ 350; since 500 is not > T, the range lines sit at
        // the frame's bottom.
        if (setting.printChTable && tableH - 2 * u - d >= (n + 1) * u) {
            // The table frame has room for the lines under its header and n rows: right under the
            // rows in a tall frame, else at its bottom.
            layout.table = RECT{r.left, top, r.left + tableW, top + tableH};
            layout.memo = RECT{r.left, top + tableH, r.left + memoW, top + tableH + memoWanted};
            // With the memo off in the example above the table is 1350 high. The lines then start
            // at 8u, one empty row under the header and six rows.
            layout.range = tableH > T ? RECT{r.left, top + (n + 2) * u, r.right, top + (n + 4) * u}
                                      : RECT{r.left, layout.table.bottom - 2 * u, r.right, layout.table.bottom};
        } else {
            // Rows that would reach the lines, or no table: the lines take a band of their own, 2u
            // and the d under them, below the table frame (at the top without a table) and above
            // the memo; the table gives way first, then the memo.
            const int band = 2 * u + d;
            // The band is kept first; the memo takes what remains after it, and the table what
            // remains after both.
            const int memoH = std::min(memoWanted, std::max(0, h - titleH - band));
            const int shortTableH = setting.printChTable ? std::max(0, h - titleH - band - memoH) : 0;
            const int bandBottom = top + shortTableH + band;
            layout.table = RECT{r.left, top, r.left + tableW, top + shortTableH};
            layout.range = RECT{r.left, bandBottom - 2 * u, r.right, bandBottom};
            layout.memo = RECT{r.left, bandBottom, r.left + memoW, bandBottom + memoH};
        }
    }

    // The two lines stand 2u high with their bottom d above the bottom of the range rectangle; the
    // picture keeps d inside the graph frame and stays above them.
    layout.rangeText = RECT{layout.range.left + d, layout.range.bottom - d - 2 * u, layout.range.right,
                            layout.range.bottom - d};
    const RECT& g = layout.graph;
    // A zero-height graph frame (the second page) gives an empty picture area. Otherwise the
    // picture is inset by d on three sides and ends where the range text begins.
    layout.picture = RectHeight(g) == 0 ? g : RECT{g.left + d, g.top + d, g.right - d, layout.rangeText.top};
    return layout;
}

RECT PrintPageGraph::FitPicture(const RECT& area, int cw, int ch)
{
    const RECT none{area.left, area.top, area.left, area.top};
    const int rw = RectWidth(area);
    const int rh = RectHeight(area);
    if (cw <= 0 || ch <= 0 || rw <= 0 || rh <= 0)
        return none;
    // Example: area 1000 × 500, picture 800 × 600. h1 = 750 does not fit 500, so the size is 666 ×
    // 500, left offset 167.
    const int h1 = static_cast<int>(std::trunc(double(rw) * ch / cw));
    const int w1 = static_cast<int>(std::trunc(double(rh) * cw / ch));
    const int width = h1 < rh ? rw : w1;
    const int height = h1 < rh ? h1 : rh;
    if (width <= 0 || height <= 0)
        return none;
    const int left = area.left + (rw - width) / 2;
    const int top = area.top + (rh - height) / 2;
    return RECT{left, top, left + width, top + height};
}

void PrintPageGraph::Draw(CDC* dc, VnPrintPageInfo* info, int preview)
{
    m_preview = preview;
    RECT r{};
    GetPrintableRect(r, info);
    // d is 3 mm in device units; u comes from the rendering Prepare made for this preview flag.
    const Layout layout = ComputeLayout(m_setting, r, Current().u, info->MmToPixels(3.0, 1), ChannelCount(),
                                        info->GetCurrentPage());
    if (m_setting.printTitle)
        DrawTitle(dc, info, layout.title);
    if (m_setting.printDate)
        DrawDate(dc, info, layout.title);
    if (RectHeight(layout.graph) != 0)
        DrawGraph(dc, info, layout);
    // On one page the range band is always 4u high, so this draws whenever the layout exists.
    if (RectHeight(layout.range) != 0)
        DrawRanges(dc, layout.rangeText);
    if (m_setting.printChTable)
        DrawChTable(dc, info, layout.table, kAllSides);
    if (m_setting.printMemo)
        DrawMemo(dc, info, layout.memo);
}

void PrintPageGraph::EndDraw(int preview)
{
    // Frees only this flag's fonts, so a preview's EndDraw leaves a running job's rendering alone.
    Rendering& rendering = m_rendering[preview ? 1 : 0];
    rendering.pageFont.DeleteObject();
    rendering.tableFonts.Clear();
}

int PrintPageGraph::PageSetup(DEVMODE*, DEVNAMES*, int* left, int* top, int* right, int* bottom)
{
    int margins[4] = {*left, *top, *right, *bottom};
    // Without a host the page answers 1 and the margins stay unchanged.
    if (!m_host || m_host->OnPrintSetupGraph(m_setting, margins) != 1)
        return 1;
    *left = margins[0];
    *top = margins[1];
    *right = margins[2];
    *bottom = margins[3];
    return 0;
}

void PrintPageGraph::DrawTitle(CDC* dc, VnPrintPageInfo* info, const RECT& row)
{
    ScopedSelectObject<CFont> font(*dc, Current().pageFont);
    ScopedBkMode mode(*dc, TRANSPARENT);
    RECT box = row;
    const int shift = info->MmToPixels(2.0, 1);
    // Both edges move by 2 mm, shifting the left-aligned title right without narrowing the box.
    box.left += shift;
    box.right += shift;
    DrawText(dc, m_setting.title, &box, DT_NOPREFIX, m_preview);
}

void PrintPageGraph::DrawDate(CDC* dc, VnPrintPageInfo* info, const RECT& row)
{
    ScopedSelectObject<CFont> font(*dc, Current().pageFont);
    ScopedBkMode mode(*dc, TRANSPARENT);
    RECT box = row;
    // Only the right edge moves in, so the right-aligned date stands 2 mm from the frame.
    box.right -= info->MmToPixels(2.0, 1);
    DrawText(dc, PrintDateText(QDateTime::currentSecsSinceEpoch()), &box, DT_RIGHT | DT_NOPREFIX, m_preview);
}

void PrintPageGraph::DrawGraph(CDC* dc, VnPrintPageInfo* info, const Layout& layout)
{
    // The frame is drawn before the picture checks, so it shows even when there is no picture.
    DrawFrameLines(dc, layout.graph, kAllSides);
    const IAppPrintHost::GraphPicture picture = m_host ? m_host->GetGraphPicture() : IAppPrintHost::GraphPicture{};
    const int cw = picture.clientSize.width();
    const int ch = picture.clientSize.height();
    // A graph window without an area, or margins that leave the frame no inside: the frame stays
    // empty.
    const RECT placed = FitPicture(layout.picture, cw, ch);
    if (picture.image.isNull() || RectWidth(placed) <= 0)
        return;
    const int caps = info->GetRasterCaps();
    int tried = 0;
    if (CopyPicture(dc, caps, picture.image, cw, ch, placed, &tried))
        return;
    // The message carries the tried flags and the raster caps; tried 0 means neither copy was
    // allowed.
    PrintPageGraph_ShowError error(FormatText(LoadResString(kPictureFailed), tried, caps));
    if (m_host)
        m_host->OnRunOnUiThread(error);
}

bool PrintPageGraph::CopyPicture(CDC* dc, int rasterCaps, const QImage& picture, int cw, int ch, const RECT& target,
                                 int* tried)
{
    const int mode = m_setting.drawMode;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    // Mode 0 tries the stretch copy first and the bits only if that fails. For example, a device
    // with only RC_STRETCHDIB under mode 0 ends with tried = 2.
    if ((rasterCaps & RC_STRETCHBLT) && (mode == 0 || mode == 1)) {
        *tried |= kTriedStretchBlt;
        CBitmap bitmap;
        bitmap.GetImage() = picture;
        ScopedSelectObject<CBitmap*> select(memory, &bitmap);
        // The whole cw × ch client image is scaled into the fitted target.
        if (dc->StretchBlt(target.left, target.top, RectWidth(target), RectHeight(target), &memory, 0, 0, cw, ch,
                           SRCCOPY))
            return true;
    }
    if ((rasterCaps & RC_STRETCHDIB) && (mode == 0 || mode == 2)) {
        *tried |= kTriedStretchDib;
        const QImage bits = picture.convertToFormat(QImage::Format_RGB32);
        if (dc->StretchDIBits(target.left, target.top, RectWidth(target), RectHeight(target), 0, 0, cw, ch, bits,
                              SRCCOPY))
            return true;
    }
    return false;
}

void PrintPageGraph::DrawRanges(CDC* dc, const RECT& textBox)
{
    const Rendering& rendering = Current();
    // Without a time axis no range text is drawn at all.
    if (!rendering.hasRanges)
        return;
    RECT box = textBox;
    const QString text = FormatText(LoadResString(kDisplayedRange), RangeTime(rendering.displayed[0]),
                                    RangeTime(rendering.displayed[1]))
                         + u'\n'
                         + FormatText(LoadResString(kCalcRange), RangeTime(rendering.calc[0]), RangeTime(rendering.calc[1]));
    ScopedSelectObject<CFont> font(*dc, rendering.pageFont);
    ScopedBkMode mode(*dc, TRANSPARENT);
    DrawText(dc, text, &box, DT_NOPREFIX, m_preview);
}

std::pair<QString, QString> PrintPageGraph::SplitMemo(CDC* dc, const QString& text, int width, int height)
{
    // Measures a prefix word-wrapped at width with the memo's font and compares its height.
    const auto fits = [&](int count) {
        RECT box{0, 0, width, 0};
        dc->DrawText(text.left(count), &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return RectHeight(box) <= height;
    };
    const int length = static_cast<int>(text.size());
    if (fits(length))
        return {text, QString()};
    // The longest prefix that fits: halve the step from half the length, then one at a time.
    int n = length / 2;
    for (int step = std::max(n / 2, 1); step > 1; step /= 2)
        n = fits(n) ? std::min(n + step, length) : std::max(n - step, 0);
    while (n < length && fits(n + 1))
        ++n;
    while (n > 0 && !fits(n))
        --n;
    // A prefix ending on a high surrogate is cut by one, so the pair moves whole into the second
    // part.
    if (n > 0 && text[n - 1].isHighSurrogate())
        --n;
    int rest = n;
    // Skips one CR, LF or CR LF at the cut, so the right column does not open with an empty line.
    if (rest < length && text[rest] == u'\r')
        ++rest;
    if (rest < length && text[rest] == u'\n')
        ++rest;
    return {text.left(n), text.mid(rest)};
}

void PrintPageGraph::DrawMemo(CDC* dc, VnPrintPageInfo* info, const RECT& r)
{
    DrawFrameLines(dc, r, kAllSides);
    const Rendering& rendering = Current();
    ScopedSelectObject<CFont> font(*dc, rendering.pageFont);
    constexpr UINT kFormat = DT_WORDBREAK | DT_NOPREFIX;
    // Value 1 is one block inset u/2; any other value gives two columns, each inset 2 mm from the
    // page frame and from the centre line.
    if (m_setting.memoParagraph == 1) {
        const int inset = rendering.u / 2;
        RECT box{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
        DrawText(dc, m_memoText, &box, kFormat, m_preview);
        return;
    }
    const int inset = info->MmToPixels(2.0, 1);
    const int middle = r.left + RectWidth(r) / 2;
    RECT left{r.left + inset, r.top + inset, middle - inset, r.bottom - inset};
    RECT right{middle + inset, r.top + inset, r.right - inset, r.bottom - inset};
    const auto [first, second] = SplitMemo(dc, m_memoText, RectWidth(left), RectHeight(left));
    DrawText(dc, first, &left, kFormat, m_preview);
    DrawText(dc, second, &right, kFormat, m_preview);
}

void PrintPageGraph::DrawChTable(CDC* dc, VnPrintPageInfo* info, const RECT& r, const int sides[4])
{
    std::vector<std::shared_ptr<AppCh>> channels;
    if (const AppModel* model = FindAppModel())
        std::copy_if(model->channels.begin(), model->channels.end(), std::back_inserter(channels),
                     [](const std::shared_ptr<AppCh>& channel) { return channel->IsVisible(); });
    PrintPageGraphChInfoDetail detail;
    detail.ApplySettings(m_setting.chInfoDetail);
    const int unitWidth = info->MmToPixels(1.5, 1);
    int x = r.left;
    for (PrintPageGraphChInfoDetail::PrintFunc& column : detail.GetPrintColumns()) {
        // Each column is given the 1.5 mm width unit and the row height u before its width is
        // read.
        column.unitWidth = unitWidth;
        column.rowHeight = Current().u;
        DrawColumn(dc, info, r, column, x, channels);
        x += column.GetWidth();
        // Columns are laid left to right; the loop stops after the first one that ends past the
        // right edge.
        if (x > r.right)
            break;
    }
    DrawFrameLines(dc, r, sides);
    const int bottomOnly[4] = {0, 0, 0, 1};
    // The line under the first u-high row separates the column titles from the channel rows.
    DrawFrameLines(dc, RECT{r.left, r.top, r.right, r.top + Current().u}, bottomOnly);
}

void PrintPageGraph::DrawColumn(CDC* dc, VnPrintPageInfo* info, const RECT& r, const PrintChTableColumnFunc& column,
                                int x, const std::vector<std::shared_ptr<AppCh>>& channels)
{
    ScopedSelectObject<CFont> font(*dc, Current().pageFont);
    ScopedBkMode mode(*dc, OPAQUE);
    const int w = column.GetWidth();
    const int rh = column.GetHeight();
    RECT cell{x, r.top, x + w, r.top + rh};
    // A column that would cross the right edge is skipped entirely.
    if (cell.right > r.right)
        return;
    // Centres a u-high text line in a taller row: rh = 60 and u = 50 give a shift of 5.
    const int shift = (rh - Current().u) / 2;
    const auto textBox = [shift](RECT box) {
        box.top += shift;
        return box;
    };
    DrawCell(dc, info, column.GetTitle(), textBox(cell));
    for (const std::shared_ptr<AppCh>& channel : channels) {
        cell.top += rh;
        cell.bottom += rh;
        // Rows stop at the first one that would pass the table's bottom.
        if (cell.bottom > r.bottom)
            return;
        DrawCell(dc, info, column.GetText(channel), textBox(cell));
    }
}

void PrintPageGraph::DrawCell(CDC* dc, VnPrintPageInfo* info, const QString& text, RECT cell)
{
    // Restores the DC's font on return, undoing the loop's selections.
    ScopedSelectObject<CFont> previous(*dc, dc->GetCurrentFont());
    RECT measured{};
    for (int i = 0;; ++i) {
        // Fonts are tried from index 0 until one measures narrower than the cell. When GetFont
        // returns null, the last font tried stays selected.
        CFont* f = Current().tableFonts.GetFont(i, info);
        if (!f)
            break;
        dc->SelectObject(*f);
        measured = RECT{};
        dc->DrawText(text, &measured, DT_CALCRECT | DT_NOPREFIX | DT_CENTER);
        if (RectWidth(measured) < RectWidth(cell))
            break;
    }
    const int offset = (RectHeight(cell) - RectHeight(measured)) / 2;
    // Centred vertically only when the measured text is shorter than the cell.
    if (offset > 0)
        cell.top += offset;
    DrawText(dc, text, &cell, DT_CENTER | DT_NOPREFIX, m_preview);
}
