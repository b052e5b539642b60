/*
 * Checks UtcTime: BreakDownSeconds and BreakDown split seconds since 1970 into Fields, and Compose
 * carries out-of-range Fields back into seconds. FormatSeconds and AppendFormat expand % patterns
 * with English or Japanese names. The fixture swaps the process-wide TZ variable for each
 * parameter and restores it afterwards, so all results must come from UTC fields alone. The valid
 * range runs from 0 to kMaxSeconds, the last second of 3000. Failures give an empty text, or leave
 * an appended text unchanged.
 */
#include "core/base/UtcTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

using UtcTime::Locale;

namespace {

// Every test runs under a local time zone far from UTC (with daylight saving in the second case),
// so that any use of local time shows.
class UtcTimeTest : public ::testing::TestWithParam<const char*> {
protected:
    // Remembers whether TZ was set and its value before overwriting it. tzset() makes the C
    // library reread TZ.
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (tz)
            m_savedTz = tz;
        setenv("TZ", GetParam(), 1);
        tzset();
    }
    // Puts TZ back as it was, unsetting it if it was absent, then calls tzset() so the restored
    // zone takes effect for later tests.
    void TearDown() override
    {
        if (m_hadTz)
            setenv("TZ", m_savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells an unset TZ apart from a set one, whatever m_savedTz holds.
    bool m_hadTz = false;
    std::string m_savedTz;
};

// Each test in the suite runs once per POSIX TZ string listed here.
INSTANTIATE_TEST_SUITE_P(Zones, UtcTimeTest, ::testing::Values("JST-9", "EST5EDT,M3.2.0,M11.1.0"));

// The fields are separated by '|' so that a wrong one is easy to spot in the expected strings
// below.
const char* const kAll = "%Y-%m-%d %H:%M:%S|%a|%A|%b|%B|%j|%U|%W|%w|%y|%I|%p|%%";

// A time in seconds with its expected expansion of kAll in English and in Japanese.
struct Case {
    std::int64_t seconds;
    const char16_t* english;
    const char16_t* japanese;
};

TEST_P(UtcTimeTest, FormatsEveryConversionInBothLocales)
{
    const Case cases[] = {
        {0, u"1970-01-01 00:00:00|Thu|Thursday|Jan|January|001|00|00|4|70|12|AM|%",
         u"1970-01-01 00:00:00|木|木曜日|1|1月|001|00|00|4|70|12|午前|%"},
        {951782400, u"2000-02-29 00:00:00|Tue|Tuesday|Feb|February|060|09|09|2|00|12|AM|%",
         u"2000-02-29 00:00:00|火|火曜日|2|2月|060|09|09|2|00|12|午前|%"},
        {1709211909, u"2024-02-29 13:05:09|Thu|Thursday|Feb|February|060|08|09|4|24|01|PM|%",
         u"2024-02-29 13:05:09|木|木曜日|2|2月|060|08|09|4|24|01|午後|%"},
        {1234567890, u"2009-02-13 23:31:30|Fri|Friday|Feb|February|044|06|06|5|09|11|PM|%",
         u"2009-02-13 23:31:30|金|金曜日|2|2月|044|06|06|5|09|11|午後|%"},
        {4107542399, u"2100-02-28 23:59:59|Sun|Sunday|Feb|February|059|09|08|0|00|11|PM|%",
         u"2100-02-28 23:59:59|日|日曜日|2|2月|059|09|08|0|00|11|午後|%"},
        {UtcTime::kMaxSeconds, u"3000-12-31 23:59:59|Wed|Wednesday|Dec|December|365|52|52|3|00|11|PM|%",
         u"3000-12-31 23:59:59|水|水曜日|12|12月|365|52|52|3|00|11|午後|%"},
    };
    const QString pattern = QString::fromLatin1(kAll);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UtcTime::FormatSeconds(pattern, double(c.seconds), Locale::English, 128),
                  QString::fromUtf16(c.english));
        EXPECT_EQ(UtcTime::FormatSeconds(pattern, double(c.seconds), Locale::Japanese, 128),
                  QString::fromUtf16(c.japanese));
    }
}

// Compose with month 0 to 11 and day 15 gives a mid-month time, so the local zone cannot push it
// into a neighbouring month.
TEST_P(UtcTimeTest, NamesEveryMonthAndWeekday)
{
    const char16_t* const englishMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                             u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    const char16_t* const englishFull[] = {u"January", u"February", u"March", u"April",
                                           u"May", u"June", u"July", u"August",
                                           u"September", u"October", u"November", u"December"};
    for (int m = 0; m < 12; ++m) {
        UtcTime::Fields f;
        f.year = 2023;
        f.month = m;
        f.day = 15;
        const auto t = UtcTime::Compose(f);
        ASSERT_TRUE(t);
        EXPECT_EQ(UtcTime::FormatSeconds(u"%b %B", double(*t), Locale::English),
                  QString::fromUtf16(englishMonths[m]) + u' ' + QString::fromUtf16(englishFull[m]));
        EXPECT_EQ(UtcTime::FormatSeconds(u"%b %B", double(*t), Locale::Japanese),
                  QString::number(m + 1) + u' ' + QString::number(m + 1) + QStringLiteral("月"));
    }
    const char16_t* const english[] = {u"Sun Sunday", u"Mon Monday", u"Tue Tuesday", u"Wed Wednesday",
                                       u"Thu Thursday", u"Fri Friday", u"Sat Saturday"};
    const char16_t* const japanese[] = {u"日 日曜日", u"月 月曜日", u"火 火曜日", u"水 水曜日",
                                        u"木 木曜日", u"金 金曜日", u"土 土曜日"};
    // 2023-01-01 was a Sunday.
    for (int d = 0; d < 7; ++d) {
        // Adding whole days to that Sunday makes index d the weekday whose %w is d.
        const double t = 1672531200.0 + d * 86400.0;
        EXPECT_EQ(UtcTime::FormatSeconds(u"%a %A", t, Locale::English), QString::fromUtf16(english[d]));
        EXPECT_EQ(UtcTime::FormatSeconds(u"%a %A", t, Locale::Japanese), QString::fromUtf16(japanese[d]));
    }
}

TEST_P(UtcTimeTest, ApplicationPatternsUseUtcFields)
{
    // 2024-02-29 13:05:09 UTC, whatever the local zone says.
    const double t = 1709211909.75;
    // The same pattern gives 2024-2-29 in Japanese but 2024-Feb-29 in English, and the .75 of a
    // second is dropped rather than rounded.
    EXPECT_EQ(UtcTime::FormatSeconds(u"%Y-%b-%d", t, Locale::Japanese), u"2024-2-29");
    EXPECT_EQ(UtcTime::FormatSeconds(u"%Y-%b-%d", t, Locale::English), u"2024-Feb-29");
    EXPECT_EQ(UtcTime::FormatSeconds(u"%H:%M:%S", t, Locale::Japanese), u"13:05:09");
    EXPECT_EQ(UtcTime::FormatSeconds(u"%m-%d-%Y %H:%M:%S", t, Locale::Japanese), u"02-29-2024 13:05:09");
    EXPECT_EQ(UtcTime::FormatSeconds(u"%d-%b-%Y %H:%M:%S", t, Locale::English), u"29-Feb-2024 13:05:09");
    // An empty pattern gives an empty text, which is also what a failure gives.
    EXPECT_EQ(UtcTime::FormatSeconds(u"", t, Locale::English), u"");
}

// Seconds are truncated toward zero before the range check. So -0.999 becomes 0 and is valid,
// while -1.0 is not, and kMaxSeconds + 0.9 is valid, while kMaxSeconds + 1 is not. NaN, infinities
// and huge values fail, and wherever BreakDownSeconds fails, FormatSeconds gives an empty text.
TEST_P(UtcTimeTest, RangeIsThatOfTheCLibrary)
{
    struct {
        double seconds;
        bool valid;
    } const cases[] = {
        {-0.5, true}, // cut toward zero first
        {-0.999, true},
        {-1.0, false},
        {0.0, true},
        {double(UtcTime::kMaxSeconds), true},
        {double(UtcTime::kMaxSeconds) + 0.9, true},
        {double(UtcTime::kMaxSeconds) + 1.0, false},
        {1e300, false},
        {-1e300, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UtcTime::BreakDownSeconds(c.seconds).has_value(), c.valid);
        EXPECT_EQ(UtcTime::FormatSeconds(u"%Y", c.seconds, Locale::English).isEmpty(), !c.valid);
    }
    EXPECT_FALSE(UtcTime::BreakDown(-1));
    EXPECT_FALSE(UtcTime::BreakDown(UtcTime::kMaxSeconds + 1));
    EXPECT_EQ(UtcTime::FormatSeconds(u"%Y-%m-%d %H:%M:%S", -0.5, Locale::English), u"1970-01-01 00:00:00");
}

// An unknown conversion (%Q) and a lone trailing % give an empty text, not a partial one.
TEST_P(UtcTimeTest, FailedFormattingGivesAnEmptyText)
{
    const double t = 1709211909;
    EXPECT_EQ(UtcTime::FormatSeconds(u"%Y %Q", t, Locale::English), u"");
    EXPECT_EQ(UtcTime::FormatSeconds(u"%Y %", t, Locale::English), u"");
    // 63 characters fit a 64-character buffer with its terminator; 64 do not.
    const QString fits = QString(59, u'x') + QStringLiteral("%Y");
    // 59 x characters plus the four digits of %Y make 63, which fits; one more x makes 64 and
    // fails.
    EXPECT_EQ(UtcTime::FormatSeconds(fits, t, Locale::English).size(), 63);
    EXPECT_EQ(UtcTime::FormatSeconds(fits + u'x', t, Locale::English), u"");
}

// Appending keeps what the text held before; a failure leaves it as it was, the size limit
// counting only the appended characters.
TEST_P(UtcTimeTest, AppendFormatAddsToTheTextOrLeavesItAsItWas)
{
    const UtcTime::Fields fields = *UtcTime::BreakDown(1709211909);
    QString text = QStringLiteral("\"");
    EXPECT_TRUE(UtcTime::AppendFormat(text, u"%Y-%b-%d", fields, Locale::Japanese));
    EXPECT_EQ(text, u"\"2024-2-29");
    // Each failing pattern, including 64 plain characters (one past the limit), must leave the
    // text exactly as the first append left it.
    for (const QString& pattern : {QStringLiteral("%d %Q"), QStringLiteral("%d %"), QString(64, u'x')}) {
        EXPECT_FALSE(UtcTime::AppendFormat(text, pattern, fields, Locale::English)) << pattern.toStdString();
        EXPECT_EQ(text, u"\"2024-2-29");
    }
    EXPECT_TRUE(UtcTime::AppendFormat(text, QString(63, u'x'), fields, Locale::English));
    // One quote plus nine characters for 2024-2-29 make 10 before the append, plus 63 appended.
    // The limit applies to the 63, not to the 73-character total.
    EXPECT_EQ(text.size(), 10 + 63);
}

// The stride of 7 h 13 min 7 s, 25987 seconds, does not divide a day, so the samples land on
// ever-different times of day and seconds.
TEST_P(UtcTimeTest, ComposeNormalisesAndInvertsBreakDown)
{
    // Every 7 hours 13 minutes over several years, leap days and the year 2000 included.
    for (std::int64_t t = 946000000; t < 1100000000; t += 7 * 3600 + 13 * 60 + 7) {
        const auto f = UtcTime::BreakDown(t);
        ASSERT_TRUE(f);
        ASSERT_EQ(UtcTime::Compose(*f), t);
    }
    // Months are 0-based and every field carries into the next larger one. Day 0 is the previous
    // month's last day, and negative values borrow. Example: 2024, month 0, day 31, 24:60:60
    // carries 60 s into a minute, 61 minutes into 1 h 1 min, and 25 hours into a day and 1 h,
    // giving 1 February 01:01:00.
    struct {
        UtcTime::Fields in;
        const char16_t* expected;
    } const cases[] = {
        {{2023, 12, 1, 0, 0, 0, 0, 0}, u"2024-01-01 00:00:00"},  // month 12: next January
        {{2024, 2, 0, 0, 0, 0, 0, 0}, u"2024-02-29 00:00:00"},   // day 0: last day of February
        {{2024, 0, -4, 0, 0, 0, 0, 0}, u"2023-12-27 00:00:00"},  // negative day
        {{2024, -1, 1, 0, 0, 0, 0, 0}, u"2023-12-01 00:00:00"},  // negative month
        {{2024, 0, 1, 0, -1, 0, 0, 0}, u"2023-12-31 23:59:00"},  // minute -1
        {{2024, 0, 31, 24, 60, 60, 0, 0}, u"2024-02-01 01:01:00"}, // every field overflowing
        {{2023, 1, 29, 0, 0, 0, 0, 0}, u"2023-03-01 00:00:00"},  // 29 February of a common year
    };
    for (const auto& c : cases) {
        const auto t = UtcTime::Compose(c.in);
        ASSERT_TRUE(t);
        EXPECT_EQ(UtcTime::FormatSeconds(u"%Y-%m-%d %H:%M:%S", double(*t), Locale::English),
                  QString::fromUtf16(c.expected));
    }
    // One second before 0 fails. 3000-12-31 23:59:59 is exactly kMaxSeconds and the next second
    // fails, and year 2147483647 fails as well.
    EXPECT_FALSE(UtcTime::Compose({1969, 11, 31, 23, 59, 59, 0, 0}));
    EXPECT_EQ(UtcTime::Compose({1970, 0, 1, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(UtcTime::Compose({3000, 11, 31, 23, 59, 59, 0, 0}), UtcTime::kMaxSeconds);
    EXPECT_FALSE(UtcTime::Compose({3001, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(UtcTime::Compose({2147483647, 11, 31, 23, 59, 59, 0, 0}));
}

} // namespace
