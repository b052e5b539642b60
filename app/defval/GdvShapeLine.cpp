/*
 * Writes a line shape's settings as a default-value tree and builds readers that turn such text
 * into line edit commands. Lines and arrows share one registration routine, RegisterKeysOf, which
 * differs only in the path prefix. The arrow reader derives from the line reader: its base part
 * registers the line paths first, then its own constructor clears the table and registers the
 * arrow paths. Each Make function builds its reader on the stack, so nothing is shared between
 * reads.
 */
#include "app/defval/GdvShapeLine.h"

#include "app/defval/GdvElements.h"
#include "app/defval/GdvKeys.h"
#include "core/base/XmlElement.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/edit/ShapeLineCmds.h"

namespace vngGraph {

std::unique_ptr<XmlElement> WriteGdvShapeLine(const ShapeLine& shape)
{
    auto root = std::make_unique<XmlElement>(QStringLiteral("GDV"));
    XmlElement& kind = AddGdvGroup(*root, QStringLiteral("ShapeLine"));
    XmlElement& overall = AddGdvGroup(kind, QStringLiteral("Overall"));
    overall.AddChild(WriteGdvLock(shape));
    if (std::unique_ptr<XmlElement> assAxisY = WriteGdvAssAxisY(shape))
        overall.AddChild(std::move(assAxisY));
    kind.AddChild(WriteGdvLineView(DrawerOf::ShapeLinePen(shape)));
    return root;
}

std::unique_ptr<XmlElement> WriteGdvLock(const ShapeBase& shape)
{
    return std::make_unique<XmlElement>(QStringLiteral("Lock"),
                                        GdvNumberText(shape.IsLocked() ? 1 : 0));
}

GDVShapeLineCmd::GDVShapeLineCmd()
{
    RegisterKeys();
}

GDVShapeLineCmd::~GDVShapeLineCmd() = default;

void GDVShapeLineCmd::RegisterKeys()
{
    RegisterKeysOf(QStringLiteral("GDV/ShapeLine"));
}

void GDVShapeLineCmd::RegisterKeysOf(const QString& kind)
{
    // Lock and the other shared shape keys come before the six View keys, all under the given
    // kind.
    RegisterGdvShapeKeys(*this, kind);
    RegisterGdvNumberKey<ShapeLineCmdSetLineColor>(*this, kind + QStringLiteral("/View/LineColor"));
    RegisterGdvNumberKey<ShapeLineCmdSetLineWidth>(*this, kind + QStringLiteral("/View/LineWidth"));
    RegisterGdvNumberKey<ShapeLineCmdSetStartPointStyle>(
        *this, kind + QStringLiteral("/View/StartPointStyle"));
    RegisterGdvNumberKey<ShapeLineCmdSetStartPointSize>(
        *this, kind + QStringLiteral("/View/StartPointSize"));
    RegisterGdvNumberKey<ShapeLineCmdSetEndPointStyle>(*this,
                                                       kind + QStringLiteral("/View/EndPointStyle"));
    RegisterGdvNumberKey<ShapeLineCmdSetEndPointSize>(*this,
                                                      kind + QStringLiteral("/View/EndPointSize"));
}

GDVShapeArrowCmd::GDVShapeArrowCmd()
{
    RegisterKeys();
}

void GDVShapeArrowCmd::RegisterKeys()
{
    // This runs after the base constructor has filled the table with ShapeLine paths. The clear
    // must come before the arrow registration, or it would wipe that registration as well.
    reader.Clear();
    RegisterKeysOf(QStringLiteral("GDV/ShapeArrow"));
}

GdvCmdList MakeGdvShapeLineCmds(const QByteArray& text, const std::shared_ptr<ShapeLine>& shape)
{
    GDVShapeLineCmd builder;
    return ReadGdvCmds(builder, text, shape);
}

GdvCmdList MakeGdvShapeArrowCmds(const QByteArray& text, const std::shared_ptr<ShapeLine>& shape)
{
    GDVShapeArrowCmd builder;
    return ReadGdvCmds(builder, text, shape);
}

} // namespace vngGraph
