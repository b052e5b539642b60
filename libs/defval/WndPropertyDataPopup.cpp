/*
 * Fills the data pop-up's property window. AddProperties adds Overall, View and Font in grid order
 * and registers them under the kind "DataPopup". SetXml reads the host's text and then runs the
 * frame-and-back rules.
 */
#include "libs/defval/WndPropertyDataPopup.h"

#include "libs/defval/DefValApp.h"

namespace vndefval {

WndPropertyDataPopup::WndPropertyDataPopup()
    : m_overall(std::make_shared<PPSDataPopupOverall>()), m_view(std::make_shared<PPSDataPopupView>()),
      m_font(std::make_shared<PPSFont>())
{
    setObjectName(QStringLiteral("WndPropertyDataPopup"));
}

WndPropertyDataPopup::~WndPropertyDataPopup() = default;

QString WndPropertyDataPopup::GetTitle()
{
    return LoadResString(227);
}

bool WndPropertyDataPopup::AddProperties()
{
    PPSDataPopupOverall& overall = *m_overall;
    BuildPPSDataPopupOverall(overall);
    // Build must run before AddGroup, because it makes the items the group holds.
    AddGroup(LoadGroupLabelOverall(), {overall.visiblePopup, overall.visibleDate, overall.visibleTime});
    AddFrameViewGroup(*m_view);
    AddFontGroup(*m_font);

    const QString group = QStringLiteral("Overall");
    const std::vector<PropertyKey> keys{
        {group, QStringLiteral("VisiblePopup"), overall.visiblePopup, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("VisibleDate"), overall.visibleDate, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("VisibleTime"), overall.visibleTime, PropertyKey::Int, {}, {}},
    };
    RegisterKeys(QStringLiteral("DataPopup"), {keys, FrameViewKeys(*m_view), FontKeys(*m_font)});
    return true;
}

int WndPropertyDataPopup::SetXml(const char* text)
{
    ReadKeys(text);
    // Reading sets the items without running their rules, so the frame-and-back visibility is
    // worked out again from the values that were read.
    FrameViewRules(*m_view);
    return 1;
}

}  // namespace vndefval
