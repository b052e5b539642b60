// Graph documents whose widths, depths, sizes, paddings and margins are extreme: read as a
// document's graph state is read, restored into a whole graph, laid out and painted, and saved
// again with every value as it was read.

#include "ExtremeNumbers.h"
#include "GraphDump.h"
#include "GraphScene.h"

#include "core/base/XmlElement.h"
#include "core/graph/edit/GraphMemento.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

using namespace vngGraph;
using namespace vngGraphTest;

namespace {

// An object of the document: the path of children from the root down to it ("" the root), the
// values made extreme in it, one at a time, and its four-sided values (paddings, margins), made
// extreme together, one side at a time.
struct Object {
    const char* what;
    const char* path;
    QStringList fields;
    QStringList sideFields;
};

const QStringList kFrameFields{QStringLiteral("frame_width"), QStringLiteral("frame_round"),
                               QStringLiteral("shadow_depth")};
const QStringList kBoxFields = kFrameFields + QStringList{QStringLiteral("font_size")};
const QStringList kLineFields{QStringLiteral("lopn_width_x")};

const Object kObjects[] = {
    {"graph padding", "Padding", {}, {QStringLiteral("Padding")}},
    {"back", "GraphBack", kFrameFields, {}},
    {"plot frame", "GraphFrame", kFrameFields, {}},
    {"legend", "GraphLegend",
     kBoxFields + QStringList{QStringLiteral("MaxCh"), QStringLiteral("Row"), QStringLiteral("Column")},
     kExtremeSideFields},
    {"title", "GraphTitle", kBoxFields, {QStringLiteral("Margin")}},
    {"text box", "GraphShapes/ShapeTextBox", kBoxFields, {}},
    {"balloon", "GraphShapes/ShapeBallon", kBoxFields + kLineFields, {}},
    {"line", "GraphShapes/ShapeLine", kLineFields, {}},
    {"grid lines", "GraphScaleLine", kLineFields, {}},
    {"axes", "GraphAxes",
     {QStringLiteral("font_size"), QStringLiteral("witdh"), QStringLiteral("scale_length"),
      QStringLiteral("subscale_length"), QStringLiteral("decimal_places")},
     kExtremeSideFields},
    {"channel lines", "GraphChannels", {QStringLiteral("width"), QStringLiteral("symbol_dist")}, {}},
    // Every padding and margin of every glyph: the layout adds several of them together.
    {"whole graph", "", {}, kExtremeSideFields},
};

// Values that an object's own rules change as it takes them: the plot frame has no frame below
// width 1 and no shadow below depth 0, an axis line is at least 1 wide.
struct Rule {
    const char* path;
    QString field;
    QString negativeGives;
};
const Rule kRules[] = {
    {"GraphFrame", QStringLiteral("frame_width"), QStringLiteral("0")},
    {"GraphFrame", QStringLiteral("shadow_depth"), QStringLiteral("0")},
    {"GraphAxes", QStringLiteral("witdh"), QStringLiteral("1")},
};

// What the object saves of the value it read.
QString Kept(const Object& object, const QString& field, const QString& value)
{
    for (const Rule& rule : kRules)
        if (QLatin1String(rule.path) == QLatin1String(object.path) && rule.field == field && value.startsWith(u'-'))
            return rule.negativeGives;
    return value;
}

XmlElement* Find(XmlElement& root, const char* path)
{
    XmlElement* element = &root;
    for (const QString& name : QString::fromLatin1(path).split(u'/', Qt::SkipEmptyParts)) {
        element = element->FindChild(name);
        if (element == nullptr)
            return nullptr;
    }
    return element;
}

QStringList Texts(XmlElement& root, const char* path, const QString& name)
{
    QStringList texts;
    if (XmlElement* object = Find(root, path))
        for (const XmlElement* element : NamedElements(*object, name))
            texts << element->text;
    return texts;
}

// The scene's document with the value (and the decorated look) written into the object's elements
// named by the fields: their whole text, or with a side (of kSides) that side of their four-sided
// text.
std::unique_ptr<XmlElement> Document(const XmlElement& scene, const Object& object, bool decorated,
                                     const QStringList& fields, std::optional<int> side, const QString& value)
{
    std::unique_ptr<XmlElement> root = CloneXmlElementTree(scene);
    XmlElement* target = Find(*root, object.path);
    EXPECT_NE(target, nullptr) << object.path;
    if (target == nullptr)
        return root;
    if (decorated)
        for (const auto& [name, text] : kDecoratedLook)
            SetEveryText(*target, name, text);
    for (const QString& field : fields) {
        if (side)
            SetEverySide(*target, field, *side, value);
        else
            SetEveryText(*target, field, value);
    }
    return root;
}

// Restores a scene from the document as the loader does, paints it and saves it again.
std::unique_ptr<XmlElement> PaintAndSave(const XmlElement& document, QImage& picture)
{
    GraphScene scene;
    GraphMemento state;
    state.FromXmlElement(document);
    scene.graph->RestoreMemento(state);
    scene.graph->Layout(1);
    picture = scene.Paint();
    return ToXml(*scene.graph);
}

// Draws the scene's document with the value in the object's fields (in a side of them, for
// four-sided fields) and saves it again.
void DrawAndKeep(const XmlElement& scene, const Object& object, bool decorated, const QStringList& fields,
                 std::optional<int> side, const QString& value)
{
    const char* lookName = decorated ? "decorated" : "plain";
    const QString sideName = !side       ? QString()
                             : *side < 0 ? QStringLiteral(" sides")
                                         : QStringLiteral(" side %1").arg(*side);
    const QString what = QStringLiteral("%1, %2, %3%4 %5")
                             .arg(QLatin1String(object.what), QLatin1String(lookName),
                                  fields.join(QLatin1String(" and ")), sideName, value);
    SCOPED_TRACE(what.toStdString());
    const std::unique_ptr<XmlElement> document = Document(scene, object, decorated, fields, side, value);
    QImage picture;
    const std::unique_ptr<XmlElement> saved = PaintAndSave(*document, picture);
    QImage blank(picture.size(), picture.format());
    blank.fill(Qt::gray);
    EXPECT_NE(picture, blank);
    for (const QString& field : fields) {
        const QStringList read = Texts(*document, object.path, field);
        ASSERT_FALSE(read.isEmpty()) << field.toStdString();
        const QStringList kept = side ? read : QStringList(read.size(), Kept(object, field, value));
        EXPECT_EQ(Texts(*saved, object.path, field), kept) << field.toStdString();
    }
    KeepPictureForReview(picture, QStringLiteral("extreme-%1.png").arg(what).replace(u' ', u'_').remove(u','));
}

TEST(ExtremeNumbers, GraphDocumentsDrawAndKeepTheirValues)
{
    const std::unique_ptr<XmlElement> scene = ToXml(*GraphScene().graph);
    for (const Object& object : kObjects) {
        for (const bool decorated : {false, true})
            for (const QString& field : object.fields)
                for (const QString& value : kExtremeNumbers)
                    DrawAndKeep(*scene, object, decorated, {field}, std::nullopt, value);
        // A padding or margin only places and sizes boxes: the plain look shows it.
        if (!object.sideFields.isEmpty())
            for (const int side : kSides)
                for (const QString& value : kExtremeNumbers)
                    DrawAndKeep(*scene, object, false, object.sideFields, side, value);
    }
}

} // namespace
