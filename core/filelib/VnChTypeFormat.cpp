/*
 * Turns fixed values into number texts, per-type display texts and rounded display values.
 * PlaceDigits picks a table row by digit count and builds the text from that row, and
 * RoundForDisplay applies the first band that matches.
 */
#include "core/filelib/VnChTypeFormat.h"

#include "core/filelib/VnChTypeBase.h"

#include <algorithm>

namespace varnel::detail {

void NumberText(std::int32_t fixed, int decimals, QString& out)
{
    if (decimals == 0)
        out = QString::number(fixed);
    else
        FixedToText(fixed, out, decimals);
}

void NumberTextA(std::int32_t fixed, int decimals, std::string& out)
{
    if (decimals == 0)
        out = std::to_string(fixed);
    else
        FixedToTextA(fixed, out, decimals);
}

void PlaceDigits(const DigitPlacementTable& table, std::int32_t fixed, bool withUnit, QString& out)
{
    const bool negative = fixed < 0;
    // 64 bits so that negating INT32_MIN does not overflow.
    const std::int64_t magnitude = negative ? -std::int64_t{fixed} : std::int64_t{fixed};
    const QString digits = QString::number(magnitude);
    // The row is the digit count minus 1, capped at the last row. In IlluminanceDigits, 12345 has
    // five digits and uses row 4: that gives "123.45", keep cuts it to "123.4", and the unit adds
    // " lx".
    const DigitPlacement& row = table.rows[std::min<qsizetype>(digits.size(), table.rows.size()) - 1];

    QString text;
    if (row.lead)
        text = QString::fromUtf16(row.lead) + digits;
    else if (row.pointAfter > 0)
        text = digits.left(row.pointAfter) + u'.' + digits.mid(row.pointAfter);
    else
        text = digits;
    if (row.keep > 0)
        text.truncate(row.keep);
    if (table.finalKeep > 0 && text.size() >= table.finalKeep)
        text.truncate(table.finalKeep);

    out.clear();
    if (table.minus && negative)
        out += u'-';
    out += text;
    if (withUnit) {
        out += u' ';
        out += QString::fromUtf16(row.unit);
    }
}

double RoundForDisplay(std::span<const RoundingBand> bands, double v)
{
    for (const RoundingBand& band : bands) {
        // For the bands defined, which all sit above zero, a negative value or NaN passes no band
        // and comes back unchanged.
        if (!(v > band.above))
            continue;
        if (band.step != 0)
            return std::trunc(v / band.step + 0.1) * band.step;
        const double scale = PowerOfTen(band.decimals);
        // With IlluminanceRounding, 150.26 falls in the band above 100, so trunc(1502.6 + 0.1) /
        // 10 = 150.2.
        return std::trunc(v * scale + 0.1) / scale;
    }
    return v;
}

} // namespace varnel::detail
