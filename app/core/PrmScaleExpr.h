#pragma once

#include "app/core/ScaleExpr.h"

#include <QString>

// One named scale conversion as the user defines it: by slope and intercept, or by two points
// (x1, y1) and (x2, y2). The input texts stay as typed; Compute turns them into the expression.
// Shared by pointer between the application's list and the channels that use it.
class PrmScaleExpr {
public:
    // Results of Compute.
    enum ComputeResult : int {
        kComputed = 0,
        kSlopeNotNumber = -110,
        kInterceptNotNumber = -120,
        kX1NotNumber = -210,
        kY1NotNumber = -220,
        kX2NotNumber = -230,
        kY2NotNumber = -240,
        kSamePoints = -250,  // x1 equals x2, or the two points give no finite slope or intercept
    };

    // Empty name, unit and texts, input mode 1, deletable and editable, not computed (the
    // expression reads y=x).
    PrmScaleExpr();

    // Checks the texts of the input mode (IsNumericText) and reads them as C-locale decimals:
    // mode non-zero takes slope and intercept; mode 0 computes them from the two points. A text
    // whose number is not finite (1e999) counts as no number. On success stores and rounds both
    // numbers and answers 0; otherwise answers the code of the first failing check and leaves
    // the expression as it was.
    int Compute();

    QString name;
    QString unit;
    ScaleExpr expression;
    int inputMode = 1;  // 1 slope and intercept entered, 0 two points entered
    QString inputSlope;
    QString inputIntercept;
    QString inputX1;
    QString inputY1;
    QString inputX2;
    QString inputY2;
    int deletable = 1;
    int editable = 1;
    // Set for a definition in use as a conversion: every complete one read from the
    // scale-expression file, one the setup dialog accepted (added or edited) and one built from a
    // channel's recorded scale text. Not written to the scale-expression file; a graph document
    // keeps it with the channel's copy.
    int fromRecordedData = 0;

    friend bool operator==(const PrmScaleExpr&, const PrmScaleExpr&) = default;
};
