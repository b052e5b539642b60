/*
 * Builds and runs the main window. Create installs the frame as the application's services and
 * pane refresher. It then builds the menu bar from the program's menu resource, the central view,
 * the tool bar, the status bar, the docking panes, the print windows and the default-value
 * handler, and finally restores the look and the workspace. Menu, tool-bar and status-link
 * commands go through OnCommand to m_commands, and RefreshFrame then updates the caption and
 * reruns the enable and check rules of every action in m_ruledActions. Most IAppServices answers
 * are forwarded either to the services held in m_application or to the property pane, each guarded
 * against null. The destructor and closeEvent tear the parts down and undo the installation.
 */
#include "app/shell/CMainFrame.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppMacroManager.h"
#include "app/core/AppModel.h"
#include "app/core/AppProfile.h"
#include "app/core/AppStuff.h"
#include "app/core/IMessageBox.h"
#include "app/core/ResourceDll.h"
#include "app/defval/AppDefVal.h"
#include "app/defval/GdvDocument.h"
#include "app/panes/AppPrint.h"
#include "app/panes/CAboutDlg.h"
#include "app/panes/DewPointMakerDlg.h"
#include "app/panes/DlgDataTableFind.h"
#include "app/panes/DlgDateTimeFormatSetup.h"
#include "app/panes/DlgDeleteChData.h"
#include "app/panes/DlgMktCalculator.h"
#include "app/panes/DlgProxySetup.h"
#include "app/panes/DlgScaleExprSetup.h"
#include "app/panes/LCAxisCursor.h"
#include "app/panes/LCChTable.h"
#include "app/panes/OffsetTimeSetupDlg.h"
#include "app/panes/WndMemo.h"
#include "app/shell/CVarnelGraphApp.h"
#include "app/shell/DlgSelectPropertyObject.h"
#include "app/shell/StatusbarGraph.h"
#include "app/shell/ToolBarGraph.h"
#include "app/shell/VisualManagerOffice2007Modify.h"
#include "app/shell/WndAxisCursor.h"
#include "app/shell/WndChannel.h"
#include "app/shell/WndProperty.h"
#include "app/shell/WndView.h"
#include "app/shell/WndVarnelGraph.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/edit/EventEditText.h"
#include "core/graph/edit/WndEditText.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDataStream>
#include <QLayout>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace {

// The profile section and its values for the look, the dock state and the window geometry.
// SaveWorkspace and SetApplicationLook write them; the constructor and RestoreWorkspace read them.
const QString kWorkspace = QStringLiteral("Workspace");
const QString kLookValue = QStringLiteral("ApplicationLook");
const QString kStateValue = QStringLiteral("State");
const QString kGeometryValue = QStringLiteral("Geometry");

// The docking panes' size in the default layout: the side panes' width, the bottom panes' height.
constexpr QSize kPaneSize(300, 240);
// A window shown without a saved placement takes this share of each side of the screen's
// available area (about 80 % of the area), centred.
constexpr double kFirstShowSide = 0.9;
// Set on the macro menu once it lists the macros as it opens.
constexpr char kMacroMenuFilled[] = "vgMacroMenuFilled";

// The item's text without its mnemonic and shortcut text: the tool tip of a tool button.
QString ButtonText(const QString& menuText)
{
    // Example: "Save &As...\tCtrl+S" becomes "Save &As..." (before the tab), then "Save As..."
    // (mnemonic removed), then "Save As". A bracketed mnemonic such as "(&S)" is removed as a
    // whole.
    QString text = menuText.section(QLatin1Char('\t'), 0, 0);
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
    return text.remove(mnemonic).remove(QStringLiteral("...")).trimmed();
}

// The first line of string `id`.
QString FirstLineOfString(unsigned int id)
{
    // A string with no line break is returned whole.
    return LoadResString(id).section(QLatin1Char('\n'), 0, 0);
}

QAction* FindInMenus(const QMenuBar& bar, unsigned int id)
{
    // Top-level actions without a menu are skipped. Each menu is searched through FindCommand, and
    // the first match in menu-bar order wins.
    for (QAction* top : bar.actions())
        if (top->menu())
            if (QAction* found = FindCommand(*top->menu(), id))
                return found;
    return nullptr;
}

// The frame rectangle of a record of QWidget::saveGeometry, and the frame's margins then. The frame
// heads the record (after its mark and version) in every version Qt has written, the client
// rectangle ends it since version 3 (no margins before); none for a record of another form, which
// is left to restoreGeometry.
struct SavedFrame {
    QRect frame;
    QMargins margins;
};
std::optional<SavedFrame> ReadSavedFrame(const QByteArray& geometry)
{
    QDataStream stream(geometry);
    // The stream version is fixed so that reading does not depend on the default QDataStream
    // version.
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 mark = 0;
    quint16 major = 0;
    quint16 minor = 0;
    SavedFrame saved;
    stream >> mark >> major >> minor >> saved.frame;
    constexpr quint32 kGeometryMark = 0x1D9D0CB;
    // Reading past the end sets the stream status, so a short or empty record also gives no
    // result.
    if (stream.status() != QDataStream::Ok || mark != kGeometryMark)
        return std::nullopt;
    QRect normal;
    qint32 screenNumber = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    qint32 screenWidth = 0;
    QRect client;
    // The fields are read in the record's order. Only the client rectangle is used; the others are
    // read to reach it.
    stream >> normal >> screenNumber >> maximized >> fullScreen >> screenWidth >> client;
    const QRect& frame = saved.frame;
    // Example: frame (0,0)-(809,609) and client (8,31)-(801,601) give margins of 8 left, 31 top, 8
    // right and 8 bottom. For an older record, or a client outside the frame, the margins stay
    // zero.
    if (major >= 3 && stream.status() == QDataStream::Ok && frame.contains(client))
        saved.margins = QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                                 frame.bottom() - client.bottom());
    // The frame is returned even when the margins could not be read.
    return saved;
}

// The position of the item with the id among the menu's own items; -1 when none.
int IndexOf(const QMenu& menu, unsigned int id)
{
    // Only the menu's direct items are searched, not its sub-menus.
    const QList<QAction*> actions = menu.actions();
    for (int i = 0; i < actions.size(); ++i)
        if (CommandId(actions[i]) == id)
            return i;
    return -1;
}

}  // namespace

// A null `application` falls back to the services installed at construction. The look comes from
// the profile, or the default look when none is stored.
CMainFrame::CMainFrame(IAppServices* application)
    : m_application(application ? application : GetAppServices()),
      m_look(vngApp::GetProfileInt(kWorkspace, kLookValue, VisualManagerOffice2007Modify::kDefaultLook))
{
    setObjectName(QStringLiteral("MainFrame"));
}

CMainFrame::~CMainFrame()
{
    // The selection dialogs keep their placement in the profile, which needs the services.
    delete m_axisSelection;
    delete m_shapeSelection;
    // The print windows go before the frame's children, the pages they show with them.
    m_print.reset();
    // The data-table pane writes the graph's band as it goes, which needs the whole frame.
    delete m_dataTable;
    m_dataTable = nullptr;
    m_dataTableWnd = nullptr;
    m_thinData.DeleteWnd();
    // Removes the application event filter before the default-value handler goes.
    ReleaseDefVal();
    if (m_installed) {
        // The previous services are restored only while this frame is still the installed one, so
        // a later installation is not replaced.
        if (GetAppServices() == this)
            InstallAppServices(m_previousServices);
        InstallPaneRefresh(nullptr);
    }
}

std::unique_ptr<QMainWindow> CMainFrame::Make(CVarnelGraphApp& application)
{
    // Made during the start-up, while the application's services are the installed ones.
    auto frame = std::make_unique<CMainFrame>();
    // On failure the unique_ptr destroys the frame, and the destructor undoes whatever Create had
    // already installed.
    if (!frame->Create())
        return nullptr;
    // The settings are saved when the application signals that it is ending.
    connect(&application, &CVarnelGraphApp::EndingOnSignal, frame.get(), &CMainFrame::SaveAllSettings);
    return frame;
}

bool CMainFrame::Create()
{
    // The services are installed before anything else is built, so the view, panes and
    // default-value handler that call GetAppServices reach this frame. m_installed lets the
    // destructor undo this even when Create stops part-way.
    m_previousServices = GetAppServices();
    InstallAppServices(this);
    InstallPaneRefresh(this);
    m_installed = true;

    // The menu bar comes before the tool bar, which reuses menu actions and adds to
    // m_ruledActions.
    if (!CreateMenuBar())
        return false;

    m_view = new WndView();
    if (!m_view->Create(this))
        return false;
    setCentralWidget(m_view);

    // The tool bar is built after the menu bar because it reuses the menu actions.
    CreateToolBar();

    m_statusBar = new StatusbarGraph(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar%1").arg(MainCmd::kStatusBar));
    m_statusBar->InitElements();
    setStatusBar(m_statusBar);
    // A click on the status bar's link runs the status-link command.
    connect(m_statusBar, &StatusbarGraph::LinkClicked, this, [this] { OnCommand(MainCmd::kStatusLink); });

    if (!CreatePanes())
        return false;

    m_thinData.CreateWnd();
    m_print = std::make_unique<AppPrint>();
    m_print->CreatePrintWnds(this, this);

    m_defVal = std::make_unique<AppDefVal>();
    // The filter routes every application event through eventFilter to the default-value handler
    // until ReleaseDefVal removes it.
    qApp->installEventFilter(this);
    bool defaultsRead = true;
    // The flag turns true only if Initialize returns normally inside GuardEntry. Otherwise it
    // stays false and Create fails.
    GuardEntry([&] {
        defaultsRead = false;
        m_defVal->Initialize(this);
        defaultsRead = true;
    });
    if (!defaultsRead)
        return false;

    // The look and workspace are restored only once every pane and tool bar exists, because
    // restoreState applies only to docks and tool bars already added.
    SetApplicationLook(m_look);
    RestoreWorkspace();
    m_view->UpdateLayout();
    // Sets the first caption and the first item states.
    RefreshFrame();
    return true;
}

bool CMainFrame::CreateMenuBar()
{
    const auto resource = ResourceDll::ProgramModule().LoadMenu(kMenuId);
    // Without the menu resource the whole frame creation fails.
    if (!resource)
        return false;
    QMenuBar* bar = menuBar();
    for (const MenuItemResource& item : resource->items) {
        // Only top-level pop-ups become menus; other top-level items are dropped.
        if (item.kind != MenuItemResource::Popup)
            continue;
        auto* menu = new QMenu(item.text, bar);
        AppendMenuItems(*menu, item.items);
        bar->addMenu(menu);
        // Each opening fills that menu's dynamic items and refreshes its item states.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnShowPopupMenu(menu); });
        // Every item of the menu and its sub-menus, those filled in as they open too, runs its
        // command by id.
        connect(menu, &QMenu::triggered, this, [this](QAction* action) { OnCommand(CommandId(action)); });
    }
    // Every top action has a menu, since only pop-ups were added. Sub-menus are expanded into the
    // queue, so every leaf at any depth is visited.
    for (QAction* top : bar->actions()) {
        QList<QAction*> items = top->menu()->actions();
        while (!items.isEmpty()) {
            QAction* item = items.takeFirst();
            if (item->menu()) {
                items += item->menu()->actions();
                continue;
            }
            // Leaf items with shortcuts join m_ruledActions, so RefreshCommandStates keeps their
            // states current while their menu is closed. Items added later by the Fill functions
            // are not visited here.
            if (const QList<QKeySequence> keys = GetCommandShortcuts(CommandId(item)); !keys.isEmpty()) {
                item->setShortcuts(keys);
                m_ruledActions.push_back(item);
            }
        }
    }
    return true;
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new ToolBarGraph(LoadResString(kToolBarTitle), this);
    // The object name includes the tool bar's id, which saveState and restoreState use to match
    // the tool bar.
    m_toolBar->setObjectName(QStringLiteral("ToolBar%1").arg(kToolBarId));
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    const ResourceModule& resources = ResourceDll::ProgramModule();
    const auto layout = resources.LoadToolBar(kToolBarId);
    // Without a layout resource the tool bar stays empty.
    if (!layout)
        return;
    const QImage images = resources.LoadBitmap(kToolBarImages);
    if (!images.isNull())
        m_toolBar->setIconSize(QSize(layout->buttonWidth, layout->buttonHeight));

    // Each non-separator item takes the next image cell. Example: items {A, 0, B} give A the cell
    // at x 0 and B the cell at x buttonWidth.
    int image = 0;
    QAction* zoomPlace = nullptr;
    for (const unsigned int id : layout->items) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        const QRect cell(image * layout->buttonWidth, 0, layout->buttonWidth, layout->buttonHeight);
        ++image;
        // A menu action is reused so the button shares its text, state and shortcut. Otherwise a
        // new action is made and kept in m_toolActions, where FindAction can find it.
        QAction* action = FindInMenus(*menuBar(), id);
        if (!action) {
            action = new QAction(FirstLineOfString(id), this);
            SetCommandId(action, id);
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
            m_toolActions.push_back(action);
        }
        // An action enters m_ruledActions only once, even when its menu item already added it.
        if (std::find(m_ruledActions.begin(), m_ruledActions.end(), action) == m_ruledActions.end())
            m_ruledActions.push_back(action);
        if (!images.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(images.copy(cell))));
        // The button's text, tool tip and status tip all come from the item's text with its
        // mnemonic and shortcut removed.
        action->setIconText(ButtonText(action->text()));
        action->setToolTip(action->iconText());
        action->setStatusTip(action->toolTip());
        // The zoom items only lend their images to the split button's menu.
        if (id == MainCmd::kZoom || id == MainCmd::kZoomX || id == MainCmd::kZoomY)
            continue;
        if (id == MainCmd::kZoomSplit) {
            zoomPlace = action;
            continue;
        }
        m_toolBar->addAction(action);
    }
    if (zoomPlace) {
        // The split button stands where its own item would; the item stays for its rules.
        QAction* before = nullptr;
        const QList<QAction*> onBar = m_toolBar->actions();
        // The split button goes before the fit-graph button when that button is on the bar.
        const int fit = onBar.indexOf(FindAction(MainCmd::kFitGraph));
        before = fit >= 0 ? onBar[fit] : nullptr;
        QList<QAction*> items;
        // The split button's menu holds only the zoom items that exist.
        for (const unsigned int id : {MainCmd::kZoom, MainCmd::kZoomX, MainCmd::kZoomY})
            if (QAction* item = FindAction(id))
                items.push_back(item);
        m_zoomButton = m_toolBar->InsertSplitButton(before, items);
        m_zoomButton->setObjectName(QStringLiteral("ZoomSplit"));
    }
}

bool CMainFrame::CreatePanes()
{
    m_channel = new WndChannel(this);
    m_property = new WndProperty(this);
    // The data-table and memo panes are plain DockPanes; the memo pane gets its WndMemo here.
    m_dataTable = new DockPane(kPaneDataTable, 2332, 541, this);
    m_axisCursor = new WndAxisCursor(this);
    m_memo = new DockPane(kPaneMemo, 2333, 544, this);
    m_memoWnd = new WndMemo(m_memo);
    m_memo->setWidget(m_memoWnd);
    CreateDataTablePane();
    // Every pane gets the default size before it is docked.
    for (DockPane* pane : std::initializer_list<DockPane*>{m_channel, m_property, m_dataTable, m_axisCursor, m_memo})
        pane->resize(kPaneSize);

    // The default layout: property and data table as tabs on the right, the property shown;
    // channel table, axis cursors and memo as tabs at the bottom, the channel table shown.
    addDockWidget(Qt::RightDockWidgetArea, m_property);
    // Tabifying with m_property puts the data table in the same right-hand group.
    tabifyDockWidget(m_property, m_dataTable);
    addDockWidget(Qt::BottomDockWidgetArea, m_channel);
    tabifyDockWidget(m_channel, m_axisCursor);
    tabifyDockWidget(m_channel, m_memo);
    m_property->raise();
    m_channel->raise();
    // The panes are created in this order, and the first failure stops the rest and fails Create.
    return m_channel->Create() && m_axisCursor->Create() && m_property->Create();
}

DockPane* CMainFrame::GetPane(int id) const
{
    // A linear search by pane id that skips panes not yet created.
    for (DockPane* pane : std::initializer_list<DockPane*>{m_channel, m_property, m_dataTable, m_axisCursor, m_memo})
        if (pane && pane->GetPaneId() == id)
            return pane;
    return nullptr;
}

QAction* CMainFrame::FindAction(unsigned int id) const
{
    // The menus are searched first, then the actions that exist only on the tool bar.
    if (QAction* action = FindInMenus(*menuBar(), id))
        return action;
    for (QAction* action : m_toolActions)
        if (CommandId(action) == id)
            return action;
    return nullptr;
}

WndVarnelGraph* CMainFrame::GetGraphWindow()
{
    // Null when there is no view, or when the view has no graph window.
    return m_view ? m_view->graph.get() : nullptr;
}

void CMainFrame::RefreshFrame()
{
    // The caption is the model's updated title.
    if (AppModel* model = FindAppModel())
        setWindowTitle(model->UpdateTitle());
    // The panes and the view lay themselves out again with the frame.
    if (QLayout* frameLayout = layout())
        frameLayout->invalidate();
    if (m_view)
        m_view->RecalcLayout();
    RefreshCommandStates();
}

// Commands.

bool CMainFrame::OnCommand(unsigned int id)
{
    // The memo and any in-place text edit are committed first, so the command sees their final
    // text.
    CommitMemo();
    EndTextEdit();
    // An unhandled command returns false without a refresh.
    if (!m_commands.OnCommand(id))
        return false;
    // Every command may be a document action: the caption and the item states follow.
    RefreshFrame();
    return true;
}

void CMainFrame::EndTextEdit()
{
    WndVarnelGraph* window = GetGraphWindow();
    // An editor exists only while the graph's current event is a text edit; otherwise nothing is
    // ended.
    const auto* edit = window ? dynamic_cast<const vngGraph::EventEditText*>(window->GetEvent().get()) : nullptr;
    if (vngGraph::WndEditText* editor = edit ? edit->GetEditor() : nullptr)
        GuardEntry([editor] { editor->End(); });
}

void CMainFrame::RefreshCommandStates()
{
    // Each ruled action gets its enable and check state from m_commands' update rules.
    for (QAction* action : m_ruledActions) {
        CCmdUI ui(nullptr, action, CommandId(action));
        ui.DoUpdate(&m_commands, true);
    }
    // The split button stands for its own item, whose check rule says whether a zoom mode is on;
    // the item it shows has no check of its own, so the button takes the pressed look here.
    if (m_zoomButton)
        if (const QAction* split = FindAction(MainCmd::kZoomSplit))
            m_zoomButton->setDown(split->isChecked());
}

QWidget* CMainFrame::PaneOfCommand(unsigned int id) const
{
    // Maps a show-pane command to its widget. The status bar is included, and any other id gives
    // null.
    switch (id) {
    case MainCmd::kPaneChannel:
        return m_channel;
    case MainCmd::kPaneProperty:
        return m_property;
    case MainCmd::kPaneDataTable:
        return m_dataTable;
    case MainCmd::kPaneAxisCursor:
        return m_axisCursor;
    case MainCmd::kPaneMemo:
        return m_memo;
    case MainCmd::kStatusBar:
        return m_statusBar;
    default:
        return nullptr;
    }
}

bool CMainFrame::IsPaneVisible(unsigned int command)
{
    const QWidget* pane = PaneOfCommand(command);
    return pane && pane->isVisible();
}

void CMainFrame::ShowPane(unsigned int command, bool show)
{
    QWidget* pane = PaneOfCommand(command);
    if (!pane)
        return;
    pane->setVisible(show);
    // The status bar is only shown or hidden; panes are also raised and focused.
    if (show && pane != m_statusBar) {
        pane->raise();
        pane->setFocus();
    }
}

unsigned int CMainFrame::GetZoomSplitCommand()
{
    // The command is the id of the split button's current action, or plain zoom when there is no
    // button.
    return m_zoomButton ? CommandId(m_zoomButton->defaultAction()) : MainCmd::kZoom;
}

void CMainFrame::SetZoomSplitCommand(unsigned int command)
{
    if (!m_zoomButton)
        return;
    // Only commands found in the split button's menu are accepted; others leave it unchanged.
    if (QAction* item = FindCommand(*m_zoomButton->menu(), command))
        m_zoomButton->setDefaultAction(item);
}

void CMainFrame::OpenStatusLink()
{
    m_statusBar->OpenLink();
}

bool CMainFrame::Has(FramePart part)
{
    // Tool dialogs, channel dialogs and the About dialog are always available. Every other part is
    // available only while the object it needs exists.
    return (part == FramePart::ChannelTable && m_channel)
           || ((part == FramePart::AdvancedOpen || part == FramePart::SkyLocker || part == FramePart::LogHub) && m_advOpen)
           || (part == FramePart::DataTablePane && m_dataTableWnd) || (part == FramePart::DefaultValueWindow && m_defVal)
           || (part == FramePart::GraphPrint && m_print && m_print->GetGraphWnd())
           || (part == FramePart::DataTablePrint && m_print && m_print->GetDataTableWnd())
           || part == FramePart::ToolDialogs || part == FramePart::ChannelDialogs || part == FramePart::AboutDialog
           || (part == FramePart::PropertyDialogs && m_property);
}

void CMainFrame::Open(FramePart part, int argument)
{
    // `argument` is read as a command id. The checks run in order, and the first match handles the
    // request.
    const auto command = static_cast<unsigned int>(argument);
    if (part == FramePart::ToolDialogs && command == MainCmd::kDateFormatSetup) {
        GuardEntry([this] { DlgDateTimeFormatSetup(this).exec(); });
        return;
    }
    if (part == FramePart::ToolDialogs && command == MainCmd::kDewPoint) {
        GuardEntry([this] { DewPointMakerDlg(this).exec(); });
        return;
    }
    if (part == FramePart::ToolDialogs && command == MainCmd::kMktCalculator) {
        GuardEntry([this] {
            DlgMktCalculator dialog(this);
            dialog.onHelp = [this] { OnCommand(MainCmd::kHelp); };
            dialog.exec();
        });
        return;
    }
    if (part == FramePart::ChannelDialogs && command == MainCmd::kChannelDeleteData) {
        // The dialog gets the channels selected in the channel table, which is an empty list
        // without that pane.
        GuardEntry([this] { DlgDeleteChData(GetSelectedChannels(), this).exec(); });
        return;
    }
    if (part == FramePart::DefaultValueWindow) {
        OpenDefValWindow();
        return;
    }
    if (part == FramePart::AdvancedOpen && m_advOpen) {
        // The advanced-open window receives the command id.
        GuardEntry([&] { m_advOpen->Open(static_cast<unsigned int>(argument)); });
        return;
    }
    if (part == FramePart::ChannelDialogs && argument == int(MainCmd::kChannelTimeOffset)) {
        GuardEntry([this] {
            OffsetTimeSetupDlg dialog(GetSelectedChannels(), this);
            dialog.exec();
        });
        return;
    }
    if (part == FramePart::ToolDialogs && argument == int(MainCmd::kScaleExprSetup)) {
        GuardEntry([this] {
            DlgScaleExprSetup dialog(this);
            dialog.exec();
        });
        return;
    }
    if (part == FramePart::ToolDialogs && argument == int(MainCmd::kProxySetup)) {
        GuardEntry([this] {
            DlgProxySetup dialog(this);
            // The session's next use takes the new proxy.
            if (dialog.exec() == QDialog::Accepted && CVarnelGraphApp::Instance())
                CVarnelGraphApp::Instance()->CloseHttpSession();
        });
        return;
    }
    if (part == FramePart::AboutDialog) {
        GuardEntry([this] {
            CAboutDlg dialog(this);
            dialog.exec();
        });
        return;
    }
    if (part == FramePart::PropertyDialogs && m_property) {
        OpenPropertyDialog(static_cast<unsigned int>(argument));
        return;
    }
    // The data-table options dialog runs without a GuardEntry, and the later checks do not match
    // this part.
    if (part == FramePart::DataTablePane && m_dataTableWnd)
        m_dataTableWnd->OnSetup();
    if ((part == FramePart::GraphPrint || part == FramePart::DataTablePrint) && Has(part)) {
        VnPrintWnd* window = part == FramePart::GraphPrint ? m_print->GetGraphWnd() : m_print->GetDataTableWnd();
        GuardEntry([&] { window->Show(); });
        return;
    }
    // Only channel-table commands are left. An unlisted command does nothing.
    if (part != FramePart::ChannelTable || !m_channel)
        return;
    LCChTable& table = m_channel->GetList();
    switch (static_cast<unsigned int>(argument)) {
    case MainCmd::kSelectAllChannels:
        table.OnCommand(LCChTable::IdSelectAll);
        break;
    case MainCmd::kDeleteChannels:
        table.DeleteSelectedChannels();
        break;
    case MainCmd::kMergeDeleteSources:
        table.MergeSelectedDeleteOriginals();
        break;
    case MainCmd::kMergeKeepSources:
        table.MergeSelectedKeepOriginals();
        break;
    default:
        break;
    }
}

std::vector<int> CMainFrame::GetSelectedChannels()
{
    // An empty list when there is no channel pane.
    return m_channel ? m_channel->GetList().GetSelectedChannels() : std::vector<int>();
}

// Dynamic menu items.

void CMainFrame::OnShowPopupMenu(QMenu* menu)
{
    // Each Fill function looks for its own placeholder or sub-menu, then the item states are
    // updated.
    FillThemeMenu(*menu);
    FillDebugItems(*menu);
    FillMacroMenu(*menu);
    m_commands.UpdateMenu(*menu);
}

void CMainFrame::FillThemeMenu(QMenu& menu)
{
    // The placeholder is deleted once replaced, so the theme list is built only when the menu
    // first opens.
    const int index = IndexOf(menu, IdThemePlaceholder);
    if (index < 0)
        return;
    QAction* placeholder = menu.actions()[index];
    auto* themes = new QMenu(LoadResString(kThemeMenuText), &menu);
    if (const AppModel* model = FindAppModel(); model && model->layoutInfo) {
        // Theme ids run consecutively from kThemeFirst in the order of the layout's themes; the
        // third theme gets kThemeFirst + 2. Without a model or layout info, an empty sub-menu is
        // still inserted.
        unsigned int id = MainCmd::kThemeFirst;
        for (const auto& [name, theme] : model->layoutInfo->themes)
            AppendCommand(*themes, id++, name);
    }
    menu.insertMenu(placeholder, themes);
    menu.removeAction(placeholder);
    delete placeholder;
}

void CMainFrame::FillDebugItems(QMenu& menu)
{
    const int index = IndexOf(menu, IdDebugPlaceholder);
    if (index < 0)
        return;
    QAction* placeholder = menu.actions()[index];
    const AppModel* model = FindAppModel();
    // In debug mode, a separator and the debug items go where the placeholder stands, before the
    // item that followed it or at the end. These items run through the top menu's triggered
    // connection by their ids.
    if (model && model->debugMode) {
        const QList<QAction*> after = menu.actions().mid(index + 1);
        QAction* before = after.isEmpty() ? nullptr : after.first();
        menu.insertSeparator(before);
        const std::pair<unsigned int, const char*> items[] = {
            {MainCmd::kDebugHistory, "コマンド履歴の表示"},
            {IdDebugSaveTheme, "グラフのテーマを保存"},
            {MainCmd::kDebugClearRegistry, "レジストリを削除"},
        };
        for (const auto& [id, text] : items) {
            auto* action = new QAction(QString::fromUtf8(text), &menu);
            SetCommandId(action, id);
            menu.insertAction(before, action);
        }
    }
    // The placeholder is removed whether or not debug items were added.
    menu.removeAction(placeholder);
    delete placeholder;
}

void CMainFrame::FillMacroMenu(QMenu& menu)
{
    // The macro menu is the sub-menu that holds "open the macro folder".
    for (QAction* action : menu.actions()) {
        QMenu* macros = action->menu();
        if (!macros || !FindCommand(*macros, MainCmd::kMacroFolder))
            continue;
        const AppModel* model = FindAppModel();
        // The macro item's visibility is checked on every opening of its parent menu.
        action->setVisible(model && model->macroManager && model->macrosEnabled);
        // The property ensures the refresh is connected only once per macro menu.
        if (!macros->property(kMacroMenuFilled).toBool()) {
            macros->setProperty(kMacroMenuFilled, true);
            connect(macros, &QMenu::aboutToShow, this, [this, macros] { RefreshMacroMenu(*macros); });
        }
        return;
    }
}

void CMainFrame::RefreshMacroMenu(QMenu& macros)
{
    // The macros (or the placeholder) stand above the first separator; the manager lists them anew.
    for (QAction* item : macros.actions()) {
        // actions() returns a copy, so removing items inside the loop is allowed. The loop stops
        // at the first separator, so the items below it stay.
        if (item->isSeparator())
            break;
        macros.removeAction(item);
        if (QMenu* sub = item->menu())
            sub->deleteLater();
        item->deleteLater();
    }
    if (AppModel* model = FindAppModel(); model && model->macroManager)
        GuardEntry([&] { model->macroManager->Refresh(macros); });
}

// The look and the workspace.

void CMainFrame::SetApplicationLook(int look)
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    // If the look cannot be applied, the current look is kept and nothing is written.
    if (!application || !VisualManagerOffice2007Modify::ApplyLook(*application, look))
        return;
    m_look = look;
    update();
    vngApp::WriteProfileInt(kWorkspace, kLookValue, look);
}

void CMainFrame::SaveWorkspace()
{
    // The dock layout and the window geometry are stored as binary profile values.
    vngApp::WriteProfileBinary(kWorkspace, kStateValue, saveState());
    vngApp::WriteProfileBinary(kWorkspace, kGeometryValue, saveGeometry());
}

void CMainFrame::SaveSettings()
{
    if (m_print)
        m_print->Save();
    SaveWorkspace();
}

void CMainFrame::SaveAllSettings()
{
    // A failure here is only logged; the other settings are still saved.
    if (m_advOpen && !m_advOpen->SaveWindowState())
        qWarning("Varnel Graph: the advanced-open window's settings were not saved");
    if (m_defVal)
        m_defVal->SaveWindowState();
    for (DlgSelectPropertyObject* dialog : std::initializer_list<DlgSelectPropertyObject*>{m_axisSelection, m_shapeSelection})
        if (dialog)
            dialog->SaveSettings();
    if (m_dataTableWnd)
        m_dataTableWnd->GetFindDialog()->SaveSettings();
    for (ListPane* pane : std::initializer_list<ListPane*>{m_channel, m_axisCursor})
        if (pane)
            pane->SaveColumnState();
    SaveSettings();
}

void CMainFrame::RestoreWorkspace()
{
    const QByteArray geometry = vngApp::GetProfileBinary(kWorkspace, kGeometryValue);
    const std::optional<SavedFrame> saved = ReadSavedFrame(geometry);
    // The window is placed as on a first run when no geometry is stored, when the saved frame lies
    // on no screen, or when restoreGeometry rejects the record. A record that ReadSavedFrame
    // cannot read is still passed to restoreGeometry.
    if (geometry.isEmpty() || (saved && !LiesOnAScreen(saved->frame)) || !restoreGeometry(geometry))
        PlaceForFirstShow();
    else
        // Qt's own placement guesses the frame; no window is framed yet to tell it.
        RestoreWindowPlacement(*this, normalGeometry(), true, isMaximized(), saved ? saved->margins : QMargins());
    const QByteArray state = vngApp::GetProfileBinary(kWorkspace, kStateValue);
    // When no dock layout is stored, or it cannot be restored, the right and bottom docks get the
    // default pane size.
    if (state.isEmpty() || !restoreState(state)) {
        resizeDocks({m_property}, {kPaneSize.width()}, Qt::Horizontal);
        resizeDocks({m_channel}, {kPaneSize.height()}, Qt::Vertical);
    }
}

void CMainFrame::PlaceForFirstShow()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Example: an available area of 1920×1040 gives 1728×936, grown to at least minimumSizeHint
    // and centred in that area.
    const QSize size = (QSizeF(available.size()) * kFirstShowSide).toSize().expandedTo(minimumSizeHint());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}

// Window events.

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The close is ignored until the end; every early return keeps the window open.
    event->ignore();
    AppModel* model = FindAppModel();
    // The load's own event pump delivers the close; closing now would pull the state from under
    // the load.
    if (model && model->fileManager.IsLoading())
        return;
    CommitMemo();
    EndTextEdit();
    if (model && model->IsModified()) {
        IMessageBox* box = GetMessageBox();
        const IMessageBox::Answer answer =
            box ? box->AskYesNoCancel(GetAppTitle(), LoadResString(kModifiedQuestion), this) : IMessageBox::Cancel;
        if (answer == IMessageBox::Cancel)
            return;
        if (answer == IMessageBox::Yes) {
            bool saved = false;
            // A save code of 0 counts as saved. Any other code, or a save that does not finish
            // inside GuardEntry, keeps the window open. Answering No closes without saving.
            GuardEntry([&] { saved = model->fileManager.Save().code == 0; });
            if (!saved)
                return;
        }
    }
    // The thinning window, advanced-open window and default-value handler go before the settings
    // are saved and the close is accepted.
    m_thinData.DeleteWnd();
    m_advOpen.reset();
    ReleaseDefVal();
    SaveSettings();
    event->accept();
}

void CMainFrame::ReleaseDefVal()
{
    if (!m_defVal)
        return;
    // The filter is removed before the handler is destroyed.
    qApp->removeEventFilter(this);
    m_defVal.reset();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A nonzero answer from the default-value handler consumes the event.
    if (m_defVal && VnGraphDefValPreTranslateMessage(watched, event) != 0)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OpenDefValWindow()
{
    // Nothing happens when there is no handler, or when its window is not shown.
    if (!m_defVal || m_defVal->ShowDefValWindow() == 0)
        return;
    VnGraphDefValWnd* window = m_defVal->GetWindow();
    // The installation document is loaded first and the user's document over it; a user document
    // is loaded only when non-empty. Each failure reports its own code and leaves the window
    // unshown.
    if (window->SetXml(m_defVal->GetInstallDocument().constData()) == 0) {
        ShowFailedCode(104, 0);
        return;
    }
    const QByteArray& user = m_defVal->GetUserDocument();
    if (!user.isEmpty() && window->SetXml(user.constData()) == 0) {
        ShowFailedCode(105, 0);
        return;
    }
    window->Show();
}

void CMainFrame::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    // Keyboard focus passes on to the view.
    if (m_view)
        m_view->setFocus();
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The view recalculates its layout whenever the frame moves.
    if (m_view)
        m_view->RecalcLayout();
}

// IAppServices.

std::shared_ptr<vngGraph::Graph> CMainFrame::GetCurrentGraph()
{
    const WndVarnelGraph* graph = GetGraphWindow();
    // Null when there is no graph window.
    return graph ? graph->GetGraph() : nullptr;
}

QWidget* CMainFrame::GetDialogOwner()
{
    // Dialogs are owned by the frame itself, unlike the application-level answer.
    return this;
}

bool CMainFrame::HasGraphWindow()
{
    return GetGraphWindow() != nullptr;
}

QByteArray CMainFrame::GetInstallationDefaults()
{
    // Empty once the default-value handler has been released, or before it exists.
    return m_defVal ? m_defVal->GetInstallDocument() : QByteArray();
}

QByteArray CMainFrame::GetUserDefaults()
{
    return m_defVal ? m_defVal->GetUserDocument() : QByteArray();
}

void CMainFrame::ApplyGdvDocument(const QByteArray& document, const std::shared_ptr<vngGraph::Graph>& graph,
                                  std::vector<std::shared_ptr<AppDefValCh>>& styles)
{
    ::ApplyGdvDocument(document, graph, styles);
}

bool CMainFrame::IsPropertyPaneVisible()
{
    return m_property && m_property->isVisible();
}

void CMainFrame::ShowPane(bool show, bool, bool activate)
{
    // The second parameter is ignored. Show with activate raises and focuses the pane through
    // ShowPane. Any other combination only sets its visibility.
    if (show && activate)
        ShowPane(MainCmd::kPaneProperty, true);
    else if (m_property)
        m_property->setVisible(show);
}

void CMainFrame::CloseObjectWindow()
{
    // This and the following property methods forward to the property pane, and do nothing while
    // it does not exist.
    if (m_property)
        m_property->CloseObjectWindow();
}

void CMainFrame::ShowGrid()
{
    if (m_property)
        m_property->ShowGrid();
}

void CMainFrame::ShowGraphTitle(const std::shared_ptr<vngGraph::GraphTitle>& title)
{
    if (m_property)
        m_property->ShowGraphTitle(title);
}

void CMainFrame::ShowLegend(const std::shared_ptr<vngGraph::GraphLegend>& legend)
{
    if (m_property)
        m_property->ShowLegend(legend);
}

void CMainFrame::ShowShapeLine(const std::shared_ptr<vngGraph::ShapeLine>& shape)
{
    if (m_property)
        m_property->ShowShapeLine(shape);
}

void CMainFrame::ShowShapeTextBox(const std::shared_ptr<vngGraph::ShapeTextBox>& shape)
{
    if (m_property)
        m_property->ShowShapeTextBox(shape);
}

void CMainFrame::ShowShapeBallon(const std::shared_ptr<vngGraph::ShapeBallon>& shape)
{
    if (m_property)
        m_property->ShowShapeBallon(shape);
}

void CMainFrame::ShowAxes(const std::vector<std::shared_ptr<vngGraph::Axis>>& axes)
{
    if (m_property)
        m_property->ShowAxes(axes);
}

void CMainFrame::ShowGraphChannels(const std::vector<std::shared_ptr<vngGraph::GCh>>& channels)
{
    if (m_property)
        m_property->ShowGraphChannels(channels);
}

void CMainFrame::ShowChannels(const std::vector<std::shared_ptr<AppCh>>& channels)
{
    if (m_property)
        m_property->ShowChannels(channels);
}

void CMainFrame::AdjustLayout()
{
    if (m_property)
        m_property->AdjustLayout();
}

void CMainFrame::RefreshProperty()
{
    if (m_property)
        m_property->Refresh();
}

void CMainFrame::RefreshAxisSelection()
{
    if (m_axisSelection)
        m_axisSelection->RefreshSelection();
}

void CMainFrame::RefreshShapeSelection()
{
    if (m_shapeSelection)
        m_shapeSelection->RefreshSelection();
}

void CMainFrame::OpenPropertyDialog(unsigned int command)
{
    QDialog* dialog = nullptr;
    if (command == MainCmd::kAxisProperty) {
        // Each selection dialog is made on first use, kept afterwards, and deleted by the
        // destructor. It is shown without blocking and brought to the front.
        if (!m_axisSelection)
            m_axisSelection = new DlgSelectPropertyAxis(this);
        dialog = m_axisSelection;
    } else if (command == MainCmd::kShapeProperty) {
        if (!m_shapeSelection)
            m_shapeSelection = new DlgSelectPropertyShape(this);
        dialog = m_shapeSelection;
    }
    if (dialog) {
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    }
}

void CMainFrame::NotifyDateFormatChanged()
{
    // Graph date labels and the advanced-open window are redrawn for the new format, whichever of
    // them exists.
    if (WndVarnelGraph* graph = GetGraphWindow())
        ::NotifyDateFormatChanged(*graph);
    if (m_advOpen)
        m_advOpen->Redraw();
}

AppModel* CMainFrame::GetAppModel()
{
    // From here on, the application-level answers forward to m_application, with empty values when
    // it is null.
    return m_application ? m_application->GetAppModel() : nullptr;
}

QString CMainFrame::GetAppTitle()
{
    return m_application ? m_application->GetAppTitle() : QString();
}

QString CMainFrame::GetProgramFolder()
{
    return m_application ? m_application->GetProgramFolder() : QString();
}

QString CMainFrame::GetProgramFileTitle()
{
    return m_application ? m_application->GetProgramFileTitle() : QString();
}

QString CMainFrame::GetDataFolder()
{
    return m_application ? m_application->GetDataFolder() : QString();
}

IAppServices::CodecKeys CMainFrame::GetCodecKeys()
{
    return m_application ? m_application->GetCodecKeys() : CodecKeys();
}

QFont CMainFrame::GetUIFont()
{
    // Without services, the interface's default font is used.
    return m_application ? m_application->GetUIFont() : IAppServices::GetUIFont();
}

WinHttpHelper::Session* CMainFrame::GetHttpSession()
{
    return m_application ? m_application->GetHttpSession() : nullptr;
}

std::shared_ptr<vngApp::PopupMenuManager> CMainFrame::GetPopupMenuManager()
{
    return m_application ? m_application->GetPopupMenuManager() : nullptr;
}

// IPaneRefresh.

void CMainFrame::RefreshLayout()
{
    // The view lays out its graph again.
    if (m_view)
        m_view->UpdateLayout();
}

void CMainFrame::RefreshGraph()
{
    if (WndVarnelGraph* graph = GetGraphWindow())
        graph->OnGraphChanged();
}

void CMainFrame::RefreshChannels()
{
    if (m_channel)
        m_channel->GetList().Refresh();
}

void CMainFrame::RefreshCursors()
{
    // A closed pane refills its list when it shows again (its statistics read every shown
    // channel's samples). One behind another's tab stays shown, laid outside the window, and is
    // refilled here.
    if (!m_axisCursor || !m_axisCursor->isVisible())
        return;
    m_axisCursor->GetList().Refresh();
    m_axisCursor->GetList().viewport()->update();
}

void CMainFrame::RefreshThinning()
{
    // The thinning window refreshes itself.
    m_thinData.Refresh();
}

void CMainFrame::RefreshLegend()
{
    // The legend is updated only when a graph is current.
    if (const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph())
        vngGraph::GraphStuff::UpdateLegend(*graph);
}

void CMainFrame::RefreshDateLabels()
{
    NotifyDateFormatChanged();
}

void CMainFrame::ShowDataTable()
{
    // The data-table pane is shown and brought to the front of its tab group.
    if (m_dataTable) {
        m_dataTable->show();
        m_dataTable->raise();
    }
}
