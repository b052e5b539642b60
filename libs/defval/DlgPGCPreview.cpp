/*
 * The property sub-page base. The constructor places a hidden page with a placeholder grid and the
 * group box at their designed spots. OnInitDialog configures the grid and wires its change
 * function. LayoutControls then splits the page between grid and preview and runs again on every
 * resize. Paints draw the sample clipped to the preview rectangle.
 */
#include "libs/defval/DlgPGCPreview.h"

#include "libs/defval/DefValApp.h"
#include "libs/defval/VnGraphDefValWndImpl.h"
#include "platform/draw/CDC.h"
#include "platform/widgets/DialogUnits.h"

#include <QGroupBox>
#include <QPainter>

#include <algorithm>

namespace vndefval {

DlgPGCPreview::DlgPGCPreview(QWidget* parent)
    : QWidget(parent), m_grid(new vngMFC::PGCBase(this)), m_group(new QGroupBox(this))
{
    hide();
    // A tab stop of the dialog that hands its focus to the grid, as compound widgets do: the
    // dialog's tab order can place the page with the grid inside it.
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_grid);
    resize(DialogUnits(*this, 316, 184));
    const QSize origin = DialogUnits(*this, 7, 163);
    const QSize size = DialogUnits(*this, 302, 14);
    m_group->setGeometry(origin.width(), origin.height(), size.width(), size.height());
    // The grid gets only a placeholder size here; LayoutControls gives it its real place once the
    // content exists.
    m_grid->setGeometry(0, 0, 1, 1);
}

DlgPGCPreview::~DlgPGCPreview()
{
    // The grid's change function reaches this page: the grid goes first.
    delete m_grid;
}

bool DlgPGCPreview::OnInitDialog()
{
    const auto texts = LoadResDialog(TemplateId);
    if (!texts)
        return false;
    m_group->setTitle(texts->ControlText(IdPreviewGroup));
    m_grid->setFocusPolicy(Qt::StrongFocus);
    m_grid->EnableHeaderCtrl(false);
    m_grid->EnableDescriptionArea(false);
    m_grid->SetVSDotNetLook(true);
    m_grid->setFont(font());
    m_grid->changeHandler = [this](CMFCPropertyGridProperty* prop) {
        OnPropertyChanged(prop);
        PostPageChanged();
    };
    if (!AddProperties())
        return true;
    m_initialized = true;
    LayoutControls();
    return true;
}

bool DlgPGCPreview::AddProperties()
{
    return true;
}

void DlgPGCPreview::LayoutControls()
{
    if (!m_initialized)
        return;
    m_group->setVisible(m_previewOn != 0);
    const QRect client = rect();
    if (!m_previewOn) {
        m_grid->setGeometry(0, 0, client.width(), client.height());
        return;
    }
    // The margin lives on the application object, so the first page laid out fixes it for every
    // later layout; 0 means not yet taken, and then it becomes half the group box's height.
    int& margin = TheApp().PreviewMargin;
    if (margin == 0)
        margin = m_group->height() / 2;
    const int rows = m_visibleRows != 0 ? m_visibleRows : m_grid->GetPropertyCount() + 1;
    // The grid keeps rows times row height, but the preview is never lower than eight margins.
    // Example: client height 400, 5 rows of 20 and margin 10 give preview max(290, 80) = 290 and
    // grid height 100, with the margin between them.
    const int preview = std::max(client.height() - rows * m_grid->GetRowHeight() - margin, 8 * margin);
    const int gridHeight = client.height() - margin - preview;
    m_grid->setGeometry(0, 0, client.width(), gridHeight);
    m_group->setGeometry(0, gridHeight + margin, client.width(), preview);
    const QRect box = m_group->geometry();
    // The sample area sits 8 pixels inside the box's sides and bottom and 24 below its top, clear
    // of the title; the +1 turns Qt's inclusive right and bottom into a CRect's exclusive edges.
    m_previewRect = CRect{box.left() + 8, box.top() + 24, box.right() + 1 - 8, box.bottom() + 1 - 8};
    m_previewRegion.CreateRectRgnIndirect(m_previewRect);
}

void DlgPGCPreview::OnPropertyChanged(CMFCPropertyGridProperty* prop)
{
    if (const auto found = m_handlers.find(prop); found != m_handlers.end())
        found->second();
    if (m_previewOn)
        UpdatePreview();
}

void DlgPGCPreview::UpdatePreview()
{
}

void DlgPGCPreview::DrawPreview(CDC*, CRect)
{
}

void DlgPGCPreview::InvalidatePreview()
{
    update(m_previewRect.left, m_previewRect.top, RectWidth(m_previewRect), RectHeight(m_previewRect));
}

void DlgPGCPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
}

void DlgPGCPreview::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_previewOn || !m_initialized)
        return;
    QPainter painter(this);
    CDC dc(&painter);
    // Clipping to the preview region keeps the sample inside the group box frame; the clip is
    // dropped again before the painter ends.
    dc.SelectClipRgn(&m_previewRegion);
    DrawPreview(&dc, m_previewRect);
    dc.SelectClipRgn(nullptr);
}

}  // namespace vndefval
