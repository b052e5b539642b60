/*
 * Checks how GdiDrawStrMemento writes its optional text settings to an XmlElement tree and reads
 * them back, and how elements in the older draw_str form are brought up to date. Dump flattens a
 * tree to one string, so whole documents, child order included, can be compared at once. Full
 * gives a memento with every field set, and kFullXml is the exact text it must produce. The other
 * tests start from partial mementos or hand-built legacy elements and go through FromXmlElement,
 * MementoFactory::Create or Upgrade.
 */
#include "core/base/XmlElement.h"
#include "core/graph/edit/GdiDrawStrMemento.h"
#include "core/graph/edit/MementoFactory.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::GdiDrawStrMemento;

// The whole tree as one line of text: name, attributes, text and children.
QString Dump(const XmlElement& e)
{
    // Attributes follow the order of e.attributes, then the text, then each child recursively;
    // nothing is escaped, so the result is only fit for comparison.
    QString out = QLatin1Char('<') + e.name;
    for (const auto& [name, value] : e.attributes)
        out += QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
    out += QLatin1Char('>') + e.text;
    for (const XmlElement* child : e.children)
        out += Dump(*child);
    return out + QStringLiteral("</") + e.name + QLatin1Char('>');
}

std::unique_ptr<GdiDrawStrMemento> Full()
{
    auto m = std::make_unique<GdiDrawStrMemento>();
    m->textColor = 0x0000FF;
    m->fontName = QStringLiteral("ＭＳ ゴシック");
    m->fontStyle = 3;
    m->fontSize = 16;
    m->alignment = 0x12;
    m->rotation = 1;
    return m;
}

// Children come in a fixed order; colour and alignment are written in hex, the rest in decimal.
const QString kFullXml = QStringLiteral(
    "<GdiDrawStr><text_color>0x0000FF</text_color><font_name>ＭＳ ゴシック</font_name>"
    "<font_style>3</font_style><font_size>16</font_size><alignment>0x12</alignment>"
    "<rotation>1</rotation></GdiDrawStr>");

TEST(GdiDrawStrMemento, WritesEveryValueInOrder)
{
    EXPECT_EQ(Dump(*Full()->ToXmlElement()), kFullXml);
}

TEST(GdiDrawStrMemento, WriteReadWriteGivesTheSameXml)
{
    const auto first = Full()->ToXmlElement();
    GdiDrawStrMemento back;
    // Reading must restore every field, and writing again must give identical text.
    back.FromXmlElement(*first);
    EXPECT_EQ(back.textColor, 0x0000FFu);
    EXPECT_EQ(back.fontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(back.fontStyle, 3);
    EXPECT_EQ(back.fontSize, 16);
    EXPECT_EQ(back.alignment, BYTE(0x12));
    EXPECT_EQ(back.rotation, BYTE(1));
    EXPECT_EQ(Dump(*back.ToXmlElement()), kFullXml);
}

TEST(GdiDrawStrMemento, AbsentValuesStayAbsent)
{
    GdiDrawStrMemento partial;
    partial.fontSize = 9;
    // Only fields holding a value are written; the others leave no element at all.
    const auto e = partial.ToXmlElement();
    EXPECT_EQ(Dump(*e), QStringLiteral("<GdiDrawStr><font_size>9</font_size></GdiDrawStr>"));

    GdiDrawStrMemento back;
    back.FromXmlElement(*e);
    EXPECT_EQ(back.fontSize, 9);
    // Each field left empty converts to false.
    EXPECT_FALSE(
        back.textColor || back.fontName || back.fontStyle || back.alignment || back.rotation);
}

TEST(GdiDrawStrMemento, TextColourUsesSixDigitsOrMore)
{
    GdiDrawStrMemento m;
    m.textColor = 0xC0C0C0;
    // The colour is the only field set, so it is the first child.
    EXPECT_EQ(m.ToXmlElement()->children.at(0)->text, QStringLiteral("0xC0C0C0"));
    m.textColor = 0x12;
    // Padded to six digits: 0x12 becomes 0x000012, while a wider value keeps all its digits.
    EXPECT_EQ(m.ToXmlElement()->children.at(0)->text, QStringLiteral("0x000012"));
    m.textColor = 0xFFFFFFFF;
    EXPECT_EQ(m.ToXmlElement()->children.at(0)->text, QStringLiteral("0xFFFFFFFF"));
}

TEST(GdiDrawStrMemento, LegacyDrawStrIsRenamedAndReadAlike)
{
    auto legacy = std::make_unique<XmlElement>(QStringLiteral("draw_str"));
    for (const auto& [name, text] :
        {std::pair {"text_color", "0xFF"}, std::pair {"font_name", "Arial"},
            std::pair {"font_style", "1"}, std::pair {"font_size", "12"},
            std::pair {"alignment", "0x00"}, std::pair {"rotation", "2"}}) {
        legacy->AddChild(
            std::make_unique<XmlElement>(QString::fromLatin1(name), QString::fromLatin1(text)));
    }

    // Create recognises the old element name and returns a shared memento of the new kind.
    const auto loaded
        = std::dynamic_pointer_cast<GdiDrawStrMemento>(vngGraph::MementoFactory::Create(*legacy));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->textColor, 0xFFu);
    EXPECT_EQ(loaded->fontName, QStringLiteral("Arial"));
    EXPECT_EQ(loaded->fontStyle, 1);
    EXPECT_EQ(loaded->fontSize, 12);
    // The old alignment 0x00 is read as 0x11.
    EXPECT_EQ(loaded->alignment, BYTE(0x11));
    EXPECT_EQ(loaded->rotation, BYTE(2));
    // The caller's element keeps its old name.
    EXPECT_EQ(legacy->name, QStringLiteral("draw_str"));

    // Written back, the element takes the new name, and the colour is padded to six digits.
    EXPECT_EQ(Dump(*loaded->ToXmlElement()),
        QStringLiteral("<GdiDrawStr><text_color>0x0000FF</text_color><font_name>Arial</font_name>"
                       "<font_style>1</font_style><font_size>12</font_size>"
                       "<alignment>0x11</alignment><rotation>2</rotation></GdiDrawStr>"));
}

TEST(GdiDrawStrMemento, UpgradeRenamesOnlyTheOldName)
{
    GdiDrawStrMemento m;
    XmlElement e(QStringLiteral("draw_str"));
    e.AddChild(std::make_unique<XmlElement>(QStringLiteral("font_size"), QStringLiteral("8")));
    // Upgrade renames the element in place and keeps its children; the second argument is empty
    // here.
    m.Upgrade(e, QString());
    EXPECT_EQ(Dump(e), QStringLiteral("<GdiDrawStr><font_size>8</font_size></GdiDrawStr>"));

    XmlElement other(QStringLiteral("draw_rect"));
    m.Upgrade(other, QString());
    // Any other name is left as it is.
    EXPECT_EQ(other.name, QStringLiteral("draw_rect"));
}

} // namespace
