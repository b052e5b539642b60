#pragma once

// The base of the property sub-pages of the options dialog: a child window (template 2201) with
// a property grid and, when the sub-page turns it on, a preview area under the grid framed by
// the group box 2524, into which the host draws its sample. A change the user commits in the grid
// runs the handler the sub-page registered for the item, then the preview's update, then tells
// the options dialog by a queued call (its Apply button follows once the change handling is done).

#include "kits/propgrid/PGCBase.h"
#include "libs/defval/GDVInterface.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

#include <QWidget>

#include <functional>
#include <map>

class CDC;
class QGroupBox;

namespace vndefval {

class DlgPGCPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned int TemplateId = 2201;
    static constexpr int IdPreviewGroup = 2524;

    explicit DlgPGCPreview(QWidget* parent);
    ~DlgPGCPreview() override;

    // The window's content: the grid (no header, no description area, the sub-page's font) with
    // its change function, the items (AddProperties), the layout. False only when the resources
    // lack template 2201; the page then stays without content. A page whose AddProperties fails
    // keeps its grid without the layout.
    bool OnInitDialog();

    // Fills the grid and the handler map; the base answers true.
    virtual bool AddProperties();
    // The layout of grid, group box and preview rectangle (nothing before the content exists).
    virtual void LayoutControls();
    // Runs the item's handler when it has one, then UpdatePreview when the preview is on.
    virtual void OnPropertyChanged(CMFCPropertyGridProperty* prop);
    // Sub-pages give their group to the host's sample and invalidate the preview; the base does
    // nothing.
    virtual void UpdatePreview();
    // Sub-pages let the host draw its sample into the rectangle; the base does nothing.
    virtual void DrawPreview(CDC* dc, CRect rect);

    vngMFC::PGCBase& Grid() const { return *m_grid; }
    QGroupBox* PreviewGroup() const { return m_group; }
    const CRect& PreviewRect() const { return m_previewRect; }
    bool IsPreviewOn() const { return m_previewOn != 0; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The handler run when the item changes (one per item).
    void SetHandler(CMFCPropertyGridProperty* item, std::function<void()> handler) { m_handlers[item] = std::move(handler); }
    // Invalidates the preview rectangle (the next paint draws it again).
    void InvalidatePreview();

    vngMFC::PGCBase* m_grid;
    std::map<CMFCPropertyGridProperty*, std::function<void()>> m_handlers;
    int m_visibleRows = 0;  // grid rows kept above the preview; 0: the top-level items plus one
    int m_previewOn = 0;

private:
    QGroupBox* m_group;
    CRect m_previewRect{};
    CRgn m_previewRegion;
    bool m_initialized = false;
};

}  // namespace vndefval
