/*
 * Turns an axis' memento into a theme memento by serialising it to an XML element, checking that
 * element's name and version, and pruning the children that hold layout, range, cursor and text
 * content. A new memento is then built from what remains. Each strip helper checks its own
 * element's name and version before it removes anything, so a changed format throws SeriousError
 * instead of keeping stale fields. Removed children are discarded at once, because the taken
 * unique_ptr is dropped.
 */
#include "core/graph/ThemeStuff.h"

#include "core/base/SeriousError.h"
#include "core/base/XmlElement.h"
#include "core/graph/Axis.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/MementoFactory.h"

#include <initializer_list>

namespace vngGraph::ThemeStuff {
namespace {

// Removes the first child of each name, where present.
void RemoveChildren(XmlElement& element, std::initializer_list<const char16_t*> names)
{
    // A name that is absent changes nothing; a second child with the same name stays.
    for (const char16_t* name : names)
        element.TakeChild(QString::fromUtf16(name));
}

} // namespace

std::unique_ptr<XmlElement> TakeChildElement(XmlElement& parent, const QString& name)
{
    return parent.TakeChild(name);
}

std::shared_ptr<Memento> MakeAxisThemeMemento(const Axis& axis)
{
    // The checks run in order (memento, element, then name and version), so the first failure
    // decides the error number.
    const std::shared_ptr<Memento> memento = axis.CreateMemento();
    if (!memento)
        throw SeriousError("ThemeStuff", 99);
    const std::unique_ptr<XmlElement> element = memento->ToXmlElement();
    if (!element)
        throw SeriousError("ThemeStuff", 106);
    if (element->name != u"Axis" || ReadVersionAttribute(*element) != 1)
        throw SeriousError("ThemeStuff", 114);

    // The title's text is pruned in place inside the element, before the axis-level removals
    // below.
    if (XmlElement* title = element->FindChild(QStringLiteral("AxisTitle")))
        if (XmlElement* text = title->FindChild(QStringLiteral("GlyphText")))
            StripGlyphText(*text);
    if (XmlElement* drawer = element->FindChild(QStringLiteral("AxisDrawer")))
        RemoveChildren(*drawer, {u"scale_draw_type", u"scale_length", u"subscale_draw_type",
                                 u"subscale_length", u"witdh"});
    if (XmlElement* labelDrawer = element->FindChild(QStringLiteral("GdiDrawStr")))
        StripTextDrawerPlacement(*labelDrawer);
    // This list works on direct children of the axis element only; nested ones were handled by the
    // filters above.
    RemoveChildren(*element, {u"GlyphInt", u"label_format", u"AxisType", u"ScrollBar",
                              u"AxisCursor", u"scale_band", u"subscale_band", u"auto_range"});
    if (XmlElement* unit = element->FindChild(QStringLiteral("AxisUnit")))
        if (XmlElement* text = unit->FindChild(QStringLiteral("GlyphText")))
            StripGlyphText(*text);
    // The new memento is built from the pruned element, so it carries only the children that
    // survived.
    return MementoFactory::Create(*element);
}

void StripGlyphText(XmlElement& element)
{
    if (element.name != u"GlyphText" || ReadVersionAttribute(element) != 1)
        throw SeriousError("ThemeStuff", 62);
    // GlyphInt is removed first; the GdiDrawStr child is kept but loses its placement fields.
    RemoveChildren(element, {u"GlyphInt"});
    if (XmlElement* drawer = element.FindChild(QStringLiteral("GdiDrawStr")))
        StripTextDrawerPlacement(*drawer);
    RemoveChildren(element, {u"Padding", u"Alignment", u"Text"});
}

void StripTextDrawerPlacement(XmlElement& element)
{
    // The drawer must carry version 0, unlike the version 1 that the axis and glyph elements
    // require.
    if (element.name != u"GdiDrawStr" || ReadVersionAttribute(element) != 0)
        throw SeriousError("ThemeStuff", 29);
    RemoveChildren(element, {u"alignment", u"rotation"});
}

} // namespace vngGraph::ThemeStuff
