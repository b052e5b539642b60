#pragma once

#include "core/base/XmlElement.h"

#include <QString>
#include <QStringList>

// A compact text form of a tree for comparisons: name[attr=value,...]{text}(child child ...).
// Also checks that every child's parent link points back at its parent.
inline QString DumpXmlTree(const XmlElement& element)
{
    QString out = element.name;
    if (!element.attributes.empty()) {
        QStringList pairs;
        for (const auto& [key, value] : element.attributes)
            pairs << key + QLatin1Char('=') + value;
        out += QLatin1Char('[') + pairs.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    if (!element.text.isEmpty())
        out += QLatin1Char('{') + element.text + QLatin1Char('}');
    if (!element.children.empty()) {
        QStringList kids;
        for (const XmlElement* child : element.children)
            kids << (child->parent == &element ? DumpXmlTree(*child) : QStringLiteral("<bad parent>"));
        out += QLatin1Char('(') + kids.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}
