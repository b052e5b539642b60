/*
 * Drives the property pane, where three grids and five library property windows share one area
 * widget. The show calls hide what was in front, hand over the objects or the target, make the new
 * view current, set the caption and raise the pane. currentGrid is only ever set to a grid, even
 * while a library window is in front, so AdjustLayout and Refresh use it without a check. Resizes
 * of the area, caught by the event filter, stretch the current grid and window over it again.
 */
#include "app/shell/WndProperty.h"

#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "kits/propgrid/PGPBase.h"
#include "app/shell/PGCAxis.h"
#include "app/shell/PGCCh.h"
#include "app/shell/PGCNull.h"

#include <QEvent>
#include <QFontInfo>


namespace {

constexpr unsigned int kIconId = 155;

// The user-interface font as the library's windows take it.
LOGFONTW ToLogFont(const QFont& font)
{
    LOGFONTW log;
    // The height is negative because a LOGFONT height below zero gives the character height in
    // pixels rather than the cell height.
    log.lfHeight = -QFontInfo(font).pixelSize();
    log.lfWeight = font.weight();
    log.lfItalic = font.italic() ? 1 : 0;
    log.lfUnderline = font.underline() ? 1 : 0;
    log.lfStrikeOut = font.strikeOut() ? 1 : 0;
    log.lfFaceName = font.family();
    return log;
}

// Edited values are drawn like the others in the pane, not in red.
void BlackWhenChanged(CMFCPropertyGridProperty& row)
{
    // Rows of other types keep their flags, but their sub-items are still walked.
    if (auto* item = dynamic_cast<vngMFC::PGPBase*>(&row)) {
        item->changedName = 0;
        item->changedValue = 0;
    }
    for (int i = 0; i < row.GetSubItemsCount(); ++i)
        BlackWhenChanged(*row.GetSubItem(i));
}

void Prepare(PGCProperty& grid, const QFont& font)
{
    grid.setFont(font);
    for (int i = 0; i < grid.GetPropertyCount(); ++i)
        BlackWhenChanged(*grid.GetProperty(i));
}

}  // namespace

WndProperty::WndProperty(QWidget* parent, const DefValPropertyExports& exports)
    : DockPane(kPaneId, kCaption, kIconId, parent), m_area(new QWidget(this)), m_null(new PGCNull),
      m_ch(new PGCCh), m_axis(new PGCAxis), m_graphTitle(exports), m_legend(exports), m_shapeLine(exports),
      m_shapeTextBox(exports), m_shapeBallon(exports)
{
    // Set before Create so that AdjustLayout and MakeCurrent always find a grid.
    currentGrid = m_null;
    setWidget(m_area);
    m_area->installEventFilter(this);
}

WndProperty::~WndProperty()
{
    for (WndProperty_Base* wrapper : std::initializer_list<WndProperty_Base*>{
             &m_graphTitle, &m_legend, &m_shapeLine, &m_shapeTextBox, &m_shapeBallon})
        wrapper->DeleteWindow();
    // The grids that no window took over.
    for (PGCProperty* grid : std::initializer_list<PGCProperty*>{m_null, m_ch, m_axis})
        if (!grid->parent())
            delete grid;
}

bool WndProperty::Create()
{
    baseCaption = LoadResString(kCaption);
    const QFont font = GetAppServices() ? GetAppServices()->GetUIFont() : this->font();
    setFont(font);
    m_null->Create(m_area);
    // Only the channel and axis grids can fail Create; the result of the empty grid's Create is
    // not checked.
    if (!m_ch->Create(m_area) || !m_axis->Create(m_area))
        return false;
    for (PGCProperty* grid : std::initializer_list<PGCProperty*>{m_null, m_ch, m_axis}) {
        Prepare(*grid, font);
        if (grid != m_null)
            grid->hide();
    }
    const LOGFONTW log = ToLogFont(font);
    for (WndProperty_Base* wrapper : std::initializer_list<WndProperty_Base*>{
             &m_graphTitle, &m_legend, &m_shapeLine, &m_shapeTextBox, &m_shapeBallon})
        wrapper->Create(m_area, &log);
    // Reset together with an empty caption, so a newly made pane starts on the empty grid.
    currentGrid = m_null;
    SetCaption(QString());
    AdjustLayout();
    return true;
}

void WndProperty::AdjustLayout()
{
    const QRect area = m_area->rect();
    currentGrid->setGeometry(area);
    // The grid gets the area even while it is hidden behind a library window, so it already fits
    // when it is brought back.
    if (currentObjectWindow) {
        if (QWidget* window = currentObjectWindow->GetHwnd())
            window->setGeometry(area);
    }
}

bool WndProperty::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        AdjustLayout();
    return DockPane::eventFilter(watched, event);
}

void WndProperty::SetCaption(const QString& title)
{
    // With base caption P, the title C gives "P - C -", and an empty title gives just "P".
    setWindowTitle(title.isEmpty() ? baseCaption : baseCaption + QStringLiteral(" - ") + title + QStringLiteral(" -"));
}

void WndProperty::ShowThePane()
{
    show();
    raise();
}

void WndProperty::CloseObjectWindow()
{
    // The grid is hidden but stays current, so the next MakeCurrent can still read its alphabetic
    // mode.
    currentGrid->hide();
    if (currentObjectWindow) {
        if (QWidget* window = currentObjectWindow->GetHwnd())
            window->hide();
        currentObjectWindow = nullptr;
    }
}

void WndProperty::MakeCurrent(PGCProperty& grid)
{
    // The mode is read before the switch: for example, a user who sorted the channel grid
    // alphabetically keeps that order when the axis grid comes up.
    const bool alphabetic = currentGrid->IsAlphabeticMode();
    currentGrid->hide();
    currentGrid = &grid;
    grid.SetAlphabeticMode(alphabetic);
    grid.ExpandAll();
}

void WndProperty::ShowGrid()
{
    // This does not close a library window in front; callers that may have one close it first, as
    // Refresh's fallback does.
    MakeCurrent(*m_null);
    m_null->show();
    SetCaption(QString());
}

void WndProperty::RefreshGrid(PGCProperty& grid)
{
    grid.Refresh();
    grid.RefreshEditedRow();
}

void WndProperty::ShowObjectGrid(PGCProperty& grid)
{
    // The grid is refreshed before it is made current and shown, so it appears with the objects
    // just handed to it.
    RefreshGrid(grid);
    MakeCurrent(grid);
    grid.show();
    SetCaption(grid.GetTitle());
    AdjustLayout();
    ShowThePane();
}

void WndProperty::ShowChannels(std::vector<std::shared_ptr<AppCh>> channels)
{
    // Closing first hides whatever grid or window was in front before the channel grid takes the
    // new channels.
    CloseObjectWindow();
    m_ch->channels = std::move(channels);
    ShowObjectGrid(*m_ch);
}

void WndProperty::ShowGraphChannels(std::vector<std::shared_ptr<vngGraph::GCh>> channels)
{
    CloseObjectWindow();
    m_ch->SetGraphChannels(channels);
    ShowObjectGrid(*m_ch);
}

void WndProperty::ShowAxes(std::vector<std::shared_ptr<vngGraph::Axis>> axes)
{
    CloseObjectWindow();
    m_axis->axes = std::move(axes);
    ShowObjectGrid(*m_axis);
}

template <class Wrapper, class Target>
void WndProperty::ShowObjectWindow(Wrapper& wrapper, const std::shared_ptr<Target>& target)
{
    // A kind whose window could not be made reports (2001, 0) here and leaves the pane as it is.
    GuardEntry([&] {
        // SetTarget runs first because it checks the window: without a window, the call stops
        // before anything is hidden or made current.
        wrapper.SetTarget(target);
        CloseObjectWindow();
        currentObjectWindow = &wrapper;
        wrapper.GetHwnd()->show();
        SetCaption(wrapper.GetWindowTitle());
        AdjustLayout();
        ShowThePane();
    });
}

void WndProperty::ShowGraphTitle(const std::shared_ptr<vngGraph::GraphTitle>& title)
{
    ShowObjectWindow(m_graphTitle, title);
}

void WndProperty::ShowLegend(const std::shared_ptr<vngGraph::GraphLegend>& legend)
{
    ShowObjectWindow(m_legend, legend);
}

void WndProperty::ShowShapeLine(const std::shared_ptr<vngGraph::ShapeLine>& shape)
{
    ShowObjectWindow(m_shapeLine, shape);
}

void WndProperty::ShowShapeTextBox(const std::shared_ptr<vngGraph::ShapeTextBox>& shape)
{
    ShowObjectWindow(m_shapeTextBox, shape);
}

void WndProperty::ShowShapeBallon(const std::shared_ptr<vngGraph::ShapeBallon>& shape)
{
    ShowObjectWindow(m_shapeBallon, shape);
}

void WndProperty::Refresh()
{
    const auto fallBack = [this] {
        CloseObjectWindow();
        ShowGrid();
        AdjustLayout();
    };
    // A window whose target is gone, such as a shape deleted from the graph, falls back to the
    // empty grid.
    if (currentObjectWindow) {
        if (currentObjectWindow->HasTarget())
            currentObjectWindow->ExportValues();
        else
            fallBack();
    }
    // After a fallback, currentGrid is the empty grid; otherwise it is the grid last made current,
    // whether shown or hidden.
    if (currentGrid->IsValid())
        RefreshGrid(*currentGrid);
    else
        fallBack();
}
