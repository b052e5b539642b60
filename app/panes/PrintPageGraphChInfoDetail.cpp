/*
 * Builds the columns of the channel table printed on a graph page, and the fonts its cells step
 * down through. Each column id maps to a title and a cell-text function. That function comes
 * either from a fixed table of channel properties or from statistics over the cursor range, which
 * is read once when the object is made. ApplySettings reorders and enables the columns from a
 * setting text, and GetPrintColumns hands copies of the enabled ones to the printer in that order.
 * PrintChTableFonts keeps fonts from largest to smallest: Reset makes the first, and GetFont adds
 * each smaller one on demand.
 */
#include "app/panes/PrintPageGraphChInfoDetail.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/ChStatistics.h"
#include "app/core/ResourceDll.h"
#include "app/panes/PrintPage.h"
#include "core/io/StringUtils.h"

#include <algorithm>
#include <array>

namespace {

using ChannelText = QString (*)(const AppCh&);
using StatText = QString (*)(const ChStatistics&);

// The columns of the channel's own information: title string, text.
struct InfoColumn {
    int id;
    // Resource id of the column's title string.
    unsigned int title;
    // Formats the cell from the channel itself; MakeColumn wraps it so that a null channel gives
    // an empty cell.
    ChannelText text;
};
constexpr std::array<InfoColumn, 13> kInfoColumns{{
    {0, 2064, FormatChNumber},
    {1, 2067, FormatChSerial},
    {2, 2063, FormatChName},
    {3, 2565, FormatChInterval},
    {5, 2070, FormatChUnit},
    {6, 2055, FormatChDecimalPlaces},
    {7, 2071, FormatChUpperLimit},
    {8, 2060, FormatChLowerLimit},
    {9, 2057, FormatChFirstTime},
    {10, 2059, FormatChLastTime},
    {11, 2056, FormatChTimeZone},
    {12, 2069, FormatChDataType},
    {13, 2066, FormatChScaleExpr},
}};

// Title for any id found in neither table. Among ids 0 to 23 that is only id 4, which also takes
// StatCountText.
constexpr unsigned int kTitleDataCount = 2566;

// The columns over the cursor range: id, title, text.
struct StatColumn {
    int id;
    // Called when the column is made, so it returns the title text rather than a resource id.
    QString (*title)();
    StatText text;
};
const std::array<StatColumn, 10> kStatColumns{{
    {14, ColumnTitleMaximum, StatMaximumText},
    {15, ColumnTitleMinimum, StatMinimumText},
    {16, ColumnTitleAverage, StatAverageText},
    {17, ColumnTitleIntegrated, StatIntegratedText},
    {18, ColumnTitleTimeA, StatTimeAText},
    {19, ColumnTitleValueA, StatValueAText},
    {20, ColumnTitleTimeB, StatTimeBText},
    {21, ColumnTitleValueB, StatValueBText},
    {22, ColumnTitleDuration, StatDurationText},
    {23, ColumnTitleDifference, StatDifferenceText},
}};

int WidthUnits(int id)
{
    // The width list is loaded and split on every call. An id past its end, say 22 in a list of 20
    // entries, gets kDefaultWidth.
    const QStringList widths = SplitToCStrings(u",", LoadResString(PrintPageGraphChInfoDetail::kWidths));
    return id < widths.size() ? WStringToInt(widths[id]) : PrintPageGraphChInfoDetail::kDefaultWidth;
}

}  // namespace

QString PrintPageGraphChInfoDetail::PrintFunc::GetText(const std::shared_ptr<AppCh>& channel) const
{
    // A default-constructed PrintFunc has no function and prints empty cells.
    return text ? text(channel) : QString();
}

std::optional<PrintPageGraphChInfoDetail::Setting> PrintPageGraphChInfoDetail::ParseSettings(const QString& text)
{
    const QStringList items = SplitToCStrings(u",", text);
    // Checking the count first guarantees that the id check below can read positions 0 to 23.
    if (items.size() != kColumnCount)
        return std::nullopt;
    Setting setting;
    for (const QString& item : items) {
        const QStringList parts = SplitToCStrings(u" ", item);
        if (parts.size() != 2)
            return std::nullopt;
        // The pairs keep the text's order, which becomes the print order.
        setting.emplace_back(WStringToInt(parts[0]), WStringToInt(parts[1]) != 0);
    }
    Setting sorted = setting;
    // Once sorted, 24 pairs hold each id exactly once only if position n holds id n. For example,
    // two "0" items leave 0 at position 1, and the text is rejected.
    std::sort(sorted.begin(), sorted.end());
    for (int id = 0; id < kColumnCount; ++id)
        if (sorted[id].first != id)
            return std::nullopt;
    return setting;
}

bool PrintPageGraphChInfoDetail::IsDefaultColumn(int id)
{
    constexpr std::array<int, 8> kDefaults{0, 2, 3, 4, 5, 14, 15, 16};
    return std::find(kDefaults.begin(), kDefaults.end(), id) != kDefaults.end();
}

PrintPageGraphChInfoDetail::PrintPageGraphChInfoDetail()
{
    // The range is read once here. The statistics lambdas capture it by value, so later cursor
    // moves do not reach columns already made.
    m_hasCalcRange = GetCalcRange(&m_calcStart, &m_calcEnd);
    for (int id = 0; id < kColumnCount; ++id) {
        m_columns.push_back(MakeColumn(id, m_calcStart, m_calcEnd, m_hasCalcRange));
        // Indexed by id because it is built in id order. ApplySettings reads it by column.id even
        // after the columns are reordered.
        m_defaultFlags.push_back(IsDefaultColumn(id) ? 1 : 0);
    }
}

PrintPageGraphChInfoDetail::Column PrintPageGraphChInfoDetail::MakeColumn(int id, double calcStart, double calcEnd,
                                                                          bool hasCalcRange)
{
    Column column;
    column.id = id;
    column.func.widthUnits = WidthUnits(id);
    // Property columns come first; any id not found here becomes a cursor-range column.
    const auto info = std::find_if(kInfoColumns.begin(), kInfoColumns.end(), [id](const InfoColumn& c) { return c.id == id; });
    if (info != kInfoColumns.end()) {
        column.func.title = LoadResString(info->title);
        column.func.text = [text = info->text](const std::shared_ptr<AppCh>& channel) {
            return channel ? text(*channel) : QString();
        };
        return column;
    }
    // Every non-property column, including the data-count one, belongs to the cursor-range group.
    column.group = LoadResString(kGroupCalcRange);
    StatText statText = StatCountText;
    column.func.title = LoadResString(kTitleDataCount);
    const auto stat = std::find_if(kStatColumns.begin(), kStatColumns.end(), [id](const StatColumn& c) { return c.id == id; });
    if (stat != kStatColumns.end()) {
        column.func.title = stat->title();
        statText = stat->text;
    }
    column.func.text = [=](const std::shared_ptr<AppCh>& channel) {
        // Without an axis cursor the range is empty: the statistics show nothing.
        return statText(hasCalcRange ? ChStatistics(channel.get(), calcStart, calcEnd) : ChStatistics(channel.get()));
    };
    return column;
}

void PrintPageGraphChInfoDetail::ApplySettings(const QString& text)
{
    const std::optional<Setting> setting = ParseSettings(text);
    if (!setting) {
        // Restores id order so that the defaults, looked up by id, land on the right columns.
        std::sort(m_columns.begin(), m_columns.end(), [](const Column& a, const Column& b) { return a.id < b.id; });
        for (Column& column : m_columns)
            column.enabled = m_defaultFlags[column.id];
        return;
    }
    for (int i = 0; i < kColumnCount; ++i) {
        const int id = (*setting)[i].first;
        const bool printed = (*setting)[i].second;
        // Positions before i are already placed, so the search starts at i. ParseSettings
        // guarantees each id occurs once, so the search always finds it. For example, a setting
        // starting "2 1" swaps column 2 into position 0.
        const auto found = std::find_if(m_columns.begin() + i, m_columns.end(), [id](const Column& c) { return c.id == id; });
        found->enabled = printed ? 1 : 0;
        std::iter_swap(found, m_columns.begin() + i);
    }
}

std::vector<PrintPageGraphChInfoDetail::PrintFunc> PrintPageGraphChInfoDetail::GetPrintColumns() const
{
    std::vector<PrintFunc> columns;
    for (const Column& column : m_columns)
        if (column.enabled)
            columns.push_back(column.func);
    return columns;
}

bool PrintChTableFonts::Reset(VnPrintPageInfo* info, const QString& face)
{
    // The list is emptied before the font is made, so a failed Reset leaves it empty.
    m_fonts.clear();
    m_info = info;
    m_baseSize = kBaseSize;
    m_face = face;
    auto font = std::make_shared<CFont>();
    if (!m_page.CreateScaledFont(font.get(), m_baseSize, m_face, info))
        return false;
    m_fonts.emplace_back(m_baseSize, std::move(font));
    return true;
}

CFont* PrintChTableFonts::GetFont(int index, VnPrintPageInfo* info)
{
    // Fonts already made are returned from the list without being recreated.
    if (index < GetCount())
        return m_fonts[index].second.get();
    if (index > GetCount())
        return nullptr;
    // Sizes run 105, 95, 85 and so on down to 15 tenths. The next would be 5, which is below
    // kStep, so null is returned.
    const int size = m_fonts.empty() ? m_baseSize : m_fonts.back().first - kStep;
    if (size < kStep)
        return nullptr;
    auto font = std::make_shared<CFont>();
    // A null info falls back to the one given to Reset.
    if (!m_page.CreateScaledFont(font.get(), size, m_face, info ? info : m_info))
        return nullptr;
    m_fonts.emplace_back(size, std::move(font));
    return m_fonts.back().second.get();
}
