/*
 * Fills the legend's property window. The View group extends the frame-and-back items with Label
 * and four margins, and the keys are registered under "Legend". The frame-and-back key list is
 * reused, but its BackColor1 rule is swapped for the legend's own. The four margin items share one
 * Padding key written through ExchangeLegendPadding. SetXml reads the text and then applies the
 * position and frame-and-back rules.
 */
#include "libs/defval/WndPropertyLegend.h"

#include "libs/defval/DefValApp.h"

#include <algorithm>

namespace vndefval {

WndPropertyLegend::WndPropertyLegend()
    : m_overall(std::make_shared<PPSLegendOverall>()), m_view(std::make_shared<PPSLegendView>()),
      m_font(std::make_shared<PPSFont>())
{
    setObjectName(QStringLiteral("WndPropertyLegend"));
}

WndPropertyLegend::~WndPropertyLegend() = default;

QString WndPropertyLegend::GetTitle()
{
    return LoadResString(205);
}

bool WndPropertyLegend::AddProperties()
{
    PPSLegendOverall& overall = *m_overall;
    BuildPPSLegendOverall(overall);
    AddGroup(LoadGroupLabelOverall(), {overall.visible, overall.pos, overall.autoSizing, overall.anchorH,
                                       overall.anchorV, overall.maxCh, overall.row, overall.column});
    PPSLegendView& view = *m_view;
    // The legend builds its own View set instead of calling AddFrameViewGroup, because its group
    // also holds Label and the margins.
    BuildPPSLegendView(view);
    AddGroup(LoadGroupLabelView(),
             {view.label, view.frameColor, view.frameWidth, view.frameRound, view.gradation, view.backColor1,
              view.backColor2, view.shadowDepth, view.paddingLeft, view.paddingTop, view.paddingRight,
              view.paddingBottom});
    AddFontGroup(*m_font);

    const QString group = QStringLiteral("Overall");
    const auto position = [&overall] { PositionRule(overall); };
    const std::vector<PropertyKey> overallKeys{
        {group, QStringLiteral("Visible"), overall.visible, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("Pos"), overall.pos, PropertyKey::Int, position, {}},
        {group, QStringLiteral("AutoSizing"), overall.autoSizing, PropertyKey::Int, position, {}},
        {group, QStringLiteral("AnchorH"), overall.anchorH, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("AnchorV"), overall.anchorV, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("MaxCh"), overall.maxCh, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("Row"), overall.row, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("Column"), overall.column, PropertyKey::Int, {}, {}},
    };
    const QString viewGroup = QStringLiteral("View");
    std::vector<PropertyKey> viewKeys = FrameViewKeys(view);
    // The legend's back colour also shows or hides the margins.
    std::find_if(viewKeys.begin(), viewKeys.end(), [&view](const PropertyKey& key) {
        return key.item == view.backColor1;
    })->rule = [&view] { BackColorRule(view); };
    viewKeys.push_back({viewGroup, QStringLiteral("Label"), view.label, PropertyKey::Int, {}, {}});
    // One exchange serves all four margins, so a change to any margin writes the whole Padding key
    // with flag 0, and reading fills them with flag 1.
    const auto padding = [&view](XmlElement& element, int flag) { ExchangeLegendPadding(view, flag, element); };
    for (CMFCPropertyGridProperty* margin : {view.paddingLeft, view.paddingTop, view.paddingRight, view.paddingBottom})
        viewKeys.push_back({viewGroup, QStringLiteral("Padding"), margin, PropertyKey::Exchange, {}, padding});
    RegisterKeys(QStringLiteral("Legend"), {overallKeys, viewKeys, FontKeys(*m_font)});
    return true;
}

// Reading runs no rules, so the position and frame-and-back rules follow it.
int WndPropertyLegend::SetXml(const char* text)
{
    ReadKeys(text);
    PositionRule(*m_overall);
    FrameViewRules(*m_view);
    return 1;
}

}  // namespace vndefval
