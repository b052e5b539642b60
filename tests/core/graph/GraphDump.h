#pragma once

// A whole graph as text, to compare graphs before and after an operation: its memento dumped as
// one line, the flag words' redraw and layout bits left out (glyphs that are not painted, hidden
// ones, keep them from whatever happened before).

#include "MementoTextFixture.h"

#include "core/base/XmlElement.h"
#include "core/graph/Glyph.h"
#include "core/graph/Graph.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <memory>
#include <string>

namespace vngGraphTest {

inline std::unique_ptr<XmlElement> ToXml(const vngGraph::Graph& graph)
{
    return graph.CreateMemento()->ToXmlElement();
}

inline std::string Dumped(const XmlElement& element)
{
    using vngGraph::Glyph;
    static const QRegularExpression flags(QStringLiteral("<Glyph>0x([0-9A-F]{8})</Glyph>"));
    QString text = QString::fromStdString(mementoText::Dump(element));
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : flags.globalMatch(text)) {
        const std::uint32_t word = m.captured(1).toUInt(nullptr, 16)
            & ~(Glyph::FlagRedraw | Glyph::FlagLayout | Glyph::FlagRedrawPlot);
        out += text.mid(from, m.capturedStart() - from)
            + QStringLiteral("<Glyph>0x%1</Glyph>").arg(word, 8, 16, QLatin1Char('0'));
        from = m.capturedEnd();
    }
    return (out + text.mid(from)).toStdString();
}

inline std::string Dumped(const vngGraph::Graph& graph)
{
    return Dumped(*ToXml(graph));
}

// Long XML dumps compared with only the neighbourhood of the first difference reported.
inline ::testing::AssertionResult SameXml(const std::string& a, const std::string& b)
{
    if (a == b)
        return ::testing::AssertionSuccess();
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const std::size_t i = std::size_t(at.first - a.begin());
    const std::size_t from = i < 160 ? 0 : i - 160;
    return ::testing::AssertionFailure()
        << "first difference at " << i << ":\n  " << a.substr(from, 240) << "\n  "
        << b.substr(from, 240);
}

} // namespace vngGraphTest
