/*
 * Saves, loads and upgrades the memento of a text box or rectangle shape. Save and Load handle the
 * shape base and drawer children, then four edges as doubles and four int switches, each under a
 * fixed element name. Upgrade works on the raw XML before Load reads it and runs up to two steps
 * in order. The first step wraps an old plain rectangle as the inner rectangle of a text box. The
 * second moves that inner rectangle's parts and the text settings into the current layout.
 */
#include "core/graph/edit/ShapeTextBoxMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/ShapeBaseMemento.h"

#include <array>

namespace vngGraph {
namespace {

// Uses the same "%d" form as Save, so upgraded values read back like saved ones.
void AppendInt(XmlElement& element, const QString& name, int value)
{
    MementoVal<int>::Save(name, element, MementoVal<int>(value), "%d");
}

// Step 1: the element (already renamed "ShpTextBox") keeps only a copy of its old content as an
// inner rectangle "ShpRect", an empty text and an unlocked size.
void WrapRectangle(XmlElement& element)
{
    // The copy is taken before the element is emptied, so it keeps all the old children.
    std::unique_ptr<XmlElement> rect = CloneXmlElementTree(element);
    rect->name = QStringLiteral("ShpRect");
    WriteVersionAttribute(*rect, 0);
    // Empties the element, so that only the three children added below remain.
    while (!element.children.empty())
        element.TakeChild(element.children.back());
    // For a rectangle tied to a Y axis, top and bottom are negated on the copy; for example, an
    // area_top of 3.5 becomes -3.5.
    if (ShapeBaseMemento::IsTiedToYAxis(*rect, QStringLiteral("GlyShape"))) {
        ShapeBaseMemento::NegateDoubleValue(*rect, QStringLiteral("area_bottom"));
        ShapeBaseMemento::NegateDoubleValue(*rect, QStringLiteral("area_top"));
    }
    element.AddChild(std::move(rect));
    element.AddChild(std::make_unique<XmlElement>(QStringLiteral("text")));
    element.AddChild(
        std::make_unique<XmlElement>(QStringLiteral("size_lock"), QStringLiteral("0")));
}

// Step 2, on the element already renamed "ShapeTextBox".
void MoveToCurrentPlaces(XmlElement& element)
{
    XmlElement* rect = element.FindChild(QStringLiteral("ShpRect"));
    std::unique_ptr<XmlElement> rectDrawer;
    if (rect) {
        // The old "GlyShape" child is renamed "ShapeBase" first, so the take on the next line
        // finds it.
        Memento::UpgradeChild(*rect, QStringLiteral("GlyShape"), QStringLiteral("ShapeBase"));
        if (std::unique_ptr<XmlElement> base = rect->TakeChild(QStringLiteral("ShapeBase")))
            element.AddChild(std::move(base));
        // Stays null when there is no inner rectangle or the rectangle has no "GdiDrawRect".
        rectDrawer = rect->TakeChild(QStringLiteral("GdiDrawRect"));
    }

    // The text settings that move into the drawer, in the drawer's order (after the rectangle's
    // "GdiDrawRect").
    static const std::array<QString, 6> kTextSettings = {
        QStringLiteral("GdiDrawStr"),    QStringLiteral("auto_fit"),
        QStringLiteral("alignment"),     QStringLiteral("text_origin_x"),
        QStringLiteral("text_origin_y"), QStringLiteral("text"),
    };
    // Each slot holds the taken child or null, in kTextSettings order, so kept[1] is "auto_fit"
    // and kept[5] is "text".
    std::array<std::unique_ptr<XmlElement>, 6> kept;
    for (std::size_t i = 0; i < kTextSettings.size(); ++i)
        kept[i] = element.TakeChild(kTextSettings[i]);
    const std::unique_ptr<XmlElement>& autoFit = kept[1];
    const std::unique_ptr<XmlElement>& text = kept[5];

    // A text child holding "Hello" gives enable_text 1, and size_lock 1 when no size_lock exists
    // yet. A missing or empty text gives 0 for both.
    const bool hasText = text && !text->text.isEmpty();
    AppendInt(element, QStringLiteral("enable_text"), hasText ? 1 : 0);
    if (autoFit)
        AppendInt(element, QStringLiteral("auto_fit_size"), autoFit->text == u"0" ? 0 : 1);
    // The size_lock 0 written by step 1 is kept; only an element without a size_lock gets one
    // derived from the text.
    if (!element.FindChild(QStringLiteral("size_lock")))
        AppendInt(element, QStringLiteral("size_lock"), hasText ? 1 : 0);

    // The drawer is built only when something moves into it, so an element with neither an inner
    // drawer nor any text setting gets no "ShapeTextBoxDrawer".
    bool anyKept = rectDrawer != nullptr;
    for (const std::unique_ptr<XmlElement>& setting : kept)
        anyKept = anyKept || setting != nullptr;
    if (anyKept) {
        auto drawer = std::make_unique<XmlElement>(QStringLiteral("ShapeTextBoxDrawer"));
        // The rectangle's drawer goes in first, then the settings in kTextSettings order.
        if (rectDrawer)
            drawer->AddChild(std::move(rectDrawer));
        for (std::unique_ptr<XmlElement>& setting : kept) {
            if (setting)
                drawer->AddChild(std::move(setting));
        }
        element.AddChild(std::move(drawer));
    }

    if (rect) {
        static const std::array<std::pair<QString, QString>, 4> kEdges = {{
            {QStringLiteral("area_left"), QStringLiteral("left")},
            {QStringLiteral("area_top"), QStringLiteral("top")},
            {QStringLiteral("area_right"), QStringLiteral("right")},
            {QStringLiteral("area_bottom"), QStringLiteral("bottom")},
        }};
        // Edges missing from the inner rectangle are skipped. For example, when only area_left and
        // area_top exist, only "left" and "top" are written.
        for (const auto& [oldName, newName] : kEdges) {
            if (std::unique_ptr<XmlElement> edge = rect->TakeChild(oldName)) {
                edge->name = newName;
                element.AddChild(std::move(edge));
            }
        }
    }

    // Every element passing through this step gets its back enabled.
    AppendInt(element, QStringLiteral("enable_back"), 1);
    // The inner rectangle is dropped last, after its shape base, drawer and edges have been taken
    // out of it.
    element.TakeChild(QStringLiteral("ShpRect"));
}

} // namespace

ShapeTextBoxMemento::ShapeTextBoxMemento()
{
    // The order of these names follows the upgrade steps: "ShpRect" to "ShpTextBox", then
    // "ShpTextBox" to "ShapeTextBox".
    AddVersionName(QStringLiteral("ShpRect"), 0);
    AddVersionName(QStringLiteral("ShpTextBox"), 0);
    AddVersionName(QStringLiteral("ShapeTextBox"), 0);
}

ShapeTextBoxMemento::~ShapeTextBoxMemento() = default;

std::shared_ptr<ShapeBase> ShapeTextBoxMemento::CreateShape() const
{
    return std::make_shared<ShapeTextBox>(nullptr);
}

void ShapeTextBoxMemento::Save(XmlElement& element) const
{
    SaveChild(shapeBase, element);
    SaveChild(drawer, element);
    MementoVal<double>::Save(QStringLiteral("left"), element, left);
    MementoVal<double>::Save(QStringLiteral("top"), element, top);
    MementoVal<double>::Save(QStringLiteral("right"), element, right);
    MementoVal<double>::Save(QStringLiteral("bottom"), element, bottom);
    MementoVal<int>::Save(QStringLiteral("enable_text"), element, enableText, "%d");
    MementoVal<int>::Save(QStringLiteral("enable_back"), element, enableBack, "%d");
    MementoVal<int>::Save(QStringLiteral("auto_fit_size"), element, autoFitSize, "%d");
    MementoVal<int>::Save(QStringLiteral("size_lock"), element, sizeLock, "%d");
}

void ShapeTextBoxMemento::Load(const XmlElement& element)
{
    LoadChild(shapeBase, element, QStringLiteral("ShapeBase"));
    LoadChild(drawer, element, QStringLiteral("ShapeTextBoxDrawer"));
    MementoVal<double>::Load(left, element, QStringLiteral("left"));
    MementoVal<double>::Load(top, element, QStringLiteral("top"));
    MementoVal<double>::Load(right, element, QStringLiteral("right"));
    MementoVal<double>::Load(bottom, element, QStringLiteral("bottom"));
    MementoVal<int>::Load(enableText, element, QStringLiteral("enable_text"));
    MementoVal<int>::Load(enableBack, element, QStringLiteral("enable_back"));
    MementoVal<int>::Load(autoFitSize, element, QStringLiteral("auto_fit_size"));
    MementoVal<int>::Load(sizeLock, element, QStringLiteral("size_lock"));
}

void ShapeTextBoxMemento::Upgrade(XmlElement& element, const QString&)
{
    // The two checks run one after the other. A "ShpRect" element therefore goes through step 1
    // and then, under its new name, through step 2 in the same call. A "ShpTextBox" element gets
    // only step 2.
    if (RenameForVersion(0, 1, element))
        WrapRectangle(element);
    if (RenameForVersion(1, 2, element))
        MoveToCurrentPlaces(element);
}

} // namespace vngGraph
