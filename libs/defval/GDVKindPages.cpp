/*
 * Constructs the eleven kinds: each holder gets its element name and label resource, then its
 * sub-pages in the order Overall, View, Font. That order becomes the order of the kind's child
 * elements and of its entries in the page tree. MakeSubPage gives each page to the holder as a
 * shared pointer while the dialog stays its parent, so the page is deleted once, whichever of the
 * two goes first.
 */
#include "libs/defval/GDVKindPages.h"

#include "libs/defval/GDVChOverall.h"
#include "libs/defval/GDVCommonFont.h"
#include "libs/defval/GDVGraphPages.h"
#include "libs/defval/GDVShapePages.h"

namespace vndefval {

// All three groups: each page's kind argument and name must match what BuildXml and SetXml look
// for under GraphTitle.
GDVGraphTitleTop::GDVGraphTitleTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("GraphTitle"), 204)
{
    AddSubPage(MakeSubPage<GDVGraphTitleOverall>(parent));
    AddSubPage(MakeSubPage<GDVGraphTitleView>(parent));
    AddSubPage(MakeSubPage<GDVGraphTitleFont>(parent));
}

// Only Overall, so the kind's tree entry has a single child and shows that page when chosen.
GDVChTop::GDVChTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("Ch"), 202)
{
    AddSubPage(MakeSubPage<GDVChOverall>(parent));
}

GDVLegendTop::GDVLegendTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("Legend"), 205)
{
    AddSubPage(MakeSubPage<GDVLegendOverall>(parent));
    AddSubPage(MakeSubPage<GDVLegendView>(parent));
    AddSubPage(MakeSubPage<GDVLegendFont>(parent));
}

// One group, so the kind's element holds a single Overall child.
GDVGraphMarginTop::GDVGraphMarginTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("GraphMargin"), 207)
{
    AddSubPage(MakeSubPage<GDVGraphMarginOverall>(parent));
}

// Only View; the line page keeps the arrow's six keys and hides four of them.
GDVShapeLineTop::GDVShapeLineTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("ShapeLine"), 228)
{
    AddSubPage(MakeSubPage<GDVShapeLineView>(parent));
}

// Only View, which previews under the ShapeLine element rather than its own kind.
GDVShapeArrowTop::GDVShapeArrowTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("ShapeArrow"), 229)
{
    AddSubPage(MakeSubPage<GDVShapeArrowView>(parent));
}

// The text box has all three groups; its Font page comes from GDVCommonFont.
GDVShapeTextBoxTop::GDVShapeTextBoxTop(QWidget* parent)
    : GDVInterfaceTop(parent, QStringLiteral("ShapeTextBox"), 230)
{
    AddSubPage(MakeSubPage<GDVShapeTextBoxOverall>(parent));
    AddSubPage(MakeSubPage<GDVShapeTextBoxView>(parent));
    AddSubPage(MakeSubPage<GDVShapeTextBoxFont>(parent));
}

// Only View, built on the text box's frame-and-back page with a plain text-box set.
GDVShapeRectTop::GDVShapeRectTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("ShapeRect"), 231)
{
    AddSubPage(MakeSubPage<GDVShapeRectView>(parent));
}

// Ballon adds the pointer-line keys to the text box's View and LinePos to its Overall.
GDVShapeBallonTop::GDVShapeBallonTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("ShapeBallon"), 232)
{
    AddSubPage(MakeSubPage<GDVShapeBallonOverall>(parent));
    AddSubPage(MakeSubPage<GDVShapeBallonView>(parent));
    AddSubPage(MakeSubPage<GDVShapeBallonFont>(parent));
}

GDVDataPopupTop::GDVDataPopupTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("DataPopup"), 227)
{
    AddSubPage(MakeSubPage<GDVDataPopupOverall>(parent));
    AddSubPage(MakeSubPage<GDVDataPopupView>(parent));
    AddSubPage(MakeSubPage<GDVDataPopupFont>(parent));
}

// One group, so the kind's element holds a single Overall child.
GDVMacroTop::GDVMacroTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("Macro"), 237)
{
    AddSubPage(MakeSubPage<GDVMacroOverall>(parent));
}

}  // namespace vndefval
