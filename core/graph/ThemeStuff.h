#pragma once

#include <QString>

#include <memory>

struct XmlElement;
class Memento;

namespace vngGraph {
class Axis;
}

namespace vngGraph::ThemeStuff {

// The first child of `parent` named exactly `name`, taken out of the child list (later children
// move up by one, its parent link cleared) and handed to the caller; null when there is none.
std::unique_ptr<XmlElement> TakeChildElement(XmlElement& parent, const QString& name);

// The look of an axis as a theme keeps it: the axis' memento without geometry, type, ranges,
// cursor, scroll bar, label format, bands, automatic range, texts, text placement and the tick
// kinds, lengths and line width of its drawer. SeriousError "ThemeStuff" 99 when the axis makes
// no memento, 106 when the memento makes no element, 114 when that is not "Axis" version 1, and
// the errors of the two filters below.
std::shared_ptr<Memento> MakeAxisThemeMemento(const Axis& axis);

// Keeps only the font and colours of a "GlyphText" element of version 1 (else SeriousError
// "ThemeStuff" 62): removes its "GlyphInt", "Padding", "Alignment" and "Text" children and strips
// the placement of its "GdiDrawStr" child.
void StripGlyphText(XmlElement& element);
// Removes "alignment" and "rotation" from a "GdiDrawStr" element without version (else
// SeriousError "ThemeStuff" 29).
void StripTextDrawerPlacement(XmlElement& element);

} // namespace vngGraph::ThemeStuff
