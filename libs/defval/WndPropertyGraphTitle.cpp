/*
 * Fills the graph title's property window. AddProperties adds the eight Overall items, View and
 * Font, and registers them under "GraphTitle"; only Pos and AutoSizing carry a rule. SetXml reads
 * the host's text and then runs the position and frame-and-back rules, which reading alone does
 * not run.
 */
#include "libs/defval/WndPropertyGraphTitle.h"

#include "libs/defval/DefValApp.h"

namespace vndefval {

WndPropertyGraphTitle::WndPropertyGraphTitle()
    : m_overall(std::make_shared<PPSGraphTitleOverall>()), m_view(std::make_shared<PPSGraphTitleView>()),
      m_font(std::make_shared<PPSFont>())
{
    setObjectName(QStringLiteral("WndPropertyGraphTitle"));
}

WndPropertyGraphTitle::~WndPropertyGraphTitle() = default;

QString WndPropertyGraphTitle::GetTitle()
{
    return LoadResString(204);
}

bool WndPropertyGraphTitle::AddProperties()
{
    PPSGraphTitleOverall& overall = *m_overall;
    BuildPPSGraphTitleOverall(overall);
    AddGroup(LoadGroupLabelOverall(), {overall.visible, overall.text, overall.textAlignment, overall.pos,
                                       overall.autoSizing, overall.anchorH, overall.anchorV, overall.lock});
    AddFrameViewGroup(*m_view);
    AddFontGroup(*m_font);

    const QString group = QStringLiteral("Overall");
    // One position rule is shared by Pos and AutoSizing, so changing either one re-runs
    // PositionRule on the whole Overall set before the key is sent.
    const auto position = [&overall] { PositionRule(overall); };
    const std::vector<PropertyKey> keys{
        {group, QStringLiteral("Visible"), overall.visible, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("Text"), overall.text, PropertyKey::Text, {}, {}},
        {group, QStringLiteral("TextAlignment"), overall.textAlignment, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("Pos"), overall.pos, PropertyKey::Int, position, {}},
        {group, QStringLiteral("AutoSizing"), overall.autoSizing, PropertyKey::Int, position, {}},
        {group, QStringLiteral("AnchorH"), overall.anchorH, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("AnchorV"), overall.anchorV, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("Lock"), overall.lock, PropertyKey::Int, {}, {}},
    };
    RegisterKeys(QStringLiteral("GraphTitle"), {keys, FrameViewKeys(*m_view), FontKeys(*m_font)});
    return true;
}

int WndPropertyGraphTitle::SetXml(const char* text)
{
    ReadKeys(text);
    // Both rules run after the whole text is read, so they see every value it contains.
    PositionRule(*m_overall);
    FrameViewRules(*m_view);
    return 1;
}

}  // namespace vndefval
