/*
 * Implements the shared Font sub-page and its five kinds, which differ only in the kind name and
 * in the Preview passed to the base: a row count, a draw flag and the host callbacks that apply
 * XML and draw the sample. Each page owns one PPSFont and builds its four items into the grid. It
 * registers the items as XML keys, and after each edit it runs the base handling and then
 * refreshes the preview.
 */
#include "libs/defval/GDVCommonFont.h"

#include "VnGraphDefVal.h"

namespace vndefval {

GDVCommonFont::GDVCommonFont(QWidget* parent, const QString& kind, const Preview& preview)
    : GDVGroupPage(parent, kind, QStringLiteral("Font"), preview), m_font(std::make_shared<PPSFont>())
{
}

bool GDVCommonFont::AddProperties()
{
    BuildPPSFont(*m_font);
    // Grid order (Name, Size, Style, Color) and key order (Name, Style, Size, Color) differ on
    // purpose; the key order is the order BuildXml writes.
    AddToGrid({m_font->name, m_font->size, m_font->style, m_font->color});
    AddKey(QStringLiteral("Name"), m_font->name, KeyKind::Text);
    AddKey(QStringLiteral("Style"), m_font->style, KeyKind::Int);
    AddKey(QStringLiteral("Size"), m_font->size, KeyKind::Int);
    AddKey(QStringLiteral("Color"), m_font->color, KeyKind::Color);
    return true;
}

void GDVCommonFont::OnPropertyChanged(CMFCPropertyGridProperty* prop)
{
    // The base handling runs first, then the kind's preview is refreshed.
    GDVPropertySubPage::OnPropertyChanged(prop);
    UpdatePreview();
}

GDVGraphTitleFont::GDVGraphTitleFont(QWidget* parent)
    : GDVCommonFont(parent, QStringLiteral("GraphTitle"),
                    {9, true, &VnGraphDefValCallbacks::ApplyGraphTitleXml, &VnGraphDefValCallbacks::DrawGraphTitleSample})
{
}

GDVLegendFont::GDVLegendFont(QWidget* parent)
    : GDVCommonFont(parent, QStringLiteral("Legend"),
                    {13, true, &VnGraphDefValCallbacks::ApplyLegendXml, &VnGraphDefValCallbacks::DrawLegendSample})
{
}

GDVDataPopupFont::GDVDataPopupFont(QWidget* parent)
    : GDVCommonFont(parent, QStringLiteral("DataPopup"),
                    {8, true, &VnGraphDefValCallbacks::ApplyDataPopupXml, &VnGraphDefValCallbacks::DrawDataPopupSample})
{
}

GDVShapeTextBoxFont::GDVShapeTextBoxFont(QWidget* parent)
    : GDVCommonFont(parent, QStringLiteral("ShapeTextBox"),
                    {8, false, &VnGraphDefValCallbacks::ApplyShapeTextBoxXml,
                     &VnGraphDefValCallbacks::DrawShapeTextBoxSample})
{
}

GDVShapeBallonFont::GDVShapeBallonFont(QWidget* parent)
    : GDVCommonFont(parent, QStringLiteral("ShapeBallon"),
                    {12, false, &VnGraphDefValCallbacks::ApplyShapeBallonXml,
                     &VnGraphDefValCallbacks::DrawShapeBallonSample})
{
}

}  // namespace vndefval
