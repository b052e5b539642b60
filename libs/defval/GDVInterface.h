#pragma once

// The contract between the options dialog and its pages: every page object (and the dialog
// itself) builds its part of the default-value document, loads it, says whether anything differs
// from the values last applied and takes the current values as applied.

#include "core/base/XmlElement.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

class QWidget;

namespace vndefval {

class GDVInterface {
public:
    explicit GDVInterface(const QString& name) : name(name) {}
    virtual ~GDVInterface() = default;

    GDVInterface(const GDVInterface&) = delete;
    GDVInterface& operator=(const GDVInterface&) = delete;

    // A new element named `name` holding this page's part; the caller owns it.
    virtual std::unique_ptr<XmlElement> BuildXml() = 0;
    // Loads an element of the shape BuildXml makes; missing keys leave their items as they are.
    virtual void SetXml(const XmlElement& element) = 0;
    virtual bool IsModified() = 0;
    virtual void ClearModified() = 0;

    // The element name: the kind for a holder ("GraphTitle", "Ch", ...), the group for a sub-page
    // ("Overall", "View", "Font").
    const QString name;
};

// The contract answered for a list of pages, each the child element of its own name (a kind's
// sub-pages under the kind, the dialog's kinds under "GDV"): built in list order, each loaded from
// the first child of its name when there is one, modified when any is, all cleared.
namespace GDVPages {

template <class Pages>
void AddXml(const Pages& pages, XmlElement& parent)
{
    for (const auto& page : pages)
        if (std::unique_ptr<XmlElement> element = page->BuildXml())
            parent.AddChild(std::move(element));
}

template <class Pages>
void SetXml(const Pages& pages, const XmlElement& parent)
{
    for (const auto& page : pages)
        if (const XmlElement* element = parent.FindChild(page->name))
            page->SetXml(*element);
}

template <class Pages>
bool IsModified(const Pages& pages)
{
    return std::any_of(pages.begin(), pages.end(), [](const auto& page) { return page->IsModified(); });
}

template <class Pages>
void ClearModified(const Pages& pages)
{
    for (const auto& page : pages)
        page->ClearModified();
}

}  // namespace GDVPages

// A sub-page: the contract part of one sub-page window of a kind.
class GDVInterfaceWnd : public GDVInterface {
public:
    GDVInterfaceWnd(const QString& name, QWidget* window) : GDVInterface(name), window(window) {}

    // Loads the sub-page from its kind's group of a whole document (the "GDV" root); nothing
    // when the kind or the group is missing.
    virtual void ResetFrom(const XmlElement& root);

    // The sub-page's window, shown, hidden and laid out by the options dialog.
    QWidget* const window;
    // Creates the window's content once (the grid and its items); false when that failed.
    virtual bool CreateWindow() = 0;
    bool IsCreated() const { return created; }

protected:
    bool created = false;
};

// One entry of the page tree: a label, the sub-page it shows (none for a group) and its children.
struct GDVPageNode {
    QString label;
    GDVInterfaceWnd* page = nullptr;
    std::vector<std::unique_ptr<GDVPageNode>> children;
};

// A kind: the holder of the kind's sub-pages (Overall, View, Font, in this order), answering the
// contract for the whole kind by asking them. Not a window.
class GDVInterfaceTop : public GDVInterface {
public:
    GDVInterfaceTop(QWidget* parent, const QString& name, unsigned int label);

    std::unique_ptr<XmlElement> BuildXml() override;
    void SetXml(const XmlElement& element) override;
    bool IsModified() override;
    void ClearModified() override;

    // Creates the windows of the sub-pages that have none yet (std::runtime_error when one cannot
    // be made), then a new node of the kind (showing its first sub-page) with one child per
    // sub-page.
    virtual std::unique_ptr<GDVPageNode> CreatePages();

    const std::vector<std::shared_ptr<GDVInterfaceWnd>>& SubPages() const { return m_subPages; }

protected:
    // Takes the sub-page as the next one (constructors of the kinds, in the order Overall, View,
    // Font).
    void AddSubPage(std::shared_ptr<GDVInterfaceWnd> page) { m_subPages.push_back(std::move(page)); }

    QWidget* const m_parent;

private:
    unsigned int m_label;
    std::vector<std::shared_ptr<GDVInterfaceWnd>> m_subPages;
};

}  // namespace vndefval
