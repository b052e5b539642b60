/*
 * Fills and edits the channel property grid. Create builds the rows once through MakeWindow, and
 * SetGraphChannels keeps the application channels of a selection. Refresh reads those channels
 * into the rows, each row showing the shared value or the mixed state; the limit, conversion and
 * Y-axis rows fill themselves from the channel list. OnPropertyChanged tells rows apart by their
 * data word, which is the name's string id, and runs one command over all listed channels. After a
 * decimal-places edit it redraws the rows whose text depends on the decimal places.
 */
#include "app/shell/PGCCh.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/AppUtility.h"
#include "app/core/McrChCmds.h"
#include "app/core/McrChSettingCmds.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ResourceDll.h"
#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPLineGraphStyle.h"
#include "kits/propgrid/PGPLineGraphSymbol.h"
#include "kits/propgrid/PGPNumber.h"
#include "kits/propgrid/PGPString.h"
#include "app/shell/PGPAppItems.h"
#include "core/graph/GChStuff.h"

#include <algorithm>
#include <utility>

namespace {

// Row names by string id; each row's data word is its name's id, its description the next id.
enum : unsigned int {
    kGroupChannel = 2231,
    kGroupGraph = 2232,
    kNumber = 2251,
    kSerial = 2257,
    kName = 2249,
    kInterval = 2253,
    kDataCount = 2223,
    kUnit = 2261,
    kChDecimalPlaces = 2225,
    kSignificantFigures = 2574,
    kUpperLimit = 2263,
    kLowerLimit = 2243,
    kFirstTime = 2229,
    kLastTime = 2233,
    kTimeZone = 2227,
    kDataType = 2259,
    kScaleExpr = 2255,
    kMaximum = 2245,
    kMinimum = 2247,
    kAverage = 2215,
    kAxisY = 2219,
    kLineColor = 2221,
    kLineWidth = 2241,
    kLineStyle = 2235,
    kSymbol = 2237,
    kSymbolDist = 2239,
    kChTitle = 2357,
};

using ChannelText = QString (*)(const AppCh&);

// A read-only text row; its description is the string after its name, following the id pairing
// above.
vngMFC::PGPString* ReadOnlyText(unsigned int id)
{
    vngMFC::PGPString* row = NewPGPString(id, id + 1);
    row->readOnly = 1;
    return row;
}

// A number row whose spin control is held to min..max; for example, Number(kLineWidth, 1, 6) spins
// from 1 to 6.
vngMFC::PGPNumber* Number(unsigned int id, int min, int max)
{
    vngMFC::PGPNumber* row = NewPGPNumber(id, id + 1);
    row->EnableSpinControl(true, min, max);
    return row;
}

// Builds a row class whose constructor takes a name, a description and a data word. The data word
// is the name id, so OnPropertyChanged can switch on it.
template <class Item>
Item* Described(unsigned int id)
{
    return new Item(LoadResString(id), LoadResString(id + 1), id);
}

// PGPChLimit reads kind 0 as the upper limit and any other kind as the lower limit.
PGPChLimit* Limit(unsigned int id, int kind)
{
    auto* row = new PGPChLimit(LoadResString(id), kind, LoadResString(id + 1), id);
    // A changed limit is not drawn in red.
    row->changedName = 0;
    row->changedValue = 0;
    return row;
}

// Like Described, but the description is empty.
template <class Item>
Item* Undescribed(unsigned int id)
{
    return new Item(LoadResString(id), QString(), id);
}

}  // namespace

PGCCh::PGCCh(QWidget* parent) : PGCProperty(parent)
{
}

bool PGCCh::Create(QWidget* parent)
{
    // MakeWindow is false on a second call, so the rows are added only once while the result stays
    // true.
    if (MakeWindow(parent))
        AddRows();
    return true;
}

void PGCCh::AddRows()
{
    auto* channel = new CMFCPropertyGridProperty(LoadResString(kGroupChannel));
    channel->AddSubItem(m_number = ReadOnlyText(kNumber));
    channel->AddSubItem(m_serial = ReadOnlyText(kSerial));
    vngMFC::PGPString* name = NewPGPString(kName, kName + 1);
    name->trimChars = QStringLiteral(" ");
    channel->AddSubItem(m_name = name);
    channel->AddSubItem(m_interval = ReadOnlyText(kInterval));
    channel->AddSubItem(m_dataCount = ReadOnlyText(kDataCount));
    channel->AddSubItem(m_unit = ReadOnlyText(kUnit));
    // Decimal places and significant figures take turns: Refresh shows one of them, and the
    // significant figures are only displayed here, never edited.
    channel->AddSubItem(m_decimalPlaces = Number(kChDecimalPlaces, 0, 9));
    channel->AddSubItem(m_significantFigures = Number(kSignificantFigures, 1, 9));
    m_significantFigures->readOnly = 1;
    channel->AddSubItem(m_upperLimit = Limit(kUpperLimit, 0));
    channel->AddSubItem(m_lowerLimit = Limit(kLowerLimit, 1));
    channel->AddSubItem(m_firstTime = ReadOnlyText(kFirstTime));
    channel->AddSubItem(m_lastTime = ReadOnlyText(kLastTime));
    channel->AddSubItem(m_timeZone = ReadOnlyText(kTimeZone));
    channel->AddSubItem(m_dataType = Described<PGPChType>(kDataType));
    m_dataType->readOnly = 1;
    channel->AddSubItem(m_scaleExpr = Described<PGPChScaleExpr>(kScaleExpr));
    channel->AddSubItem(m_maximum = ReadOnlyText(kMaximum));
    channel->AddSubItem(m_minimum = ReadOnlyText(kMinimum));
    channel->AddSubItem(m_average = ReadOnlyText(kAverage));
    AddProperty(channel);

    auto* graph = new CMFCPropertyGridProperty(LoadResString(kGroupGraph));
    graph->AddSubItem(m_axisY = Described<PGPChAxisY>(kAxisY));
    // The line colour row offers only real colours, with no automatic choice.
    graph->AddSubItem(m_lineColor = WithoutAutomaticColor(NewPGPColor(kLineColor, kLineColor + 1)));
    graph->AddSubItem(m_lineWidth = Number(kLineWidth, 1, 6));
    graph->AddSubItem(m_lineStyle = Undescribed<vngMFC::PGPLineGraphStyle>(kLineStyle));
    graph->AddSubItem(m_symbol = Undescribed<vngMFC::PGPLineGraphSymbol>(kSymbol));
    graph->AddSubItem(m_symbolDist = Number(kSymbolDist, 0, 30));
    AddProperty(graph);
}

void PGCCh::SetGraphChannels(const std::vector<std::shared_ptr<vngGraph::GCh>>& graphChannels)
{
    // Replaces the list. Channels that are not AppCh are dropped and the rest keep their order, so
    // an empty result makes Refresh do nothing.
    channels.clear();
    for (const auto& channel : graphChannels)
        if (auto appChannel = std::dynamic_pointer_cast<AppCh>(channel))
            channels.push_back(std::move(appChannel));
}

QString PGCCh::GetTitle() const
{
    return LoadResString(kChTitle);
}

bool PGCCh::IsValid() const
{
    // An empty list passes, because all_of is true on no elements. A channel with a negative index
    // no longer belongs to the application.
    return std::all_of(channels.begin(), channels.end(),
                       [](const std::shared_ptr<AppCh>& channel) { return GetChIndex(*channel) >= 0; });
}

bool PGCCh::ContainsTarget(const std::shared_ptr<vngGraph::Glyph>& target) const
{
    // Compares object identity: the target is shown here when it is one of the listed channels.
    return std::any_of(channels.begin(), channels.end(),
                       [&target](const std::shared_ptr<AppCh>& channel) { return channel == target; });
}

void PGCCh::Refresh()
{
    // FillRow reads the front of the list, so an empty list must not reach it.
    if (channels.empty())
        return;
    // Pairs each text row with the function that formats one channel. FillRow shows the text all
    // channels give, or the mixed state when they differ.
    const std::pair<vngMFC::PGPBase*, ChannelText> texts[] = {
        {m_number, FormatChNumber},       {m_serial, FormatChSerial},     {m_name, FormatChName},
        {m_interval, FormatChInterval},   {m_dataCount, FormatChDataCountText}, {m_unit, FormatChUnit},
        {m_firstTime, FormatChFirstTime}, {m_lastTime, FormatChLastTime}, {m_timeZone, FormatChTimeZone},
        {m_dataType, FormatChDataType},
    };
    for (const auto& [row, format] : texts)
        FillRow(*row, channels, [format = format](const std::shared_ptr<AppCh>& channel) { return format(*channel); });
    FillRow(*m_decimalPlaces, channels,
            [](const std::shared_ptr<AppCh>& channel) { return channel->GetDecimalPlaces(); });
    FillRow(*m_significantFigures, channels, [](const std::shared_ptr<AppCh>& channel) {
        return channel->GetScaleExpr()->expression.significantFigures;
    });
    // These rows fill themselves from the list and keep their own state for their pop-ups and
    // options.
    m_upperLimit->SetChannels(channels);
    m_lowerLimit->SetChannels(channels);
    // This must come before the converted check below, which reads the choice this call sets.
    m_scaleExpr->SetChannels(channels);
    RefreshStatistics();
    m_axisY->SetChannels(channels);
    FillColorRow(*m_lineColor, channels, [](const std::shared_ptr<AppCh>& channel) {
        return vngGraph::GChStuff::GetLineColor(channel.get());
    });
    using LineValue = int (*)(const vngGraph::GCh*);
    const std::pair<vngMFC::PGPBase*, LineValue> lines[] = {
        {m_lineWidth, vngGraph::GChStuff::GetLineWidth},
        {m_lineStyle, vngGraph::GChStuff::GetLineStyle},
        {m_symbol, vngGraph::GChStuff::GetSymbol},
        {m_symbolDist, vngGraph::GChStuff::GetSymbolDist},
    };
    for (const auto& [row, read] : lines)
        FillRow(*row, channels, [read = read](const std::shared_ptr<AppCh>& channel) { return read(channel.get()); });
    // A conversion in use gives the shown values its significant figures instead of the decimal
    // places.
    const bool converted = m_scaleExpr->GetSelectedExpression()->fromRecordedData != 0;
    m_significantFigures->Show(converted);
    m_decimalPlaces->Show(!converted);
    // Repaints the rows at once.
    viewport()->update();
}

void PGCCh::RefreshStatistics()
{
    const std::pair<vngMFC::PGPBase*, ChannelText> texts[] = {
        {m_maximum, FormatChStat1}, {m_minimum, FormatChStat2}, {m_average, FormatChStat3}};
    for (const auto& [row, format] : texts)
        FillRow(*row, channels, [format = format](const std::shared_ptr<AppCh>& channel) { return format(*channel); });
}

void PGCCh::OnPropertyChanged(CMFCPropertyGridProperty* prop)
{
    GuardEntry([this, prop] {
        // Every edit goes through ExecuteCmd with true as its first argument, as one command for
        // all listed channels.
        const auto run = [](std::shared_ptr<Cmd> command) { ExecuteCmd(true, std::move(command)); };
        // Read once for the numeric rows; the name, limit, conversion, axis and colour rows take
        // their values elsewhere.
        const int value = prop->GetValue().toInt();
        // The data word is the row's name id, set when the row was made.
        switch (prop->GetData()) {
        case kName:
            run(std::make_shared<McrChSetChName>(channels, prop->GetValue().toString()));
            break;
        case kChDecimalPlaces:
            run(std::make_shared<McrChSetDecimalPlaces>(channels, value));
            // The step leaves this grid alone; the limits and statistics are written with the
            // decimal places.
            m_upperLimit->Redraw();
            m_lowerLimit->Redraw();
            RefreshStatistics();
            break;
        case kUpperLimit:
        case kLowerLimit: {
            // Each limit row holds both limits, taken from SetChannels or its pop-up, so either
            // row sends the pair.
            const auto* limit = static_cast<const PGPChLimit*>(prop);
            run(std::make_shared<McrChSetLimit>(channels, limit->upper, limit->lower));
            break;
        }
        case kScaleExpr:
            // The chosen conversion, resolved from the drop-down's value through
            // GetSelectedExpression.
            run(std::make_shared<McrChSetScaleExpr>(channels, m_scaleExpr->GetSelectedExpression()));
            break;
        case kAxisY: {
            // The current graph and the chosen axis are captured now, so the command's second
            // callback returns this pair whenever it is called. Its first callback returns an
            // empty pair.
            const McrChSetAxisY::GraphAxis target{GetCurrentGraph(), m_axisY->GetSelectedAxis()};
            run(std::make_shared<McrChSetAxisY>(
                channels, [] { return McrChSetAxisY::GraphAxis{}; }, [target] { return target; }));
            break;
        }
        case kLineColor:
            // The colour is passed on as an int.
            run(std::make_shared<McrChSetLineGraphColor>(channels, static_cast<int>(m_lineColor->GetColor())));
            break;
        case kLineWidth:
            run(std::make_shared<McrChSetLineGraphWidth>(channels, value));
            break;
        case kLineStyle:
            run(std::make_shared<McrChSetLineGraphStyle>(channels, value));
            break;
        case kSymbol:
            run(std::make_shared<McrChSetLineGraphSymbol>(channels, value));
            break;
        case kSymbolDist:
            run(std::make_shared<McrChSetLineGraphSymbolDist>(channels, value));
            break;
        // Read-only rows and group rows land here and do nothing.
        default:
            break;
        }
    });
}
