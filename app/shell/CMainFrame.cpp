#include "app/shell/CMainFrame.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppProfile.h"
#include "app/core/AppStuff.h"
#include "app/core/FileOpenUI.h"
#include "app/core/IMessageBox.h"
#include "app/core/McrDisplayCmds.h"
#include "app/core/RecentFileList.h"
#include "app/core/ResourceDll.h"
#include "app/defval/AppDefVal.h"
#include "app/defval/GdvDocument.h"
#include "app/shell/StatusbarGraph.h"
#include "app/shell/ToolBarGraph.h"
#include "app/shell/VisualManagerOffice2007Modify.h"
#include "app/shell/WndAxisCursor.h"
#include "app/shell/WndChannel.h"
#include "app/shell/WndView.h"
#include "app/shell/WndVarnelGraph.h"
#include "core/graph/Graph.h"
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLayout>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolButton>

namespace {

const QString kWorkspace = QStringLiteral("Workspace");
const QString kLookValue = QStringLiteral("ApplicationLook");
const QString kStateValue = QStringLiteral("State");
const QString kGeometryValue = QStringLiteral("Geometry");

// The accelerator table of the main window; the clipboard and pane-switching keys belong to the
// focused control.
struct Accelerator {
    unsigned int id;
    QKeySequence::StandardKey standard;
    const char* keys;  // when there is no standard key
};
const Accelerator kAccelerators[] = {
    {CMainFrame::IdFileNew, QKeySequence::UnknownKey, "Ctrl+N"},
    {CMainFrame::IdFileOpen, QKeySequence::UnknownKey, "Ctrl+O"},
    {CMainFrame::IdFileSave, QKeySequence::UnknownKey, "Ctrl+S"},
    {CMainFrame::IdUndo, QKeySequence::UnknownKey, "Ctrl+Z"},
    {CMainFrame::IdRedo, QKeySequence::UnknownKey, "Ctrl+Y"},
    {32892, QKeySequence::UnknownKey, "Ctrl+P"},
    {32894, QKeySequence::UnknownKey, "Ctrl+Shift+P"},
    {32909, QKeySequence::UnknownKey, "Ctrl+Shift+O"},
};

// The item's text without its mnemonic and shortcut text: the tool tip of a tool button.
QString ButtonText(const QString& menuText)
{
    QString text = menuText.section(QLatin1Char('\t'), 0, 0);
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
    return text.remove(mnemonic).remove(QStringLiteral("...")).trimmed();
}

// The first line of string `id`.
QString FirstLineOfString(unsigned int id)
{
    return LoadResString(id).section(QLatin1Char('\n'), 0, 0);
}

QAction* FindInMenus(const QMenuBar& bar, unsigned int id)
{
    for (QAction* top : bar.actions())
        if (top->menu())
            if (QAction* found = FindCommand(*top->menu(), id))
                return found;
    return nullptr;
}

// The position of the item with the id among the menu's own items; -1 when none.
int IndexOf(const QMenu& menu, unsigned int id)
{
    const QList<QAction*> actions = menu.actions();
    for (int i = 0; i < actions.size(); ++i)
        if (CommandId(actions[i]) == id)
            return i;
    return -1;
}

}  // namespace

CMainFrame::CMainFrame(IAppServices* application)
    : m_application(application ? application : GetAppServices()),
      m_look(vngApp::GetProfileInt(kWorkspace, kLookValue, VisualManagerOffice2007Modify::kDefaultLook))
{
    setObjectName(QStringLiteral("MainFrame"));
}

CMainFrame::~CMainFrame()
{
    m_thinData.DeleteWnd();
    if (m_installed) {
        if (GetAppServices() == this)
            InstallAppServices(m_previousServices);
        InstallPaneRefresh(nullptr);
    }
}

bool CMainFrame::Create()
{
    m_previousServices = GetAppServices();
    InstallAppServices(this);
    InstallPaneRefresh(this);
    m_installed = true;

    if (!CreateMenuBar())
        return false;

    m_view = new WndView();
    if (!m_view->Create(this))
        return false;
    setCentralWidget(m_view);

    CreateToolBar();

    m_statusBar = new StatusbarGraph(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar%1").arg(IdViewStatusBar));
    m_statusBar->InitElements();
    setStatusBar(m_statusBar);
    connect(m_statusBar, &StatusbarGraph::LinkClicked, this, [this] { Dispatch(IdStatusLink); });

    CreatePanes();

    m_thinData.CreateWnd();

    m_defVal = std::make_unique<AppDefVal>();
    bool defaultsRead = true;
    GuardEntry([&] {
        defaultsRead = false;
        m_defVal->Initialize(this);
        defaultsRead = true;
    });
    if (!defaultsRead)
        return false;

    SetApplicationLook(m_look);
    RestoreWorkspace();
    m_view->UpdateLayout();
    RefreshFrame();
    return true;
}

bool CMainFrame::CreateMenuBar()
{
    const auto resource = ResourceDll::ProgramModule().LoadMenu(kMenuId);
    if (!resource)
        return false;
    QMenuBar* bar = menuBar();
    for (const MenuItemResource& item : resource->items) {
        if (item.kind != MenuItemResource::Popup)
            continue;
        auto* menu = new QMenu(item.text, bar);
        AppendMenuItems(*menu, item.items);
        bar->addMenu(menu);
        // The dynamic items first, then the rules of every item.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnShowPopupMenu(menu); });
        WireCommands(*menu);
    }
    for (const Accelerator& accelerator : kAccelerators)
        if (QAction* action = FindInMenus(*bar, accelerator.id))
            action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)));
    for (unsigned int look = IdLookFirst; look <= IdLookLast; ++look)
        if (QAction* action = FindInMenus(*bar, look))
            action->setCheckable(true);
    return true;
}

void CMainFrame::WireCommands(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (action->menu())
            WireCommands(*action->menu());
        else if (CommandId(action) != 0)
            WireCommand(action);
    }
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
        for (QAction* action : menu.actions())
            if (const unsigned int id = CommandId(action)) {
                CCmdUI ui(&menu, action, id);
                ui.DoUpdate(this, true);
            }
    });
}

void CMainFrame::WireCommand(QAction* action)
{
    connect(action, &QAction::triggered, this, [this, action] { Dispatch(CommandId(action)); });
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new ToolBarGraph(LoadResString(kToolBarTitle), this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar%1").arg(kToolBarId));
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    const ResourceModule& resources = ResourceDll::ProgramModule();
    const auto layout = resources.LoadToolBar(kToolBarId);
    if (!layout)
        return;
    const QImage images = resources.LoadBitmap(kToolBarImages);
    if (!images.isNull())
        m_toolBar->setIconSize(QSize(layout->buttonWidth, layout->buttonHeight));

    int image = 0;
    QAction* zoomPlace = nullptr;
    for (const unsigned int id : layout->items) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        const QRect cell(image * layout->buttonWidth, 0, layout->buttonWidth, layout->buttonHeight);
        ++image;
        QAction* action = FindInMenus(*menuBar(), id);
        if (!action) {
            action = new QAction(FirstLineOfString(id), this);
            SetCommandId(action, id);
            WireCommand(action);
            m_toolActions.push_back(action);
        }
        if (!images.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(images.copy(cell))));
        action->setIconText(ButtonText(action->text()));
        action->setToolTip(action->iconText());
        action->setStatusTip(action->toolTip());
        // The zoom items only lend their images to the split button's menu.
        if (id == IdZoom || id == IdZoomX || id == IdZoomY)
            continue;
        if (id == IdZoomSplit) {
            zoomPlace = action;
            continue;
        }
        m_toolBar->addAction(action);
    }
    if (zoomPlace) {
        // The split button stands where its own item would; the item stays for its rules.
        QAction* before = nullptr;
        const QList<QAction*> onBar = m_toolBar->actions();
        const int fit = onBar.indexOf(FindAction(32815));
        before = fit >= 0 ? onBar[fit] : nullptr;
        QList<QAction*> items;
        for (const unsigned int id : {IdZoom, IdZoomX, IdZoomY})
            if (QAction* item = FindAction(id))
                items.push_back(item);
        m_zoomButton = m_toolBar->InsertSplitButton(before, items);
        m_zoomButton->setObjectName(QStringLiteral("ZoomSplit"));
    }
}

void CMainFrame::CreatePanes()
{
    m_channel = new WndChannel(this);
    m_property = new DockPane(kPaneProperty, 2334, 155, this);
    m_dataTable = new DockPane(kPaneDataTable, 2332, 541, this);
    m_axisCursor = new WndAxisCursor(this);
    m_memo = new DockPane(kPaneMemo, 2333, 544, this);
    for (DockPane* pane : {m_channel, m_property, m_dataTable, m_axisCursor, m_memo})
        pane->resize(300, 240);

    // The default layout: property and data table as tabs on the right, the property shown;
    // channel table, axis cursors and memo as tabs at the bottom, the channel table shown.
    addDockWidget(Qt::RightDockWidgetArea, m_property);
    tabifyDockWidget(m_property, m_dataTable);
    addDockWidget(Qt::BottomDockWidgetArea, m_channel);
    tabifyDockWidget(m_channel, m_axisCursor);
    tabifyDockWidget(m_channel, m_memo);
    m_property->raise();
    m_channel->raise();
}

DockPane* CMainFrame::GetPane(int id) const
{
    for (DockPane* pane : {m_channel, m_property, m_dataTable, m_axisCursor, m_memo})
        if (pane && pane->GetPaneId() == id)
            return pane;
    return nullptr;
}

QAction* CMainFrame::FindAction(unsigned int id) const
{
    if (QAction* action = FindInMenus(*menuBar(), id))
        return action;
    for (QAction* action : m_toolActions)
        if (CommandId(action) == id)
            return action;
    return nullptr;
}

WndVarnelGraph* CMainFrame::GetGraphWindow() const
{
    return m_view ? m_view->graph.get() : nullptr;
}

void CMainFrame::RefreshFrame()
{
    if (AppModel* model = FindAppModel())
        setWindowTitle(model->UpdateTitle());
    // The panes and the view lay themselves out again with the frame.
    if (QLayout* frameLayout = layout())
        frameLayout->invalidate();
    if (m_view)
        m_view->RecalcLayout();
    UpdateCommandStates();
}

// Commands.

void CMainFrame::Dispatch(unsigned int id)
{
    if (id == 0)
        return;
    GuardEntry([&] { OnCommand(id); });
    // Every command may be a document action: the caption and the item states follow.
    RefreshFrame();
}

bool CMainFrame::HasCommandHandler(unsigned int id) const
{
    switch (id) {
    case IdFileOpen:
    case IdFileSave:
    case IdFileSaveAs:
    case IdAppExit:
    case IdUndo:
    case IdRedo:
    case IdStatusLink:
    case IdViewChannel:
    case IdViewAxisCursor:
    case IdViewDataTable:
    case IdViewMemo:
    case IdViewProperty:
    case IdViewStatusBar:
        return true;
    default:
        break;
    }
    if (id >= IdLookFirst && id <= IdLookLast)
        return true;
    if (id >= IdRecentFirst && id <= IdRecentLast)
        return true;
    if (const AppModel* model = FindAppModel())
        if (model->layoutInfo && id >= IdThemeFirst && id < IdThemeFirst + model->layoutInfo->themes.size())
            return true;
    return false;
}

bool CMainFrame::OnCommand(unsigned int id)
{
    AppModel* model = FindAppModel();
    if (id >= IdLookFirst && id <= IdLookLast) {
        SetApplicationLook(static_cast<int>(id));
        return true;
    }
    if (id >= IdRecentFirst && id <= IdRecentLast) {
        OpenRecentFile(static_cast<int>(id - IdRecentFirst));
        return true;
    }
    if (DockPane* pane = PaneOfCommand(id)) {
        TogglePane(pane);
        return true;
    }
    if (model && model->layoutInfo && id >= IdThemeFirst &&
        id < IdThemeFirst + model->layoutInfo->themes.size()) {
        ExecuteCmd(true, std::make_shared<McrThemeSetCurrent>(static_cast<int>(id - IdThemeFirst)));
        return true;
    }
    switch (id) {
    case IdFileOpen:
        OpenFiles();
        return true;
    case IdFileSave:
        if (model)
            model->fileManager.Save();
        return true;
    case IdFileSaveAs:
        if (model)
            model->fileManager.SaveAs();
        return true;
    case IdAppExit:
        close();
        return true;
    case IdUndo:
        if (model)
            model->Undo();
        return true;
    case IdRedo:
        if (model)
            model->Redo();
        return true;
    case IdStatusLink:
        m_statusBar->OpenLink();
        return true;
    case IdViewStatusBar:
        m_statusBar->setVisible(!m_statusBar->isVisible());
        return true;
    default:
        return false;
    }
}

bool CMainFrame::OnUpdateCmdUI(CCmdUI& ui)
{
    const AppModel* model = FindAppModel();
    const bool document = model && model->isEmpty == 0;
    const unsigned int id = ui.m_nID;
    if (id >= IdLookFirst && id <= IdLookLast) {
        ui.SetCheck(static_cast<int>(id) == m_look);
        return true;
    }
    if (const DockPane* pane = PaneOfCommand(id)) {
        ui.SetCheck(pane->isVisible());
        return true;
    }
    if (model && model->layoutInfo && id >= IdThemeFirst &&
        id < IdThemeFirst + model->layoutInfo->themes.size()) {
        ui.Enable(document);
        ui.SetCheck(!model->layoutInfo->useTempTheme &&
                    model->layoutInfo->themeIndex == static_cast<int>(id - IdThemeFirst));
        return true;
    }
    if (id >= IdRecentFirst && id <= IdRecentLast) {
        ui.Enable(static_cast<int>(id - IdRecentFirst) < RecentFileList().GetPaths().size());
        return true;
    }
    switch (id) {
    case IdFileSave:
    case IdFileSaveAs:
        ui.Enable(document);
        return true;
    case IdUndo:
        ui.Enable(model && model->history.CanUndo());
        return true;
    case IdRedo:
        ui.Enable(model && model->history.CanRedo());
        return true;
    case IdViewStatusBar:
        ui.SetCheck(m_statusBar && m_statusBar->isVisible());
        return true;
    default:
        return false;
    }
}

void CMainFrame::UpdateCommandStates()
{
    auto update = [this](QAction* action) {
        if (const unsigned int id = CommandId(action)) {
            CCmdUI ui(nullptr, action, id);
            ui.DoUpdate(this, true);
        }
    };
    std::function<void(QMenu&)> walk = [&](QMenu& menu) {
        for (QAction* action : menu.actions())
            action->menu() ? walk(*action->menu()) : update(action);
    };
    for (QAction* top : menuBar()->actions())
        if (top->menu())
            walk(*top->menu());
    for (QAction* action : m_toolActions)
        update(action);
}

DockPane* CMainFrame::PaneOfCommand(unsigned int id) const
{
    switch (id) {
    case IdViewChannel:
        return m_channel;
    case IdViewProperty:
        return m_property;
    case IdViewDataTable:
        return m_dataTable;
    case IdViewAxisCursor:
        return m_axisCursor;
    case IdViewMemo:
        return m_memo;
    default:
        return nullptr;
    }
}

void CMainFrame::TogglePane(DockPane* pane)
{
    if (pane->isVisible()) {
        pane->hide();
        return;
    }
    pane->show();
    pane->raise();
    pane->setFocus();
}

void CMainFrame::OpenFiles()
{
    std::unique_ptr<FileOpenUI> dialog = makeOpenDialog ? makeOpenDialog() : std::make_unique<FileUILoadFile>();
    FileUIResult result;
    if (!dialog || dialog->Show(result) == 0)
        return;
    ::GetAppModel().LoadFiles(result.paths);
}

void CMainFrame::OpenRecentFile(int index)
{
    const QStringList paths = RecentFileList().GetPaths();
    if (index < 0 || index >= paths.size())
        return;
    ::GetAppModel().LoadFiles({paths[index]});
}

// Dynamic menu items.

void CMainFrame::OnShowPopupMenu(QMenu* menu)
{
    FillThemeMenu(*menu);
    FillDebugItems(*menu);
    FillMacroMenu(*menu);
    FillRecentFiles(*menu);
}

void CMainFrame::FillThemeMenu(QMenu& menu)
{
    const int index = IndexOf(menu, IdThemePlaceholder);
    if (index < 0)
        return;
    QAction* placeholder = menu.actions()[index];
    auto* themes = new QMenu(LoadResString(kThemeMenuText), &menu);
    if (const AppModel* model = FindAppModel(); model && model->layoutInfo) {
        unsigned int id = IdThemeFirst;
        for (const auto& [name, theme] : model->layoutInfo->themes)
            AppendCommand(*themes, id++, name);
    }
    WireCommands(*themes);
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
    if (model && model->debugMode) {
        const QList<QAction*> after = menu.actions().mid(index + 1);
        QAction* before = after.isEmpty() ? nullptr : after.first();
        menu.insertSeparator(before);
        const std::pair<unsigned int, const char*> items[] = {
            {IdDebugHistory, "コマンド履歴の表示"},
            {IdDebugSaveTheme, "グラフのテーマを保存"},
            {IdDebugClearRegistry, "レジストリを削除"},
        };
        for (const auto& [id, text] : items) {
            auto* action = new QAction(QString::fromUtf8(text), &menu);
            SetCommandId(action, id);
            WireCommand(action);
            menu.insertAction(before, action);
        }
    }
    menu.removeAction(placeholder);
    delete placeholder;
}

void CMainFrame::FillMacroMenu(QMenu& menu)
{
    // The macro engine and its bridge are not part of the program yet: without an engine the
    // sub-menu whose first item is the placeholder goes altogether.
    for (QAction* action : menu.actions()) {
        QMenu* sub = action->menu();
        if (!sub || sub->actions().isEmpty() || CommandId(sub->actions().first()) != IdMacroPlaceholder)
            continue;
        menu.removeAction(action);
        sub->deleteLater();
        return;
    }
}

void CMainFrame::FillRecentFiles(QMenu& menu)
{
    // The recent files stand between the placeholder item and the next separator: the
    // placeholder (disabled) while the list is empty, else one item per file.
    QList<QAction*> actions = menu.actions();
    int first = -1;
    for (int i = 0; i < actions.size(); ++i)
        if (const unsigned int id = CommandId(actions[i]); id >= IdRecentFirst && id <= IdRecentLast) {
            first = i;
            break;
        }
    if (first < 0)
        return;
    const QString placeholderText = actions[first]->text();
    while (first < actions.size() && CommandId(actions[first]) >= IdRecentFirst &&
           CommandId(actions[first]) <= IdRecentLast) {
        menu.removeAction(actions[first]);
        actions[first]->deleteLater();
        ++first;
    }
    QAction* before = first < actions.size() ? actions[first] : nullptr;
    const QStringList paths = RecentFileList().GetPaths();
    if (paths.isEmpty()) {
        auto* action = new QAction(placeholderText, &menu);
        SetCommandId(action, IdRecentFirst);
        menu.insertAction(before, action);
        return;
    }
    for (int i = 0; i < paths.size() && i <= static_cast<int>(IdRecentLast - IdRecentFirst); ++i) {
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(paths[i])), &menu);
        SetCommandId(action, IdRecentFirst + i);
        WireCommand(action);
        menu.insertAction(before, action);
    }
}

// The look and the workspace.

void CMainFrame::SetApplicationLook(int look)
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application || !VisualManagerOffice2007Modify::ApplyLook(*application, look))
        return;
    m_look = look;
    update();
    vngApp::WriteProfileInt(kWorkspace, kLookValue, look);
}

void CMainFrame::SaveWorkspace()
{
    vngApp::WriteProfileBinary(kWorkspace, kStateValue, saveState());
    vngApp::WriteProfileBinary(kWorkspace, kGeometryValue, saveGeometry());
}

void CMainFrame::RestoreWorkspace()
{
    const QByteArray geometry = vngApp::GetProfileBinary(kWorkspace, kGeometryValue);
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    const QByteArray state = vngApp::GetProfileBinary(kWorkspace, kStateValue);
    if (!state.isEmpty())
        restoreState(state);
}

// Window events.

void CMainFrame::closeEvent(QCloseEvent* event)
{
    event->ignore();
    AppModel* model = FindAppModel();
    // The load's own event pump delivers the close; closing now would pull the state from under
    // the load.
    if (model && model->fileManager.IsLoading())
        return;
    if (model && model->IsModified()) {
        IMessageBox* box = GetMessageBox();
        const IMessageBox::Answer answer =
            box ? box->AskYesNoCancel(GetAppTitle(), LoadResString(kModifiedQuestion), this) : IMessageBox::Cancel;
        if (answer == IMessageBox::Cancel)
            return;
        if (answer == IMessageBox::Yes) {
            bool saved = false;
            GuardEntry([&] { saved = model->fileManager.Save().code == 0; });
            if (!saved)
                return;
        }
    }
    m_thinData.DeleteWnd();
    m_defVal.reset();
    SaveWorkspace();
    event->accept();
}

void CMainFrame::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    if (m_view)
        m_view->setFocus();
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (m_view)
        m_view->RecalcLayout();
}

// IAppServices.

std::shared_ptr<vngGraph::Graph> CMainFrame::GetCurrentGraph()
{
    const WndVarnelGraph* graph = GetGraphWindow();
    return graph ? graph->GetGraph() : nullptr;
}

QWidget* CMainFrame::GetDialogOwner()
{
    return this;
}

bool CMainFrame::HasGraphWindow()
{
    return GetGraphWindow() != nullptr;
}

QByteArray CMainFrame::GetInstallationDefaults()
{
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
    if (!m_property)
        return;
    m_property->setVisible(show);
    if (show && activate) {
        m_property->raise();
        m_property->setFocus();
    }
}

void CMainFrame::NotifyDateFormatChanged()
{
    if (WndVarnelGraph* graph = GetGraphWindow())
        ::NotifyDateFormatChanged(*graph);
}

AppModel* CMainFrame::GetAppModel()
{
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
    return m_application ? m_application->GetUIFont() : IAppServices::GetUIFont();
}

WinHttpHelper::Session* CMainFrame::GetHttpSession()
{
    return m_application ? m_application->GetHttpSession() : nullptr;
}

// IPaneRefresh.

void CMainFrame::RefreshLayout()
{
    if (m_view)
        m_view->UpdateLayout();
}

void CMainFrame::RefreshGraph()
{
    if (WndVarnelGraph* graph = GetGraphWindow())
        graph->update();
}

void CMainFrame::RefreshThinning()
{
    m_thinData.Refresh();
}

void CMainFrame::RefreshDateLabels()
{
    NotifyDateFormatChanged();
}

void CMainFrame::ShowDataTable()
{
    if (m_dataTable) {
        m_dataTable->show();
        m_dataTable->raise();
    }
}
