/*
 * Builds the property window of a text box from three property sets made in the constructor.
 * m_items works on the overall and view sets, supplies their keys, and applies the rules between
 * items once SetXml has read the values.
 */
#include "libs/defval/WndPropertyShapeTextBox.h"

#include "libs/defval/DefValApp.h"

namespace vndefval {

WndPropertyShapeTextBox::WndPropertyShapeTextBox()
    : m_overall(std::make_shared<PPSShapeTextBoxOverall>()), m_view(std::make_shared<PPSShapeTextBoxView>()),
      m_font(std::make_shared<PPSFont>()), m_items{*m_overall, *m_view}
{
    setObjectName(QStringLiteral("WndPropertyShapeTextBox"));
}

QString WndPropertyShapeTextBox::GetTitle()
{
    return LoadResString(230);
}

int WndPropertyShapeTextBox::SetXml(const char* text)
{
    ReadKeys(text);
    // Rules run only after every key is read, because one item's visibility depends on another
    // item's loaded value.
    m_items.ApplyRules();
    return 1;
}

bool WndPropertyShapeTextBox::AddProperties()
{
    PPSShapeTextBoxOverall& overall = *m_overall;
    overall.Build();
    AddGroup(LoadGroupLabelOverall(), {overall.lock, overall.assAxisY, overall.text, overall.textAlignment});
    AddFrameViewGroup(*m_view);
    AddFontGroup(*m_font);
    RegisterKeys(QStringLiteral("ShapeTextBox"), {m_items.OverallKeys(), m_items.ViewKeys(), FontKeys(*m_font)});
    return true;
}

}  // namespace vndefval
