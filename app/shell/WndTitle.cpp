/*
 * Paints the pane shown while no graph is loaded and passes file drops on to the graph window's
 * handlers. Draw either copies the loaded picture over white or falls back to a gradient with text
 * drawn through the engine's string drawer. paintEvent only opens a painter and calls Draw. Both
 * drag handlers use WndVarnelGraph::AcceptsDrop as their test.
 */
#include "app/shell/WndTitle.h"

#include "app/core/AppModel.h"
#include "app/core/ResourceDll.h"
#include "app/shell/WndVarnelGraph.h"
#include "core/graph/GdiDrawStr.h"
#include "platform/draw/CDC.h"
#include "platform/draw/DrawingManager.h"

#include <QDropEvent>
#include <QPainter>

namespace {

constexpr COLORREF kPaleCyan = 0xFFFFDE;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kTitleColor = 0xC00000;
constexpr COLORREF kBannerColor = 0x00C000;
constexpr BYTE kCentred = 0x22;  // centred horizontally and vertically

// Builds a fresh drawer on each call with its own color, alignment and size, so the settings for
// the title and for the banner stay apart.
void DrawCentred(CDC& dc, const QString& text, COLORREF color, int size, const RECT& rect)
{
    vngGraph::GdiDrawStr drawer(nullptr);
    drawer.SetTextColor(color);
    drawer.SetAlignment(kCentred);
    drawer.SetFontSize(size);
    drawer.RecreateFont();
    drawer.Draw(&dc, text, rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace

WndTitle::WndTitle(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
}

WndTitle::~WndTitle() = default;

bool WndTitle::Create(QWidget* parent)
{
    setParent(parent);
    setFocusPolicy(Qt::TabFocus);
    setAcceptDrops(true);
    setGeometry(0, 0, 1, 1);
    picture = ResourceDll::ProgramModule().LoadBitmap(kPictureId);
    show();
    return true;
}

void WndTitle::Draw(QPainter& painter)
{
    const QRect client = rect();
    if (!picture.isNull()) {
        painter.fillRect(client, Qt::white);
        // The picture is drawn from the top-left corner and cut to the client size; the white fill
        // covers any part it does not reach, since the widget paints opaquely.
        painter.drawImage(QPoint(0, 0), picture, client);
        return;
    }
    CDC dc(&painter);
    const RECT area{0, 0, client.width(), client.height()};
    CDrawingManager(dc).Fill4ColorsGradient(area, kPaleCyan, kBlack, kBlack, kPaleCyan, true, 50);
    DrawCentred(dc, QStringLiteral("Varnel Graph"), kTitleColor, 24, area);
    const AppModel* model = FindAppModel();
    if (model && model->debugMode != 0) {
        RECT banner = area;
        // The banner covers the bottom third: for a height of 300, its top is 300 - 100 = 200.
        banner.top = area.bottom - area.bottom / 3;
        DrawCentred(dc, QStringLiteral("デバッグモードで起動しています。"), kBannerColor, 16, banner);
    }
}

void WndTitle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter);
}

void WndTitle::dragEnterEvent(QDragEnterEvent* event)
{
    if (WndVarnelGraph::AcceptsDrop(*event->mimeData()))
        event->acceptProposedAction();
}

void WndTitle::dropEvent(QDropEvent* event)
{
    if (!WndVarnelGraph::AcceptsDrop(*event->mimeData()))
        return;
    event->acceptProposedAction();
    WndVarnelGraph::OnDropFiles(*event->mimeData());
}
