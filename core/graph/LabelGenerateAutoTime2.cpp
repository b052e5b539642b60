#include "core/graph/LabelGenerateAutoTime2.h"

#include "core/base/UtcTime.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace vngGraph {

namespace {

constexpr int kLevelCount = 44;
constexpr int kFirstSubSecondLevel = 36;

enum class Unit { Year, Month, Day, Hour, Minute, Second, SubSecond };

// How a level sets the first candidate tick down from the display minimum (levels 1 to 34; the
// fields below the step's unit become 0, or day 1 and month January).
enum class Align {
    Multiple,      // the unit's field down to a multiple of the count (days: kept)
    Sunday,        // day back to the Sunday of its week
    DayMinusOne,   // day of month d becomes d - (d mod count) - 1
    None,
};

struct Level {
    double threshold;  // seconds
    Unit unit;
    int count;         // step in units; for SubSecond the step is `seconds`
    double seconds;
    Align align;
    int subLevel;      // automatic level of the sub ticks when this level is automatic
};

// Indexed by level - 1.
constexpr Level kLevels[kLevelCount] = {
    {788400000, Unit::Year, 10, 0, Align::Multiple, 3},
    {315360000, Unit::Year, 5, 0, Align::Multiple, 4},
    {157680000, Unit::Year, 2, 0, Align::Multiple, 5},
    {94608000, Unit::Year, 1, 0, Align::Multiple, 6},
    {39420000, Unit::Month, 6, 0, Align::Multiple, 7},
    {26280000, Unit::Month, 3, 0, Align::Multiple, 8},
    {13140000, Unit::Month, 2, 0, Align::Multiple, 8},
    {5184000, Unit::Month, 1, 0, Align::Multiple, 9},
    {2160000, Unit::Day, 7, 0, Align::Sunday, 13},
    {1296000, Unit::Day, 5, 0, Align::DayMinusOne, 13},
    {864000, Unit::Day, 3, 0, Align::DayMinusOne, 13},
    {432000, Unit::Day, 2, 0, Align::DayMinusOne, 13},
    {216000, Unit::Day, 1, 0, Align::Multiple, 15},
    {108000, Unit::Hour, 12, 0, Align::Multiple, 17},
    {72000, Unit::Hour, 6, 0, Align::Multiple, 19},
    {54000, Unit::Hour, 4, 0, Align::Multiple, 19},
    {36000, Unit::Hour, 3, 0, Align::Multiple, 19},
    {18000, Unit::Hour, 2, 0, Align::Multiple, 19},
    {9000, Unit::Hour, 1, 0, Align::Multiple, 22},
    {6000, Unit::Minute, 30, 0, Align::Multiple, 23},
    {4500, Unit::Minute, 20, 0, Align::Multiple, 24},
    {3000, Unit::Minute, 15, 0, Align::Multiple, 24},
    {1500, Unit::Minute, 10, 0, Align::Multiple, 26},
    {900, Unit::Minute, 5, 0, Align::Multiple, 27},
    {600, Unit::Minute, 3, 0, Align::Multiple, 27},
    {300, Unit::Minute, 2, 0, Align::Multiple, 27},
    {150, Unit::Minute, 1, 0, Align::Multiple, 30},
    {100, Unit::Second, 30, 0, Align::Multiple, 31},
    {75, Unit::Second, 20, 0, Align::Multiple, 31},
    {50, Unit::Second, 15, 0, Align::Multiple, 32},
    {25, Unit::Second, 10, 0, Align::Multiple, 34},
    {15, Unit::Second, 5, 0, Align::Multiple, 35},
    {10, Unit::Second, 3, 0, Align::Multiple, 35},
    {5, Unit::Second, 2, 0, Align::Multiple, 35},
    {2.5, Unit::Second, 1, 0, Align::None, 37},
    {1.5, Unit::SubSecond, 0, 0.5, Align::None, 38},
    {0.5, Unit::SubSecond, 0, 0.2, Align::None, 38},
    {0.25, Unit::SubSecond, 0, 0.1, Align::None, 40},
    {0.15, Unit::SubSecond, 0, 0.05, Align::None, 41},
    {0.05, Unit::SubSecond, 0, 0.02, Align::None, 41},
    {0.025, Unit::SubSecond, 0, 0.01, Align::None, 43},
    {0.015, Unit::SubSecond, 0, 0.005, Align::None, 44},
    {0.005, Unit::SubSecond, 0, 0.002, Align::None, 44},
    {0.002, Unit::SubSecond, 0, 0.001, Align::None, 44},
};

bool IsLevel(int level)
{
    return level >= 1 && level <= kLevelCount;
}

const Level& LevelOf(int level)
{
    return kLevels[level - 1];
}

// A level given as a double (scale band): trunc(band + 0.1) when that is 1 to 44, else 0.
int LevelOfBand(double band)
{
    const double level = std::trunc(band + 0.1);
    return level >= 1 && level <= kLevelCount ? static_cast<int>(level) : 0;
}

using UtcTime::Fields;

// The fields as seconds, overflowing fields carried as the calendar gives; -1 when the result
// lies outside the range that can be broken down. On success the fields are normalised.
std::int64_t ToTime(Fields& f)
{
    const std::optional<std::int64_t> time = UtcTime::Compose(f);
    if (!time)
        return -1;
    f = *UtcTime::BreakDown(*time);
    return *time;
}

void AlignFields(int level, Fields& f)
{
    const Level& l = LevelOf(level);
    switch (l.unit) {
    case Unit::Year:
        f.year -= f.year % l.count;
        f.month = 0;
        f.day = 1;
        f.hour = f.minute = f.second = 0;
        break;
    case Unit::Month:
        f.month -= f.month % l.count;
        f.day = 1;
        f.hour = f.minute = f.second = 0;
        break;
    case Unit::Day:
        if (l.align == Align::Sunday)
            f.day -= f.weekday;
        else if (l.align == Align::DayMinusOne)
            f.day = f.day - f.day % l.count - 1;
        f.hour = f.minute = f.second = 0;
        break;
    case Unit::Hour:
        f.hour -= f.hour % l.count;
        f.minute = f.second = 0;
        break;
    case Unit::Minute:
        f.minute -= f.minute % l.count;
        f.second = 0;
        break;
    case Unit::Second:
        f.second -= f.second % l.count;
        break;
    case Unit::SubSecond:
        break;
    }
}

// One step forward: the level's count added to its unit's field; 5 years for level 0 and any
// level that is not in the table.
void Advance(int level, Fields& f)
{
    if (!IsLevel(level)) {
        f.year += 5;
        return;
    }
    const Level& l = LevelOf(level);
    switch (l.unit) {
    case Unit::Year: f.year += l.count; break;
    case Unit::Month: f.month += l.count; break;
    case Unit::Day: f.day += l.count; break;
    case Unit::Hour: f.hour += l.count; break;
    case Unit::Minute: f.minute += l.count; break;
    case Unit::Second: f.second += l.count; break;
    case Unit::SubSecond: break;
    }
}

// The ticks of one level over [lo, hi] into `out` (emptied first). Answers false when the list
// was cut short: kMaxTicks reached or a step that did not move past the last tick.
bool TicksOfLevel(int level, double lo, double hi, std::vector<double>& out)
{
    out.clear();
    const std::optional<Fields> start = UtcTime::BreakDownSeconds(lo);
    if (!start)
        return true;
    Fields f = *start;

    if (level >= kFirstSubSecondLevel && level <= kLevelCount) {
        const double step = LevelOf(level).seconds;
        const double t0 = std::trunc(lo);
        double v = t0;
        if (lo > t0) {
            v = t0 + std::trunc((lo - t0) / step) * step;
            if (v < lo)
                v += step;
        }
        while (v < hi) {
            if (out.size() == LabelGenerate::kMaxTicks)
                return false;
            out.push_back(v);
            const double next = v + step;
            if (!(next > v))
                return false;
            v = next;
        }
        return true;
    }

    if (IsLevel(level) && LevelOf(level).align != Align::None)
        AlignFields(level, f);
    // The aligned start lies at most a few steps below lo; failed conversions (before 1970) read
    // as -1 and so as below lo too.
    std::int64_t t = ToTime(f);
    for (std::size_t n = 0; static_cast<double>(t) < lo; ++n) {
        if (t < 0 && f.year > 2100)
            return true;
        if (n == LabelGenerate::kMaxTicks)
            return false;
        Advance(level, f);
        t = ToTime(f);
    }
    while (static_cast<double>(t) <= hi && t >= 0) {
        if (out.size() == LabelGenerate::kMaxTicks)
            return false;
        out.push_back(static_cast<double>(t));
        Advance(level, f);
        t = ToTime(f);
    }
    return true;
}

// The ticks of `level`; when that is a fixed level whose ticks were cut short, those of the
// automatic level instead.
void TicksWithFallback(int level, int autoLevel, double lo, double hi, std::vector<double>& out)
{
    if (!TicksOfLevel(level, lo, hi, out) && level != autoLevel)
        TicksOfLevel(autoLevel, lo, hi, out);
}

} // namespace

LabelGenerateAutoTime2::LabelGenerateAutoTime2(Observer* first) : LabelGenerate(first)
{
    m_steps.reserve(kLevelCount);
    for (int level = 1; level <= kLevelCount; ++level)
        m_steps.push_back({LevelOf(level).threshold, level});
}

LabelGenerateAutoTime2::~LabelGenerateAutoTime2() = default;

std::shared_ptr<LabelGenerate> LabelGenerateAutoTime2::Clone() const
{
    return std::make_shared<LabelGenerateAutoTime2>();
}

int LabelGenerateAutoTime2::GetAutoLevel(double span) const
{
    if (span <= 0)
        return 0;
    for (const Step& step : m_steps) {
        if (step.threshold <= span)
            return step.level;
    }
    return kLevelCount;
}

int LabelGenerateAutoTime2::GetMainLevel(const LabelGenerateParam& param) const
{
    return param.scaleBand > 0 ? LevelOfBand(param.scaleBand) : GetAutoLevel(param.displayMax - param.displayMin);
}

void LabelGenerateAutoTime2::Generate(const LabelGenerateParam& param,
                                      std::vector<double>& mainTicks,
                                      std::vector<double>& subTicks) const
{
    const double lo = param.displayMin;
    const double hi = param.displayMax;
    const int autoLevel = GetAutoLevel(hi - lo);

    const int mainLevel = GetMainLevel(param);
    TicksWithFallback(mainLevel, autoLevel, lo, hi, mainTicks);

    // The automatic sub level follows the automatic main level even when the main level is fixed.
    const int autoSubLevel = IsLevel(autoLevel) ? LevelOf(autoLevel).subLevel : 1;
    const int subLevel = param.subscaleBand > 0 ? LevelOfBand(param.subscaleBand) : autoSubLevel;
    TicksWithFallback(subLevel, autoSubLevel, lo, hi, subTicks);
}

bool LabelGenerateAutoTime2::TakeLargerStep(LabelGenerateParam& param) const
{
    const int autoLevel = GetAutoLevel(param.displayMax - param.displayMin);
    int level = GetMainLevel(param);
    // A fixed level whose ticks would be cut short gave the automatic ticks instead.
    std::vector<double> ticks;
    if (level != autoLevel && !TicksOfLevel(level, param.displayMin, param.displayMax, ticks))
        level = autoLevel;
    if (level <= 1)
        return false;
    param.scaleBand = level - 1;
    return true;
}

std::pair<double, double> LabelGenerateAutoTime2::AdjustRange(double minimum, double maximum) const
{
    const double rMax = std::fmod(maximum, 60.0);
    const double newMax = rMax >= 0.0001 ? maximum + (60.0 - rMax) : maximum + 60.0;
    const double rMin = std::fmod(minimum, 60.0);
    const double newMin = rMin >= 0.0001 ? minimum - rMin : minimum - 60.0;
    return {newMin, newMax};
}

int ToTimeStepLevel(int code)
{
    return code >= 1 && code <= 44 ? code : 0;
}

} // namespace vngGraph
