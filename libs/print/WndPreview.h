#pragma once

// The preview pane: renders the current page into the page image when its layout is needed (size,
// mode, page or geometry changed) and otherwise only paints the stored image, so scrolling never
// calls the page. In page-width mode a vertical scroll bar moves the page.

#include "libs/print/PreviewMode.h"
#include "libs/print/PrintLayer.h"
#include "libs/print/PrintPageInfo.h"
#include "libs/print/PrintPageNothing.h"

#include <QAbstractScrollArea>

#include <memory>

namespace vnPrint {

class WndPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int PageWidthMode = 0;
    static constexpr int WholePageMode = 1;
    static constexpr COLORREF PageColor = 0xFFFFFF;

    explicit WndPreview(QWidget* parent = nullptr);

    // Null selects the pane's own empty page. Marks the layout as needed.
    void SetPage(VnPrintPage* page);
    // The current page object, never null.
    VnPrintPage* GetPage() { return m_page ? m_page : &m_nothing; }
    PrintPageInfo& GetInfo() { return m_info; }

    // 0 page width, 1 whole page; other values and the current mode change nothing.
    void SetPreviewMode(int mode);
    int GetPreviewMode() const { return m_mode; }
    PreviewMode& GetMode() const { return *m_previewMode; }

    // The page is rendered again at the next paint.
    void SetLayoutNeeded();
    bool IsLayoutNeeded() const { return m_layoutNeeded; }

    RECT GetClientRect() const;
    // The page image; the part of the page's size holds the rendered page.
    const QImage& GetPageImage() { return m_pageImage.GetImage(); }
    // Page-width mode: positions 0 to `maximum` with `page` of them in view.
    void SetScrollInfo(int maximum, int page);
    int GetScrollPosition() const;

    // Lays the page out for the pane and draws it into the page image: the whole physical page is
    // mapped onto the image, so the page draws in printer units.
    void RenderPage();

Q_SIGNALS:
    // A rendering changed the page count.
    void PageCountChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    PrintLayer m_pageImage;
    VnPrintPage* m_page = nullptr;
    PrintPageNothing m_nothing;
    PrintPageInfo m_info;
    bool m_layoutNeeded = true;
    bool m_painting = false;
    int m_mode = -1;
    std::shared_ptr<PreviewMode> m_previewMode;
};

}  // namespace vnPrint
