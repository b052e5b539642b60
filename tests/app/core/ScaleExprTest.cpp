#include "app/core/AppUtility.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ScaleExpr.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ScaleExprNumber, RoundsToSignificantFiguresByCuttingTheExtraDigit)
{
    const struct {
        double value;
        int figures;
        double rounded;
        const char* exponentText;
        const char* fixedText;
    } cases[] = {
        {1234.5678, 5, 1234.5, "+1.2345e+003", "1234.5"},
        {0.000123456, 5, 0.00012345, "+1.2345e-004", "0.00012345"},
        {123456789.0, 5, 123450000.0, "+1.2345e+008", "123450000"},
        {0.0, 5, 0.0, "+0.0000e+000", "0"},
        {1.999996, 5, 2.0, "+2.0000e+000", "2"},
        {-0.5, 5, -0.5, "-5.0000e-001", "-0.5"},
        {1.0 / 3.0, 5, 0.33333, "+3.3333e-001", "0.33333"},
        {1234.5678, 1, 1000.0, "+1e+003", "1000"},  // one figure: the point goes with the digit
        {1234.5678, 0, 1000.0, "+1e+003", "1000"},  // at least one figure
    };
    for (const auto& c : cases) {
        ScaleExprNumber number(c.value, c.figures);
        EXPECT_DOUBLE_EQ(number.value, c.rounded) << c.value;
        EXPECT_EQ(number.exponentText, QString::fromLatin1(c.exponentText)) << c.value;
        EXPECT_EQ(number.fixedText, QString::fromLatin1(c.fixedText)) << c.value;
    }

    ScaleExprNumber infinite(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isinf(infinite.value));
    EXPECT_EQ(infinite.fixedText, QStringLiteral("inf"));
}

TEST(ScaleExpr, TextInFixedAndExponentNotation)
{
    const auto text = [](double slope, double intercept, int notation = 0) {
        ScaleExpr e;
        e.notation = notation;
        e.slope.SetValue(slope);
        e.intercept.SetValue(intercept);
        return e.ToText();
    };
    EXPECT_EQ(ScaleExpr().ToText(), QStringLiteral("y=x"));
    EXPECT_EQ(text(1, -0.5), QStringLiteral("y=x-0.5"));
    EXPECT_EQ(text(2, -3), QStringLiteral("y=2x-3"));
    EXPECT_EQ(text(1.0 / 3.0, 1.5), QStringLiteral("y=0.33333x+1.5"));
    EXPECT_EQ(text(-1, 0), QStringLiteral("y=-1x"));
    EXPECT_EQ(text(1, 0, 1), QStringLiteral("y=+1.0000e+000x+0.0000e+000"));
}

TEST(ScaleExpr, ValuesKeepTheirTrailingZeros)
{
    ScaleExpr e;
    EXPECT_EQ(e.FormatValue(12.5), QStringLiteral("12.5000000"));
    e.significantFigures = 3;
    EXPECT_EQ(e.FormatValue(12.56), QStringLiteral("12.5"));
    EXPECT_EQ(e.FormatValue(-0.001234), QStringLiteral("-0.00123"));
    EXPECT_EQ(e.FormatValue(98765.0), QStringLiteral("98700"));
}

TEST(PrmScaleExpr, ComputeCodes)
{
    const auto slopeAndIntercept = [](const char* slope, const char* intercept) {
        PrmScaleExpr p;
        p.inputSlope = QString::fromLatin1(slope);
        p.inputIntercept = QString::fromLatin1(intercept);
        return p.Compute();
    };
    EXPECT_EQ(slopeAndIntercept("1e3", "0"), 0);
    EXPECT_EQ(slopeAndIntercept("1,5", "0"), -110);
    EXPECT_EQ(slopeAndIntercept("", "0"), -110);
    EXPECT_EQ(slopeAndIntercept("1e999", "0"), -110);  // not finite
    EXPECT_EQ(slopeAndIntercept("2", "abc"), -120);

    const auto twoPoints = [](const char* x1, const char* y1, const char* x2, const char* y2) {
        PrmScaleExpr p;
        p.inputMode = 0;
        p.inputX1 = QString::fromLatin1(x1);
        p.inputY1 = QString::fromLatin1(y1);
        p.inputX2 = QString::fromLatin1(x2);
        p.inputY2 = QString::fromLatin1(y2);
        return p.Compute();
    };
    EXPECT_EQ(twoPoints("x", "0", "1", "1"), -210);
    EXPECT_EQ(twoPoints("0", "x", "1", "1"), -220);
    EXPECT_EQ(twoPoints("0", "0", "x", "1"), -230);
    EXPECT_EQ(twoPoints("0", "0", "1", "x"), -240);
    EXPECT_EQ(twoPoints("2", "0", "2.0", "5"), -250);  // same x, different y
    EXPECT_EQ(twoPoints("0", "-1e308", "1e-300", "1e308"), -250);  // the slope overflows
    EXPECT_EQ(twoPoints("0", "0", "3", "1"), 0);
}

TEST(PrmScaleExpr, TwoPointsGiveTheRoundedSlopeAndAFailureKeepsTheExpression)
{
    PrmScaleExpr p;
    p.inputMode = 0;
    p.inputX1 = QStringLiteral("0");
    p.inputY1 = QStringLiteral("0");
    p.inputX2 = QStringLiteral("3");
    p.inputY2 = QStringLiteral("1");
    ASSERT_EQ(p.Compute(), 0);
    EXPECT_DOUBLE_EQ(p.expression.slope.value, 0.33333);
    EXPECT_EQ(p.expression.ToText(), QStringLiteral("y=0.33333x"));

    const ScaleExpr before = p.expression;
    p.inputY2 = QStringLiteral("one");
    EXPECT_EQ(p.Compute(), -240);
    EXPECT_EQ(p.expression, before);

    PrmScaleExpr q = p;
    EXPECT_EQ(q, p);
    q.fromRecordedData = 1;
    EXPECT_NE(q, p);
}

TEST(ParseScaleExprText, FourLinesComputeIntoARecordedConversion)
{
    const std::shared_ptr<PrmScaleExpr> e = ParseScaleExprText(QStringLiteral("2\n-3\n4\nV"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->inputMode, 1);
    EXPECT_EQ(e->inputSlope, QStringLiteral("2"));
    EXPECT_EQ(e->inputIntercept, QStringLiteral("-3"));
    EXPECT_EQ(e->expression.significantFigures, 4);
    EXPECT_EQ(e->unit, QStringLiteral("V"));
    EXPECT_EQ(e->fromRecordedData, 1);
    EXPECT_EQ(e->expression.ToText(), QStringLiteral("y=2x-3"));

    EXPECT_EQ(ParseScaleExprText(QStringLiteral("1\n0\nabc\n"))->expression.significantFigures, 0);
    EXPECT_FALSE(ParseScaleExprText(QStringLiteral("2\n-3\n4")));
    EXPECT_FALSE(ParseScaleExprText(QStringLiteral("slope\n0\n4\nV")));
    EXPECT_FALSE(ParseScaleExprText(QString()));
}

TEST(SnapOffsetToInterval, NearestMultipleWithTiesToTheLaterOne)
{
    EXPECT_EQ(SnapOffsetToInterval(1500, 1000), 500);
    EXPECT_EQ(SnapOffsetToInterval(1499, 1000), -499);
    EXPECT_EQ(SnapOffsetToInterval(2000, 1000), 0);
    EXPECT_EQ(SnapOffsetToInterval(90000, 120000), 30000);  // capped at a minute
    EXPECT_EQ(SnapOffsetToInterval(89999, 120000), -29999);
    EXPECT_EQ(SnapOffsetToInterval(1234, 0), 0);
    EXPECT_EQ(SnapOffsetToInterval(1234, -1), 0);
    // Before 1970 as well: -1800 lies nearest to -2000, -1500 ties to -1000.
    EXPECT_EQ(SnapOffsetToInterval(-1800, 1000), -200);
    EXPECT_EQ(SnapOffsetToInterval(-1500, 1000), 500);
    EXPECT_EQ(SnapOffsetToInterval(-1200, 1000), 200);
}

}  // namespace
