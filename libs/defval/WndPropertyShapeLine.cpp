/*
 * Builds the property window of a line shape from two property sets made in the constructor.
 * AddProperties fills the overall and view groups from them and registers their keys under
 * "ShapeLine". SetXml only reads key values, with no item rules applied afterwards.
 */
#include "libs/defval/WndPropertyShapeLine.h"

#include "libs/defval/DefValApp.h"
#include "libs/defval/WndPropertyShapeKeys.h"

namespace vndefval {

WndPropertyShapeLine::WndPropertyShapeLine()
    : m_overall(std::make_shared<PPSShapeLineOverall>()), m_view(std::make_shared<PPSShapeLineView>())
{
    setObjectName(QStringLiteral("WndPropertyShapeLine"));
}

QString WndPropertyShapeLine::GetTitle()
{
    return LoadResString(228);
}

int WndPropertyShapeLine::SetXml(const char* text)
{
    ReadKeys(text);
    // Always 1: no rules run after the keys are read, unlike the text-box window.
    return 1;
}

bool WndPropertyShapeLine::AddProperties()
{
    PPSShapeLineOverall& overall = *m_overall;
    BuildPPSShapeLineOverall(overall);
    AddGroup(LoadGroupLabelOverall(), {overall.lock, overall.assAxisY});
    PPSShapeLineView& view = *m_view;
    view.Build();
    AddGroup(LoadGroupLabelView(), {view.lineColor, view.lineWidth, view.startPointStyle, view.startPointSize,
                                    view.endPointStyle, view.endPointSize});

    const QString group = QStringLiteral("View");
    // The end-point keys are listed here under the group name "View"; LockAndAxisKeys and
    // LineStartKeys supply the others, and all three lists are registered in one call.
    const std::vector<PropertyKey> endKeys{
        {group, QStringLiteral("EndPointStyle"), view.endPointStyle, PropertyKey::Int, {}, {}},
        {group, QStringLiteral("EndPointSize"), view.endPointSize, PropertyKey::Int, {}, {}},
    };
    RegisterKeys(QStringLiteral("ShapeLine"),
                 {LockAndAxisKeys(overall.lock, overall.assAxisY),
                  LineStartKeys(view.lineColor, view.lineWidth, view.startPointStyle, view.startPointSize), endKeys});
    return true;
}

}  // namespace vndefval
