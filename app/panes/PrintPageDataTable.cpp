#include "app/panes/PrintPageDataTable.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/ResourceDll.h"
#include "app/panes/LCDataTable.h"

#include <QDateTime>

#include <algorithm>
#include <map>

namespace {

constexpr unsigned int kStringFontFace = 1028;  // "Meiryo UI"
constexpr unsigned int kStringTime = 2109;      // "Time"
constexpr int kGuideRows = 10;                  // data rows between two guide lines
// A shrink font of this many tenths of a point or less is not made: the text stays as it is.
constexpr int kSmallestShrinkSize = 9;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

void SetPresetFonts(DataTablePrintSetting& s, int preset, std::array<int, 4> sizes, int timeColumn, int row)
{
    s.preset = preset;
    const QString face = LoadResString(kStringFontFace);
    for (std::size_t i = 0; i < s.fonts.size(); ++i)
        s.fonts[i] = {face, sizes[i]};
    s.timeColumnWidth = timeColumn;
    s.rowHeight = row;
}

}  // namespace

DataTablePrintSetting::DataTablePrintSetting()
{
    fonts.fill({QStringLiteral("メイリオ"), 105});
    SetSmallFonts();
}

void DataTablePrintSetting::SetSmallFonts()
{
    SetPresetFonts(*this, kSmall, {105, 105, 105, 105}, 3000, 400);
}

void DataTablePrintSetting::SetMediumFonts()
{
    SetPresetFonts(*this, kMedium, {160, 160, 160, 160}, 4500, 500);
}

void DataTablePrintSetting::SetLargeFonts()
{
    SetPresetFonts(*this, kLarge, {200, 240, 200, 240}, 5500, 800);
}

void DataTablePrintSetting::SetPreset(int number)
{
    if (number == kSmall)
        SetSmallFonts();
    else if (number == kLarge)
        SetLargeFonts();
    else
        SetMediumFonts();
}

DataTablePrintView DataTablePrintView::FromPane(WndDataTable& pane)
{
    DataTablePrintView view;
    view.elapsedTime = pane.elapsedTime;
    view.reverseOrder = pane.reverseOrder;
    view.viewSetting = pane.viewSetting;
    view.items = pane.items;
    if (LCDataTable* list = pane.GetList())
        view.columnOrder = list->GetColumnOrder();
    return view;
}

PrintPageDataTable::PrintPageDataTable() = default;
PrintPageDataTable::~PrintPageDataTable() = default;

void PrintPageDataTable::SetSetting(const DataTablePrintSetting& setting)
{
    m_setting = setting;
    SetChColumnMax(setting.chColumns);
}

void PrintPageDataTable::SetChColumnMax(int columns)
{
    m_setting.chColumns = std::clamp(columns, DataTablePrintSetting::kMinChColumns, DataTablePrintSetting::kMaxChColumns);
}

void PrintPageDataTable::OnShow()
{
    const AppModel& model = GetAppModel();
    // The pane's empty cell.
    m_table.fillValue = model.dataTable.fillValue;
    m_channels = FillDataTable(m_table, model.channels, true);
    m_names.clear();
    for (const std::shared_ptr<AppCh>& channel : m_channels.channels)
        m_names.push_back(FormatChNumber(*channel));
    m_view = m_viewSource ? m_viewSource() : DataTablePrintView{};
    ++m_snapshot;
}

void PrintPageDataTable::OnClose()
{
    m_table.Clear();
    m_channels = {};
    m_names.clear();
    for (Layout& layout : m_layouts) {
        layout.pages.Clear();
        layout.snapshot = -1;
        layout.infoRows.clear();
    }
}

void PrintPageDataTable::Fail(Layout& layout, VnPrintPageInfo* info)
{
    // A job prints as many pages as the count says: an earlier count would print that many blank
    // pages.
    layout.failed = true;
    info->SetPageCount(1);
    if (info->GetCurrentPage() > 0)
        info->SetCurrentPage(0);
}

void PrintPageDataTable::Prepare(CDC*, VnPrintPageInfo* info, int preview)
{
    Layout& layout = LayoutFor(preview);
    layout.failed = false;
    m_emulateText = m_setting.emulatePrint;
    const auto& fonts = m_setting.fonts;
    if (!CreateScaledFont(&layout.font1, fonts[0].size, fonts[0].face, info)
        || !CreateScaledFont(&layout.font3, fonts[2].size, fonts[2].face, info)
        || !CreateScaledFont(&layout.font4, fonts[3].size, fonts[3].face, info)) {
        Fail(layout, info);
        return;
    }
    if (const AppModel* model = FindAppModel())
        info->SetTitle(model->GetDocPath());
    layout.printTime = QDateTime::currentSecsSinceEpoch();
    layout.rowHeight = info->MmToPixels(m_setting.rowHeight / 100.0, 0);
    layout.timeColumnWidth = info->MmToPixels(m_setting.timeColumnWidth / 100.0, 0);

    RECT area{};
    GetPrintableRect(area, info);
    const bool header = m_setting.printTitle != 0 || m_setting.printDate != 0;
    layout.header = RECT{area.left, area.top, area.right, area.top + (header ? layout.rowHeight : 0)};
    layout.footer = RECT{area.left, area.bottom - layout.rowHeight, area.right, area.bottom};
    layout.table = RECT{area.left, layout.header.bottom, area.right, layout.footer.top};

    if (m_setting.printChInfo != 0)
        BuildInfoRows(layout);
    else
        layout.infoRows.clear();

    const int rows = layout.rowHeight > 0
        ? RectHeight(layout.table) / layout.rowHeight - int(layout.infoRows.size()) - 1
        : 0;
    if (m_table.GetChannelCount() == 0 || rows < 1) {
        Fail(layout, info);
        return;
    }
    BuildPages(layout, rows);

    const int channelColumns = m_setting.chColumns;
    const int width = (RectWidth(layout.table) - layout.timeColumnWidth) / channelColumns;
    layout.columns.assign(1, layout.table.left);
    layout.columns.push_back(layout.table.left + layout.timeColumnWidth);
    for (int k = 1; k < channelColumns; ++k)
        layout.columns.push_back(layout.columns.back() + width);
    layout.columns.push_back(layout.table.right);

    const int count = layout.pages.GetPageCount();
    info->SetPageCount(count);
    if (info->GetCurrentPage() >= count)
        info->SetCurrentPage(count - 1);
}

void PrintPageDataTable::BuildInfoRows(Layout& layout)
{
    layout.infoRows.clear();
    // By the items' order; of equal orders the later item.
    std::map<int, int> items;
    for (int i = 1; i < int(m_view.items.size()); ++i)
        if (m_view.items[std::size_t(i)].visible)
            items[m_view.items[std::size_t(i)].order] = i;
    for (const auto& [order, item] : items) {
        InfoRow row;
        FormatChCellText(item, &row.label, nullptr, nullptr, nullptr);
        for (const std::shared_ptr<AppCh>& channel : m_channels.channels) {
            QString text;
            FormatChCellText(item, nullptr, &text, channel.get(), nullptr);
            row.texts.push_back(std::move(text));
        }
        layout.infoRows.push_back(std::move(row));
    }
}

void PrintPageDataTable::BuildPages(Layout& layout, int rows)
{
    if (layout.snapshot == m_snapshot && layout.rowsPerPage == rows)
        return;
    layout.pages = m_table;
    layout.pages.pageMode = DataTable::kRowsPerPage;
    layout.pages.pageSize = rows;
    layout.pages.newestFirst = m_view.reverseOrder;
    layout.pages.Build();
    layout.pages.dirty = false;
    layout.rowsPerPage = rows;
    layout.snapshot = m_snapshot;
}

int PrintPageDataTable::GetPageRows(const Layout& layout, int page, std::vector<double>& out) const
{
    const int cells = layout.pages.GetPageCellCount(page);
    if (cells <= 0)
        return 0;
    out.resize(std::size_t(cells));
    return std::max(0, layout.pages.GetRow(page, out.data(), cells));
}

int PrintPageDataTable::ChannelAt(int position) const
{
    const int column = m_view.columnOrder.empty() ? position
        : position < int(m_view.columnOrder.size()) ? m_view.columnOrder[std::size_t(position)]
                                                     : -1;
    return column >= 1 && column <= int(m_channels.channels.size()) ? column - 1 : -1;
}

void PrintPageDataTable::Draw(CDC* dc, VnPrintPageInfo* info, int preview)
{
    Layout& layout = LayoutFor(preview);
    if (layout.failed)
        return;
    std::vector<double> rows;
    const int rowCount = GetPageRows(layout, info->GetCurrentPage(), rows);
    const Pen pen{dc, info, preview, layout};
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    DrawHeader(pen);
    DrawTable(pen, rows, rowCount);
    DrawFooter(pen);
    DrawFrames(pen);
    dc->SetBkMode(previousMode);
}

void PrintPageDataTable::DrawHeader(const Pen& pen)
{
    Layout& layout = pen.layout;
    ScopedSelectObject<CFont> font(*pen.dc, layout.font1);
    if (m_setting.printTitle != 0) {
        ScopedSelectObject<CFont> title(*pen.dc, layout.font3);
        RECT r = layout.header;
        r.left += pen.info->MmToPixels(2, 1);
        DrawCellText(pen, m_setting.title, DT_LEFT | DT_NOPREFIX, r);
    }
    if (m_setting.printDate != 0)
        DrawPrintDate(pen.dc, layout.header, &layout.printTime, pen.preview);
}

void PrintPageDataTable::DrawTable(const Pen& pen, const std::vector<double>& rows, int rowCount)
{
    const Layout& layout = pen.layout;
    const int channelColumns = int(layout.columns.size()) - 2;
    const auto cell = [&layout](int column, int top) {
        return RECT{layout.columns[std::size_t(column)], top, layout.columns[std::size_t(column) + 1], top + layout.rowHeight};
    };
    constexpr UINT kCentred = DT_CENTER | DT_NOPREFIX;
    {
        ScopedSelectObject<CFont> font(*pen.dc, layout.font3);
        int top = layout.table.top;
        DrawCellText(pen, LoadResString(kStringTime), kCentred, cell(0, top));
        for (int k = 1; k <= channelColumns; ++k)
            if (const int channel = ChannelAt(k); channel >= 0)
                DrawCellText(pen, m_names[std::size_t(channel)], kCentred, cell(k, top));
        for (const InfoRow& row : layout.infoRows) {
            top += layout.rowHeight;
            DrawCellText(pen, row.label, kCentred, cell(0, top));
            for (int k = 1; k <= channelColumns; ++k)
                if (const int channel = ChannelAt(k); channel >= 0)
                    DrawCellText(pen, row.texts[std::size_t(channel)], kCentred, cell(k, top));
        }
    }
    ScopedSelectObject<CFont> font(*pen.dc, layout.font4);
    const std::size_t stride = m_channels.channels.size() + 1;
    int top = layout.table.top + layout.rowHeight * (1 + int(layout.infoRows.size()));
    for (int r = 0; r < rowCount; ++r, top += layout.rowHeight)
        DrawDataRow(pen, rows.data() + std::size_t(r) * stride, RECT{layout.table.left, top, layout.table.right, top + layout.rowHeight});
}

void PrintPageDataTable::DrawDataRow(const Pen& pen, const double* row, const RECT& band)
{
    const Layout& layout = pen.layout;
    const int channelColumns = int(layout.columns.size()) - 2;
    const double fill = m_table.fillValue;
    const auto cell = [&layout, &band](int column) {
        return RECT{layout.columns[std::size_t(column)], band.top, layout.columns[std::size_t(column) + 1], band.bottom};
    };
    constexpr UINT kCentred = DT_CENTER | DT_NOPREFIX;
    const bool colours = m_setting.colorPrint != 0 && m_view.viewSetting.alarmMarking != 0;
    const AlarmMarkSetting& upper = m_view.viewSetting.upper;
    const AlarmMarkSetting& lower = m_view.viewSetting.lower;
    bool anyValue = false;
    for (int k = 1; k <= channelColumns; ++k) {
        const int channel = ChannelAt(k);
        if (channel < 0)
            continue;
        const double value = row[channel + 1];
        anyValue = anyValue || value != fill;
        int kind = kDataTableValue;
        const QString text = FormatDataTableValue(*m_channels.channels[std::size_t(channel)], m_view.viewSetting, value, &kind);
        if (!colours || kind == kDataTableSpecial) {
            DrawCellText(pen, text, kCentred, cell(k));
            continue;
        }
        const bool above = kind == kDataTableAboveUpper;
        const bool below = kind == kDataTableBelowLower;
        pen.dc->FillSolidRect(cell(k), above && upper.backColorOn ? upper.backColor
                                       : below && lower.backColorOn ? lower.backColor
                                                                    : kWhite);
        const COLORREF previous = pen.dc->SetTextColor(above && upper.textColorOn ? upper.textColor
                                                       : below && lower.textColorOn ? lower.textColor
                                                                                    : kBlack);
        DrawCellText(pen, text, kCentred, cell(k));
        pen.dc->SetTextColor(previous);
    }
    if (anyValue)
        DrawCellText(pen, TimeText(row[0]), kCentred, cell(0));
}

QString PrintPageDataTable::TimeText(double seconds) const
{
    const std::int64_t ms = SecondsToMs(seconds);
    return m_view.elapsedTime ? FormatElapsedTimeMs(ms - m_channels.elapsedOrigin, m_channels.withMs)
                              : FormatDateTimeMs(ms, m_channels.withMs, DaylightShiftMs);
}

void PrintPageDataTable::DrawFooter(const Pen& pen)
{
    ScopedSelectObject<CFont> font(*pen.dc, pen.layout.font1);
    RECT r = pen.layout.footer;
    DrawText(pen.dc, QStringLiteral("%1 / %2").arg(pen.info->GetCurrentPage() + 1).arg(pen.info->GetPageCount()), &r,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, pen.preview);
}

void PrintPageDataTable::DrawFrames(const Pen& pen)
{
    const Layout& layout = pen.layout;
    const RECT& table = layout.table;
    static constexpr int kAll[4] = {1, 1, 1, 1};
    static constexpr int kBottom[4] = {0, 0, 0, 1};
    static constexpr int kSides[4] = {1, 0, 1, 0};
    DrawFrameLines(pen.dc, table, kAll);
    const auto lineUnder = [&](int y) { DrawFrameLines(pen.dc, RECT{table.left, table.top, table.right, y}, kBottom); };
    int y = table.top + layout.rowHeight;
    lineUnder(y);
    if (!layout.infoRows.empty()) {
        y += layout.rowHeight * int(layout.infoRows.size());
        lineUnder(y);
    }
    for (std::size_t k = 0; k + 1 < layout.columns.size(); ++k)
        DrawFrameLines(pen.dc, RECT{layout.columns[k], table.top, layout.columns[k + 1], table.bottom}, kSides);
    // Guide lines every ten rows, dashes and gaps of 1 mm beginning with a gap.
    const int dash = std::max(pen.info->MmToPixels(1, 0), 1);
    for (int guide = y + kGuideRows * layout.rowHeight; guide < table.bottom; guide += kGuideRows * layout.rowHeight)
        for (int x = table.left + dash; x < table.right; x += 2 * dash) {
            pen.dc->MoveTo(x, guide);
            pen.dc->LineTo(std::min<int>(x + dash, table.right), guide);
        }
}

void PrintPageDataTable::DrawCellText(const Pen& pen, const QString& text, UINT format, const RECT& cell)
{
    if (text.isEmpty())
        return;
    CDC& dc = *pen.dc;
    const CFont previous = dc.GetCurrentFont();
    RECT measured = cell;
    dc.DrawText(text, &measured, format | DT_CALCRECT);
    for (int size = m_setting.fonts[1].size; RectWidth(cell) <= RectWidth(measured) && size > kSmallestShrinkSize; size -= 10) {
        const CFont* font = ShrinkFont(pen, size);
        if (!font) {
            pen.layout.failed = true;
            break;
        }
        dc.SelectObject(*font);
        measured = cell;
        dc.DrawText(text, &measured, format | DT_CALCRECT);
    }
    RECT r = cell;
    const int room = RectHeight(cell) - RectHeight(measured);
    if (room > 0)
        r.top += room / 2;
    DrawText(&dc, text, &r, format, pen.preview);
    dc.SelectObject(previous);
}

const CFont* PrintPageDataTable::ShrinkFont(const Pen& pen, int size)
{
    auto& cache = pen.layout.shrinkFonts;
    for (const auto& [cached, font] : cache)
        if (cached == size)
            return &font;
    CFont font;
    if (!CreateScaledFont(&font, size, m_setting.fonts[1].face, pen.info))
        return nullptr;
    cache.emplace_back(size, std::move(font));
    return &cache.back().second;
}

void PrintPageDataTable::EndDraw(int preview)
{
    Layout& layout = LayoutFor(preview);
    layout.font1.DeleteObject();
    layout.font3.DeleteObject();
    layout.font4.DeleteObject();
    layout.shrinkFonts.clear();
}

int PrintPageDataTable::PageSetup(DEVMODE*, DEVNAMES*, int* left, int* top, int* right, int* bottom)
{
    int margins[4] = {*left, *top, *right, *bottom};
    if (!m_pageSetup || m_pageSetup(m_setting, margins) != 1)
        return 1;
    *left = margins[0];
    *top = margins[1];
    *right = margins[2];
    *bottom = margins[3];
    SetChColumnMax(m_setting.chColumns);
    return 0;
}
