#include "libs/defval/GDVKindPages.h"

#include "libs/defval/GDVCommonFont.h"

namespace vndefval {

GDVGraphTitleTop::GDVGraphTitleTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("GraphTitle"), 204)
{
    AddSubPage(MakeSubPage<GDVGraphTitleFont>(parent));
}

GDVChTop::GDVChTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("Ch"), 202)
{
}

GDVLegendTop::GDVLegendTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("Legend"), 205)
{
    AddSubPage(MakeSubPage<GDVLegendFont>(parent));
}

GDVGraphMarginTop::GDVGraphMarginTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("GraphMargin"), 207)
{
}

GDVShapeLineTop::GDVShapeLineTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("ShapeLine"), 228)
{
}

GDVShapeArrowTop::GDVShapeArrowTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("ShapeArrow"), 229)
{
}

GDVShapeTextBoxTop::GDVShapeTextBoxTop(QWidget* parent)
    : GDVInterfaceTop(parent, QStringLiteral("ShapeTextBox"), 230)
{
    AddSubPage(MakeSubPage<GDVShapeTextBoxFont>(parent));
}

GDVShapeRectTop::GDVShapeRectTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("ShapeRect"), 231)
{
}

GDVShapeBallonTop::GDVShapeBallonTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("ShapeBallon"), 232)
{
    AddSubPage(MakeSubPage<GDVShapeBallonFont>(parent));
}

GDVDataPopupTop::GDVDataPopupTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("DataPopup"), 227)
{
    AddSubPage(MakeSubPage<GDVDataPopupFont>(parent));
}

GDVMacroTop::GDVMacroTop(QWidget* parent) : GDVInterfaceTop(parent, QStringLiteral("Macro"), 237)
{
}

}  // namespace vndefval
