#pragma once

#include <QString>

// A number of a scale conversion kept together with its texts rounded to a number of significant
// figures. Every change of the value is followed by Round, so the texts always match the value.
class ScaleExprNumber {
public:
    explicit ScaleExprNumber(double value = 0.0, int significantFigures = 5);

    // Cuts the value to `significantFigures` significant digits (at least 1; the digits beyond are
    // dropped, after the C library's rounding of "%+.Ne" to one digit more), stores the exponent
    // text ("+1.2345e+003") and the fixed text ("1234.5"; trailing zeros and a trailing point
    // removed while trimZeros is set). A value that is not finite keeps its value and gets the
    // C library's text for it in both forms.
    void Round();
    // value = v, then Round.
    void SetValue(double v);

    double value;
    int significantFigures;
    QString exponentText;
    QString fixedText;
    int trimZeros = 1;

    friend bool operator==(const ScaleExprNumber&, const ScaleExprNumber&) = default;
};

// y = slope × x + intercept, with slope and intercept rounded to their five significant figures,
// and the form in which converted values are shown.
class ScaleExpr {
public:
    // Slope 1.0 and intercept 0.0, rounded: reads y=x.
    ScaleExpr();

    // "y=" + slope + "x" + intercept: in exponent notation their exponent texts
    // ("y=+1.0000e+000x+0.0000e+000"); in fixed notation the slope's fixed text unless it is "1",
    // then the intercept's fixed text unless it is "0", a "+" before a positive one ("y=x",
    // "y=2x-3", "y=0.33333x+1.5", "y=-1x").
    QString ToText() const;
    // The fixed text of a converted value rounded to the significant figures, trailing zeros kept
    // (12.5 with 9 figures gives "12.5000000"). The conversion itself is the caller's.
    QString FormatValue(double value) const;

    int notation = 0;  // 0 fixed-point; non-zero exponent notation
    int significantFigures = 9;  // of converted values
    ScaleExprNumber slope{1.0};
    ScaleExprNumber intercept{0.0};

    friend bool operator==(const ScaleExpr&, const ScaleExpr&) = default;
};
