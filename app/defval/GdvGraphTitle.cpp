/*
 * Writes a graph title's settings as a default-value tree and registers the handlers that turn
 * such a tree back into edit commands for a title. The writer reads the title in three ways:
 * through its AutoSizing base for the mode and lengths, and through the text and frame drawers
 * that DrawerOf hands out. MakeGdvGraphTitleCmds puts every handler of RegisterGdvGraphTitleKeys
 * on a fresh builder and lets ReadGdvCmds run them over the text.
 */
#include "app/defval/GdvGraphTitle.h"

#include "app/defval/GdvElements.h"
#include "app/defval/GdvKeys.h"
#include "app/defval/GdvShapeTextBox.h"
#include "core/base/XmlElement.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/edit/AutoSizingCmds.h"
#include "core/graph/edit/ShapeTextBoxCmds.h"

namespace vngGraph {
namespace {

const QString kGdvGraphTitleKind = QStringLiteral("GDV/GraphTitle");

// The title's anchor: the distance from the first edge when it is anchored, else from the second
// when that is, else 0.
int TitleAnchor(int mode, int firstEdge, int firstLength, int secondEdge, int secondLength)
{
    // The first edge wins. With ModeLeft and ModeRight both set, left 10 and right 20, AnchorH is
    // 10. With ModeRight alone it is 20, and with neither it is 0.
    if ((mode & firstEdge) != 0)
        return firstLength;
    return (mode & secondEdge) != 0 ? secondLength : 0;
}

} // namespace

std::unique_ptr<XmlElement> WriteGdvGraphTitle(const GraphTitle& title)
{
    auto root = std::make_unique<XmlElement>(QStringLiteral("GDV"));
    XmlElement& kind = AddGdvGroup(*root, QStringLiteral("GraphTitle"));

    XmlElement& overall = AddGdvGroup(kind, QStringLiteral("Overall"));
    // One text drawer feeds both "TextAlignment" here and the "Font" group at the end.
    const GdiDrawStr& font = DrawerOf::TextBoxFont(title);
    AddGdvKey(overall, QStringLiteral("Visible"), GdvNumberText(title.IsVisible() ? 1 : 0));
    AddGdvKey(overall, QStringLiteral("Text"), title.GetText());
    AddGdvKey(overall, QStringLiteral("TextAlignment"),
              GdvNumberText(WriteGdvAlignment(font.GetAlignment())));
    AddGdvKey(overall, QStringLiteral("Lock"), GdvNumberText(title.IsLocked() ? 1 : 0));
    AddGdvKey(overall, QStringLiteral("Pos"), GdvNumberText(title.GetPosition()));
    const AutoSizing& sizing = title;
    const int mode = sizing.GetMode();
    const RECT& length = sizing.GetLength();
    AddGdvKey(overall, QStringLiteral("AutoSizing"), GdvNumberText(mode));
    AddGdvKey(overall, QStringLiteral("AnchorH"),
              GdvNumberText(TitleAnchor(mode, AutoSizing::ModeLeft, length.left,
                                        AutoSizing::ModeRight, length.right)));
    AddGdvKey(overall, QStringLiteral("AnchorV"),
              GdvNumberText(TitleAnchor(mode, AutoSizing::ModeTop, length.top,
                                        AutoSizing::ModeBottom, length.bottom)));

    kind.AddChild(WriteGdvTextBoxView(title));
    kind.AddChild(WriteGdvFont(font));
    return root;
}

std::unique_ptr<XmlElement> WriteGdvTextBoxView(const ShapeTextBox& box)
{
    return WriteGdvRectView(DrawerOf::TextBoxFrame(box));
}

void RegisterGdvGraphTitleKeys(GdvCmdBuilder<GraphTitle>& builder)
{
    RegisterGdvVisibleKey(builder, kGdvGraphTitleKind + QStringLiteral("/Overall/Visible"),
                          Glyph::FlagRedrawPlot);
    RegisterGdvNumberKey<ShapeBaseCmdSetLock>(builder, kGdvGraphTitleKind + QStringLiteral("/Overall/Lock"));
    // The position goes through GraphStuff::CreateCmdMoveTitle rather than a setter command. The
    // number is passed as read, so "-1" arrives as -1.
    RegisterGdvHandler(builder, kGdvGraphTitleKind + QStringLiteral("/Overall/Pos"),
                       [](const XmlElement& element, const std::shared_ptr<GraphTitle>& title,
                          GdvCmdList& list) {
                           list.push_back(GraphStuff::CreateCmdMoveTitle(ReadGdvNumber(element), title));
                       });
    RegisterGdvNumberKey<AutoSizingCmdSetMode>(builder,
                                               kGdvGraphTitleKind + QStringLiteral("/Overall/AutoSizing"));
    // The anchor handler sits on the "Overall" group, which ends after its keys. Its command
    // therefore follows those of "Visible", "Lock", "Pos" and "AutoSizing" in the list. It reads
    // the title's length as it stands, before any of those commands runs.
    RegisterGdvAnchorGroup(builder, kGdvGraphTitleKind);
    RegisterGdvTextBoxBodyKeys(builder, kGdvGraphTitleKind);
}

GdvCmdList MakeGdvGraphTitleCmds(const QByteArray& text, const std::shared_ptr<GraphTitle>& title)
{
    // A fresh builder per call: its handlers hold a reference to it, and the list returned is a
    // copy of its commands.
    GdvCmdBuilder<GraphTitle> builder;
    RegisterGdvGraphTitleKeys(builder);
    return ReadGdvCmds(builder, text, title);
}

} // namespace vngGraph
