/*
 * Turns a definition's input texts into its expression's slope and intercept, checking the texts
 * in a fixed order and stopping at the first failure.
 */
#include "app/core/PrmScaleExpr.h"

#include "core/io/StringUtils.h"

#include <cmath>

PrmScaleExpr::PrmScaleExpr() = default;

int PrmScaleExpr::Compute()
{
    double slope = 0.0;
    double intercept = 0.0;
    if (inputMode != 0) {
        const std::optional<double> a = ReadFiniteNumber(inputSlope);
        if (!a)
            return kSlopeNotNumber;
        const std::optional<double> b = ReadFiniteNumber(inputIntercept);
        if (!b)
            return kInterceptNotNumber;
        slope = *a;
        intercept = *b;
    } else {
        const std::optional<double> x1 = ReadFiniteNumber(inputX1);
        if (!x1)
            return kX1NotNumber;
        const std::optional<double> y1 = ReadFiniteNumber(inputY1);
        if (!y1)
            return kY1NotNumber;
        const std::optional<double> x2 = ReadFiniteNumber(inputX2);
        if (!x2)
            return kX2NotNumber;
        const std::optional<double> y2 = ReadFiniteNumber(inputY2);
        if (!y2)
            return kY2NotNumber;
        // Equal x values are rejected here, before the division below would divide by zero.
        if (*x1 == *x2)
            return kSamePoints;
        // Example: the points (0, 32) and (100, 212) give slope 180 / 100 = 1.8 and intercept 32 -
        // 0 × 1.8 = 32.
        slope = (*y2 - *y1) / (*x2 - *x1);
        intercept = *y1 - *x1 * slope;
        // Points far apart in y and close in x overflow the slope.
        if (!std::isfinite(slope) || !std::isfinite(intercept))
            return kSamePoints;
    }
    expression.slope.SetValue(slope);
    expression.intercept.SetValue(intercept);
    return kComputed;
}
