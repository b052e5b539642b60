#include "core/graph/LabelGenerateAutoValue.h"

#include <algorithm>
#include <cmath>

namespace vngGraph {

namespace {

// 10 raised to floor(log10(span)).
double DecadeOf(double span)
{
    return std::pow(10.0, std::floor(std::log10(span)));
}

// The automatic main step of a span above 0: 2p, p, p/2 or p/5 as span/p lies above 8, above 4,
// above 2 or at most 2.
double AutoStep(double span)
{
    const double p = DecadeOf(span);
    const double r = span / p;
    if (r > 8)
        return 2 * p;
    if (r > 4)
        return p;
    if (r > 2)
        return p / 2;
    return p / 5;
}

bool IsUsableSpan(double span)
{
    return span > 0 && std::isfinite(span);
}

// Appends floor(maximum / step) * step and the values below it by repeated subtraction while they
// are at least `minimum`, then puts the appended values in ascending order. Ends early at
// kMaxTicks values or where a step no longer lowers the value.
void AppendStepsDown(double minimum, double maximum, double step, std::vector<double>& out)
{
    const auto begin = out.size();
    double v = std::floor(maximum / step) * step;
    while (v >= minimum && out.size() - begin < LabelGenerate::kMaxTicks) {
        out.push_back(v);
        const double next = v - step;
        if (!(next < v))
            break;
        v = next;
    }
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
}

// Ticks at anchor + n * band (n >= 0) from `minimum` to `maximum`, ascending. Answers false, with
// `out` unspecified, when they cannot be given within the bounds: more than kMaxTicks of them, a
// band below the spacing of doubles at the ticks, or limits that are not numbers.
bool FixedTicks(double anchor, double band, double minimum, double maximum,
                std::vector<double>& out)
{
    out.clear();
    // Index of the first tick at or above the minimum; the ticks are computed as anchor + n * band
    // instead of by repeated addition, so the first one is found without walking to it.
    double first = 0;
    if (anchor < minimum) {
        first = std::ceil((minimum - anchor) / band);
        if (!std::isfinite(first))
            return false;
        // The quotient may be off by one in its last bit either way.
        if (anchor + first * band < minimum)
            first += 1;
        else if (first > 0 && anchor + (first - 1) * band >= minimum)
            first -= 1;
    } else if (!(anchor >= minimum)) {
        return false;
    }
    const double firstValue = anchor + first * band;
    if (!std::isfinite(firstValue) || std::isnan(maximum))
        return false;
    if (firstValue > maximum)
        return true;
    const double count = std::floor((maximum - firstValue) / band) + 1;
    if (!(count <= static_cast<double>(LabelGenerate::kMaxTicks)))
        return false;
    const auto steps = static_cast<std::size_t>(count) + 1;
    for (std::size_t i = 0; i <= steps; ++i) {
        const double v = anchor + (first + static_cast<double>(i)) * band;
        if (v > maximum)
            break;
        if (v < minimum)
            continue;
        if (!out.empty() && !(v > out.back()))
            return false;
        out.push_back(v);
    }
    return out.size() <= LabelGenerate::kMaxTicks;
}

} // namespace

LabelGenerateAutoValue::LabelGenerateAutoValue(Observer* first) : LabelGenerate(first) {}

LabelGenerateAutoValue::~LabelGenerateAutoValue() = default;

std::shared_ptr<LabelGenerate> LabelGenerateAutoValue::Clone() const
{
    return std::make_shared<LabelGenerateAutoValue>();
}

void LabelGenerateAutoValue::Generate(const LabelGenerateParam& param,
                                      std::vector<double>& mainTicks,
                                      std::vector<double>& subTicks) const
{
    GenerateAuto(param, mainTicks, subTicks);
    std::vector<double> fixed;
    if (param.scaleBand > 0
        && FixedTicks(param.rangeMin, param.scaleBand, param.displayMin, param.displayMax, fixed))
        mainTicks.swap(fixed);
    if (param.subscaleBand > 0
        && FixedTicks(param.rangeMin, param.subscaleBand, param.displayMin, param.displayMax,
                      fixed))
        subTicks.swap(fixed);
}

void LabelGenerateAutoValue::GenerateAuto(const LabelGenerateParam& param,
                                          std::vector<double>& mainTicks,
                                          std::vector<double>& subTicks) const
{
    mainTicks.clear();
    subTicks.clear();
    const double lo = param.displayMin;
    const double hi = param.displayMax;
    const double span = hi - lo;
    if (!IsUsableSpan(span))
        return;
    const double step = AutoStep(span);
    AppendStepsDown(lo, hi, step, mainTicks);
    if (mainTicks.empty())
        return;

    // Sub ticks run from one main step below the first main tick, so they also fall on the main
    // ticks.
    const double subStep = step / 5;
    double v = mainTicks.front() - step;
    for (std::size_t n = 0; v <= hi && n < kMaxTicks; ++n) {
        if (v >= lo)
            subTicks.push_back(v);
        const double next = v + subStep;
        if (!(next > v))
            break;
        v = next;
    }
}

std::vector<double> LabelGenerateAutoValue::GenerateLevel(int level, double minimum,
                                                          double maximum) const
{
    if (minimum == maximum)
        return {maximum - 1, minimum + 1};
    const double span = maximum - minimum;
    if (!IsUsableSpan(span))
        return {};
    if (level < 0 || level > kMaxLevel)
        level = 0;

    // Candidate steps from the automatic one downwards, one pass per decade (p grows by 10 from
    // pass to pass); the step of the level is candidate `level` of them in ascending order, which
    // for level 0 is the automatic step.
    double p = DecadeOf(span);
    const double r = span / p;
    std::vector<double> candidates;
    const auto wanted = static_cast<std::size_t>(level) + 1;
    bool started = false;
    while (candidates.size() < wanted) {
        const double passSteps[] = {2 * p, p, p / 2, p / 5};
        const bool startsAt[] = {r > 8, r > 4, r > 2, true};
        for (int i = 0; i < 4 && candidates.size() < wanted; ++i) {
            started = started || startsAt[i];
            if (started)
                candidates.push_back(passSteps[i]);
        }
        p = p + 10;
    }
    std::sort(candidates.begin(), candidates.end());
    const double step = candidates[static_cast<std::size_t>(level)];

    std::vector<double> ticks;
    AppendStepsDown(minimum, maximum, step, ticks);
    return ticks;
}

std::pair<double, double> LabelGenerateAutoValue::AdjustRange(double minimum, double maximum) const
{
    const std::vector<double> ticks = GenerateLevel(0, minimum, maximum);
    if (ticks.empty())
        return {minimum, maximum};
    if (ticks.size() == 1)
        return {ticks.front(), ticks.front()};
    const double step = ticks[1] - ticks[0];
    return {ticks.front() - step, ticks.back() + step};
}

int LabelGenerateAutoValue::FirstLevel() const
{
    return 0;
}

int LabelGenerateAutoValue::NextLevel(int level) const
{
    return level + 1;
}

} // namespace vngGraph
