/*
 * Checks the app-core text formatters against a model initialised from a minimal start-up
 * parameter file. The cases cover intervals, channel-list cells, time zones, data kinds, values,
 * scale expressions, result texts, dates and elapsed times. The inherited fixture pins the process
 * to Tokyo, so expected wall-clock texts are UTC plus nine hours unless a test pins another zone.
 * Test channels come from one fixed block of two samples ten minutes apart.
 */
#include "AppCoreFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/DateTimePattern.h"
#include "app/core/PrmScaleExpr.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChFixtures.h"
#include "core/filelib/Result.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace {

using appcoretest::AppCoreFixture;
using appcoretest::PinnedTimeZone;

class AppFormatTest : public AppCoreFixture {
protected:
    AppFormatTest()
    {
        // The parameter file is written first so that Initialize, run on the fixture's fresh
        // model, finds it beside the program.
        WriteInstalledPrm();
        EXPECT_TRUE(model->Initialize());
    }

    // A channel of one recorded sample at `ms` (UTC), time difference unset.
    static std::shared_ptr<AppCh> ChannelAt(std::int64_t ms, int type = 13)
    {
        // Two samples, 21.25 and 23.75, at ms and ms + 600000. This gives the first and last times
        // 09:00 and 09:10 in Tokyo, the maximum "23.8", the minimum "21.2" (exact binary ties
        // resolved to even) and the average "22.5".
        auto recorded = std::make_shared<VnGraphFileLib::GCh>(
            GChFixtures::Channel({GChFixtures::FixedBlock(ms, 600000, {21.25, 23.75})}));
        recorded->SetType(static_cast<std::uint32_t>(type));
        recorded->SetChName(QStringLiteral("温度"));
        // Column 1 shows this serial as eight hex digits, "00001A2B".
        recorded->SetSerial(0x1A2B);
        recorded->SetInterval(600000);
        return AppCh::Create(recorded);
    }

    // Mode 1 takes the slope a and the intercept b directly. Any other mode gives the points (0,
    // b) and (1, a), so the slope is a - b; for example (0, "3", "1") yields y=2x+1.
    static std::shared_ptr<PrmScaleExpr> Expression(int mode, const char* a, const char* b, const char* unit = "")
    {
        auto e = std::make_shared<PrmScaleExpr>();
        e->inputMode = mode;
        if (mode == 1) {
            e->inputSlope = QString::fromLatin1(a);
            e->inputIntercept = QString::fromLatin1(b);
        } else {
            e->inputX1 = QStringLiteral("0");
            e->inputY1 = QString::fromLatin1(b);
            e->inputX2 = QStringLiteral("1");
            e->inputY2 = QString::fromLatin1(a);
        }
        e->unit = QString::fromLatin1(unit);
        // Compute runs after all inputs are set so that the formatters see the derived expression.
        e->Compute();
        return e;
    }
};

constexpr std::int64_t kJuly2021 = 1625097600000;  // 2021-07-01 00:00:00 UTC

TEST_F(AppFormatTest, RecordingIntervals)
{
    // 3600000 stays "60 min." while 3660000 and 7200000 switch to hours; zero and negative
    // intervals give empty text.
    const struct {
        std::int64_t ms;
        const char16_t* text;
    } cases[] = {
        {1000, u"1 sec."},
        {90500, u"1 min. 30 sec. 500 ミリ秒"},
        {3600000, u"60 min."},
        {3660000, u"1 hour 1 min."},
        {7200000, u"2 hour"},
        {250, u"250 ミリ秒"},
        {0, u""},
        {-1, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRecordingInterval(c.ms), QString::fromUtf16(c.text)) << c.ms;
}

TEST_F(AppFormatTest, ChannelColumns)
{
    const auto ch = ChannelAt(kJuly2021);
    // An empty channel sits at index 0, so ch is listed second and its number column reads "No.2".
    model->channels = {AppCh::Create(nullptr), ch};

    int count = 0;
    QString header;
    QString cell = QStringLiteral("untouched");
    // Column 17 is past the last column: the call returns 0, reports the column count 17 and
    // leaves the cell as it was.
    EXPECT_EQ(FormatChCellText(17, &header, &cell, ch.get(), &count), 0);
    EXPECT_EQ(count, 17);
    EXPECT_EQ(cell, QStringLiteral("untouched"));
    // With a null channel only the header is filled; the cell keeps its old text and the call
    // still returns 1.
    EXPECT_EQ(FormatChCellText(2, &header, &cell, nullptr, nullptr), 1);
    EXPECT_EQ(header, QStringLiteral("チャンネル名"));
    EXPECT_EQ(cell, QStringLiteral("untouched"));

    const char16_t* expected[17] = {
        u"No.2", u"00001A2B", u"温度", u"10 min.", u"2", u"°C", u"1", u"", u"",
        u"2021-07-01 09:00:00", u"2021-07-01 09:10:00", u"", u"温度", u"変換しない", u"23.8", u"21.2", u"22.5",
    };
    for (int column = 0; column < 17; ++column) {
        ASSERT_EQ(FormatChCellText(column, &header, &cell, ch.get(), nullptr), 1);
        EXPECT_FALSE(header.isEmpty()) << column;
        EXPECT_EQ(cell, QString::fromUtf16(expected[column])) << column;
    }

    // Without samples the count-dependent columns are empty.
    const auto empty = model->channels.front();
    // These are the sample-dependent columns; an empty channel gives empty text for each of them.
    for (int column : {5, 6, 9, 10, 13, 14, 15, 16}) {
        FormatChCellText(column, nullptr, &cell, empty.get(), nullptr);
        EXPECT_EQ(cell, QString()) << column;
    }
    // A channel not held in model->channels has no list position, so it gets no number.
    EXPECT_EQ(FormatChNumber(*AppCh::Create(nullptr)), QString());  // not listed
}

TEST_F(AppFormatTest, TimeZonesAndKinds)
{
    auto recorded = std::make_shared<VnGraphFileLib::GCh>();
    const auto ch = AppCh::Create(recorded);
    EXPECT_EQ(FormatChTimeZone(*ch), QString());
    // The time difference is in milliseconds: 9 * 3600000 reads "+09:00" and minus 3.5 hours reads
    // "-03:30"; unset gives empty text.
    recorded->SetTimeDiff(9 * 3600000);
    EXPECT_EQ(FormatChTimeZone(*ch), QStringLiteral("UTC +09:00"));
    recorded->SetTimeDiff(-(3 * 3600000 + 30 * 60000));
    EXPECT_EQ(FormatChTimeZone(*ch), QStringLiteral("UTC -03:30"));

    ch->kind = AppCh::Kind{false, 0, 3};
    EXPECT_EQ(FormatChDataType(*ch), QStringLiteral("湿度(カスタム)"));
    ch->kind.userKind = 0;
    EXPECT_EQ(FormatChDataType(*ch), QStringLiteral("カスタム"));
    ch->kind = AppCh::Kind{true, 1000, 0};
    // Device type 1000 gives no kind text, while 590 and 154 each give a named kind.
    EXPECT_EQ(FormatChDataType(*ch), QString());
    ch->kind.deviceType = 590;
    EXPECT_EQ(FormatChDataType(*ch), QStringLiteral("総パルス数"));
    ch->kind.deviceType = 154;
    EXPECT_EQ(FormatChDataType(*ch), QStringLiteral("騒音振動(L5,L10)"));
}

TEST_F(AppFormatTest, ValuesAndExpressions)
{
    const auto ch = ChannelAt(kJuly2021, 145);
    // The default decimal places give one digit, so 12.345 becomes "12.3".
    EXPECT_EQ(FormatChValue(*ch, 12.345), QStringLiteral("12.3"));
    ch->SetDecimalPlaces(3);
    EXPECT_EQ(FormatChValue(*ch, 12.345), QStringLiteral("12.345"));
    ch->SetDecimalPlaces(0);
    EXPECT_EQ(FormatChValue(*ch, 2.5), QStringLiteral("2"));  // the C library's tie to even

    // Four significant figures taken from recorded data override the zero decimal places set just
    // before, so 12.345 prints as "12.34".
    auto recorded = Expression(1, "1", "0");
    recorded->expression.significantFigures = 4;
    recorded->fromRecordedData = 1;
    ch->SetScaleExpr(recorded);
    EXPECT_EQ(FormatChValue(*ch, 12.345), QStringLiteral("12.34"));

    // A copy is made so that the unit change leaves the model's built-in expression untouched; the
    // built-in reads as no conversion whatever its unit.
    auto builtIn = std::make_shared<PrmScaleExpr>(*model->scaleExprInfo.builtIn);
    builtIn->unit = QStringLiteral("V");
    EXPECT_EQ(FormatScaleExpr(builtIn), QStringLiteral("変換しない"));
    // A slope of 1 is dropped and -1 becomes "-x". A zero intercept is omitted and a negative one
    // keeps its sign. The slope keeps its typed digits ("1.50"), and a unit is appended in
    // brackets.
    EXPECT_EQ(FormatScaleExpr(Expression(1, "2", "-5")), QStringLiteral("y=2x-5"));
    EXPECT_EQ(FormatScaleExpr(Expression(1, "1", "3")), QStringLiteral("y=x+3"));
    EXPECT_EQ(FormatScaleExpr(Expression(1, "-1", "0")), QStringLiteral("y=-x"));
    EXPECT_EQ(FormatScaleExpr(Expression(1, "1.50", "0", "kPa")), QStringLiteral("y=1.50x [kPa]"));
    EXPECT_EQ(FormatScaleExpr(Expression(0, "3", "1")), QStringLiteral("y=2x+1"));
    EXPECT_EQ(FormatScaleExpr(nullptr), QString());
}

TEST_F(AppFormatTest, NumbersResultsAndCodes)
{
    // Zero-based indexes are shown one-based; a negative index gives empty text.
    EXPECT_EQ(FormatNumberLabel(0), QStringLiteral("No.1"));
    EXPECT_EQ(FormatNumberLabel(-1), QString());
    EXPECT_EQ(FormatDefValNumber(4), QStringLiteral("No.5"));
    // -4 is shown as its 32-bit two's-complement hex followed by the decimal value.
    EXPECT_EQ(FormatErrorCode(-4), QStringLiteral("error code = 0xFFFFFFFC(-4)"));
    // Code 0 reads as success whatever the detail. Code 199 falls back to the same generic failure
    // text as 56, with the detail number in parentheses.
    EXPECT_EQ(FormatResultMessage({0, 12, ""}), QStringLiteral("成功"));
    EXPECT_EQ(FormatResultMessage({56, 5503, ""}), QStringLiteral("失敗しました。(5503)"));
    EXPECT_EQ(FormatResultMessage({50, 7, ""}), QStringLiteral("ファイルオープンに失敗しました。(7)"));
    EXPECT_EQ(FormatResultMessage({57, 5, ""}), QStringLiteral("Y軸の数を減らして下さい。(5)"));
    EXPECT_EQ(FormatResultMessage({199, 3, ""}), QStringLiteral("失敗しました。(3)"));
}

TEST_F(AppFormatTest, DateStylesAndMilliseconds)
{
    // 1625140800000 is twelve hours after kJuly2021, i.e. 12:00:00 UTC.
    const std::int64_t ms = 1625140800000 + 1500;  // 2021-07-01 12:00:01.500 on the display line
    const char16_t* styles[] = {
        u"2021-07-01 12:00:01", u"07-01-2021 12:00:01", u"01-07-2021 12:00:01",
        u"2021-Jul-01 12:00:01", u"Jul-01-2021 12:00:01", u"01-Jul-2021 12:00:01",
    };
    for (int style = 0; style < 6; ++style) {
        GetDateFormatPattern(model->dateInfo.pattern, style);
        EXPECT_EQ(FormatDateTimeMs(ms, false, 3600000), QString::fromUtf16(styles[style])) << style;
    }
    GetDateFormatPattern(model->dateInfo.pattern, 0);
    EXPECT_EQ(FormatDateTimeMs(ms, true, 3600000), QStringLiteral("2021-07-01 12:00:01.500"));
    // 5 ms is zero-padded to ".005".
    EXPECT_EQ(FormatDateTimeMs(ms - 495, true, 0), QStringLiteral("2021-07-01 12:00:01.005"));
    EXPECT_EQ(FormatDateTimeMs(ms - 1500, true, 0), QStringLiteral("2021-07-01 12:00:00.000"));
    // Before 1970 no date, and the C library's remainder of a negative time.
    EXPECT_EQ(FormatDateTimeMs(-1005, true, 0), QStringLiteral(".-05"));
    // AppendDateTimeMs keeps the existing prefix and adds the same text FormatDateTimeMs would
    // give.
    QString appended = QStringLiteral("\"");
    AppendDateTimeMs(appended, ms, true, 0);
    EXPECT_EQ(appended, QStringLiteral("\"2021-07-01 12:00:01.500"));
    model->dateInfo.daylight = true;
    // The 3600000 offset is added only while daylight is set: 12:00:01 becomes 13:00:01, and an
    // offset of 0 leaves it at 12:00:01.
    EXPECT_EQ(FormatDateTimeMs(ms, false, 3600000), QStringLiteral("2021-07-01 13:00:01"));
    EXPECT_EQ(FormatDateTimeMs(ms, false, 0), QStringLiteral("2021-07-01 12:00:01"));
    // The fraction 0.0416666667 is 1/24, one hour, and is present only while daylight is set; both
    // results print ten decimals.
    EXPECT_EQ(FormatSerialDateMs(0), QStringLiteral("25569.0416666667"));
    model->dateInfo.daylight = false;
    EXPECT_EQ(FormatSerialDateMs(0), QStringLiteral("25569.0000000000"));
    // Both the largest int64 time and a time before 1970 without milliseconds give empty text.
    EXPECT_EQ(FormatDateTimeMs(std::numeric_limits<std::int64_t>::max(), false, 3600000), QString());
    EXPECT_EQ(FormatDateTimeMs(-1000, false, 0), QString());

    EXPECT_EQ(FormatTimeStrftime(QStringLiteral("%Y %b"), true, true, 0), QStringLiteral("1970 Jan.000"));
    EXPECT_EQ(FormatTimeStrftime(QStringLiteral("%b"), false, false, 0), QStringLiteral("1"));
}

TEST_F(AppFormatTest, ElapsedTimes)
{
    // 90061250 ms = 86400000 (one day) + 3661250 (1 h 1 min 1 s 250 ms); without milliseconds the
    // fraction is dropped.
    EXPECT_EQ(FormatElapsedTimeMs(90061250, true), QStringLiteral("1day 01:01:01.250"));
    EXPECT_EQ(FormatElapsedTimeMs(90061250, false), QStringLiteral("1day 01:01:01"));
    DateTimePattern elapsed;
    GetDateFormatPattern(elapsed, DateTimePattern::kElapsedStyle);
    elapsed.withMs = true;
    // 59.9995 s is truncated to .999 rather than rounded up to a full minute. 1e300 clamps to
    // 24855 days 03:14:07, which is 2147483647 seconds.
    EXPECT_EQ(elapsed.Format(59.9995, 0.0), QStringLiteral("0day 00:00:59.999"));
    EXPECT_EQ(elapsed.Format(0.25, 0.0), QStringLiteral("0day 00:00:00.250"));
    EXPECT_EQ(elapsed.Format(1e300, 0.0), QStringLiteral("24855day 03:14:07.000"));  // saturated
}

TEST_F(AppFormatTest, TheSameRecordingUnderTwoTimeZones)
{
    const auto ch = ChannelAt(kJuly2021);
    // Biases are in minutes, UTC minus local: Tokyo is -540 with no daylight shift.
    EXPECT_EQ(model->dateInfo.timeZoneBias, -540);
    EXPECT_EQ(model->dateInfo.daylightZoneBias, 0);
    EXPECT_FALSE(model->dateInfo.daylightNow);
    EXPECT_EQ(FormatChFirstTime(*ch), QStringLiteral("2021-07-01 09:00:00"));

    {
        PinnedTimeZone newYork("America/New_York");
        model->dateInfo.InitTimeZone();
        EXPECT_EQ(model->dateInfo.timeZoneBias, 300);  // standard time, whatever the season
        EXPECT_EQ(model->dateInfo.daylightZoneBias, -60);
        // Update refreshes the channel's cached times after the zone change; UTC midnight less
        // five hours is 19:00 the day before, and the daylight flag adds the hour back.
        ch->Update();
        EXPECT_EQ(FormatChFirstTime(*ch), QStringLiteral("2021-06-30 19:00:00"));
        EXPECT_EQ(FormatChLastTime(*ch), QStringLiteral("2021-06-30 19:10:00"));
        model->dateInfo.daylight = true;
        EXPECT_EQ(FormatChFirstTime(*ch), QStringLiteral("2021-06-30 20:00:00"));
        model->dateInfo.daylight = false;
    }
    // The pinned zone has reverted to Tokyo, but dateInfo and the channel keep New York values
    // until they are re-initialised and updated here.
    model->dateInfo.InitTimeZone();
    ch->Update();
    EXPECT_EQ(FormatChFirstTime(*ch), QStringLiteral("2021-07-01 09:00:00"));
}

}  // namespace
