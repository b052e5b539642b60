#pragma once

// The base of the property windows: a child window of the host's pane filled by its property grid
// (no header, no description area). The derived window fills the grid, gives each item a handler
// that sends the changed key to the host (OnValuesChanged) and shows the values of the host's
// texts. A property window never marks changed values: its items' modified colours are black.

#include "app/shared/propgrid/PGCBase.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

#include <QWidget>

#include <functional>
#include <map>

class VnGraphDefValWndPropertyCallbacks;

namespace vndefval {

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
    // Every item, through groups, draws a change in black.
    void ResetPropertyGridSubItems();

    void resizeEvent(QResizeEvent* event) override;

    CFont m_font;
    VnGraphDefValWndPropertyCallbacks* m_callbacks = nullptr;
    vngMFC::PGCBase* m_grid = nullptr;
    std::map<CMFCPropertyGridProperty*, std::function<void()>> m_handlers;
};

}  // namespace vndefval
