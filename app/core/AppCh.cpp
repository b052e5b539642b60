/*
 * Wraps a recorded channel for the graph, always held as a GCh. SetCh normalises the channel and
 * derives its name, scale expression and kind. Update then builds the conversion (temperature
 * unit, linear scale, time offset) and a position map: every non-empty block is a segment, and
 * each block but the last in the list is followed by one gap position. ReadSamples, the iterators
 * and the statistics all read through that map and conversion, so setters that change either call
 * Update before Invalidate. Limits stay in the channel's own unit and are converted on the way in
 * and out.
 */
#include "app/core/AppCh.h"

#include "app/core/AppFormat.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppUtility.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ResourceDll.h"
#include "core/filelib/EmptyCh.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/Markers.h"
#include "core/filelib/VnChType.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

namespace {

// These device types double as the values of viewUnit and displayUnit.
constexpr int kCelsius = 13;
constexpr int kFahrenheit = 14;
// Device type 269 is a Celsius temperature too.
bool IsCelsiusType(int type)
{
    return type == kCelsius || type == 269;
}

// The block's count as a sample index, as the channel-data iterator bounds it.
int SampleCount(const VnGraphFileLib::GChRawData& block)
{
    // Clamped to INT_MAX because block reads take an int index.
    return static_cast<int>(std::min<std::uint32_t>(block.GetCount(), INT_MAX));
}

// Samples read at a time through a block's batch reads (GetTimes, GetValues).
constexpr std::size_t kPart = vngGraph::ChSampleRange::BatchSize;

// The end position is one past the last block's last sample; without blocks it is the channel's
// default position.
VnGraphFileLib::ChDataIterator EndPosition(const VnGraphFileLib::GCh& channel)
{
    const auto& blocks = channel.GetBlocks();
    if (blocks.empty())
        return VnGraphFileLib::ChDataIterator(channel);
    return VnGraphFileLib::ChDataIterator(channel, static_cast<std::uint32_t>(blocks.size() - 1),
                                          SampleCount(*blocks.back()));
}

// The string of a unit that has a fixed text; 0 for temperatures and kinds without a unit.
unsigned int UnitStringOfDeviceType(int type)
{
    switch (type) {
    case 65: case 67: return 2288;  // "hPa"
    case 66: return 2420;           // "ppm"
    case 73: return 2289;           // "lx"
    case 329: return 2286;          // "lxh"
    case 85: return 2297;           // "mW/cm2"
    case 341: return 2287;          // "W/cm2h"
    case 129: return 2336;          // "mA"
    case 145: case 146: case 384: return 2346;  // "V"
    case 77: case 78: case 333: case 334: case 352: case 589: case 590: return 2293;  // "pulse"
    case 208: case 209: case 416: return 2294;  // "%"
    case 154: return 2590;          // "dB"
    default: return 0;
    }
}

// User kinds 1 and 2 are temperatures, handled by GetUnitText, so they give 0 here.
unsigned int UnitStringOfUserKind(int userKind)
{
    switch (userKind) {
    case 4: return 2288;
    case 5: return 2420;
    case 6: return 2289;
    case 7: return 2286;
    case 8: return 2297;
    case 9: return 2287;
    case 10: return 2336;
    case 11: return 2346;
    case 12: case 13: return 2293;
    case 3: case 14: return 2294;
    default: return 0;
    }
}

const std::shared_ptr<PrmScaleExpr>& BuiltInExpr()
{
    // A static empty pointer, so the returned reference stays valid when there is no model.
    static const std::shared_ptr<PrmScaleExpr> none;
    const AppModel* model = FindAppModel();
    return model ? model->scaleExprInfo.builtIn : none;
}

int AppViewTemperatureUnit()
{
    const AppModel* model = FindAppModel();
    // Celsius when there is no model.
    return model ? model->layoutInfo->viewTemperatureUnit : kCelsius;
}

}  // namespace

void AppCh::Conversion::Apply(std::span<double> values) const
{
    if (temperature == None && !scaled)
        return;
    for (double& value : values)
        value = Value(value);
}

double AppCh::Conversion::Value(double value) const
{
    // Values that are no data pass through unconverted.
    if (!vngGraph::IsDataValue(value))
        return value;
    if (temperature == CelsiusToFahrenheit) {
        // Example: 25 becomes 25 × 9 / 5 + 32 = 77.
        value = value * 9 / 5 + 32;
    } else if (temperature == FahrenheitToCelsius) {
        // Tenths of a degree, nudged by 0.1 against binary error, then cut to one decimal.
        double tenths = (value - 32) * 50 / 9;
        // Examples: 77 °F gives 250 tenths, then 250.1, so 25.0; 0 °F gives −177.78, then −177.88,
        // cut to −177, so −17.7.
        tenths += tenths >= 0 ? 0.1 : -0.1;
        value = std::trunc(tenths) / 10;
    }
    // The scale applies after the temperature conversion, to the value in the displayed unit.
    if (scaled)
        value = slope * value + intercept;
    return value;
}

AppCh::AppCh() : AppCh(nullptr, kCelsius) {}

// viewUnit starts as the channel's type; for temperature kinds SetCh replaces it with Celsius or
// Fahrenheit.
AppCh::AppCh(const std::shared_ptr<VnGraphFileLib::ICh>& channel, int displayUnit)
    : timeMin(-DBL_MAX),
      timeMax(DBL_MAX),
      valueMin(DBL_MAX),
      valueMax(DBL_MAX),
      valueAverage(DBL_MAX),
      viewUnit(channel ? static_cast<int>(channel->GetType()) : kCelsius)
{
    SetCh(channel, displayUnit);
}

AppCh::~AppCh() = default;

std::shared_ptr<AppCh> AppCh::Create(const std::shared_ptr<VnGraphFileLib::ICh>& channel)
{
    // The display unit is the application's current temperature unit.
    return Create(channel, AppViewTemperatureUnit());
}

std::shared_ptr<AppCh> AppCh::Create(const std::shared_ptr<VnGraphFileLib::ICh>& channel, int displayUnit)
{
    return std::make_shared<AppCh>(channel, displayUnit);
}

bool AppCh::HitTest(const POINT& point) const
{
    const int hit = HitTestLine(point, nullptr);
    return hit == 2 || hit == 3;
}

vngGraph::ChSampleRange AppCh::GetDataRange(double from, double to, int before, int after) const
{
    // positionCount includes the gap positions, so ranges are found in positions, not samples.
    return vngGraph::ChSampleRange::Find(*this, positionCount, from, to, before, after);
}

vngGraph::ChSampleRange AppCh::GetSamples(double from, double to, int before, int after) const
{
    return GetDataRange(from, to, before, after);
}

QString AppCh::GetNumberText() const
{
    return FormatChNumber(*this);
}

QString AppCh::GetNameText() const
{
    return FormatChName(*this);
}

QString AppCh::FormatValue(double value) const
{
    return FormatChValue(*this, value);
}

QString AppCh::GetUnitLabel() const
{
    return FormatChUnit(*this);
}

// Example: blocks of 5 and 3 samples give segments at 0 and 6 with a gap position at 5; reading 4
// from position 4 gives one sample, the gap, then two samples of the second block.
void AppCh::ReadSamples(std::size_t first, std::span<vngGraph::ChSample> out) const
{
    if (out.empty())
        return;
    // The segment holding `first`: the last one that starts at or before it.
    auto segment = std::upper_bound(segments.begin(), segments.end(), first,
                                    [](std::size_t position, const Segment& s) { return position < s.first; });
    // first must lie below positionCount; segments is then non-empty and the first segment starts
    // at 0, so upper_bound never returns begin.
    --segment;
    // Times and values are read a part at a time through the block's batch reads.
    std::array<std::int64_t, kPart> times;
    std::array<double, kPart> values;
    std::size_t position = first;
    std::size_t done = 0;
    while (done < out.size()) {
        const std::size_t index = position - segment->first;
        if (index < segment->count) {
            // Bounded by the output left, the samples left in the segment and the size of the
            // batch buffers.
            const std::size_t n = std::min({out.size() - done, segment->count - index, kPart});
            const std::span<std::int64_t> partTimes = std::span(times).first(n);
            const std::span<double> partValues = std::span(values).first(n);
            segment->block->GetTimes(static_cast<int>(index), partTimes);
            segment->block->GetValues(static_cast<int>(index), partValues);
            // Values are converted batch by batch before being paired with their converted times.
            conversion.Apply(partValues);
            for (std::size_t k = 0; k < n; ++k)
                out[done + k] = {conversion.Time(partTimes[k]), partValues[k]};
            done += n;
            position += n;
        } else {
            // Past the segment's samples lies its gap position: a point with the gap time and the
            // gap marker.
            out[done++] = conversion.Point(segment->gapTime, VnGraphFileLib::GapMarker);
            ++position;
        }
        // The next segment begins after this one's samples and its gap position, when it has one.
        if (position == segment->first + segment->count + (segment->gapAfter ? 1 : 0))
            ++segment;
    }
}

std::pair<std::shared_ptr<vngGraph::GCh::DataIteratorImpl>, std::shared_ptr<vngGraph::GCh::DataIteratorImpl>>
AppCh::GetDataIterators() const
{
    // Each iterator builds its own conversion now, so later changes to unit or scale do not reach
    // it.
    return {std::make_shared<const_iterator>(*this, false), std::make_shared<const_iterator>(*this, true)};
}

void AppCh::SetCh(const std::shared_ptr<VnGraphFileLib::ICh>& channel)
{
    SetCh(channel, AppViewTemperatureUnit());
}

void AppCh::SetCh(const std::shared_ptr<VnGraphFileLib::ICh>& channel, int displayUnit)
{
    // The same channel again changes nothing; a null channel always rebuilds, as an empty channel.
    if (channel && channel == ch)
        return;
    std::shared_ptr<VnGraphFileLib::GCh> generic = std::dynamic_pointer_cast<VnGraphFileLib::GCh>(channel);
    // After this, ch is never null: null becomes an empty channel, and any other ICh is made a
    // GCh.
    if (!channel)
        generic = VnGraphFileLib::MakeGCh(VnGraphFileLib::EmptyCh());
    else if (!generic)
        generic = VnGraphFileLib::MakeGCh(*channel);
    ch = std::move(generic);

    // Example: logger "L1" and channel "Ch1" give "L1 Ch1"; without a logger name, just "Ch1".
    name = ch->GetLoggerName();
    if (!name.isEmpty())
        name += u' ';
    name += ch->GetChName();

    scaleExpr = ParseScaleExprText(ch->GetScaleExpr());
    // Text that does not parse falls back to the built-in expression, which is itself null without
    // a model.
    if (!scaleExpr)
        scaleExpr = BuiltInExpr();
    kind = Kind{true, static_cast<int>(ch->GetType()), 0};

    // SetViewUnit without its own Update: the one below serves both.
    if (IsTemperatureKind()) {
        // Any display unit other than Fahrenheit gives Celsius.
        viewUnit = displayUnit == kFahrenheit ? kFahrenheit : kCelsius;
        Invalidate(0x40);
    }
    Update();
}

AppCh::Conversion AppCh::MakeConversion() const
{
    Conversion conversion;
    // Device types decide when the kind has one; otherwise user kinds 1 (Celsius) and 2
    // (Fahrenheit) do.
    const bool celsius = kind.isDeviceType ? IsCelsiusType(kind.deviceType) : kind.userKind == 1;
    const bool fahrenheit = kind.isDeviceType ? kind.deviceType == kFahrenheit : kind.userKind == 2;
    if (viewUnit == kFahrenheit && celsius)
        conversion.temperature = Conversion::CelsiusToFahrenheit;
    else if (viewUnit == kCelsius && fahrenheit)
        conversion.temperature = Conversion::FahrenheitToCelsius;
    // A null or built-in expression leaves the values unscaled.
    if (!IsBuiltInExpr()) {
        conversion.scaled = true;
        conversion.slope = scaleExpr->expression.slope.value;
        conversion.intercept = scaleExpr->expression.intercept.value;
    }
    const std::int64_t timeDiff = ch->GetTimeDiff();
    // The channel's time difference is in ms and the offset in seconds; without one, the model's
    // bias gives it, e.g. a bias of −540 gives 32400 s, and no model gives 0.
    if (timeDiff != std::numeric_limits<std::int64_t>::max()) {
        conversion.timeOffset = static_cast<double>(timeDiff) / 1000.0;
    } else {
        const AppModel* model = FindAppModel();
        conversion.timeOffset = -60.0 * (model ? model->dateInfo.timeZoneBias : 0);
    }
    return conversion;
}

void AppCh::Update()
{
    // The conversion comes first because the statistics below apply it.
    conversion = MakeConversion();
    segments.clear();
    positionCount = 0;
    const auto& blocks = ch->GetBlocks();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const VnGraphFileLib::GChRawData& block = *blocks[b];
        const int count = SampleCount(block);
        // Empty blocks take no position and no gap.
        if (count == 0)
            continue;
        // gapAfter follows the block's place in the list: every block but the last there is
        // followed by a gap position.
        Segment segment{blocks[b], positionCount, static_cast<std::size_t>(count), b + 1 < blocks.size(), 0};
        if (segment.gapAfter)
            // Wrapping, so that a stored time of INT64_MAX cannot overflow.
            segment.gapTime = static_cast<std::int64_t>(static_cast<std::uint64_t>(block.GetTime(count - 1)) + 1);
        positionCount += segment.count + (segment.gapAfter ? 1 : 0);
        segments.push_back(std::move(segment));
    }

    timeMin = -DBL_MAX;
    timeMax = DBL_MAX;
    valueMin = valueMax = valueAverage = DBL_MAX;
    // Without positions, the range and statistics keep their no-data values.
    if (positionCount == 0)
        return;
    const vngGraph::ChSampleRange all(this, 0, positionCount);
    // The time range is taken from the first and last positions of a range over all of them.
    timeMin = all.At(0).time;
    timeMax = all.At(positionCount - 1).time;
    // The values alone, in position order (a gap position's value is no data). Locals, not the
    // members: the compiler cannot tell that writing them leaves the values read unchanged.
    double minimum = DBL_MAX;
    double maximum = DBL_MAX;
    double sum = 0.0;
    std::size_t valid = 0;
    std::array<double, kPart> values;
    // Only sample positions are read, so gap positions never enter the statistics.
    for (const Segment& segment : segments) {
        for (std::size_t index = 0; index < segment.count; index += kPart) {
            const std::span<double> part = std::span(values).first(std::min(kPart, segment.count - index));
            segment.block->GetValues(static_cast<int>(index), part);
            conversion.Apply(part);
            for (const double value : part) {
                if (!vngGraph::IsDataValue(value))
                    continue;
                if (valid == 0)
                    minimum = maximum = value;
                // Without branches: noisy data would mispredict them. The minimum and the maximum
                // start from one value, so no value is below the one and above the other.
                minimum = value < minimum ? value : minimum;
                maximum = value > maximum ? value : maximum;
                // In position order: the average is the same to the last bit whatever the layout.
                sum += value;
                ++valid;
            }
        }
    }
    // Without a data value, the statistics keep DBL_MAX.
    if (valid != 0) {
        valueMin = minimum;
        valueMax = maximum;
        valueAverage = sum / static_cast<double>(valid);
    }
}

bool AppCh::IsTemperatureKind() const
{
    return kind.isDeviceType ? IsCelsiusType(kind.deviceType) || kind.deviceType == kFahrenheit
                             : kind.userKind == 1 || kind.userKind == 2;
}

bool AppCh::SetViewUnit(int unit)
{
    // Only temperature channels change unit; others keep theirs and report false.
    if (!IsTemperatureKind())
        return false;
    viewUnit = unit;
    Update();
    Invalidate(0x40);
    return true;
}

void AppCh::SetScaleExpr(const std::shared_ptr<PrmScaleExpr>& expression)
{
    const std::shared_ptr<PrmScaleExpr>& next = expression ? expression : BuiltInExpr();
    // Equal by pointer or by value counts as no change: no Update, no Invalidate.
    if (next == scaleExpr || (next && scaleExpr && *next == *scaleExpr))
        return;
    scaleExpr = next;
    Update();
    Invalidate(0x44);
}

bool AppCh::IsBuiltInExpr() const
{
    // A null expression counts as built-in.
    return !scaleExpr || scaleExpr == BuiltInExpr();
}

bool AppCh::IsExprActive() const
{
    return !IsBuiltInExpr() && scaleExpr->fromRecordedData != 0;
}

bool AppCh::IsCelsiusData() const
{
    return kind.isDeviceType && IsCelsiusType(kind.deviceType);
}

int AppCh::SetLimits(double upper, double lower, int shownUnit)
{
    // An inverted pair changes nothing and gives −1.
    if (lower > upper)
        return -1;
    if (shownUnit == kFahrenheit && IsCelsiusData()) {
        // Limits shown in Fahrenheit are stored in Celsius, e.g. 212 becomes 100; DBL_MAX and
        // −DBL_MAX mean no limit and pass unchanged.
        if (upper != DBL_MAX)
            upper = (upper - 32) * 5 / 9;
        if (lower != -DBL_MAX)
            lower = (lower - 32) * 5 / 9;
    }
    ch->SetUpperLimit(upper);
    ch->SetLowerLimit(lower);
    return 0;
}

void AppCh::SetDecimalPlaces(int places)
{
    ch->SetDecimals(places);
}

std::uint32_t AppCh::GetSerial() const
{
    return ch->GetSerial();
}

std::int64_t AppCh::GetInterval() const
{
    return ch->GetInterval();
}

std::uint32_t AppCh::GetCount() const
{
    return ch->GetCount();
}

std::int64_t AppCh::GetTimeDiff() const
{
    return ch->GetTimeDiff();
}

int AppCh::GetDecimalPlaces() const
{
    const int places = ch->GetDecimals();
    // A stored −1 is shown as one decimal place.
    return places == -1 ? 1 : places;
}

double AppCh::GetUpperLimit() const
{
    const double limit = ch->GetUpperLimit();
    // Stored Celsius limits are shown in Fahrenheit, e.g. 100 becomes 212; no limit stays DBL_MAX.
    if (viewUnit == kFahrenheit && IsCelsiusData() && limit != DBL_MAX)
        return limit * 9 / 5 + 32;
    return limit;
}

double AppCh::GetLowerLimit() const
{
    const double limit = ch->GetLowerLimit();
    if (viewUnit == kFahrenheit && IsCelsiusData() && limit != -DBL_MAX)
        return limit * 9 / 5 + 32;
    return limit;
}

double AppCh::GetScaledUpperLimit() const
{
    if (!IsExprActive())
        return GetUpperLimit();
    const ScaleExpr& e = scaleExpr->expression;
    if (!HasUpperLimit())
        return DBL_MAX;
    // A negative slope swaps the ends: slope −2, intercept 10 and limits 0 to 5 give a scaled
    // upper of −2 × 0 + 10 = 10 and a scaled lower of −2 × 5 + 10 = 0.
    return e.slope.value * (e.slope.value >= 0 ? GetUpperLimit() : GetLowerLimit()) + e.intercept.value;
}

double AppCh::GetScaledLowerLimit() const
{
    if (!IsExprActive())
        return GetLowerLimit();
    const ScaleExpr& e = scaleExpr->expression;
    if (!HasLowerLimit())
        return -DBL_MAX;
    return e.slope.value * (e.slope.value >= 0 ? GetLowerLimit() : GetUpperLimit()) + e.intercept.value;
}

bool AppCh::HasUpperLimit() const
{
    // With a negative slope, the scaled upper limit comes from the lower limit, so that one
    // decides.
    if (IsExprActive() && scaleExpr->expression.slope.value < 0)
        return GetLowerLimit() != -DBL_MAX;
    return GetUpperLimit() != DBL_MAX;
}

bool AppCh::HasLowerLimit() const
{
    if (IsExprActive() && scaleExpr->expression.slope.value < 0)
        return GetUpperLimit() != DBL_MAX;
    return GetLowerLimit() != -DBL_MAX;
}

std::pair<double, double> AppCh::GetLimitRange() const
{
    const varnel::detail::VnChTypeBase& type = varnel::detail::GetChType(std::uint32_t(kind.deviceType));
    // Only device types with a nonzero size have a raw range; others are unbounded.
    if (!kind.isDeviceType || type.GetSize() == 0)
        return {-DBL_MAX, DBL_MAX};
    double lowest = type.RawToDouble(type.GetRawMin32());
    double highest = type.RawToDouble(type.GetRawMax32());
    if (viewUnit == kFahrenheit && IsCelsiusData()) {
        lowest = lowest * 9 / 5 + 32;
        highest = highest * 9 / 5 + 32;
    }
    // Ordered, whatever order the raw conversion gives.
    return {std::min(lowest, highest), std::max(lowest, highest)};
}

QString AppCh::GetUnitText() const
{
    // Order: a custom expression's unit, the channel's scale unit, the temperature unit, then the
    // fixed unit text of its kind.
    if (!IsBuiltInExpr())
        return scaleExpr->unit;
    const QString scaleUnit = ch->GetScaleUnit();
    if (!scaleUnit.isEmpty())
        return scaleUnit;
    if (IsTemperatureKind()) {
        // Temperatures follow the application's unit, not this channel's viewUnit.
        switch (AppViewTemperatureUnit()) {
        case kCelsius: return LoadResString(2295);     // "°C"
        case kFahrenheit: return LoadResString(2296);  // "°F"
        default: return QString();
        }
    }
    const unsigned int id = kind.isDeviceType ? UnitStringOfDeviceType(kind.deviceType)
                                              : UnitStringOfUserKind(kind.userKind);
    return id != 0 ? LoadResString(id) : QString();
}

COLORREF AppCh::GetLineColor() const
{
    return GetLineGraph()->GetColor();
}

AppCh::const_iterator::const_iterator(const AppCh& channel, bool atEnd)
    : m_data(channel.ch),
      m_first(*m_data, 0, 0),
      m_end(EndPosition(*m_data)),
      m_conversion(channel.MakeConversion()),
      m_current(atEnd ? m_end : m_first)
{
    m_current.Load();
    LoadPoint();
}

bool AppCh::const_iterator::Equals(const std::shared_ptr<DataIteratorImpl>& other) const
{
    const auto* it = dynamic_cast<const const_iterator*>(other.get());
    // Only another AppCh iterator at the same position is equal.
    return it != nullptr && it->m_current == m_current;
}

std::shared_ptr<vngGraph::GCh::DataIteratorImpl> AppCh::const_iterator::Clone() const
{
    return std::make_shared<const_iterator>(*this);
}

void AppCh::const_iterator::Next()
{
    // Stepping past the end or before the first position throws.
    if (m_current == m_end)
        throw std::out_of_range("out_of_range 1");
    m_current.Next();
    LoadPoint();
}

void AppCh::const_iterator::Prev()
{
    if (m_current == m_first)
        throw std::out_of_range("out_of_range 1");
    m_current.Prev();
    LoadPoint();
}

void AppCh::const_iterator::LoadPoint()
{
    // At the end position there is no sample to read, so m_point is left as it was.
    if (m_current == m_end)
        return;
    m_point = m_conversion.Point(m_current.GetTime(), m_current.GetValue());
}
