#pragma once

// Memento XML written as text in the tests of the axis, channel, shape and theme kinds: fixtures
// are parsed into XmlElement trees and trees are compared as one-line dumps. In both, "{x}" (x a
// C number) stands for the Base64 text of the double x, the form in which mementos store doubles.

#include "core/base/XmlElement.h"
#include "core/base/XmlLiteReader.h"
#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/MementoFactory.h"
#include "MementoFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <limits>
#include <memory>
#include <string>

namespace mementoText {

inline QString DoubleText(double value)
{
    XmlElement parent;
    MementoVal<double>::Save(QStringLiteral("v"), parent, MementoVal<double>(value));
    return parent.children.front()->text;
}

// `text` with every "{x}" replaced by DoubleText(x), its line break written as character
// references so that the XML reader keeps the CR.
inline QString Expand(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([-+0-9.eE]+)\\}"));
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(text)) {
        out += text.mid(from, m.capturedStart() - from);
        out += DoubleText(m.captured(1).toDouble())
                   .replace(QLatin1Char('\r'), QStringLiteral("&#13;"))
                   .replace(QLatin1Char('\n'), QStringLiteral("&#10;"));
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

// The document element of `xml` (after Expand); fails the test on malformed text.
inline std::unique_ptr<XmlElement> Parse(const QString& xml)
{
    const QByteArray bytes = Expand(xml).toUtf8();
    auto root = std::make_unique<XmlElement>();
    EXPECT_EQ(XmlLiteReadTree(bytes.constData(), std::size_t(bytes.size()), *root), 0)
        << xml.toStdString();
    return root;
}

inline QString DumpText(const XmlElement& e)
{
    QString out = QLatin1Char('<') + e.name;
    for (const auto& [name, value] : e.attributes)
        out += QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
    out += QLatin1Char('>') + e.text;
    for (const XmlElement* child : e.children)
        out += DumpText(*child);
    return out + QStringLiteral("</") + e.name + QLatin1Char('>');
}

// The whole tree on one line (UTF-8): name, attributes, text and children.
inline std::string Dump(const XmlElement& e)
{
    return DumpText(e).toStdString();
}

// A fixture in the dump form.
inline std::string Dumped(const QString& xml)
{
    return Dump(*Parse(xml));
}

// A new memento of the kind registered under `xml`'s element name, read from it.
inline std::shared_ptr<Memento> Read(const QString& xml)
{
    const std::unique_ptr<XmlElement> element = Parse(xml);
    std::shared_ptr<Memento> memento = vngGraph::MementoFactory::CreateEmpty(element->name);
    if (!memento) {
        ADD_FAILURE() << "no kind for " << element->name.toStdString();
        return nullptr;
    }
    memento->FromXmlElement(*element);
    return memento;
}

// `xml`, in the current format with every part present and in write order, is read into a new
// memento of its kind and written back as the same XML; that read again writes it once more.
inline void ExpectRoundTrip(const QString& xml)
{
    const std::shared_ptr<Memento> first = Read(xml);
    ASSERT_TRUE(first);
    const std::unique_ptr<XmlElement> written = first->ToXmlElement();
    EXPECT_EQ(Dump(*written), Dumped(xml));

    const std::shared_ptr<Memento> second =
        vngGraph::MementoFactory::CreateEmpty(first->GetCurrentVersionName().name);
    ASSERT_TRUE(second);
    second->FromXmlElement(*written);
    EXPECT_EQ(Dump(*second->ToXmlElement()), Dump(*written));
}

// What `kind`'s Upgrade with `target` leaves of `xml`, in the dump form.
inline std::string Upgraded(Memento& kind, const QString& xml, const QString& target = QString())
{
    const std::unique_ptr<XmlElement> element = Parse(xml);
    kind.Upgrade(*element, target);
    return Dump(*element);
}

using mementoFixture::CatchMementoResult;
using mementoFixture::SeriousErrorMessage;

} // namespace mementoText
