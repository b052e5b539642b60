/*
 * Fills the balloon's property window. The text box's shared items and rules come from m_items,
 * which is bound to this window's Overall and View sets. LinePos and the pointer line's keys are
 * added on top, and everything is registered under "ShapeBallon". SetXml reads the host's text and
 * then applies the text box's rules.
 */
#include "libs/defval/WndPropertyShapeBallon.h"

#include "libs/defval/DefValApp.h"

namespace vndefval {

WndPropertyShapeBallon::WndPropertyShapeBallon()
    : m_overall(std::make_shared<PPSShapeBallonOverall>()), m_view(std::make_shared<PPSShapeBallonView>()),
      m_font(std::make_shared<PPSFont>()), m_items{*m_overall, *m_view}
{
    setObjectName(QStringLiteral("WndPropertyShapeBallon"));
}

QString WndPropertyShapeBallon::GetTitle()
{
    return LoadResString(232);
}

int WndPropertyShapeBallon::SetXml(const char* text)
{
    ReadKeys(text);
    // Reading runs no rules, so every text box rule is applied once the whole text is in.
    m_items.ApplyRules();
    return 1;
}

bool WndPropertyShapeBallon::AddProperties()
{
    PPSShapeBallonOverall& overall = *m_overall;
    overall.Build();
    AddGroup(LoadGroupLabelOverall(),
             {overall.lock, overall.assAxisY, overall.text, overall.textAlignment, overall.linePos});
    PPSShapeBallonView& view = *m_view;
    view.Build();
    AddGroup(LoadGroupLabelView(),
             {view.frameColor, view.frameWidth, view.frameRound, view.gradation, view.backColor1, view.backColor2,
              view.shadowDepth, view.lineColor, view.lineWidth, view.startPointStyle, view.startPointSize});
    AddFontGroup(*m_font);

    std::vector<PropertyKey> overallKeys = m_items.OverallKeys();
    // LinePos belongs only to the balloon, so it is added after the text box's shared Overall
    // keys.
    overallKeys.push_back(
        {QStringLiteral("Overall"), QStringLiteral("LinePos"), overall.linePos, PropertyKey::Int, {}, {}});
    RegisterKeys(QStringLiteral("ShapeBallon"),
                 {overallKeys, m_items.ViewKeys(),
                  LineStartKeys(view.lineColor, view.lineWidth, view.startPointStyle, view.startPointSize),
                  FontKeys(*m_font)});
    return true;
}

}  // namespace vndefval
