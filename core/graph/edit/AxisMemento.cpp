/*
 * Stores an axis as one XML element: the child elements of its sub-mementos plus a few plain
 * values. It also brings elements of older formats up to the current one. Upgrade walks the
 * registered names step by step with RenameForVersion and edits the tree at each step: it rebuilds
 * the old drawer settings, renames parts, and adds the unit caption and the cursor range from data
 * already in the element. Helpers copy or demand children, and MementoResult is thrown when a
 * required part is missing.
 */
#include "core/graph/edit/AxisMemento.h"

#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/edit/MementoFactory.h"

namespace vngGraph {
namespace {

// Appends to `to` a deep copy of `from`'s first child `name`, renamed `newName`; nothing when
// there is no such child.
void AppendCopyOfChild(const XmlElement& from, const QString& name, XmlElement& to,
                       const QString& newName)
{
    // Only the first child with that name is copied and the source keeps it, so the value then
    // exists in both elements.
    const XmlElement* child = from.FindChild(name);
    if (!child)
        return;
    std::unique_ptr<XmlElement> copy = CloneXmlElementTree(*child);
    copy->name = newName;
    to.AddChild(std::move(copy));
}

// Replaces the old line drawer child "GdiDrawLine" of a "GlyAxis" element with an axis drawer of
// the settings old axes were drawn with, and adds the two bands (0 = automatic).
void AddAxisDrawer(XmlElement& element)
{
    // Written under the old name so that step 3's UpgradeChild later renames it to "AxisDrawer"
    // along with the drawer's own upgrade.
    auto drawer = std::make_unique<XmlElement>(QStringLiteral("GdiDrawAxis"));
    // Fixed values are main ticks of kind 2 and length 5, sub ticks of kind 0 and length 3, and
    // width 1. The children follow AxisDrawerMemento's write order, with the colour between the
    // lengths and the width.
    MementoVal<int>::Save(QStringLiteral("scale_draw_type"), *drawer, MementoVal<int>(2), "%d");
    MementoVal<int>::Save(QStringLiteral("scale_length"), *drawer, MementoVal<int>(5), "%d");
    MementoVal<int>::Save(QStringLiteral("subscale_draw_type"), *drawer, MementoVal<int>(0), "%d");
    MementoVal<int>::Save(QStringLiteral("subscale_length"), *drawer, MementoVal<int>(3), "%d");
    // The old line drawer is removed from the axis. Its colour, when present, becomes the drawer's
    // "color"; otherwise the drawer has no colour value.
    if (const std::unique_ptr<XmlElement> line = element.TakeChild(QStringLiteral("GdiDrawLine")))
        AppendCopyOfChild(*line, QStringLiteral("lopn_color"), *drawer, QStringLiteral("color"));
    MementoVal<int>::Save(QStringLiteral("witdh"), *drawer, MementoVal<int>(1), "%d");
    element.AddChild(std::move(drawer));

    // Both bands start at 0, meaning automatic.
    MementoVal<double>::Save(QStringLiteral("scale_band"), element, MementoVal<double>(0.0));
    MementoVal<double>::Save(QStringLiteral("subscale_band"), element, MementoVal<double>(0.0));
}

// An element that lacks a part its format requires cannot be brought to the current format.
const XmlElement& RequiredChild(const XmlElement& parent, const QString& name)
{
    const XmlElement* child = parent.FindChild(name);
    // Code 3 carries the path of the parent that lacks the child, so the result points at the
    // incomplete element.
    if (!child)
        throw MementoResult(3, 0, XmlElementPath(parent));
    return *child;
}

} // namespace

AxisMemento::AxisMemento()
{
    // Five names in upgrade order: indices 0 to 2 are the "GlyAxis" formats and 3 and 4 the "Axis"
    // ones. Each Upgrade step moves from one index to the next.
    AddVersionName(QStringLiteral("GlyAxis"), 0);
    AddVersionName(QStringLiteral("GlyAxis"), 1);
    AddVersionName(QStringLiteral("GlyAxis"), 2);
    AddVersionName(QStringLiteral("Axis"), 0);
    AddVersionName(QStringLiteral("Axis"), 1);
}

AxisMemento::~AxisMemento() = default;

void AxisMemento::Save(XmlElement& element) const
{
    SaveChild(glyph, element);
    SaveChild(axisType, element);
    SaveChild(title, element);
    SaveChild(labelDrawer, element);
    SaveChild(scrollBar, element);
    SaveChild(cursor, element);
    // The label format is nested in a plain wrapper so that Load can find it by a fixed name
    // whatever kind of memento it is. With no format, the wrapper is written empty.
    auto format = std::make_unique<XmlElement>(QStringLiteral("label_format"));
    SaveChild(labelFormat, *format);
    element.AddChild(std::move(format));
    SaveChild(axisDrawer, element);
    MementoVal<double>::Save(QStringLiteral("scale_band"), element, scaleBand);
    MementoVal<double>::Save(QStringLiteral("subscale_band"), element, subscaleBand);
    MementoVal<int>::Save(QStringLiteral("auto_range"), element, autoRange, "%d");
    SaveChild(unit, element);
}

void AxisMemento::Load(const XmlElement& element)
{
    LoadChild(glyph, element, QStringLiteral("GlyphInt"));
    LoadChild(axisType, element, QStringLiteral("AxisType"));
    LoadChild(title, element, QStringLiteral("AxisTitle"));
    LoadChild(labelDrawer, element, QStringLiteral("GdiDrawStr"));
    LoadChild(scrollBar, element, QStringLiteral("ScrollBar"));
    LoadChild(cursor, element, QStringLiteral("AxisCursor"));
    MementoVal<int>::Load(autoRange, element, QStringLiteral("auto_range"));
    // The label format is the only part read without a fixed element name: the factory picks its
    // kind from the wrapped element's name.
    const XmlElement* format = element.FindChild(QStringLiteral("label_format"));
    if (format && !format->children.empty())
        labelFormat = MementoFactory::Create(*format->children.front());
    LoadChild(axisDrawer, element, QStringLiteral("AxisDrawer"));
    MementoVal<double>::Load(scaleBand, element, QStringLiteral("scale_band"));
    MementoVal<double>::Load(subscaleBand, element, QStringLiteral("subscale_band"));
    LoadChild(unit, element, QStringLiteral("AxisUnit"));
}

void AxisMemento::Upgrade(XmlElement& element, const QString& targetName)
{
    // Each step acts only when RenameForVersion reports that it renamed the element from that
    // step's source index. An element therefore enters at its own format and passes every later
    // step in turn.
    if (RenameForVersion(0, 1, element))
        AddAxisDrawer(element);
    // Stopping once the element bears the requested name lets a caller bring it to an intermediate
    // format.
    if (element.name == targetName)
        return;

    if (RenameForVersion(1, 2, element)) {
        UpgradeChild(element, QStringLiteral("GlyScrollBar"), QStringLiteral("ScrollBar"));
        UpgradeChild(element, QStringLiteral("GlyAxisCursor"), QStringLiteral("AxisCursor"));
    }
    if (element.name == targetName)
        return;

    if (RenameForVersion(2, 3, element)) {
        UpgradeChild(element, QStringLiteral("GlyGlyphInt"), QStringLiteral("GlyphInt"));
        UpgradeChild(element, QStringLiteral("GlyAxisType"), QStringLiteral("AxisType"));
        // The old caption is a text box in its oldest layout: only that one becomes a title.
        if (XmlElement* caption = element.FindChild(QStringLiteral("ShpTextBox"))) {
            // The caption is renamed before the version check. One in a later text box layout
            // cannot become a title and aborts the upgrade with codes 5 and 121.
            caption->name = QStringLiteral("AxisTitle");
            if (ReadVersionAttribute(*caption) != 0)
                throw MementoResult(5, 121, QString());
        }
        UpgradeChild(element, QStringLiteral("GdiDrawAxis"), QStringLiteral("AxisDrawer"));
    }

    if (RenameForVersion(3, 4, element)) {
        // The unit caption, new in this format, starts in the tick labels' colour, face and size.
        const UnitCaptionFont font = ReadUnitCaptionFont(element);
        AxisUnit unit(nullptr); // its text stays empty
        GdiDrawStr& drawer = *unit.GetDrawer();
        drawer.SetTextColor(font.textColor);
        // The font is rebuilt only when a setter reports a change, so an unchanged name or size
        // causes no rebuild.
        if (drawer.SetFontName(font.fontName))
            drawer.RecreateFont();
        if (drawer.SetFontSize(font.fontSize))
            drawer.RecreateFont();
        // The caption's element comes from a live AxisUnit's own memento, so it is already in the
        // current AxisUnit format.
        element.AddChild(unit.CreateMemento()->ToXmlElement());

        XmlElement* scrollBarElement = element.FindChild(QStringLiteral("ScrollBar"));
        XmlElement* cursorElement = element.FindChild(QStringLiteral("AxisCursor"));
        // The cursor gets the axis range only when both parts exist. The copies keep the scroll
        // bar's values, and the scroll bar keeps its own.
        if (scrollBarElement && cursorElement) {
            AppendCopyOfChild(*scrollBarElement, QStringLiteral("range_min"), *cursorElement,
                              QStringLiteral("axis_range_min"));
            AppendCopyOfChild(*scrollBarElement, QStringLiteral("range_max"), *cursorElement,
                              QStringLiteral("axis_range_max"));
        }
    }
}

AxisMemento::UnitCaptionFont AxisMemento::ReadUnitCaptionFont(const XmlElement& element)
{
    const XmlElement& drawer = RequiredChild(element, QStringLiteral("GdiDrawStr"));
    UnitCaptionFont font;
    const XmlElement& color = RequiredChild(drawer, QStringLiteral("text_color"));
    // Either notation gives the same colour: "0x000000FF" and "255" both give 255.
    font.textColor = COLORREF(ParseIntText(color.text));
    font.fontName = RequiredChild(drawer, QStringLiteral("font_name")).text;
    font.fontSize = ParseIntText(RequiredChild(drawer, QStringLiteral("font_size")).text);
    return font;
}

} // namespace vngGraph
