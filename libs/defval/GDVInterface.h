#pragma once

// The contract between the options dialog and its pages: every page object (and the dialog
// itself) builds its part of the default-value document, loads it, says whether anything differs
// from the values last applied and takes the current values as applied.

#include <QString>

#include <memory>
#include <vector>

struct XmlElement;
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
