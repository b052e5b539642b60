/*
 * Rounds scale-conversion numbers and builds the equation text from them. Round derives both texts
 * from one printf exponent form, then resets the value from that text so value and texts agree.
 */
#include "app/core/ScaleExpr.h"

#include "core/base/TextConv.h"
#include "platform/res/FormatText.h"

#include <algorithm>
#include <cmath>

ScaleExprNumber::ScaleExprNumber(double value, int significantFigures)
    : value(value), significantFigures(significantFigures)
{
    Round();
}

void ScaleExprNumber::SetValue(double v)
{
    value = v;
    Round();
}

void ScaleExprNumber::Round()
{
    if (!std::isfinite(value)) {
        exponentText = fixedText = FormatText(u"%f", value);
        return;
    }
    const int n = std::max(significantFigures, 1);
    const QString full = FormatText(QStringLiteral("%+.") + QString::number(n) + u'e', value);
    const qsizetype e = full.indexOf(u'e');
    const QString exponent = full.mid(e + 1);
    QString mantissa = full.left(e);
    // For 1234.56 with 5 figures, "%+.5e" gives the mantissa "+1.23456". Cutting the last digit
    // leaves "+1.2345" and the value 1234.5. With 1 figure, "+1.2" also loses its point and
    // becomes "+1".
    mantissa.chop(mantissa.size() >= 2 && mantissa[mantissa.size() - 2] == u'.' ? 2 : 1);
    exponentText = mantissa + u'e' + exponent;
    value = ParseCDouble(exponentText);

    // Decimals needed for n figures: 1234.5 has exponent 3, so 4 − 3 = 1 decimal. For 123456 with
    // 5 figures, 4 − 5 = −1, and the fixed text is "123450".
    const int decimals = (n - 1) - ParseCInt(exponent);
    if (decimals <= 0) {
        fixedText = FormatText(u"%.0f", value);
        return;
    }
    fixedText = FormatText(QStringLiteral("%.") + QString::number(decimals) + u'f', value);
    if (trimZeros) {
        while (fixedText.endsWith(u'0'))
            fixedText.chop(1);
    }
    if (fixedText.endsWith(u'.'))
        fixedText.chop(1);
}

ScaleExpr::ScaleExpr() = default;

QString ScaleExpr::ToText() const
{
    if (notation != 0)
        return QStringLiteral("y=") + slope.exponentText + u'x' + intercept.exponentText;
    QString text = QStringLiteral("y=");
    if (slope.fixedText != u"1")
        text += slope.fixedText;
    text += u'x';
    if (intercept.fixedText != u"0") {
        // A negative intercept brings its own minus sign in its fixed text.
        if (intercept.value > 0)
            text += u'+';
        text += intercept.fixedText;
    }
    return text;
}

QString ScaleExpr::FormatValue(double value) const
{
    ScaleExprNumber number(value, significantFigures);
    // The constructor has already rounded with trimming, so Round runs again to keep the trailing
    // zeros.
    number.trimZeros = 0;
    number.Round();
    return number.fixedText;
}
