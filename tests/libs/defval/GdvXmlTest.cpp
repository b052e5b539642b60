// The library's document helpers and the dialog-state text, headless: tables of texts.

#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPNumber.h"
#include "core/base/XmlElement.h"
#include "libs/defval/GdvXml.h"
#include "libs/defval/SettingsText.h"

#include <gtest/gtest.h>

namespace {

using namespace vndefval;

// Tests, with no window shown, the library's helpers that read and write the GDV document and its
// parser of dialog-state text, each driven by a table of input texts and expected results.
// GroupWith builds the smallest input the readers take: a View element holding one child with the
// given name and text, handed to the caller as owner. The number cases run GdvSetItemInt,
// GdvSetItemColor and GdvReadChildUInt on the same texts, and the rectangle cases run
// GdvReadChildQuad. The writing test builds a tree under WriteGdvRoot and checks the serialised
// text. The last test covers ParseSettingsText and FindSettingsValue.
std::unique_ptr<XmlElement> GroupWith(const QString& name, const QString& text)
{
    auto group = std::make_unique<XmlElement>(QStringLiteral("View"));
    group->AddChild(std::make_unique<XmlElement>(name, text));
    return group;
}

TEST(GdvXml, NumbersOfKeysAsTheCLibraryReadsThem)
{
    struct Case {
        const char16_t* text;
        int value;
    };
    // Worked values: "4294967295" and "0xFFFFFFFF" both wrap to -1 as an int; "010" reads as octal
    // 8; "08" stops at the 8 and gives 0; " 12abc" skips the space, stops at "a" and gives 12.
    for (const Case& c : {Case{u"-1", -1}, {u"4294967295", -1}, {u"0xFFFFFFFF", -1}, {u"010", 8}, {u"08", 0},
                          {u"x", 0}, {u"", 0}, {u" 12abc", 12}}) {
        const QString text = QString::fromUtf16(c.text);
        const auto group = GroupWith(QStringLiteral("Key"), text);
        // Each case starts from fresh items preset to 77 and 0x123456, so a text that parses to
        // the preset itself shows only through the modified flag.
        vngMFC::PGPNumber number(QStringLiteral("n"), 77);
        GdvSetItemInt(number, *group, QStringLiteral("Key"));
        EXPECT_EQ(number.GetValue().toInt(), c.value) << text.toStdString();
        vngMFC::PGPColor color(QStringLiteral("c"), 0x123456);
        GdvSetItemColor(color, *group, QStringLiteral("Key"));
        EXPECT_EQ(color.GetColor(), COLORREF(c.value)) << text.toStdString();
        // The colour counts as modified only when the value read differs from its preset 0x123456.
        EXPECT_EQ(color.IsModified(), COLORREF(c.value) != 0x123456u);

        // An empty text makes GdvReadChildUInt return false and leave the target at 55. Any other
        // text returns true and stores the parsed value, even "x", which stores 0.
        int read = 55;
        EXPECT_EQ(GdvReadChildUInt(read, *group, QStringLiteral("Key")), !text.isEmpty());
        EXPECT_EQ(read, text.isEmpty() ? 55 : c.value);
    }
    // A missing key leaves everything as it was.
    const auto group = GroupWith(QStringLiteral("Other"), QStringLiteral("5"));
    vngMFC::PGPNumber number(QStringLiteral("n"), 77);
    GdvSetItemInt(number, *group, QStringLiteral("Key"));
    // GdvSetItemText is also called for the missing key and, like the number setter, leaves both
    // the value and the modified flag alone.
    GdvSetItemText(number, *group, QStringLiteral("Key"));
    EXPECT_EQ(number.GetValue(), QVariant(77));
    EXPECT_FALSE(number.IsModified());
    int read = 55;
    EXPECT_FALSE(GdvReadChildUInt(read, *group, QStringLiteral("Key")));
    EXPECT_EQ(read, 55);
}

TEST(GdvXml, FourFieldRectangles)
{
    struct Case {
        const char16_t* text;
        bool read;
        int left, top, right, bottom;
    };
    // The text must split into exactly four comma fields. An empty or non-numeric field reads as
    // 0, leading spaces and signs are accepted, and trailing junk such as "4z" is ignored. Three
    // or five fields, or no text, return false and leave every output at 9.
    for (const Case& c : {Case{u"1,,3,4", true, 1, 0, 3, 4}, {u" 5,x,7,8", true, 5, 0, 7, 8},
                          {u"1,2,3,", true, 1, 2, 3, 0}, {u"-1, 2,+3,4z", true, -1, 2, 3, 4},
                          {u"1,2,3", false, 9, 9, 9, 9}, {u"1,2,3,4,5", false, 9, 9, 9, 9},
                          {u"", false, 9, 9, 9, 9}}) {
        const QString text = QString::fromUtf16(c.text);
        const auto group = GroupWith(QStringLiteral("Padding"), text);
        int left = 9, top = 9, right = 9, bottom = 9;
        EXPECT_EQ(GdvReadChildQuad(left, top, right, bottom, *group, QStringLiteral("Padding")), c.read)
            << text.toStdString();
        EXPECT_EQ((std::array{left, top, right, bottom}), (std::array{c.left, c.top, c.right, c.bottom}))
            << text.toStdString();
    }
    // A quad stored under another element name is not found, so the call returns false.
    int left = 9, top = 9, right = 9, bottom = 9;
    EXPECT_FALSE(GdvReadChildQuad(left, top, right, bottom, *GroupWith(QStringLiteral("Margin"), QStringLiteral("1,2,3,4")),
                                  QStringLiteral("Padding")));
}

TEST(GdvXml, WritesTheRootKeysAndPathDocuments)
{
    // WriteGdvRoot gives the GDV root element; the test hangs Legend/View under it and adds three
    // keys there.
    std::unique_ptr<XmlElement> root = WriteGdvRoot();
    XmlElement& group = *root->AddChild(std::make_unique<XmlElement>(QStringLiteral("Legend")))
                             ->AddChild(std::make_unique<XmlElement>(QStringLiteral("View")));
    // The format decides the text: 0x000000FF through "0x%08X" gives "0x000000FF". With a null
    // format the value is written as a signed decimal, so -1 gives "-1".
    GdvAddInt(QStringLiteral("FrameColor"), u"0x%08X", group, 0x000000FF);
    GdvAddInt(QStringLiteral("Gradation"), nullptr, group, -1);
    // The four values are joined with commas, and a negative one keeps its sign.
    GdvAddQuad(QStringLiteral("Padding"), 1, 2, 3, -4, group);
    QByteArray text;
    ASSERT_TRUE(WriteGdvText(*root, text));
    // The written bytes end with a NUL, so constData can be read as a C string.
    EXPECT_EQ(text.back(), '\0');
    const QString written = QString::fromUtf8(text.constData());
    for (const char* part : {"<GDV version=\"3\">", "<FrameColor>0x000000FF</FrameColor>", "<Gradation>-1</Gradation>",
                             "<Padding>1,2,3,-4</Padding>"})
        EXPECT_TRUE(written.contains(QString::fromUtf8(part))) << part;

    // A character XML cannot carry: no text at all.
    GdvAddInt(QStringLiteral("Bad"), u"%c", group, 1);
    QByteArray unchanged = "kept";
    // On failure WriteGdvText leaves the caller's buffer exactly as it was.
    EXPECT_FALSE(WriteGdvText(*root, unchanged));
    EXPECT_EQ(unchanged, QByteArray("kept"));

    // The slash path becomes nested elements, with the given element as the innermost child.
    // "//GDV/Legend/" gives GDV, then Legend, then Overall. Each child's parent pointer names its
    // holder, and the root gets no attributes.
    const std::unique_ptr<XmlElement> path =
        BuildPageXmlText(QStringLiteral("//GDV/Legend/"), std::make_unique<XmlElement>(QStringLiteral("Overall")));
    EXPECT_EQ(path->name, QStringLiteral("GDV"));
    EXPECT_TRUE(path->attributes.empty());
    ASSERT_EQ(path->children.size(), 1u);
    EXPECT_EQ(path->children[0]->name, QStringLiteral("Legend"));
    ASSERT_EQ(path->children[0]->children.size(), 1u);
    EXPECT_EQ(path->children[0]->children[0]->name, QStringLiteral("Overall"));
    EXPECT_EQ(path->children[0]->children[0]->parent, path->children[0]);
}

TEST(SettingsText, Table)
{
    struct Case {
        const char16_t* text;
        bool parses;
        std::map<QString, QString> values;
    };
    // Rows to note: a doubled quote inside either kind of quote is one literal quote, an unclosed
    // quote keeps the rest, and a later duplicate name wins. "#" starts a comment only at a line
    // start. Trailing text such as " // a" after a value is dropped. A name without "=", an empty
    // value, an empty name or a second "=" rejects the whole text.
    const Case cases[] = {
        {u"DlgWidth=640\nDlgHeight=480\n", true, {{"DlgWidth", "640"}, {"DlgHeight", "480"}}},
        {u"# size\r\nDlgWidth = 1 // a\r\nDlgHeight\t=\t2", true, {{"DlgWidth", "1"}, {"DlgHeight", "2"}}},
        {u"#only a comment", true, {}},
        {u"", true, {}},
        {u"  \t\r\n", true, {}},
        {u"a='it''s' b=\"say \"\"hi\"\"\"", true, {{"a", "it's"}, {"b", "say \"hi\""}}},
        {u"a='= x'", true, {{"a", "= x"}}},
        {u"a=\"open", true, {{"a", "open"}}},
        {u"a=1 a=2", true, {{"a", "2"}}},
        {u"a#b=c", true, {{"a#b", "c"}}},
        {u"a 1", false, {}},
        {u"a=", false, {}},
        {u"=a b", false, {}},
        {u"a==b", false, {}},
        {u"a=b=c", false, {}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto values = ParseSettingsText(text);
        ASSERT_EQ(values.has_value(), c.parses) << text.toStdString();
        if (values) {
            EXPECT_EQ(*values, c.values) << text.toStdString();
        }
    }
    // FindSettingsValue returns 1 and sets the output when the name is present. It returns 0 and
    // leaves the output untouched when the name is absent.
    const SettingsValues values{{QStringLiteral("DlgWidth"), QStringLiteral("640")}};
    QString value = QStringLiteral("x");
    EXPECT_EQ(FindSettingsValue(values, QStringLiteral("DlgWidth"), value), 1);
    EXPECT_EQ(value, QStringLiteral("640"));
    EXPECT_EQ(FindSettingsValue(values, QStringLiteral("DlgHeight"), value), 0);
    EXPECT_EQ(value, QStringLiteral("640"));
}

}  // namespace
