/*
 * Implements the preview pane as a scroll area whose viewport paints a cached page image. Setting
 * the page, changing the mode or resizing only marks the layout as needed and schedules a repaint.
 * The next paintEvent lets the mode object lay out, sizes the image, renders the page once and
 * emits PageCountChanged if the count moved; the mode object then paints the image. Scrolling and
 * wheel turns only repaint, so they never call the page.
 */
#include "libs/print/WndPreview.h"

#include "platform/draw/CDC.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

namespace vnPrint {

WndPreview::WndPreview(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Both bars stay hidden; the vertical bar still stores the scroll position that SetScrollInfo,
    // the wheel and painting use.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::ArrowCursor);
    // m_mode starts at -1, so this call always creates the whole-page mode object; otherwise
    // m_previewMode would be null at the first paint.
    SetPreviewMode(WholePageMode);
}

void WndPreview::SetPage(VnPrintPage* page)
{
    m_page = page;
    SetLayoutNeeded();
}

void WndPreview::SetPreviewMode(int mode)
{
    // Asking for the current mode returns early and keeps the existing mode object and its layout.
    if (mode == m_mode)
        return;
    if (mode == WholePageMode)
        m_previewMode = std::make_shared<PreviewModePageOne>();
    else if (mode == PageWidthMode)
        m_previewMode = std::make_shared<PreviewModeWidth>();
    else
        return;
    m_mode = mode;
    SetLayoutNeeded();
}

void WndPreview::SetLayoutNeeded()
{
    m_layoutNeeded = true;
    viewport()->update();
}

RECT WndPreview::GetClientRect() const
{
    return RECT{0, 0, viewport()->width(), viewport()->height()};
}

void WndPreview::SetScrollInfo(int maximum, int page)
{
    // The last position shows the page's end with `page` positions in view.
    QScrollBar* bar = verticalScrollBar();
    // With maximum 999 and 200 positions in view, last is 800, so 800..999 is the final screen. A
    // view as tall as the range or taller gives 0 and disables the bar.
    const int last = std::max(0, maximum - page + 1);
    bar->setRange(0, last);
    bar->setPageStep(std::max(1, page));
    bar->setEnabled(last > 0);
}

int WndPreview::GetScrollPosition() const
{
    return verticalScrollBar()->value();
}

void WndPreview::RenderPage()
{
    const SIZE size = m_previewMode->GetPageSize();
    QImage& image = m_pageImage.GetImage();
    QPainter painter;
    const int physicalWidth = m_info.GetPhysicalWidth();
    const int physicalHeight = m_info.GetPhysicalHeight();
    // The painter begins only when the image and both page sizes are usable, so the scale below
    // never divides by zero.
    if (size.cx > 0 && size.cy > 0 && physicalWidth > 0 && physicalHeight > 0 && !image.isNull()
        && painter.begin(&image)) {
        painter.fillRect(QRect(0, 0, size.cx, size.cy), ToQColor(PageColor));
        painter.setWorldTransform(
            QTransform::fromScale(double(size.cx) / physicalWidth, double(size.cy) / physicalHeight));
        // Pictures the page copies in at printer resolution are scaled down smoothly.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    m_info.SetOffsets(0, 0);
    // Without a surface (no device, no room) the DC draws nothing, and the page still counts its
    // pages.
    CDC dc(&painter);
    VnPrintPage* page = GetPage();
    page->Prepare(&dc, &m_info, 1);
    // EndDraw runs on scope exit, so a completed Prepare is paired with it even when Draw throws.
    struct EndDraw {
        VnPrintPage* page;
        ~EndDraw() { page->EndDraw(1); }
    } endDraw{page};
    page->Draw(&dc, &m_info, 1);
}

void WndPreview::paintEvent(QPaintEvent*)
{
    // A paint that arrives while one is still running returns at once.
    if (m_painting)
        return;
    m_painting = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_painting};
    if (m_layoutNeeded) {
        // Cleared before rendering, so a failing render is not retried on every repaint until the
        // layout is marked as needed again.
        m_layoutNeeded = false;
        m_previewMode->Layout(this);
        const SIZE size = m_previewMode->GetPageSize();
        m_pageImage.Reserve(size.cx, size.cy);
        // Taken before rendering so it can be compared afterwards.
        const int pageCount = m_info.GetPageCount();
        try {
            RenderPage();
        } catch (const std::exception& e) {
            qWarning("The print preview could not draw the page: %s", e.what());
        }
        if (pageCount != m_info.GetPageCount())
            Q_EMIT PageCountChanged();
    }
    QPainter painter(viewport());
    m_previewMode->Paint(this, painter);
}

void WndPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    SetLayoutNeeded();
}

void WndPreview::wheelEvent(QWheelEvent* event)
{
    // Whole-page mode ignores the wheel.
    if (m_mode != PageWidthMode)
        return;
    // 10 pixels a notch, up for a forward turn.
    const int delta = event->angleDelta().y();
    QScrollBar* bar = verticalScrollBar();
    // angleDelta is 120 per standard notch. A value of 50 with one forward notch (delta 120)
    // becomes 50 - 10 = 40; the result is clamped to 0..maximum.
    bar->setValue(std::clamp(bar->value() - (10 * delta) / 120, 0, bar->maximum()));
    viewport()->update();
}

void WndPreview::scrollContentsBy(int, int)
{
    // The bar's value is read at paint time, so a repaint is all a scroll needs.
    viewport()->update();
}

}  // namespace vnPrint
