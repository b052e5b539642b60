// The File menu's commands, Undo and Redo.

#include "app/shell/MainFrameCommands.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/FileOpenUI.h"
#include "app/core/McrInitApp.h"
#include "app/core/RecentFileList.h"
#include "app/core/ResourceDll.h"
#include "app/shell/WndVarnelGraph.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QVariant>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr unsigned int kStringDiscardContents = 2021;  // "現在の内容を破棄してもよろしいですか？"
constexpr unsigned int kStringNoVisibleColumn = 2372;  // "データ一覧印刷は、...表示してから印刷して下さい。"
constexpr unsigned int kStringTooManyColumns = 2373;   // "データ一覧印刷できるチャンネル数を超えた分は印刷しません。"
constexpr unsigned int kStringRemoveRecent = 2392;     // "ファイル '%s' を開けません。...削除しますか？"

// The placeholder's own text, kept while it stands for an empty list.
const char* const kPlaceholderText = "vgPlaceholderText";

}  // namespace

// True only when the graph window exists and holds the mouse; Save, Undo and Redo are skipped
// while it does, but Save As is not.
bool MainFrameCommands::MouseCaptured() const
{
    const WndVarnelGraph* window = m_frame.GetGraphWindow();
    return window && window->HoldsMouse();
}

bool MainFrameCommands::RunFileCommand(unsigned int id)
{
    using namespace MainCmd;
    AppModel& model = Model();
    // The recent-file ids form a range rather than switch cases, so they are matched first; the
    // third item's id is kFileMruFirst + 2.
    if (id >= kFileMruFirst && id <= kFileMruLast) {
        OnFileMru(id);
        return true;
    }
    switch (id) {
    case kFileNew:
        OnFileNew();
        return true;
    case kFileOpen:
        OnFileOpen();
        return true;
    case kFileSave:
        if (!MouseCaptured())
            model.fileManager.Save();
        return true;
    case kFileSaveAs:
        model.fileManager.SaveAs();
        return true;
    case kExportCsv:
        model.fileManager.ExportCsvWithDialog();
        return true;
    case kAdvancedOpen:
        m_frame.Open(FramePart::AdvancedOpen, 0);
        return true;
    case kSkyLocker:
        m_frame.Open(FramePart::AdvancedOpen, 2);
        return true;
    case kLogHub:
        m_frame.Open(FramePart::AdvancedOpen, 3);
        return true;
    case kPrintGraph:
        m_frame.Open(FramePart::GraphPrint, 0);
        return true;
    case kPrintDataTable:
        OnPrintDataTable();
        return true;
    case kAppExit:
        if (QWidget* main = m_frame.GetMainWindow())
            main->close();
        return true;
    case kUndo:
        if (!MouseCaptured())
            model.Undo();
        return true;
    case kRedo:
        if (!MouseCaptured())
            model.Redo();
        return true;
    default:
        // False means the id is none of these commands; every handled id returns true, even when
        // its guard made it do nothing.
        return false;
    }
}

void MainFrameCommands::OnFileNew()
{
    AppModel& model = Model();
    // An empty model has nothing to lose, so no confirmation is asked and nothing is reset.
    if (model.isEmpty)
        return;
    if (!ShowConfirm(QString(), LoadResString(kStringDiscardContents), m_frame.GetMainWindow()))
        return;
    ExecuteCmd(true, std::make_shared<McrInitApp>());
    // The history is cleared after the reset has run, so no undo step from the discarded contents
    // is left to undo.
    model.history.Clear();
}

void MainFrameCommands::OnFileOpen()
{
    const std::unique_ptr<FileOpenUI> dialog = makeOpenDialog();
    FileUIResult chosen;
    // Only a positive result from the dialog loads; zero or less leaves the model untouched.
    if (dialog->Show(chosen) > 0)
        Model().LoadFiles(chosen.paths);
}

void MainFrameCommands::OnFileMru(unsigned int id)
{
    const QStringList paths = RecentFileList().GetPaths();
    // The item's offset in the range is its index in the list; an index past the list's current
    // length throws instead of loading another file.
    const qsizetype index = id - MainCmd::kFileMruFirst;
    if (index >= paths.size())
        throw std::invalid_argument("no such recent file");
    const QString path = paths[index];
    const std::vector<FileLoadResult> results = Model().LoadFiles({path});
    // No result: a load was running and this one was refused.
    if (results.empty() || results.front().result.code == 0)
        return;
    // Any non-zero code counts as a failed open; the user is then asked, with the path in the
    // message, whether to drop it from the list.
    if (ShowConfirm(QString(), FormatText(LoadResString(kStringRemoveRecent), {path}), m_frame.GetMainWindow()))
        RecentFileList().Remove(path);
}

void MainFrameCommands::OnPrintDataTable()
{
    const AppModel& model = Model();
    const auto shown = std::count_if(model.channels.begin(), model.channels.end(),
                                     [](const std::shared_ptr<AppCh>& channel) { return channel->visibleDataTable != 0; });
    if (shown == 0) {
        ShowError(QString(), LoadResString(kStringNoVisibleColumn), m_frame.GetMainWindow());
        return;
    }
    // Too many columns only warns: with a limit of 10 and 12 shown columns the message appears and
    // the print window still opens.
    if (shown > m_frame.GetDataTablePrintColumnMax())
        ShowMessage(QString(), LoadResString(kStringTooManyColumns), m_frame.GetMainWindow());
    m_frame.Open(FramePart::DataTablePrint, 0);
}

void MainFrameCommands::UpdateRecentFileItems(CCmdUI& ui)
{
    QMenu* menu = ui.m_pMenu;
    QAction* first = ui.m_pAction;
    if (!menu || !first)
        return;
    // The placeholder's text is saved on the first call only, so later calls can restore it after
    // a path has overwritten it.
    if (!first->property(kPlaceholderText).isValid())
        first->setProperty(kPlaceholderText, first->text());
    for (QAction* action : menu->actions()) {
        const unsigned int id = CommandId(action);
        // Items with ids above kFileMruFirst are removed on every call and rebuilt below; the
        // first item is reused, so the menu keeps one entry for the list.
        if (id > MainCmd::kFileMruFirst && id <= MainCmd::kFileMruLast) {
            menu->removeAction(action);
            action->deleteLater();  // it may be the item whose command runs now
        }
    }

    const QStringList paths = RecentFileList().GetPaths();
    if (paths.isEmpty()) {
        first->setText(first->property(kPlaceholderText).toString());
        first->setEnabled(false);
        return;
    }
    // The list is cut to the size of the id range: if the range holds 4 ids and 6 paths are known,
    // only the first 4 appear.
    const int count = std::min<int>(paths.size(), MainCmd::kFileMruLast - MainCmd::kFileMruFirst + 1);
    const QList<QAction*> items = menu->actions();
    // Taken after the removals, so it is the item following the first; a null value, when the
    // first is last, makes insertAction append. Each new item goes before this same item, so they
    // keep the order 2, 3 and so on.
    QAction* before = items.value(items.indexOf(first) + 1);
    for (int i = 0; i < count; ++i) {
        // "&1 path": the number is the item's access key; an "&" of the path shows as itself.
        const QString path = QDir::toNativeSeparators(paths[i]).replace(u'&', QStringLiteral("&&"));
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(path);
        QAction* item = first;
        if (i > 0) {
            item = new QAction(menu);
            // The id is the offset RunFileCommand turns back into an index, so the item at
            // position i opens paths[i] there.
            SetCommandId(item, MainCmd::kFileMruFirst + i);
            menu->insertAction(before, item);
        }
        item->setText(text);
        item->setEnabled(true);
    }
}
