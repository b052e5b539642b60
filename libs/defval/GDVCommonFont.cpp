#include "libs/defval/GDVCommonFont.h"

#include "VnGraphDefVal.h"
#include "core/base/XmlElement.h"
#include "libs/defval/GdvXml.h"

namespace vndefval {

GDVCommonFont::GDVCommonFont(QWidget* parent, const QString& kind, const Preview& preview)
    : GDVPropertySubPage(parent, kind, QStringLiteral("Font")), m_font(std::make_shared<PPSFont>()),
      m_preview(preview)
{
    m_previewOn = 1;
    m_visibleRows = preview.rows;
}

bool GDVCommonFont::AddProperties()
{
    BuildPPSFont(*m_font);
    for (CMFCPropertyGridProperty* item : {static_cast<CMFCPropertyGridProperty*>(m_font->name),
                                           static_cast<CMFCPropertyGridProperty*>(m_font->size),
                                           static_cast<CMFCPropertyGridProperty*>(m_font->style),
                                           static_cast<CMFCPropertyGridProperty*>(m_font->color)})
        m_grid->AddProperty(item);
    return true;
}

std::unique_ptr<XmlElement> GDVCommonFont::BuildXml()
{
    auto font = std::make_unique<XmlElement>(name);
    GdvAddItemText(*m_font->name, *font, QStringLiteral("Name"));
    GdvAddInt(QStringLiteral("Style"), nullptr, *font, m_font->style->GetValue().toInt());
    GdvAddInt(QStringLiteral("Size"), nullptr, *font, m_font->size->GetValue().toInt());
    GdvAddInt(QStringLiteral("Color"), u"0x%08X", *font, int(m_font->color->GetColor()));
    return font;
}

void GDVCommonFont::SetXml(const XmlElement& element)
{
    GdvSetItemText(*m_font->name, element, QStringLiteral("Name"));
    GdvSetItemInt(*m_font->style, element, QStringLiteral("Style"));
    GdvSetItemInt(*m_font->size, element, QStringLiteral("Size"));
    GdvSetItemColor(*m_font->color, element, QStringLiteral("Color"));
    UpdatePreview();
}

void GDVCommonFont::OnPropertyChanged(CMFCPropertyGridProperty* prop)
{
    GDVPropertySubPage::OnPropertyChanged(prop);
    UpdatePreview();
}

void GDVCommonFont::UpdatePreview()
{
    SendPreview(m_preview.versioned ? BuildVersionedText() : BuildPathText(QStringLiteral("GDV/") + kind),
                m_preview.apply);
}

void GDVCommonFont::DrawPreview(CDC* dc, CRect rect)
{
    DrawSample(m_preview.draw, dc, rect);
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
