#pragma once

// The base of the property windows: a child window of the host's pane filled by its property grid
// (no header, no description area). The derived window fills the grid, gives each item a handler
// that sends the changed key to the host (OnValuesChanged) and shows the values of the host's
// texts. A property window never marks changed values: its items' modified colours are black.

#include "kits/propgrid/PGCBase.h"
#include "core/io/XmlReadHelper.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class VnGraphDefValWndPropertyCallbacks;
struct XmlElement;

namespace vndefval {

struct PPSFont;
struct PPSFrameView;

// One key of a property window's kind: where it sits, the item that holds its value and how the
// value is written, and the rule that runs before a change of the item is sent.
struct PropertyKey {
    enum Kind { Int, Color, Text, Exchange };
    QString group;  // "Overall", "View" or "Font"
    QString name;
    CMFCPropertyGridProperty* item = nullptr;
    Kind kind = Int;
    std::function<void()> rule;
    // Kind Exchange (a key of several items, or of elements of its own): flag 0 writes the key
    // into the group element, flag 1 reads it from there.
    std::function<void(XmlElement& group, int flag)> exchange;
};

// The View keys of the seven frame-and-back items with their rules, and the Font keys.
std::vector<PropertyKey> FrameViewKeys(PPSFrameView& set);
std::vector<PropertyKey> FontKeys(PPSFont& set);

class WndProperty : public QWidget {
    Q_OBJECT
public:
    WndProperty();
    ~WndProperty() override;

    // False without callbacks, or when the window, its grid or its items cannot be made.
    bool Create(QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks);
    // The grid fills the client area.
    void LayoutGrid();
    // The window's and the grid's font from now on.
    void SetGridFont(const LOGFONTW* font);

    // The pane caption of the kind.
    virtual QString GetTitle() = 0;
    // Shows the values of a text of the window's kind; 1.
    virtual int SetXml(const char* text) = 0;

    vngMFC::PGCBase* Grid() const { return m_grid; }
    const CFont& Font() const { return m_font; }

protected:
    virtual bool CreateWnd(QWidget* parent);
    virtual bool CreateGrid();
    // Fills the grid and the handler map and gives the grid RunChangeHandler; the base adds nothing.
    virtual bool AddProperties();
    // Runs the handler of the changed item; an item without one changes nothing.
    void RunChangeHandler(CMFCPropertyGridProperty* item);
    // Adds a group of the items, expanded, to the grid.
    void AddGroup(const QString& label, std::initializer_list<CMFCPropertyGridProperty*> items);
    // Builds the set and adds its items as the group "外観" in set order.
    void AddFrameViewGroup(PPSFrameView& set);
    // Builds the set and adds its items as the group "フォント": Name, Size, Style, Color.
    void AddFontGroup(PPSFont& set);
    // The keys of kind element `kind` from the tables: each item gets a handler that runs the key's
    // rule and sends the key alone, the grid gets RunChangeHandler, and the reader reads each key at
    // "GDV/<kind>/<group>/<name>" from the first element of that name in its group.
    void RegisterKeys(const QString& kind, std::initializer_list<std::vector<PropertyKey>> tables);
    // Reads the keys of a text up to its zero byte; a text that is not well-formed keeps the keys
    // read before the fault.
    void ReadKeys(const char* text);
    // Every item, through groups, draws a change in black.
    void ResetPropertyGridSubItems();

    void resizeEvent(QResizeEvent* event) override;

    CFont m_font;
    VnGraphDefValWndPropertyCallbacks* m_callbacks = nullptr;
    vngMFC::PGCBase* m_grid = nullptr;
    std::map<CMFCPropertyGridProperty*, std::function<void()>> m_handlers;

private:
    void RegisterChangeHandler(const PropertyKey& key);
    void RegisterReader(const PropertyKey& key);
    // "GDV" > kind > the group to the host; a document the writer cannot make (a character XML
    // cannot carry) is not sent.
    void SendGroup(std::unique_ptr<XmlElement> group);

    QString m_kind;
    vngApp::XmlReadHelper m_reader;
};

}  // namespace vndefval
