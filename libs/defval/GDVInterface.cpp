/*
 * Implements the contract for a kind holder by handing each call to its sub-pages through the
 * GDVPages helpers, and builds the kind's branch of the page tree once every sub-page window
 * exists.
 */
#include "libs/defval/GDVInterface.h"

#include "libs/defval/DefValApp.h"

#include <stdexcept>

namespace vndefval {

// The base loads nothing; GDVPropertySubPage overrides this to find its kind and group in the
// document.
void GDVInterfaceWnd::ResetFrom(const XmlElement&)
{
}

GDVInterfaceTop::GDVInterfaceTop(QWidget* parent, const QString& name, unsigned int label)
    : GDVInterface(name), m_parent(parent), m_label(label)
{
}

std::unique_ptr<XmlElement> GDVInterfaceTop::BuildXml()
{
    // One child element per sub-page, in the order the kind's constructor added them.
    auto kind = std::make_unique<XmlElement>(name);
    GDVPages::AddXml(m_subPages, *kind);
    return kind;
}

void GDVInterfaceTop::SetXml(const XmlElement& element)
{
    GDVPages::SetXml(m_subPages, element);
}

bool GDVInterfaceTop::IsModified()
{
    return GDVPages::IsModified(m_subPages);
}

void GDVInterfaceTop::ClearModified()
{
    GDVPages::ClearModified(m_subPages);
}

std::unique_ptr<GDVPageNode> GDVInterfaceTop::CreatePages()
{
    // Pages created earlier are skipped. One failed creation throws before any node is built.
    for (const auto& page : m_subPages)
        if (!page->IsCreated() && !page->CreateWindow())
            throw std::runtime_error("");
    auto node = std::make_unique<GDVPageNode>();
    node->label = LoadResString(m_label);
    // Choosing the kind's own entry shows its first sub-page; a kind with no sub-pages shows none.
    node->page = m_subPages.empty() ? nullptr : m_subPages.front().get();
    for (const auto& page : m_subPages) {
        auto child = std::make_unique<GDVPageNode>();
        // Overall and View each get their own label resource; any other group name, such as Font,
        // takes 203.
        child->label = LoadResString(page->name == QLatin1String("Overall") ? 208
                                     : page->name == QLatin1String("View")  ? 206
                                                                             : 203);
        child->page = page.get();
        node->children.push_back(std::move(child));
    }
    return node;
}

}  // namespace vndefval
