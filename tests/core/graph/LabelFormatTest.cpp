/*
 * Checks the label formats that turn a double into axis text: LabelFormatValue writes a number
 * with a set count of decimal places, and LabelFormatDateTime writes a UTC date line and a time
 * line. The number format gets its places from SetDecimalPlaces, which clamps negatives to 0 and
 * notifies observers only on a change, or from RestoreMemento, which takes the stored count
 * without notifying. The memento is written to and read from an XML element. MementoFactory finds
 * it by element name and hands back a LabelFormatFactory that builds a default format to restore
 * into. Date/time tests pin the process time zone nine hours ahead of UTC, so any use of local
 * time would show in the expected texts.
 */
#include "core/base/XmlElement.h"
#include "core/graph/LabelFormatDateTime.h"
#include "core/graph/LabelFormatValue.h"
#include "core/graph/edit/GdiDrawStrMemento.h"
#include "core/graph/edit/LabelFormatValueMemento.h"
#include "core/graph/edit/MementoFactory.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <ostream>
#include <string>

namespace {

using vngGraph::LabelFormat;
using vngGraph::LabelFormatDateTime;
using vngGraph::LabelFormatFactory;
using vngGraph::LabelFormatValue;
using vngGraph::LabelFormatValueMemento;

// Records each notification in call order, keeping sender and flags in two parallel vectors so a
// test can check both by the same index.
struct Spy : vngGraph::Observer {
    void Update(vngGraph::Sender* sender, std::uint32_t flags) override
    {
        senders.push_back(sender);
        this->flags.push_back(flags);
    }
    std::vector<vngGraph::Sender*> senders;
    std::vector<std::uint32_t> flags;
};

// One row of the number table: name gives the test name and printout, places goes to
// SetDecimalPlaces, value to Format, and text is the expected UTF-8 result.
struct NumberCase {
    const char* name;
    int places;
    double value;
    const char* text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumberLabels : public testing::TestWithParam<NumberCase> {};

// Each case builds a fresh format and sets its places through the setter, not through a memento
// restore.
TEST_P(NumberLabels, Format)
{
    const NumberCase& c = GetParam();
    LabelFormatValue f;
    f.SetDecimalPlaces(c.places);
    EXPECT_EQ(f.Format(c.value), QString::fromUtf8(c.text));
}

// The lambda makes each case's name its test name, so names must be unique and hold only letters,
// digits or underscores. Worked: BeyondInt is 3000000000.5, a tie at 0 places, which rounds away
// from zero to 3000000001. NegativeZeroValue keeps its sign at 1 place ("-0.0"), while
// SmallNegative at 0 places writes "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberLabels,
    testing::Values(
        // 0 places: half away from zero, then cut towards zero.
        NumberCase{"HalfUp", 0, 2.5, "3"}, NumberCase{"HalfDown", 0, -2.5, "-3"},
        NumberCase{"BelowHalf", 0, 0.49, "0"}, NumberCase{"SmallNegative", 0, -0.4, "0"},
        NumberCase{"IntMax", 0, 2147483647.0, "2147483647"},
        NumberCase{"IntMin", 0, -2147483648.0, "-2147483648"},
        // Beyond 32 bits the whole number is still written.
        NumberCase{"BeyondInt", 0, 3e9 + 0.5, "3000000001"},
        // An exact tie rounds to even, as the C library writes it.
        NumberCase{"OnePlace", 1, 12.25, "12.2"}, NumberCase{"TwoPlaces", 2, -3.14159, "-3.14"},
        NumberCase{"NotATie", 2, 1.005, "1.00"}, NumberCase{"Carry", 1, 9.96, "10.0"},
        NumberCase{"NegativeZeroValue", 1, -0.01, "-0.0"},
        NumberCase{"Large", 3, 1e20, "100000000000000000000.000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberLabelFormat, DefaultsToOneDecimalPlace)
{
    const LabelFormatValue f;
    EXPECT_EQ(f.GetDecimalPlaces(), 1);
    // 0.25 is an exact tie at the default single place, so it is written rounded to even: 0.2.
    EXPECT_EQ(f.Format(0.25), QStringLiteral("0.2"));
}

// Only a real change notifies. Setting the current 1 is silent. Setting -1 clamps to 0 and
// notifies once, from f, with flag 0x4. Setting -5 also clamps to 0, so nothing changes and
// nothing is sent. Setting 3 notifies again.
TEST(NumberLabelFormat, SetDecimalPlacesNotifiesOnlyOnChange)
{
    Spy spy;
    LabelFormatValue f(&spy);
    f.SetDecimalPlaces(1);
    EXPECT_TRUE(spy.flags.empty());
    f.SetDecimalPlaces(-1);
    EXPECT_EQ(f.GetDecimalPlaces(), 0);
    ASSERT_EQ(spy.flags.size(), 1u);
    EXPECT_EQ(spy.flags[0], 0x4u);
    EXPECT_EQ(spy.senders[0], &f);
    f.SetDecimalPlaces(-5);
    EXPECT_EQ(spy.flags.size(), 1u);
    f.SetDecimalPlaces(3);
    EXPECT_EQ(spy.flags.size(), 2u);
}

// The spy attached to f is not carried over, so the clone starts with an empty observer list.
TEST(NumberLabelFormat, CloneCopiesThePlacesButNoObservers)
{
    Spy spy;
    LabelFormatValue f(&spy);
    f.SetDecimalPlaces(4);
    const auto clone = std::dynamic_pointer_cast<LabelFormatValue>(f.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetDecimalPlaces(), 4);
    EXPECT_TRUE(clone->GetObservers().empty());
}

TEST(NumberLabelFormat, PlacesFromADocumentAreWrittenWithinBounds)
{
    // Restored places are taken as they are (no setter rule), but a negative count writes as 0
    // and a huge one cannot make a label take unbounded memory.
    LabelFormatValueMemento m;
    LabelFormatValue f;
    m.decimalPlaces = -3;
    f.RestoreMemento(m);
    EXPECT_EQ(f.GetDecimalPlaces(), -3);
    EXPECT_EQ(f.Format(2.5), QStringLiteral("3"));

    m.decimalPlaces = std::numeric_limits<int>::max();
    f.RestoreMemento(m);
    // At the cap, 1.5 is written as "1." followed by kMaxFormatDecimalPlaces digits, so the text
    // has 2 characters beyond the places.
    EXPECT_EQ(f.Format(1.5).size(), 2 + LabelFormatValue::kMaxFormatDecimalPlaces);
    // The smallest double shows its digits.
    EXPECT_TRUE(f.Format(std::numeric_limits<double>::denorm_min()).endsWith(QStringLiteral("5")));
}

// The memento writes a LabelFormatValue element with no attributes and a single decimal_places
// child that holds the count as decimal text. FromXmlElement reads it back into the optional
// field.
TEST(LabelFormatValueMemento, WritesItsElementAndReadsItBack)
{
    LabelFormatValue f;
    f.SetDecimalPlaces(3);
    const std::shared_ptr<Memento> memento = f.CreateMemento();
    ASSERT_TRUE(memento);
    const std::unique_ptr<XmlElement> element = memento->ToXmlElement();
    EXPECT_EQ(element->name, QStringLiteral("LabelFormatValue"));
    EXPECT_TRUE(element->attributes.empty());
    ASSERT_EQ(element->children.size(), 1u);
    EXPECT_EQ(element->children[0]->name, QStringLiteral("decimal_places"));
    EXPECT_EQ(element->children[0]->text, QStringLiteral("3"));

    LabelFormatValueMemento back;
    back.FromXmlElement(*element);
    // decimalPlaces is optional and must be engaged before it is dereferenced.
    ASSERT_TRUE(back.decimalPlaces);
    EXPECT_EQ(*back.decimalPlaces, 3);

    // The factory operation gives a default format; applying the memento then sets the places,
    // without notifying.
    const std::shared_ptr<LabelFormat> created = back.Create();
    const auto value = std::dynamic_pointer_cast<LabelFormatValue>(created);
    ASSERT_TRUE(value);
    // Create ignores the memento's contents, so the new format still has the default 1 place.
    EXPECT_EQ(value->GetDecimalPlaces(), 1);
    Spy spy;
    value->Attach(&spy);
    value->RestoreMemento(back);
    EXPECT_EQ(value->GetDecimalPlaces(), 3);
    EXPECT_TRUE(spy.flags.empty());
}

// An empty memento writes no child and restores nothing. A memento of another kind, here
// GdiDrawStrMemento, is passed over by RestoreMemento and leaves the places as they were.
TEST(LabelFormatValueMemento, AbsentPlacesAndOtherKindsChangeNothing)
{
    const LabelFormatValueMemento empty;
    EXPECT_TRUE(empty.ToXmlElement()->children.empty());

    LabelFormatValue f;
    f.SetDecimalPlaces(2);
    f.RestoreMemento(empty);
    EXPECT_EQ(f.GetDecimalPlaces(), 2);

    vngGraph::GdiDrawStrMemento other;
    f.RestoreMemento(other);
    EXPECT_EQ(f.GetDecimalPlaces(), 2);

    // Loading an element without the value leaves it absent.
    XmlElement element(QStringLiteral("LabelFormatValue"));
    LabelFormatValueMemento loaded;
    loaded.FromXmlElement(element);
    EXPECT_FALSE(loaded.decimalPlaces);
}

TEST(LabelFormatValueMemento, FactoryCreatesItByElementName)
{
    XmlElement element(QStringLiteral("LabelFormatValue"));
    // The places text is hexadecimal here, and it is read as 16.
    auto places = std::make_unique<XmlElement>(QStringLiteral("decimal_places"), QStringLiteral("0x10"));
    element.AddChild(std::move(places));

    const std::shared_ptr<Memento> memento = vngGraph::MementoFactory::Create(element);
    const auto* factory = dynamic_cast<const LabelFormatFactory*>(memento.get());
    ASSERT_TRUE(factory);
    const auto* typed = dynamic_cast<const LabelFormatValueMemento*>(memento.get());
    ASSERT_TRUE(typed && typed->decimalPlaces);
    EXPECT_EQ(*typed->decimalPlaces, 16);

    const std::shared_ptr<LabelFormat> format = factory->Create();
    format->RestoreMemento(*memento);
    // 16 places on 1 give "1." followed by sixteen zeros.
    EXPECT_EQ(format->Format(1), QStringLiteral("1.0000000000000000"));

    // A version this program does not know.
    element.attributes[QStringLiteral("version")] = QStringLiteral("1");
    LabelFormatValueMemento newer;
    // An unknown version makes FromXmlElement throw a MementoResult carrying code 3. Reaching
    // ADD_FAILURE means nothing was thrown.
    try {
        newer.FromXmlElement(element);
        ADD_FAILURE() << "no error";
    } catch (const MementoResult& e) {
        EXPECT_EQ(e.code, 3);
    }
}

// Labels read UTC fields whatever the process's time zone.
class DateTimeLabels : public testing::Test {
protected:
    // Saves TZ, then sets it to JST-9 (nine hours ahead of UTC) and calls tzset so the C library's
    // local time follows. A label built from local fields would then land on another hour or day.
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (m_hadTz)
            m_oldTz = tz;
        setenv("TZ", "JST-9", 1);
        tzset();
    }
    // Puts TZ back as it was, or removes it if it was unset, and calls tzset again so later tests
    // see the process's own zone.
    void TearDown() override
    {
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // Seconds since the epoch for a UTC wall time, as the double that Format takes.
    static double Utc(int y, int mo, int d, int h, int mi, int s)
    {
        return double(
            QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch());
    }

private:
    bool m_hadTz = false;
    std::string m_oldTz;
};

TEST_F(DateTimeLabels, DefaultsGiveTheJapaneseDateAboveTheTime)
{
    const LabelFormatDateTime f;
    // 23:30 UTC is already the next day in Japan: the label must keep the UTC day.
    EXPECT_EQ(f.Format(Utc(2024, 3, 9, 23, 30, 5)), QStringLiteral("2024-3-09\n23:30:05"));
    // The added 0.999 s still shows second 00: the fraction is cut, and the default writes no
    // milliseconds.
    EXPECT_EQ(f.Format(Utc(2024, 12, 31, 0, 0, 0) + 0.999), QStringLiteral("2024-12-31\n00:00:00"));
    // The date/time format gives no memento.
    EXPECT_EQ(f.CreateMemento(), nullptr);
}

// dateFormat and timeFormat are strftime-style patterns for the two lines. english picks English
// month and day names over Japanese ones, and milliseconds adds a three-digit fraction after the
// time line.
struct DateTimeCase {
    const char* name;
    const char* dateFormat;
    const char* timeFormat;
    bool english;
    bool milliseconds;
    double value;
    const char* text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DateTimeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runs the table under the same UTC+9 setup as DateTimeLabels.
class DateTimeTexts : public DateTimeLabels, public testing::WithParamInterface<DateTimeCase> {};

TEST_P(DateTimeTexts, Format)
{
    const DateTimeCase& c = GetParam();
    const LabelFormatDateTime f(QString::fromUtf8(c.dateFormat), QString::fromUtf8(c.timeFormat),
                                c.english, c.milliseconds);
    // Each case also runs the format's clone, so a setting the clone dropped would change the
    // text.
    EXPECT_EQ(f.Format(c.value), QString::fromUtf8(c.text));
    // A clone copies all four settings.
    EXPECT_EQ(f.Clone()->Format(c.value), QString::fromUtf8(c.text));
}

// 2024-03-10 13:20:30 UTC, a Sunday afternoon.
constexpr double kSunday = 1710076830.0;

// MillisecondsPadded: 86400.0078125 is 1970-01-02 00:00:00 plus 7.8125 ms, which is cut to "007".
// Before1970, After3000 and NaN all give empty text: only values that cut to a second from
// 1970-01-01 00:00:00 through 3000-12-31 23:59:59 are written, which is why -0.5 is written and -1
// is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeTexts,
    testing::Values(
        DateTimeCase{"English", "%Y-%b-%d", "%H:%M:%S", true, false, kSunday,
                     "2024-Mar-10\n13:20:30"},
        DateTimeCase{"JapaneseNames", "%B %a %A", "%p %I", false, false, kSunday,
                     "3月 日 日曜日\n午後 01"},
        DateTimeCase{"EnglishNames", "%B %a %A", "%p %I", true, false, kSunday,
                     "March Sun Sunday\nPM 01"},
        // An empty pattern leaves its line and the line feed out.
        DateTimeCase{"DateOnly", "%Y/%m/%d", "", false, true, kSunday, "2024/03/10"},
        DateTimeCase{"TimeOnly", "", "%H:%M", false, false, kSunday, "13:20"},
        DateTimeCase{"Neither", "", "", false, true, kSunday, ""},
        // Milliseconds are cut, not rounded.
        DateTimeCase{"Milliseconds", "", "%S", false, true, 12.3456, "12.345"},
        DateTimeCase{"MillisecondsPadded", "%d", "%S", false, true, 86400.0078125, "02\n00.007"},
        // Cut towards zero first: -0.5 s is 1970-01-01 00:00:00.
        DateTimeCase{"JustBefore1970", "%Y-%m-%d", "%H:%M:%S", false, false, -0.5,
                     "1970-01-01\n00:00:00"},
        DateTimeCase{"Before1970", "%Y", "%H", false, false, -1, ""},
        DateTimeCase{"LastSecond", "%Y-%m-%d", "%H:%M:%S", true, false, 32535215999.9,
                     "3000-12-31\n23:59:59"},
        DateTimeCase{"After3000", "%Y", "%H", false, false, 32535216000.0, ""},
        DateTimeCase{"NaN", "%Y", "%H", false, false, std::numeric_limits<double>::quiet_NaN(),
                     ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
