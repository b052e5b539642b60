/*
 * Connects the engine's graph window to the application. Create runs the engine's creation and
 * then OnCreate, which styles the new graph through commands run at once. CreateGraph gives each
 * graph the application's factory. Right clicks reach the OnShowPopupMenu handlers; most menus go
 * through ShowPopupMenu, so currentMenu holds one open menu at a time and OnInitMenuPopup can let
 * it fill its submenus. Double clicks reach the OnShowProperty handlers, which pass objects to the
 * application's services. Edits go through ExecuteCmd, and drops use AcceptsDrop and OnDropFiles,
 * which the title pane shares.
 */
#include "app/shell/WndVarnelGraph.h"

#include "app/core/AppClipboard.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/AppTheme.h"
#include "app/core/AppUtility.h"
#include "app/core/IAppServices.h"
#include "app/core/McrGraphCmds.h"
#include "app/core/McrGraphWndCmds.h"
#include "app/core/ResourceDll.h"
#include "app/shell/EffHighlightArea.h"
#include "app/shell/GraphOperationType.h"
#include "app/shell/WndVarnelGraph_Factory.h"
#include "app/shell/WndVarnelGraph_OnShowPopupMenu.h"
#include "app/shell/WndVarnelGraph_OnShowPopupMenus.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/Glyph.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/LabelFormat.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/Cmd.h"
#include "core/io/StringUtils.h"
#include "platform/widgets/CancelMode.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopeGuard>

namespace {

// The padding the window gives its graph: left, top, right, bottom.
constexpr RECT GraphPadding{8, 16, 48, 8};

// The grid lines of the graph follow the axis on its side; done at once, outside the command
// history.
void ShowScaleLines(const std::shared_ptr<vngGraph::Axis>& axis)
{
    // A missing axis is skipped: either no default X axis, or no Y axis found for the empty unit.
    if (axis)
        vngGraph::AxisStuff::CreateAxisCmdSetGraphScaleLineVisible(1, axis)->Do();
}

} // namespace

WndVarnelGraph::WndVarnelGraph(QWidget* parent)
    : vngGraph::WndGraph(parent)
{
    setAcceptDrops(true);
}

WndVarnelGraph::~WndVarnelGraph()
{
    currentMenu.reset();
    highlightArea.reset();
}

bool WndVarnelGraph::Create(QWidget* parent)
{
    // OnCreate runs only when the engine's creation succeeded, because it returns -1 when no graph
    // was made.
    return vngGraph::WndGraph::Create(parent) && OnCreate() == 0;
}

std::shared_ptr<vngGraph::Graph> WndVarnelGraph::CreateGraph()
{
    auto graph = std::make_shared<vngGraph::Graph>();
    // A nonzero result from Graph::Create means failure; the half-made graph is dropped and an
    // empty pointer is returned.
    if (graph->Create(this) != 0)
        return nullptr;
    InstallSavedGraphOperationType(*graph);
    graph->SetFactory(std::make_shared<WndVarnelGraph_Factory>());
    return graph;
}

int WndVarnelGraph::OnCreate()
{
    const std::shared_ptr<vngGraph::Graph> graph = GetGraph();
    if (!graph)
        return -1;
    ApplyCurrentTheme(*graph);

    // layoutInfo is dereferenced without a check, so the model must hold it before the window is
    // created.
    const AppLayoutInfo& layout = *GetAppModel().layoutInfo;
    // Each saved scale flag turns on the grid lines of its own side: X follows the graph's default
    // X axis, and Y the Y axis found for the empty unit.
    if (layout.axisX.scaleVisible != 0)
        ShowScaleLines(vngGraph::GraphStuff::GetDefaultXAxis(*graph));
    if (layout.axisY.scaleVisible != 0)
        ShowScaleLines(vngGraph::GraphStuff::FindYAxisForUnit(*graph, QString(), {}));

    // The observers of the time axis's label format are updated now, so the labels use the current
    // date format from the start.
    NotifyDateFormatChanged(*this);

    // Padding is set only when a side differs from GraphPadding; for example, a graph already at
    // 8, 16, 48, 8 is left untouched.
    const RECT padding = graph->GetPadding();
    if (padding.left != GraphPadding.left || padding.top != GraphPadding.top || padding.right != GraphPadding.right
        || padding.bottom != GraphPadding.bottom)
        graph->SetPadding(GraphPadding.left, GraphPadding.top, GraphPadding.right, GraphPadding.bottom);

    // The effect is kept in highlightArea as well as in the graph, so the window can reach it
    // later and release it in its destructor.
    highlightArea = std::make_shared<EffHighlightArea>();
    graph->SetBackEffect(highlightArea);

    graph->SetPopupValueSetting(GetAppModel().popupValueInfo.showValue);
    return 0;
}

QCursor WndVarnelGraph::CursorForKind(int kind)
{
    // Kinds 1 to 11 map to Qt's standard shapes; kinds 5 and 11 both give the size-all cursor.
    switch (kind) {
    case 1: return QCursor(Qt::ArrowCursor);
    case 2: return QCursor(Qt::WaitCursor);
    case 3: return QCursor(Qt::CrossCursor);
    case 4: return QCursor(Qt::UpArrowCursor);
    case 5: return QCursor(Qt::SizeAllCursor);
    case 6: return QCursor(Qt::ArrowCursor);  // the system's icon cursor is an arrow too
    case 7: return QCursor(Qt::SizeFDiagCursor);
    case 8: return QCursor(Qt::SizeBDiagCursor);
    case 9: return QCursor(Qt::SizeHorCursor);
    case 10: return QCursor(Qt::SizeVerCursor);
    case 11: return QCursor(Qt::SizeAllCursor);
    default: break;
    }
    // The program's cursors by kind; LoadCursor gives the arrow for one it cannot load.
    static constexpr std::pair<int, unsigned int> AppCursors[] = {
        {0, 422},   {100, 412}, {102, 421}, {103, 411}, {104, 413}, {105, 494},
        {106, 495}, {110, 417}, {111, 415}, {112, 418}, {113, 419}, {114, 416},
    };
    // Linear search over the twelve entries: kind 104 loads resource 413, while kind 101, listed
    // nowhere, falls through to the arrow below.
    for (const auto& [appKind, id] : AppCursors)
        if (appKind == kind)
            return ResourceDll::ProgramModule().LoadCursor(id);
    return QCursor(Qt::ArrowCursor);
}

void WndVarnelGraph::SetCursorKind(int kind)
{
    setCursor(CursorForKind(kind));
}

void WndVarnelGraph::Invalidate()
{
    vngGraph::WndGraph::Invalidate();
    // The mode is compared after the base repaint. m_modeShown starts at 0, so a first repaint in
    // mode 0 triggers no refresh, and repeated repaints in one mode refresh the command states
    // only once.
    const BYTE mode = GetMode();
    if (mode == m_modeShown)
        return;
    m_modeShown = mode;
    if (IAppServices* services = GetAppServices())
        services->RefreshCommandStates();
}

void WndVarnelGraph::ShowPopupMenu(const std::shared_ptr<WndVarnelGraph_OnShowPopupMenu>& menu)
{
    // A request while a menu is open, or with an empty menu, is dropped, so only one menu at a
    // time runs through here.
    if (currentMenu || !menu)
        return;
    currentMenu = menu;
    // showing is set before Show, so OnInitMenuPopup forwards submenu setup while the menu is up.
    menu->showing = 1;
    // A command of the menu may throw (the engine's guard catches it further up); the window must
    // still take the next right click.
    const auto closed = qScopeGuard([&] {
        menu->showing = 0;
        currentMenu.reset();
    });
    menu->Show();
}

void WndVarnelGraph::OnShowPopupMenuLegend(std::shared_ptr<vngGraph::GraphLegend> legend)
{
    // The legend menu is a temporary shown directly; it bypasses currentMenu and its one-menu
    // check.
    LegendPopupMenu{this, std::move(legend)}.Show();
}

void WndVarnelGraph::OnShowPopupMenuShape(std::shared_ptr<vngGraph::ShapeBase> shape)
{
    // Checked here as well as in ShowPopupMenu, because the title's menu does not go through
    // ShowPopupMenu. A shape of none of the four kinds opens no menu.
    if (currentMenu)
        return;
    // The title is a text box too: it is tested first.
    if (auto title = std::dynamic_pointer_cast<vngGraph::GraphTitle>(shape))
        GraphTitlePopupMenu{this, std::move(title)}.Show();
    else if (auto line = std::dynamic_pointer_cast<vngGraph::ShapeLine>(shape))
        ShowPopupMenu(std::make_shared<WndVarnelGraph_OnShowPopupMenuShape<vngGraph::ShapeLine>>(this, std::move(line)));
    else if (auto box = std::dynamic_pointer_cast<vngGraph::ShapeTextBox>(shape))
        ShowPopupMenu(std::make_shared<WndVarnelGraph_OnShowPopupMenuShapeTextBox>(this, std::move(box)));
    else if (auto ballon = std::dynamic_pointer_cast<vngGraph::ShapeBallon>(shape))
        ShowPopupMenu(std::make_shared<WndVarnelGraph_OnShowPopupMenuShapeBallon>(this, std::move(ballon)));
}

void WndVarnelGraph::OnShowPopupMenuAxisCursor(std::shared_ptr<vngGraph::AxisCursor> cursor)
{
    if (!currentMenu)
        ShowPopupMenu(std::make_shared<WndVarnelGraph_OnShowPopupMenuAxisCursor>(this, std::move(cursor)));
}

void WndVarnelGraph::OnShowPopupMenuAxis(std::shared_ptr<vngGraph::Axis> axis)
{
    if (!currentMenu)
        ShowPopupMenu(std::make_shared<WndVarnelGraph_OnShowPopupMenuAxis>(this, std::move(axis)));
}

void WndVarnelGraph::OnShowPopupMenuCh(std::shared_ptr<vngGraph::GCh> channel)
{
    if (!currentMenu)
        ShowPopupMenu(std::make_shared<WndVarnelGraph_OnShowPopupMenuCh>(this, std::move(channel)));
}

void WndVarnelGraph::OnShowPopupMenuGraph()
{
    if (!currentMenu)
        ShowPopupMenu(std::make_shared<WndVarnelGraph_OnShowPopupMenuGraph>(this));
}

void WndVarnelGraph::OnInitMenuPopup(QMenu* menu)
{
    // Only the menu that is inside its Show is asked; once the guard has cleared showing and
    // currentMenu, other menus are left alone.
    if (currentMenu && currentMenu->showing)
        currentMenu->OnInitMenuPopup(menu, 0, false);
}

void WndVarnelGraph::OnShowPropertyTitle(std::shared_ptr<vngGraph::GraphTitle> title)
{
    if (IAppServices* services = GetAppServices())
        services->ShowGraphTitle(title);
}

void WndVarnelGraph::OnShowPropertyLegend(std::shared_ptr<vngGraph::GraphLegend> legend)
{
    if (IAppServices* services = GetAppServices())
        services->ShowLegend(legend);
}

void WndVarnelGraph::OnShowPropertyShape(std::shared_ptr<vngGraph::ShapeBase> shape)
{
    IAppServices* services = GetAppServices();
    if (!services)
        return;
    if (auto line = std::dynamic_pointer_cast<vngGraph::ShapeLine>(shape))
        services->ShowShapeLine(line);
    else if (auto textBox = std::dynamic_pointer_cast<vngGraph::ShapeTextBox>(shape))
        services->ShowShapeTextBox(textBox);
    else if (auto balloon = std::dynamic_pointer_cast<vngGraph::ShapeBallon>(shape))
        services->ShowShapeBallon(balloon);
}

void WndVarnelGraph::OnShowPropertyAxis(std::shared_ptr<vngGraph::Axis> axis)
{
    ShowAxisProperties({axis});
}

void WndVarnelGraph::OnShowPropertyCh(std::shared_ptr<vngGraph::GCh> channel)
{
    ShowChannelProperties({channel});
}

void WndVarnelGraph::OnShowProperty()
{
    ResetPropertyPane();
}

namespace {

// After the pane took new objects: a visible or auto-hidden pane is shown and activated again.
void RaisePropertyPane(IAppServices& services)
{
    if (services.IsPropertyPaneVisible() || services.IsPropertyPaneAutoHide())
        services.ShowPane(true, true, true);
}

} // namespace

void WndVarnelGraph::ShowAxisProperties(const std::vector<std::shared_ptr<vngGraph::Axis>>& axes)
{
    IAppServices* services = GetAppServices();
    if (!services)
        return;
    // An empty list leaves the pane's content as it was, but the pane is still raised below.
    if (!axes.empty())
        services->ShowAxes(axes);
    RaisePropertyPane(*services);
}

void WndVarnelGraph::ShowChannelProperties(const std::vector<std::shared_ptr<vngGraph::GCh>>& channels)
{
    IAppServices* services = GetAppServices();
    if (!services)
        return;
    if (!channels.empty())
        services->ShowGraphChannels(channels);
    RaisePropertyPane(*services);
}

void WndVarnelGraph::ExecuteCommand(std::shared_ptr<Cmd> command, bool execute)
{
    ::ExecuteCmd(true, std::make_shared<McrWndGraphCmd>(command, execute));
}

// Each operation becomes one macro over the window's current graph and the shape, passed to
// ExecuteCmd as ExecuteCommand does.
void WndVarnelGraph::MoveShapeToTop(std::shared_ptr<vngGraph::ShapeBase> shape)
{
    ::ExecuteCmd(true, std::make_shared<McrShapeTop>(GetGraph(), std::move(shape)));
}

void WndVarnelGraph::MoveShapeToBottom(std::shared_ptr<vngGraph::ShapeBase> shape)
{
    ::ExecuteCmd(true, std::make_shared<McrShapeBottom>(GetGraph(), std::move(shape)));
}

void WndVarnelGraph::MoveShapeForward(std::shared_ptr<vngGraph::ShapeBase> shape)
{
    ::ExecuteCmd(true, std::make_shared<McrShapeForward>(GetGraph(), std::move(shape)));
}

void WndVarnelGraph::MoveShapeBack(std::shared_ptr<vngGraph::ShapeBase> shape)
{
    ::ExecuteCmd(true, std::make_shared<McrShapeBack>(GetGraph(), std::move(shape)));
}

void WndVarnelGraph::DeleteShape(std::shared_ptr<vngGraph::ShapeBase> shape)
{
    ::ExecuteCmd(true, std::make_shared<McrShapeDelete>(GetGraph(), std::move(shape)));
}

void WndVarnelGraph::FitGraph()
{
    ::ExecuteCmd(true, std::make_shared<McrFitGraph>(GetGraph()));
}

void WndVarnelGraph::CopyGraphBitmap()
{
    // Without a graph the clipboard call gets a null bitmap. The size is the client rect's extent;
    // for example, left 0 and right 640 give a width of 640.
    const std::shared_ptr<vngGraph::Graph> graph = GetGraph();
    const RECT client = GetClientRect();
    CopyBitmapToClipboard(this, graph ? graph->GetLayerBitmap() : nullptr, client.left, client.top,
                          client.right - client.left, client.bottom - client.top);
}

bool WndVarnelGraph::AcceptsDrop(const QMimeData& data)
{
    // Only URLs count, and one local file among them is enough: a drop of web links alone is
    // refused, while a link together with a local file is accepted.
    if (!data.hasUrls())
        return false;
    const QList<QUrl> urls = data.urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

void WndVarnelGraph::OnDropFiles(const QMimeData& data)
{
    QStringList files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            ListFilesRecursive(files, url.toLocalFile());
    GuardEntry([&] { GetAppModel().LoadFiles(std::vector<QString>(files.begin(), files.end())); });
}

void WndVarnelGraph::dragEnterEvent(QDragEnterEvent* event)
{
    if (AcceptsDrop(*event->mimeData()))
        event->acceptProposedAction();
}

void WndVarnelGraph::dropEvent(QDropEvent* event)
{
    if (!AcceptsDrop(*event->mimeData()))
        return;
    event->acceptProposedAction();
    OnDropFiles(*event->mimeData());
}

void NotifyDateFormatChanged(WndVarnelGraph& window)
{
    const std::shared_ptr<vngGraph::Graph> graph = window.GetGraph();
    // Each step is checked before front(): no graph, no axes object, or an empty time-axis list
    // returns early, so front() never sees an empty list.
    if (!graph || !graph->GetAxes() || graph->GetAxes()->GetTimeXAxes().empty())
        return;
    if (const auto format = graph->GetAxes()->GetTimeXAxes().front()->GetLabelFormat())
        format->Notify(vngGraph::Glyph::FlagLayout);
}

bool WndVarnelGraph::HoldsMouse() const
{
    // Both must hold: CancelMode still names this window as the press holder, and some button is
    // still down.
    return CancelMode::PressHolder() == this && QGuiApplication::mouseButtons() != Qt::NoButton;
}
