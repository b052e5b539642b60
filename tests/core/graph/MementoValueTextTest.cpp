/*
 * Tests of the MementoVal codecs, which write a value either as the text of a named child element
 * or as an element's own text, and read it back. Written and Read each run one Save into a fresh
 * parent or one Load from a child "v", so every case states only a text and a value. The cases
 * cover absent values and child order, the integer reading rule of each kind, alignment
 * normalisation, doubles stored as Base64, and coordinate lists with their bounds.
 */
#include "core/base/XmlElement.h"
#include "core/graph/MementoVal.h"
#include "core/graph/PixelMath.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// An element holding one child `name` with `text`.
std::unique_ptr<XmlElement> WithChild(const QString& name, const QString& text)
{
    // Returned as a unique_ptr so callers can pass *parent to Load; AddChild sets the child's
    // parent pointer, as the child-order test checks.
    auto parent = std::make_unique<XmlElement>(QStringLiteral("m"));
    parent->AddChild(std::make_unique<XmlElement>(name, text));
    return parent;
}

// The text the codec writes for `value` under the child name "v"; `format` for the codecs whose
// text form the kind chooses.
template <class Tag, class... Format>
QString Written(const typename MementoVal<Tag>::Value& value, Format... format)
{
    XmlElement parent(QStringLiteral("m"));
    MementoVal<Tag>::Save(QStringLiteral("v"), parent, MementoVal<Tag>(value), format...);
    // Exactly one child is expected because Save appends one child per present, named value. The
    // empty check keeps front() from running on an empty list if a codec wrote nothing.
    EXPECT_EQ(parent.children.size(), 1u);
    return parent.children.empty() ? QString() : parent.children.front()->text;
}

// The value the codec reads from a child "v" holding `text` (which must be found).
template <class Tag>
MementoVal<Tag> Read(const QString& text)
{
    const auto parent = WithChild(QStringLiteral("v"), text);
    MementoVal<Tag> v;
    // Load returns false when no child has the name. Here the child always exists, so false means
    // the codec refused the text, as it does for a rectangle with the wrong part count.
    EXPECT_TRUE(MementoVal<Tag>::Load(v, *parent, QStringLiteral("v")));
    return v;
}

// An absent (default) value adds no child for int, text, double or rectangle. A Load that finds no
// child returns false and leaves the target as it was, whether it held 7 or nothing.
TEST(MementoValueText, AbsentValueWritesNothingAndMissingChildKeepsValue)
{
    XmlElement parent(QStringLiteral("m"));
    MementoVal<int> absent;
    MementoVal<int>::Save(QStringLiteral("v"), parent, absent, "%d");
    MementoVal<QString>::Save(QStringLiteral("s"), parent, MementoVal<QString>());
    MementoVal<double>::Save(QStringLiteral("d"), parent, MementoVal<double>());
    MementoVal<CRect>::Save(QStringLiteral("r"), parent, MementoVal<CRect>());
    EXPECT_TRUE(parent.children.empty());

    MementoVal<int> kept = 7;
    EXPECT_FALSE(MementoVal<int>::Load(kept, parent, QStringLiteral("v")));
    EXPECT_EQ(kept, 7);
    MementoVal<QString> none;
    EXPECT_FALSE(MementoVal<QString>::Load(none, parent, QStringLiteral("s")));
    EXPECT_FALSE(none.has_value());
}

// An empty name suppresses the write even though a value is present.
TEST(MementoValueText, PresentValueWithoutNameWritesNothing)
{
    XmlElement parent(QStringLiteral("m"));
    MementoVal<int>::Save(QString(), parent, MementoVal<int>(3), "%d");
    EXPECT_TRUE(parent.children.empty());
}

// Save appends after existing children and allows duplicate names: 5 lands at index 1 after "x",
// and 6 at index 2. Load takes the first "v" it finds, so it reads 5.
TEST(MementoValueText, ChildIsAppendedLastAndFirstOfNameIsRead)
{
    XmlElement parent(QStringLiteral("m"));
    parent.AddChild(std::make_unique<XmlElement>(QStringLiteral("x"), QStringLiteral("1")));
    MementoVal<int>::Save(QStringLiteral("v"), parent, MementoVal<int>(5), "%d");
    MementoVal<int>::Save(QStringLiteral("v"), parent, MementoVal<int>(6), "%d");
    ASSERT_EQ(parent.children.size(), 3u);
    EXPECT_EQ(parent.children[1]->name, QStringLiteral("v"));
    EXPECT_EQ(parent.children[1]->parent, &parent);

    MementoVal<int> v;
    EXPECT_TRUE(MementoVal<int>::Load(v, parent, QStringLiteral("v")));
    EXPECT_EQ(v, 5);
}

// Each kind passes its own printf-style format. Widths are minimums, so 0x1ABCDEF under "0x%06X"
// keeps all seven digits.
TEST(MementoValueText, IntegersWriteWithTheKindsFormat)
{
    EXPECT_EQ(Written<int>(-5, "%d"), QStringLiteral("-5"));
    EXPECT_EQ(Written<LOGPEN>(2, "%d"), QStringLiteral("2"));
    EXPECT_EQ(Written<BYTE>(0x0A, "0x%02X"), QStringLiteral("0x0A"));
    EXPECT_EQ(Written<COLORREF>(0xC0C0C0, "0x%08X"), QStringLiteral("0x00C0C0C0"));
    EXPECT_EQ(Written<COLORREF>(0x1234, "0x%06X"), QStringLiteral("0x001234"));
    EXPECT_EQ(Written<COLORREF>(0x1ABCDEF, "0x%06X"), QStringLiteral("0x1ABCDEF"));
    EXPECT_EQ(Written<COLORREF>(12, "%d"), QStringLiteral("12"));
}

// One text with its expected value under two reading rules. The decimal-or-hex rule reads a
// leading 0 as decimal ("010" is 10, "08" is 8) and saturates "2147483648" to INT_MAX. The
// C-literal rule reads a leading 0 as octal ("010" is 8, "08" stops before the 8 and gives 0) and
// wraps " -7" to 0xFFFFFFF9.
struct IntTextCase {
    const char* text;
    int asInt;        // decimal-or-hex (int, pen style, rotation)
    unsigned asC;     // C literal, 32 bits (colour)
};

TEST(MementoValueText, IntegerTextsReadByTheirRule)
{
    const IntTextCase cases[] = {
        {"0x1F", 31, 31},
        {"010", 10, 8},
        {"0xFF", 255, 255},
        {"0X1a", 26, 26},
        {"12abc", 12, 12},
        {" -7", -7, 0xFFFFFFF9u},
        {"abc", 0, 0},
        {"", 0, 0},
        {"0x", 0, 0},
        {"0xFFFFFFFF", -1, 0xFFFFFFFFu},
        {"2147483648", 2147483647, 2147483648u},
        {"-2147483648", -2147483647 - 1, 2147483648u},
        {"08", 8, 0},
    };
    for (const IntTextCase& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read<int>(text), c.asInt);
        // The pen style follows the int rule, reinterpreted as unsigned. The byte takes the low 8
        // bits of the C-literal result, so " -7" gives 0xF9.
        EXPECT_EQ(Read<LOGPEN>(text), UINT(c.asInt));
        EXPECT_EQ(Read<COLORREF>(text), c.asC);
        EXPECT_EQ(Read<BYTE>(text), BYTE(c.asC & 0xFF));
    }
}

// Out-of-range texts are truncated, not clamped: "0x1FF" gives 0xFF, and "300" gives 300 - 256 =
// 44.
TEST(MementoValueText, ByteKeepsTheLowEightBits)
{
    EXPECT_EQ(Read<BYTE>(QStringLiteral("0x1FF")), BYTE(0xFF));
    EXPECT_EQ(Read<BYTE>(QStringLiteral("300")), BYTE(44));
}

// Alignment is written as two lowercase hex digits. On reading, the table shows which codes are
// kept (0x44, 0x12, 0x42) and which are rewritten: 0x66 becomes 0x22, while 0x00, 0x30, 0x77,
// 0x107, "17" and junk all become 0x11.
TEST(MementoValueText, AlignmentIsWrittenInLowerCaseHexAndNormalisedOnReading)
{
    EXPECT_EQ(Written<Alignment>(0x12), QStringLiteral("0x12"));
    EXPECT_EQ(Written<Alignment>(0x1A), QStringLiteral("0x1a"));

    const struct {
        const char* text;
        BYTE expected;
    } cases[] = {
        {"0x00", 0x11}, {"0x66", 0x22}, {"0x44", 0x44}, {"0x12", 0x12}, {"0x30", 0x11},
        {"0x77", 0x11}, {"0x107", 0x11}, {"17", 0x11},  {"0x42", 0x42}, {"junk", 0x11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read<Alignment>(QString::fromLatin1(c.text)), c.expected);
    }
}

// Under the LOGFONT tag the rotation code is written in decimal, but the reader also accepts hex,
// and the result compares as a byte.
TEST(MementoValueText, RotationCode)
{
    EXPECT_EQ(Written<LOGFONT>(3), QStringLiteral("3"));
    EXPECT_EQ(Read<LOGFONT>(QStringLiteral("2")), BYTE(2));
    EXPECT_EQ(Read<LOGFONT>(QStringLiteral("0x3")), BYTE(3));
}

// The stored text ends in CR LF. The round trip compares raw bytes with memcmp, so -0.0 must stay
// distinct from 0.0, and the denormal and near-maximum values must come back bit for bit.
TEST(MementoValueText, DoubleIsTheBase64OfItsBytes)
{
    EXPECT_EQ(Written<double>(1.5), QStringLiteral("AAAAAAAA+D8=\r\n"));

    const double values[] = {1.5,
                             -0.0,
                             0.1,
                             DBL_MAX,
                             std::nextafter(DBL_MAX, 0.0),
                             std::numeric_limits<double>::denorm_min(),
                             -1e300};
    for (double d : values) {
        SCOPED_TRACE(d);
        const MementoVal<double> back = Read<double>(Written<double>(d));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::memcmp(&*back, &d, sizeof d), 0);
    }
}

// Any text that does not decode to exactly 8 bytes still loads, with Load returning true, but it
// replaces the previous 7.0 with 0.0.
TEST(MementoValueText, DoubleOfAnotherByteCountReadsAsZero)
{
    // 4 bytes, 9 bytes, not Base64 at all, empty.
    for (const char* text : {"AAAAAA==", "AAAAAAAAAAAA", "!!!!", ""}) {
        SCOPED_TRACE(text);
        const auto parent = WithChild(QStringLiteral("v"), QString::fromLatin1(text));
        MementoVal<double> v = 7.0;
        EXPECT_TRUE(MementoVal<double>::Load(v, *parent, QStringLiteral("v")));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, 0.0);
    }
}

// Text is stored unchanged, including non-Latin characters. An empty child still loads
// successfully, as an empty string.
TEST(MementoValueText, TextIsTheChildsText)
{
    const QString face = QStringLiteral("ＭＳ ゴシック");
    EXPECT_EQ(Written<QString>(face), face);
    EXPECT_EQ(Read<QString>(face), face);
    EXPECT_EQ(Read<QString>(QString()), QString());
}

// Parts are separated by commas, and whitespace around each part is ignored; an empty or
// non-numeric part reads as 0. In this child form, coordinates are bounded to ±kPixelLimit, as the
// two cases below show.
TEST(MementoValueText, RectangleAndPoint)
{
    EXPECT_EQ(Written<CRect>(CRect{1, -2, 3, 40}), QStringLiteral("1,-2,3,40"));
    EXPECT_EQ(Written<CPoint>(CPoint{3, -4}), QStringLiteral("3,-4"));

    EXPECT_EQ(Read<CRect>(QStringLiteral(" 1, 2 ,3,\t4")), (CRect{1, 2, 3, 4}));
    EXPECT_EQ(Read<CRect>(QStringLiteral("1,,3,x")), (CRect{1, 0, 3, 0}));
    EXPECT_EQ(Read<CPoint>(QStringLiteral("5, -6")), (CPoint{5, -6}));
    // Coordinates beyond the pixel limit (a damaged document) are bounded by it.
    constexpr int limit = vngGraph::PixelMath::kPixelLimit;
    EXPECT_EQ(Read<CRect>(QStringLiteral("2147483647,-2147483648,268435457,-268435457")),
              (CRect{limit, -limit, limit, -limit}));
    EXPECT_EQ(Read<CPoint>(QStringLiteral("999999999,-999999999")), (CPoint{limit, -limit}));
}

// A rectangle needs exactly four comma-separated parts and a point exactly two. Any other count,
// empty text or semicolon separators make Load return false and leave the prior value, or its
// absence, in place.
TEST(MementoValueText, RectangleOrPointWithAnotherPartCountIsRefused)
{
    const CRect before{9, 9, 9, 9};
    for (const char* text : {"1,2,3", "1,2,3,4,5", "", "1;2;3;4"}) {
        SCOPED_TRACE(text);
        const auto parent = WithChild(QStringLiteral("r"), QString::fromLatin1(text));
        MementoVal<CRect> r = before;
        EXPECT_FALSE(MementoVal<CRect>::Load(r, *parent, QStringLiteral("r")));
        EXPECT_EQ(r, before);
    }
    for (const char* text : {"1", "1,2,3", ""}) {
        SCOPED_TRACE(text);
        const auto parent = WithChild(QStringLiteral("origin"), QString::fromLatin1(text));
        MementoVal<CPoint> p;
        EXPECT_FALSE(MementoVal<CPoint>::Load(p, *parent, QStringLiteral("origin")));
        EXPECT_FALSE(p.has_value());
    }
}

// The overloads without a name read and write the element's own text instead of a child. Unlike
// the child form they apply no pixel bound. An absent value writes empty text, and empty text
// loads as absent with Load returning true.
TEST(MementoValueText, FourValuesAsOwnText)
{
    XmlElement e(QStringLiteral("Padding"));
    MementoVal<CRect>::Save(MementoVal<CRect>(CRect{1, 2, -3, 4}), e);
    EXPECT_EQ(e.text, QStringLiteral("1,2,-3,4"));
    EXPECT_TRUE(e.children.empty());

    MementoVal<CRect> r;
    EXPECT_TRUE(MementoVal<CRect>::Load(r, e));
    EXPECT_EQ(r, (CRect{1, 2, -3, 4}));
    // Paddings and margins are kept as read, however far beyond a device, and written so again.
    e.text = QStringLiteral("2147483647,-2147483648,268435457,1000000");
    EXPECT_TRUE(MementoVal<CRect>::Load(r, e));
    EXPECT_EQ(r, (CRect{2147483647, -2147483647 - 1, 268435457, 1000000}));
    MementoVal<CRect>::Save(r, e);
    EXPECT_EQ(e.text, QStringLiteral("2147483647,-2147483648,268435457,1000000"));

    MementoVal<CRect>::Save(MementoVal<CRect>(), e);
    EXPECT_EQ(e.text, QString());
    EXPECT_TRUE(MementoVal<CRect>::Load(r, e));
    EXPECT_FALSE(r.has_value());

    e.text = QStringLiteral("1,2");
    r = CRect{5, 6, 7, 8};
    EXPECT_FALSE(MementoVal<CRect>::Load(r, e));
    EXPECT_EQ(r, (CRect{5, 6, 7, 8}));
}

// The flag word is written as 0x followed by eight hex digits and read by the decimal-or-hex rule,
// so "010" gives 10. Empty text loads as absent and writes back as empty.
TEST(MementoValueText, FlagWordAsOwnText)
{
    XmlElement e(QStringLiteral("Glyph"));
    MementoVal<DWORD>::Save(MementoVal<DWORD>(0x41), e);
    EXPECT_EQ(e.text, QStringLiteral("0x00000041"));

    MementoVal<DWORD> flags;
    e.text = QStringLiteral("0x00000003");
    EXPECT_TRUE(MementoVal<DWORD>::Load(flags, e));
    EXPECT_EQ(flags, 3u);
    e.text = QStringLiteral("010");
    EXPECT_TRUE(MementoVal<DWORD>::Load(flags, e));
    EXPECT_EQ(flags, 10u);

    e.text.clear();
    EXPECT_TRUE(MementoVal<DWORD>::Load(flags, e));
    EXPECT_FALSE(flags.has_value());
    MementoVal<DWORD>::Save(flags, e);
    EXPECT_EQ(e.text, QString());
}

// In own-text form a byte is written as "0x%02X". On reading it keeps the low bits ("0x1F4" gives
// 0xF4) and reads "010" as 10, whereas the child form of BYTE reads "010" as octal 8.
TEST(MementoValueText, AxisTypeByteAsOwnText)
{
    XmlElement e(QStringLiteral("AxisType"));
    MementoVal<BYTE>::Save(MementoVal<BYTE>(0x08), e);
    EXPECT_EQ(e.text, QStringLiteral("0x08"));

    MementoVal<BYTE> type;
    e.text = QStringLiteral("0x1F4");
    EXPECT_TRUE(MementoVal<BYTE>::Load(type, e));
    EXPECT_EQ(type, BYTE(0xF4));
    e.text = QStringLiteral("010");
    EXPECT_TRUE(MementoVal<BYTE>::Load(type, e));
    EXPECT_EQ(type, BYTE(10));

    e.text.clear();
    EXPECT_TRUE(MementoVal<BYTE>::Load(type, e));
    EXPECT_FALSE(type.has_value());
}

} // namespace
