#include "app/core/AppCoreFixture.h"

#include "app/core/AppProfile.h"
#include "app/core/FileOpenUI.h"
#include "app/core/ResourceDll.h"
#include "app/panes/DlgDataTableFind.h"
#include "app/panes/DlgPrintPageGraphSetup.h"
#include "app/panes/DlgProxySetup.h"
#include "app/panes/DlgScaleExprInput.h"
#include "app/panes/DlgScaleExprSetup.h"
#include "app/panes/EdMemo.h"
#include "app/panes/LCChTable.h"
#include "app/panes/WndDataTable.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/DlgSelectPropertyObject.h"
#include "app/shell/EditSimplePopupMenu.h"
#include "app/shell/GraphMenuRules.h"
#include "app/shell/MainFrameCommands.h"
#include "app/shell/PGCAxis.h"
#include "app/shell/PGCCh.h"
#include "app/shell/PGCProperty.h"
#include "app/shell/WndProperty.h"
#include "app/shell/WndVarnelGraph.h"
#include "app/shell/WndView.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/edit/EventEditText.h"
#include "core/graph/edit/WndEditText.h"
#include "kits/http/WinHttpHelper.h"
#include "libs/advancedopen/window/PeriodCtrl.h"
#include "libs/print/DlgPrint.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/PlainTextField.h"
#include "support/ClosedPort.h"
#include "support/CrashNote.h"
#include "support/Deadline.h"
#include "support/ModalDialogs.h"
#include "support/UserInput.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// Every key binding of the standard keys, and the context-menu keys, sent to every kind of focusable
// widget of the main window and of every window that a command opens, in the states the program is
// met in, with nothing and then text on the clipboard: the program must live through each and still
// answer, and each window must have taken the keys in every kind of widget it holds. A fault that
// ends the process ends the test program; the note of the crash names the window, state, widget
// and key.

namespace {

using namespace appcoretest;
using namespace GraphMenuRules;
using testsupport::CloseAsCancelWould;
using testsupport::CrashNote;
using testsupport::WindowCloser;

enum class State { NoDocument, Document, EmptyLists, Editing };

// How long a window may take to show once the command that opens it has returned.
constexpr int kShownMs = 10000;

const char* Name(State state)
{
    switch (state) {
    case State::NoDocument: return "no document";
    case State::Document: return "a document";
    case State::EmptyLists: return "a document with empty lists";
    case State::Editing: return "the in-place editor open";
    }
    return "";
}

// The clipboard's two contents: data without a format, as on a display where no program owns the
// clipboard, and text that fields of numbers, times and lists do not expect.
enum class Clipboard { Formatless, Text };

void Fill(Clipboard clipboard)
{
    if (clipboard == Clipboard::Formatless)
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
    else
        QGuiApplication::clipboard()->setText(QStringLiteral("12.5\tキー -1e308\n2020/02/30 25:61\t\"x"));
}

// A key as the window system delivers it, or (`request`) the context-menu request that the window
// system makes of the menu key, sent to the focus widget at its caret; with what the clipboard
// holds meanwhile.
struct SweepKey {
    QKeyCombination combination;
    bool request = false;
    Clipboard clipboard = Clipboard::Formatless;

    QString Text() const
    {
        return QStringLiteral("%1, clipboard %2")
            .arg(request ? QStringLiteral("context-menu request") : QKeySequence(combination).toString(),
                 clipboard == Clipboard::Formatless ? QStringLiteral("without a format") : QStringLiteral("text"));
    }
};

// The standard keys that a field, a list, a tree or a view handles, and those that open windows.
// Quit is left out: ending the program is its purpose.
constexpr QKeySequence::StandardKey kStandardKeys[] = {
    QKeySequence::SelectAll,
    QKeySequence::Copy,
    QKeySequence::Cut,
    QKeySequence::Paste,
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Delete,
    QKeySequence::Backspace,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteCompleteLine,
    QKeySequence::Deselect,
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToNextLine,
    QKeySequence::MoveToPreviousLine,
    QKeySequence::MoveToNextPage,
    QKeySequence::MoveToPreviousPage,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectNextLine,
    QKeySequence::SelectPreviousLine,
    QKeySequence::SelectNextPage,
    QKeySequence::SelectPreviousPage,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
    QKeySequence::Find,
    QKeySequence::FindNext,
    QKeySequence::FindPrevious,
    QKeySequence::Replace,
    QKeySequence::Back,
    QKeySequence::Forward,
    QKeySequence::Refresh,
    QKeySequence::ZoomIn,
    QKeySequence::ZoomOut,
    QKeySequence::Bold,
    QKeySequence::Italic,
    QKeySequence::Underline,
    QKeySequence::NextChild,
    QKeySequence::PreviousChild,
    QKeySequence::AddTab,
    QKeySequence::HelpContents,
    QKeySequence::WhatsThis,
    QKeySequence::Preferences,
    QKeySequence::FullScreen,
    QKeySequence::Print,
    QKeySequence::Open,
    QKeySequence::Save,
    QKeySequence::SaveAs,
    QKeySequence::New,
};
// Those that end an edit or close a dialog: the last.
constexpr QKeySequence::StandardKey kClosingKeys[] = {
    QKeySequence::InsertLineSeparator,
    QKeySequence::InsertParagraphSeparator,
    QKeySequence::Close,
    QKeySequence::Cancel,
};

// Each binding once with data without a format on the clipboard, the paste keys once more with
// text: the standard keys', the main window's own shortcuts that none of them has, the
// context-menu keys, then the closing keys.
std::vector<SweepKey> SweepKeys(const QWidget& frame)
{
    std::vector<SweepKey> keys;
    std::set<int> seen;
    const auto add = [&](const QKeySequence& sequence, bool paste = false) {
        if (sequence.isEmpty() || !seen.insert(sequence[0].toCombined()).second)
            return;
        keys.push_back({sequence[0]});
        if (paste)
            keys.push_back({sequence[0], false, Clipboard::Text});
    };
    for (QKeySequence::StandardKey standard : kStandardKeys)
        for (const QKeySequence& sequence : QKeySequence::keyBindings(standard))
            add(sequence, standard == QKeySequence::Paste);
    for (const QAction* action : frame.findChildren<QAction*>())
        for (const QKeySequence& sequence : action->shortcuts())
            add(sequence);
    add(QKeySequence(Qt::Key_Menu));
    keys.push_back({Qt::Key_Menu, true});
    add(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    for (QKeySequence::StandardKey standard : kClosingKeys)
        for (const QKeySequence& sequence : QKeySequence::keyBindings(standard))
            add(sequence);
    return keys;
}

// A focusable widget's kind: its class, the class of its model for a list, table or tree, and for
// the field of a spin box or an editable combo box (which pass keys on to it) the box's class.
QString KindOf(const QWidget& widget)
{
    QString kind = QString::fromLatin1(widget.metaObject()->className());
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget); view && view->model())
        kind += QStringLiteral(" of ") + QString::fromLatin1(view->model()->metaObject()->className());
    if (const QWidget* box = widget.parentWidget();
        box && box->focusProxy() == &widget && (qobject_cast<const QAbstractSpinBox*>(box) || qobject_cast<const QComboBox*>(box)))
        kind += QStringLiteral(" in ") + QString::fromLatin1(box->metaObject()->className());
    return kind;
}

// The visible, enabled widgets under `root` in its window that take the focus themselves.
std::vector<QWidget*> FocusableWidgets(QWidget& root)
{
    std::vector<QWidget*> found;
    QList<QWidget*> candidates = root.findChildren<QWidget*>();
    candidates.prepend(&root);
    for (QWidget* widget : candidates)
        if (widget->window() == root.window() && widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy()
            && widget->isVisible() && widget->isEnabled())
            found.push_back(widget);
    return found;
}

// The visible top-level window shown since `before`: the window that a command opened.
QWidget* NewWindow(const std::set<const QWidget*>& before)
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !before.count(modal))
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !before.count(window) && !window->inherits("QMenu")
            && window->windowType() != Qt::ToolTip)
            return window;
    return nullptr;
}

std::set<const QWidget*> VisibleWindows()
{
    std::set<const QWidget*> visible;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            visible.insert(window);
    return visible;
}

// The page selectors of a window: each tab of its tab widgets and each page of its tool boxes.
std::vector<std::function<void()>> TabPages(QWidget& root)
{
    std::vector<std::function<void()>> pages{[] {}};
    for (QTabWidget* tabs : root.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            pages.push_back([tabs = QPointer<QTabWidget>(tabs), i] {
                if (tabs)
                    tabs->setCurrentIndex(i);
            });
    for (QToolBox* box : root.findChildren<QToolBox*>())
        for (int i = 0; i < box->count(); ++i)
            pages.push_back([box = QPointer<QToolBox>(box), i] {
                if (box)
                    box->setCurrentIndex(i);
            });
    return pages;
}

// The tab pages, and each item of the window's page trees.
std::vector<std::function<void()>> TreePages(QWidget& root)
{
    std::vector<std::function<void()>> pages = TabPages(root);
    for (QTreeWidget* tree : root.findChildren<QTreeWidget*>()) {
        if (!tree->inherits("vndefval::GDVTree"))
            continue;
        tree->expandAll();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            pages.push_back([tree = QPointer<QTreeWidget>(tree), item = *it] {
                if (tree)
                    tree->setCurrentItem(item);
            });
    }
    return pages;
}

// The choices that enable fields: the visible, enabled buttons of the names (control ids) checked.
std::function<void(QWidget&)> Checking(std::vector<int> ids)
{
    return [ids](QWidget& root) {
        for (int id : ids)
            for (QAbstractButton* button : root.findChildren<QAbstractButton*>(QString::number(id)))
                if (button->isVisible() && button->isEnabled() && button->isCheckable() && !button->isChecked()) {
                    ASSERT_TRUE(testsupport::ClickOn(*button));
                }
    };
}

class KeySweepTest : public AppCoreFixture {
protected:
    // A window the sweep walks: opened (by its command) in the states it is listed for, its pages
    // selected one after another, each kind of its focusable widgets swept once, then closed.
    struct Window {
        const char* name;
        std::vector<State> states;
        // The widget kinds that the window holds in each of its states: the sweep must reach
        // each of them, so that a window (or a part of one) that no longer takes keys fails.
        std::vector<QString> floor;
        // Opens the window; returns at once for a modeless window, once it closed for a modal one.
        std::function<void(KeySweepTest&)> open;
        // The window (or the part of a window) while it is open; null when it is not.
        std::function<QWidget*(KeySweepTest&, const std::set<const QWidget*>& before)> find;
        std::function<std::vector<std::function<void()>>(QWidget&)> pages = TabPages;
        std::function<void(KeySweepTest&, QWidget&)> close = [](KeySweepTest&, QWidget& window) {
            CloseAsCancelWould(&window);
        };
        // The commands of the main window (and of the windows it holds) that open this window.
        std::vector<unsigned int> commands{};
        // Choices that enable fields of the window that start disabled: after each, the sweep
        // walks the pages once more.
        std::vector<std::function<void(QWidget&)>> unlocks{};
    };

    struct Tally {
        std::set<QString> kinds;
        int keys = 0;
        int sessions = 0;
    };

    KeySweepTest()
    {
        resources.Load({553, 586});
        services.menus = resources.menus;
        // No key may reach a printer or a server: the print system and the feedback form's
        // exchange know only a loopback port that refuses every connection.
        qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(refusing.Port()));
        session.Initialize(QStringLiteral("Varnel Graph"), QStringLiteral("127.0.0.1:%1").arg(refusing.Port()));
        services.httpSession = &session;
        QDir().mkpath(DeepFolder());
    }
    ~KeySweepTest() override
    {
        frame.reset();
        vngApp::RemoveProfileSection(QString(), QStringLiteral("Workspace"));
    }

    // A fresh application and main window in the state.
    void Enter(State state)
    {
        note.Set(QStringLiteral("making the state: %1").arg(Name(state)));
        frame.reset();
        vngApp::RemoveProfileSection(QString(), QStringLiteral("Workspace"));
        ClearProfile();
        MakeModel();
        QFile::remove(programDir.filePath(QStringLiteral("VarnelGraph.gdv")));
        QFile::copy(QStringLiteral(VG_DEFVAL_DATA "/Installation.gdv"), programDir.filePath(QStringLiteral("VarnelGraph.gdv")));
        WriteInstalledPrm();
        ASSERT_TRUE(model->Initialize());
        frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame->Create());
        // The file dialogs are cancelled.
        frame->GetCommands().makeOpenDialog = [] { return std::make_unique<ScriptedFileDialog>(std::vector<QString>{}); };
        model->fileManager.makeSaveDialog = [] { return std::make_unique<ScriptedFileDialog>(std::vector<QString>{}); };
        frame->resize(1200, 800);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get(), kDeadlineMs));
        if (state != State::NoDocument) {
            // Two files, the second an undoable step: the document has changes, so that a new
            // document is asked about (and the box cancels) rather than made.
            model->LoadFiles({WriteWaveKmx(QDir(files.path()), QStringLiteral("Office"))});
            model->LoadFiles({WriteWaveKmx(QDir(files.path()), QStringLiteral("Store"))});
            ASSERT_EQ(model->channels.size(), 2u);
        }
        if (state == State::EmptyLists) {
            ASSERT_TRUE(frame->OnCommand(MainCmd::kSelectAllChannels));
            box.answer = true;
            ASSERT_TRUE(frame->OnCommand(MainCmd::kDeleteChannels));
            ASSERT_TRUE(model->channels.empty());
        }
        // Questions are answered No (or Cancel): the sweep keeps the state it is in.
        box.answer = false;
        if (state == State::Editing) {
            ASSERT_TRUE(OpenEditor());
        }
        QCoreApplication::processEvents();
    }

    bool Holds(State state) const
    {
        if (!frame || !frame->isVisible())
            return false;
        switch (state) {
        case State::NoDocument: return model->isEmpty != 0;
        case State::Document:
        case State::Editing: return model->isEmpty == 0 && !model->channels.empty();
        case State::EmptyLists: return model->isEmpty == 0 && model->channels.empty();
        }
        return false;
    }

    WndVarnelGraph& GraphWindow() const { return *frame->GetView()->graph; }

    // The in-place editor's field while an edit runs.
    QPlainTextEdit* EditorField() const
    {
        const auto* edit = dynamic_cast<const vngGraph::EventEditText*>(GraphWindow().GetEvent().get());
        const vngGraph::WndEditText* editor = edit ? edit->GetEditor() : nullptr;
        return editor && !editor->HasEnded() && editor->isVisible() ? editor->GetEdit() : nullptr;
    }
    // Opens the in-place editor over the graph's title, the focus in its field.
    bool OpenEditor()
    {
        WndVarnelGraph& window = GraphWindow();
        if (!window.isVisible())
            return false;
        frame->activateWindow();
        if (!QTest::qWaitForWindowActive(frame.get(), kDeadlineMs))
            return false;
        window.SetEvent(vngGraph::CreateEventEditTextTextBox(&window, window.GetGraph()->GetTitle()), true);
        QPlainTextEdit* field = EditorField();
        return field && QApplication::focusWidget() == field;
    }

    // The main menu's items as they show: the changing ones filled in, each enabled by its rule.
    void ShowMenus()
    {
        for (QAction* top : frame->menuBar()->actions())
            Q_EMIT top->menu()->aboutToShow();
    }
    bool Enabled(unsigned int id)
    {
        ShowMenus();
        const QAction* action = frame->FindAction(id);
        return action && action->isEnabled();
    }
    // Runs the command the way its menu item does, when it is enabled.
    void Command(unsigned int id)
    {
        if (Enabled(id))
            frame->OnCommand(id);
    }

    // The window is open and (for the main window) answers; what shows that the program lives on.
    void ExpectAnswers(const QString& where)
    {
        bool answered = false;
        QTimer::singleShot(0, [&answered] { answered = true; });
        EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, kDeadlineMs)) << qPrintable(where);
        ASSERT_TRUE(frame) << qPrintable(where);
        EXPECT_TRUE(frame->isVisible()) << qPrintable(where);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << qPrintable(where);
        // The channel list shows the document's channels.
        if (const auto* channels = frame->findChild<LCChTable*>()) {
            EXPECT_EQ(channels->GetItemCount(), int(model->channels.size())) << qPrintable(where);
        }
    }

    // Brings the target's window forward and gives the target the focus; false when it cannot have
    // it (gone, hidden or disabled).
    static bool Focus(QWidget* target)
    {
        if (!target || !target->isVisible() || !target->isEnabled())
            return false;
        QWidget* window = target->window();
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window, kDeadlineMs))
                return false;
        }
        if (QApplication::focusWidget() != target)
            target->setFocus(Qt::OtherFocusReason);
        return true;
    }

    // Sends the key to the focus widget of the target's window as the window system does.
    static void Send(QWidget& target, const SweepKey& key)
    {
        if (key.request) {
            testsupport::RequestContextMenu();
            return;
        }
        QWindow* window = target.window()->windowHandle();
        if (!window)
            return;
        QTest::keyClick(window, key.combination.key(), key.combination.keyboardModifiers());
    }

    // Sends every key to the widget. A key that takes the widget away (or, in the editing state,
    // ends the edit, which is then opened again) leaves the rest to the next widget.
    void SweepWidget(QWidget& widget, State state, const QString& where, Tally& tally)
    {
        QPointer<QWidget> target = &widget;
        for (const SweepKey& key : keys) {
            if (state == State::Editing && !EditorField() && Holds(state))
                OpenEditor();
            if (state == State::Editing)
                target = EditorField();
            if (!Focus(target))
                return;
            Fill(key.clipboard);
            note.Set(QStringLiteral("%1, key %2").arg(where, key.Text()));
            closer.Arm(true);
            Send(*target, key);
            closer.CloseAll();
            closer.Arm(false);
            ++tally.keys;
        }
    }

    // Walks the open window's pages and sweeps the kinds of widget not swept yet; false when the
    // window or the state went on the way (the sweep goes on in a new session).
    bool SweepOpenWindow(const Window& window, State state, QWidget& root, Tally& tally)
    {
        const QPointer<QWidget> open = &root;
        closer.Keep({open, frame.get()});
        // Another page would take the focus from the in-place editor, ending the edit.
        std::vector<std::function<void()>> pages{[] {}};
        if (state != State::Editing)
            pages = window.pages(root);
        const std::size_t count = pages.size();
        for (const std::function<void(QWidget&)>& unlock : window.unlocks)
            for (std::size_t i = 0; i < count; ++i)
                pages.push_back([select = pages[i], unlock, open] {
                    select();
                    if (open)
                        unlock(*open);
                });
        for (const std::function<void()>& select : pages) {
            if (!open || !open->isVisible())
                return false;
            select();
            QCoreApplication::processEvents();
            QWidget* scope = state == State::Editing ? EditorField() : open.data();
            if (!scope)
                return false;
            for (QWidget* widget : FocusableWidgets(*scope)) {
                const QPointer<QWidget> alive = widget;
                const QString kind = KindOf(*widget);
                if (!alive || tally.kinds.count(kind))
                    continue;
                if (!open || !open->isVisible() || !Holds(state))
                    return false;
                tally.kinds.insert(kind);
                const QString where = QStringLiteral("%1, %2, %3").arg(QString::fromUtf8(window.name), Name(state), kind);
                SCOPED_TRACE(where.toStdString());
                SweepWidget(*alive, state, where, tally);
                ExpectAnswers(where);
            }
        }
        return true;
    }

    // Sweeps the window in the state, in as many sessions (each a fresh opening, after the state
    // was restored when a key changed it) as the keys that close it or change the state make.
    void Sweep(const Window& window, State state, Tally& tally)
    {
        bool done = false;
        for (int session = 0; session < 50 && !done; ++session) {
            if (!Holds(state) || (state == State::Editing && !EditorField())) {
                Enter(state);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
            ++tally.sessions;
            const std::set<const QWidget*> before = VisibleWindows();
            bool found = false;
            QPointer<QWidget> root;
            QTimer poll;
            poll.setInterval(5);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                root = window.find(*this, before);
                if (!root || !root->isVisible())
                    return;
                poll.stop();
                found = true;
                done = SweepOpenWindow(window, state, *root, tally);
                note.Set(QStringLiteral("%1, %2: closing it").arg(QString::fromUtf8(window.name), Name(state)));
                if (root && root->isVisible() && frame && window.open)
                    window.close(*this, *root);
                // What the command goes on to open once its window closed (a print to a file asks
                // for the file) is closed as it comes up.
                closer.Keep({frame.get()});
                closer.Arm(true);
            });
            poll.start();
            note.Set(QStringLiteral("%1, %2: opening it").arg(QString::fromUtf8(window.name), Name(state)));
            if (window.open)
                window.open(*this);
            // The command has returned: its window shows by now, or it opens none.
            const bool opened = QTest::qWaitFor([&found] { return found; }, kShownMs);
            poll.stop();
            closer.Arm(false);
            if (!opened) {
                ADD_FAILURE() << window.name << " did not open in the state " << Name(state);
                return;
            }
            // What the keys left open goes with the session.
            for (QWidget* left : QApplication::topLevelWidgets())
                if (left->isVisible() && !before.count(left))
                    CloseAsCancelWould(left);
        }
        EXPECT_TRUE(done) << window.name << ", " << Name(state) << ": the keys closed the window too often";
        QStringList reached(tally.kinds.begin(), tally.kinds.end());
        for (const QString& kind : window.floor)
            EXPECT_TRUE(tally.kinds.count(kind)) << window.name << ", " << Name(state) << ": no " << qPrintable(kind)
                                                 << " took the keys; these did: " << qPrintable(reached.join(u", "));
    }

    // The main window: the view (the title or the graph window) with each pane brought forward in
    // turn; in the editing state the in-place editor's field.
    static Window MainWindow(std::vector<State> states, std::vector<QString> floor)
    {
        Window window{"main window", std::move(states), std::move(floor), nullptr,
                      [](KeySweepTest& test, const std::set<const QWidget*>&) -> QWidget* { return test.frame.get(); }};
        window.pages = [](QWidget& root) {
            auto* frame = static_cast<CMainFrame*>(&root);
            std::vector<std::function<void()>> pages{[] {}};
            for (unsigned int pane : {MainCmd::kPaneChannel, MainCmd::kPaneAxisCursor, MainCmd::kPaneDataTable,
                                      MainCmd::kPaneMemo, MainCmd::kPaneProperty})
                pages.push_back([frame = QPointer<CMainFrame>(frame), pane] {
                    if (frame)
                        frame->ShowPane(pane, true);
                });
            return pages;
        };
        return window;
    }

    // The modal window up that came since `before`, when it is not the window of class `over` that
    // opened it.
    static QWidget* ModalOver(const std::set<const QWidget*>& before, const char* over)
    {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && !before.count(modal) && !modal->inherits(over) ? modal : nullptr;
    }

    // A window that the command opens as a window of its own, after `prepare` (when given).
    static Window ByCommand(const char* name, unsigned int command, std::vector<State> states, std::vector<QString> floor,
                            std::function<void(KeySweepTest&)> prepare = nullptr)
    {
        Window window{name, std::move(states), std::move(floor),
                      [command, prepare](KeySweepTest& test) {
                          if (prepare)
                              prepare(test);
                          test.Command(command);
                      },
                      [](KeySweepTest&, const std::set<const QWidget*>& before) { return NewWindow(before); }};
        window.commands = {command};
        return window;
    }

    // A window that a command of the channel list opens for its selected channels.
    static Window ForSelectedChannels(const char* name, unsigned int command, std::vector<QString> floor)
    {
        return ByCommand(name, command, {State::Document}, std::move(floor),
                         [](KeySweepTest& test) { test.Command(MainCmd::kSelectAllChannels); });
    }

    // A file dialog that the command opens, the program's own (`use` with true) in place of the
    // scripted one of the other windows, whose folder `remember` keeps: it starts in a folder of
    // the test's, deep enough that going up stays there, with only that folder in its side bar.
    static Window FileDialog(const char* name, unsigned int command, std::vector<State> states,
                             std::function<void(KeySweepTest&, bool)> use, std::unique_ptr<FileOpenUI> (*remember)())
    {
        Window window = ByCommand(name, command, std::move(states),
                                  {"QLineEdit", "QComboBox", "QSidebar of QUrlModel", "QTreeView of QFileSystemModel",
                                   "QToolButton", "QPushButton"});
        window.open = [command, use, remember](KeySweepTest& test) {
            const std::unique_ptr<FileOpenUI> folder = remember();
            folder->folder = test.DeepFolder();
            folder->SaveFolder();
            use(test, true);
            test.Command(command);
            use(test, false);
        };
        window.find = [](KeySweepTest& test, const std::set<const QWidget*>& before) -> QWidget* {
            auto* dialog = qobject_cast<QFileDialog*>(NewWindow(before));
            const QList<QUrl> side{QUrl::fromLocalFile(test.DeepFolder())};
            if (dialog && dialog->sidebarUrls() != side)
                dialog->setSidebarUrls(side);
            return dialog;
        };
        return window;
    }

    // The print window of the command.
    static Window PrintWindow(const char* name, unsigned int command, std::vector<State> states, std::vector<QString> floor)
    {
        Window window = ByCommand(name, command, std::move(states), std::move(floor));
        window.find = [](KeySweepTest&, const std::set<const QWidget*>& before) -> QWidget* {
            QWidget* window = NewWindow(before);
            return window && window->inherits("vnPrint::DlgPrint") ? window : nullptr;
        };
        return window;
    }

    // A window that a tool-bar command of the print window opens over it.
    static Window FromPrintWindow(const char* name, unsigned int command, unsigned int toolCommand,
                                  std::vector<State> states, std::vector<QString> floor)
    {
        Window window{name, std::move(states), std::move(floor),
                      [command, toolCommand](KeySweepTest& test) {
                          const std::set<const QWidget*> before = VisibleWindows();
                          test.Command(command);
                          QWidget* print = NewWindow(before);
                          const QToolBar* bar = print ? print->findChild<QToolBar*>() : nullptr;
                          for (QAction* action : bar ? bar->actions() : QList<QAction*>())
                              if (CommandId(action) == toolCommand && action->isEnabled()) {
                                  ASSERT_TRUE(testsupport::ClickOn(*bar->widgetForAction(action)));
                              }
                      },
                      [](KeySweepTest&, const std::set<const QWidget*>& before) {
                          return ModalOver(before, "vnPrint::DlgPrint");
                      }};
        window.commands = {toolCommand};
        return window;
    }

    // The window of class `kind` that a button of the table's window `over` opens over it, once
    // `choose` (when given) enabled the button.
    static Window FromButton(const char* name, const Window& over, int button, const char* kind, std::vector<QString> floor,
                             std::function<void(QWidget&)> choose = nullptr)
    {
        return Window{name, over.states, std::move(floor),
                      [over, button, choose](KeySweepTest& test) {
                          const std::set<const QWidget*> before = VisibleWindows();
                          // Clicked once the window shows: under its own event loop when it is modal.
                          bool clicked = false;
                          QTimer click;
                          click.setInterval(5);
                          QObject::connect(&click, &QTimer::timeout, [&] {
                              QWidget* root = over.find(test, before);
                              if (!root || !root->isVisible())
                                  return;
                              click.stop();
                              clicked = true;
                              if (choose)
                                  choose(*root);
                              for (QAbstractButton* found : root->findChildren<QAbstractButton*>(QString::number(button)))
                                  if (found->isVisible() && found->isEnabled()) {
                                      EXPECT_TRUE(testsupport::ClickOn(*found));
                                      return;
                                  }
                              // No way on: the window closes, so that its opening returns.
                              CloseAsCancelWould(root);
                          });
                          click.start();
                          over.open(test);
                          if (over.find(test, before)) {
                              EXPECT_TRUE(QTest::qWaitFor([&clicked] { return clicked; }, kShownMs)) << over.name;
                          }
                      },
                      [kind](KeySweepTest&, const std::set<const QWidget*>& before) -> QWidget* {
                          QWidget* modal = QApplication::activeModalWidget();
                          return modal && !before.count(modal) && modal->inherits(kind) ? modal : nullptr;
                      }};
    }

    // A window that a command of a context menu of the graph window opens: the menu shown by
    // `show`, the command chosen in it.
    static Window ByContextMenu(const char* name, std::vector<State> states, std::vector<QString> floor,
                                std::function<void(KeySweepTest&)> show, unsigned int command)
    {
        return Window{name, std::move(states), std::move(floor),
                      [show, command](KeySweepTest& test) {
                          // Without a document the view shows the title in place of the graph.
                          if (!test.GraphWindow().isVisible())
                              return;
                          // The first menu chooses the command, as the user can when it is enabled;
                          // the menus that keys open later show.
                          CContextMenuManager::SetTracker([command, chosen = false](QMenu& menu, const QPoint& at) mutable {
                              if (chosen)
                                  return menu.exec(at);
                              chosen = true;
                              QAction* item = FindCommand(menu, command);
                              return item && item->isEnabled() ? item : nullptr;
                          });
                          show(test);
                          CContextMenuManager::SetTracker({});
                      },
                      [](KeySweepTest&, const std::set<const QWidget*>& before) { return NewWindow(before); }};
    }

    // The property pane's window of an object, shown by `open`.
    static Window PropertyWindow(const char* name, std::vector<State> states, std::vector<QString> floor,
                                 std::function<void(KeySweepTest&)> open)
    {
        Window window{name, std::move(states), std::move(floor), std::move(open),
                      [](KeySweepTest& test, const std::set<const QWidget*>&) -> QWidget* {
                          const WndProperty_Base* shown = test.frame->GetPropertyPane()->GetCurrentObjectWindow();
                          return shown ? shown->GetHwnd() : nullptr;
                      }};
        window.close = [](KeySweepTest& test, QWidget&) { test.frame->ShowGrid(); };
        return window;
    }
    // The property window that the command shows.
    static Window PropertyWindow(const char* name, unsigned int command, std::vector<QString> floor)
    {
        Window window = PropertyWindow(name, {State::Document, State::EmptyLists}, std::move(floor),
                                       [command](KeySweepTest& test) { test.Command(command); });
        window.commands = {command};
        return window;
    }
    // The property window of a shape of the graph, shown by the properties command of its menu.
    static Window ShapeWindow(const char* name, std::vector<QString> floor,
                              std::shared_ptr<vngGraph::ShapeBase> (*make)(vngGraph::GraphFactory&))
    {
        Window menu = ByContextMenu(
            name, {}, {},
            [make](KeySweepTest& test) {
                const std::shared_ptr<vngGraph::Graph> graph = test.GraphWindow().GetGraph();
                std::shared_ptr<vngGraph::ShapeBase> shape = make(*graph->GetFactory());
                graph->GetShapes()->Insert(-1, shape);
                test.GraphWindow().OnShowPopupMenuShape(shape);
            },
            IdShapeProperty);
        Window window = PropertyWindow(name, {State::Document, State::EmptyLists}, std::move(floor), menu.open);
        window.commands = {IdShapeProperty};
        return window;
    }

    // The property pane's grid of the channels, which the channel list's properties command shows
    // for the channels selected there.
    static Window ChannelGrid(std::vector<QString> floor)
    {
        Window window{"channel property grid", {State::Document}, std::move(floor),
                      [](KeySweepTest& test) {
                          test.Command(MainCmd::kSelectAllChannels);
                          test.frame->findChild<LCChTable*>()->OnCommand(LCChTable::IdProperties);
                      },
                      [](KeySweepTest& test, const std::set<const QWidget*>&) -> QWidget* {
                          WndProperty& pane = *test.frame->GetPropertyPane();
                          return pane.GetCurrentGrid() == &pane.GetChannelGrid() ? pane.GetCurrentGrid() : nullptr;
                      }};
        window.commands = {LCChTable::IdProperties, IdChProperty};
        window.close = [](KeySweepTest& test, QWidget&) { test.frame->ShowGrid(); };
        return window;
    }
    // The property pane's grid of the axes, which the axis selection window shows for its chosen
    // axes.
    static Window AxisGrid(std::vector<QString> floor)
    {
        Window window{"axis property grid", {State::Document, State::EmptyLists}, std::move(floor),
                      [](KeySweepTest& test) {
                          test.Command(MainCmd::kAxisProperty);
                          if (DlgSelectPropertyAxis* selection = test.frame->GetAxisSelection()) {
                              selection->findChild<QAbstractItemView*>()->selectAll();
                              selection->ShowSelected();
                              selection->close();
                          }
                      },
                      [](KeySweepTest& test, const std::set<const QWidget*>&) -> QWidget* {
                          WndProperty& pane = *test.frame->GetPropertyPane();
                          return pane.GetCurrentGrid() == &pane.GetAxisGrid() ? pane.GetCurrentGrid() : nullptr;
                      }};
        window.commands = {IdAxisProperty};
        window.close = [](KeySweepTest& test, QWidget&) { test.frame->ShowGrid(); };
        return window;
    }

    // The window of the axis cursor's "specify the positions" command.
    static Window CursorWindow(const char* name, std::vector<QString> floor,
                               std::shared_ptr<vngGraph::AxisCursor> (*cursor)(const vngGraph::GraphAxes&))
    {
        Window window = ByContextMenu(
            name, {State::Document, State::EmptyLists}, std::move(floor),
            [cursor](KeySweepTest& test) {
                test.GraphWindow().OnShowPopupMenuAxisCursor(cursor(*test.GraphWindow().GetGraph()->GetAxes()));
            },
            IdCursorSpecify);
        window.commands = {IdCursorSpecify};
        return window;
    }

    // The windows, in four groups that the sweep walks one at a time.
    static std::vector<Window> MainAndEditWindows()
    {
        using namespace MainCmd;
        const std::vector<State> document{State::Document, State::EmptyLists};
        Window search{"data-table search window", {State::Document}, {"QCheckBox", "QComboBox", "QPushButton"},
                      [](KeySweepTest& test) {
                          test.frame->ShowPane(kPaneDataTable, true);
                          WndDataTable& table = *test.frame->GetDataTable();
                          QWidget* find = table.GetToolBar()->widgetForAction(table.GetAction(WndDataTable::kFind));
                          // Without channels the button is disabled: no click opens the window.
                          static_cast<void>(testsupport::ClickOn(*find));
                      },
                      [](KeySweepTest& test, const std::set<const QWidget*>&) -> QWidget* {
                          return test.frame->GetDataTable()->GetFindDialog();
                      }};
        search.commands = {WndDataTable::kFind};
        // The title's in-place editor; a text box's and a balloon's are of the same class.
        Window editor = MainWindow({State::Editing}, {"PlainTextField"});
        editor.commands = {IdTitleEditText, IdShapeEditText};
        return {
            MainWindow({State::NoDocument}, {"WndTitle", "EdMemo", "QTabBar", "LCChTable of QAbstractTableModel",
                                              "LCAxisCursor of QAbstractTableModel", "LCDataTable of QAbstractTableModel",
                                              "PGCNull of QAbstractItemModel"}),
            MainWindow({State::Document}, {"QWidget", "EdMemo", "QTabBar", "QLineEdit", "QToolButton",
                                           "LCChTable of QAbstractTableModel", "LCAxisCursor of QAbstractTableModel",
                                           "LCDataTable of QAbstractTableModel", "PGCNull of QAbstractItemModel"}),
            MainWindow({State::EmptyLists}, {"QWidget", "EdMemo", "QTabBar", "LCChTable of QAbstractTableModel",
                                             "LCAxisCursor of QAbstractTableModel", "LCDataTable of QAbstractTableModel",
                                             "PGCNull of QAbstractItemModel"}),
            editor,
            // Edit, the channel list and the graph's menus.
            ForSelectedChannels("time-offset window", kChannelTimeOffset,
                                {"OffsetTimeLc of QAbstractTableModel", "QLineEdit", "QPushButton"}),
            ForSelectedChannels("delete-data window", kChannelDeleteData,
                                {"LCDeleteChData of QAbstractTableModel", "QDateEdit", "QTimeEdit", "QPushButton", "QRadioButton"}),
            PropertyWindow("graph-title property window", kGraphTitleProperty,
                           {"vndefval::WndPropertyGraphTitle", "vngMFC::PGCBase of QAbstractItemModel"}),
            PropertyWindow("legend property window", kLegendProperty,
                           {"vndefval::WndPropertyLegend", "vngMFC::PGCBase of QAbstractItemModel"}),
            ByCommand("axis selection window", kAxisProperty, document, {"PUListCtrl of QAbstractTableModel", "QPushButton"}),
            ByCommand("shape selection window", kShapeProperty, document, {"PUListCtrl of QAbstractTableModel", "QPushButton"}),
            ChannelGrid({"PGCCh of QAbstractItemModel"}),
            AxisGrid({"PGCAxis of QAbstractItemModel"}),
            ShapeWindow("line property window", {"vndefval::WndPropertyShapeLine", "vngMFC::PGCBase of QAbstractItemModel"},
                        [](vngGraph::GraphFactory& factory) -> std::shared_ptr<vngGraph::ShapeBase> { return factory.CreateShapeLine(); }),
            ShapeWindow("text-box property window", {"vndefval::WndPropertyShapeTextBox", "vngMFC::PGCBase of QAbstractItemModel"},
                        [](vngGraph::GraphFactory& factory) -> std::shared_ptr<vngGraph::ShapeBase> { return factory.CreateShapeTextBox(); }),
            ShapeWindow("balloon property window", {"vndefval::WndPropertyShapeBallon", "vngMFC::PGCBase of QAbstractItemModel"},
                        [](vngGraph::GraphFactory& factory) -> std::shared_ptr<vngGraph::ShapeBase> { return factory.CreateShapeBallon(); }),
            CursorWindow("time-cursor window", {"QCheckBox", "QDateEdit", "QTimeEdit", "QPushButton"},
                         [](const vngGraph::GraphAxes& axes) { return axes.GetTimeXAxes().at(0)->GetAxisCursor(); }),
            CursorWindow("value-cursor window", {"QCheckBox", "QLineEdit", "QPushButton"},
                         [](const vngGraph::GraphAxes& axes) { return axes.GetLeftYAxes().at(0)->GetAxisCursor(); }),
            search,
        };
    }

    static std::vector<Window> FileAndPrintWindows()
    {
        using namespace MainCmd;
        const std::vector<State> all{State::NoDocument, State::Document, State::EmptyLists};
        const std::vector<State> document{State::Document, State::EmptyLists};
        // Save opens the save window while the document has no file of its own.
        Window saveAs = FileDialog(
            "save window", kFileSaveAs, document,
            [](KeySweepTest& test, bool real) {
                test.model->fileManager.makeSaveDialog = real ? AppFileManager::FileDialogMaker()
                                                              : [] { return std::make_unique<ScriptedFileDialog>(std::vector<QString>{}); };
            },
            [] { return std::unique_ptr<FileOpenUI>(std::make_unique<FileUISaveFile>()); });
        saveAs.commands = {kFileSaveAs, kFileSave};
        // A file that no loader reads: the load ends in the list of the files that failed.
        Window failedFiles{"failed-files window", all,
                           {"PUListCtrl of QAbstractTableModel", "QPushButton"},
                           [](KeySweepTest& test) {
                               const QString path = QDir(test.files.path()).filePath(QStringLiteral("Broken.kmx"));
                               QFile broken(path);
                               if (broken.open(QIODevice::WriteOnly))
                                   broken.write("not a recording");
                               broken.close();
                               test.frame->GetCommands().makeOpenDialog = [path] {
                                   return std::make_unique<ScriptedFileDialog>(std::vector<QString>{path});
                               };
                               test.Command(kFileOpen);
                               test.frame->GetCommands().makeOpenDialog = [] {
                                   return std::make_unique<ScriptedFileDialog>(std::vector<QString>{});
                               };
                           },
                           [](KeySweepTest&, const std::set<const QWidget*>& before) { return NewWindow(before); }};
        // A page list and more than one copy enable the list's field and the collation.
        Window printStart = FromPrintWindow("print-start window", kPrintGraph, vnPrint::DlgPrint::ID_PRINT, document,
                                            {"QCheckBox", "QLabel", "QLineEdit", "QPushButton", "QRadioButton", "QSpinBox"});
        printStart.unlocks = {[](QWidget& root) {
            const QList<QRadioButton*> range = root.findChildren<QRadioButton*>();
            if (range.size() == 2) {
                ASSERT_TRUE(testsupport::ClickOn(*range[1]));
            }
            if (auto* copies = root.findChild<QSpinBox*>())
                copies->setValue(2);
        }};
        Window graphPageSetup = FromPrintWindow("graph page-setup window", kPrintGraph, vnPrint::DlgPrint::ID_PAGE_SETUP,
                                                document, {"QCheckBox", "QComboBox", "QLineEdit", "QPushButton"});
        graphPageSetup.unlocks = {Checking({DlgPrintPageGraphSetup::IdPrintTitle, DlgPrintPageGraphSetup::IdPrintMemo,
                                            DlgPrintPageGraphSetup::IdSpecifyDrawMode})};
        return {
            FileDialog(
                "open window", kFileOpen, all,
                [](KeySweepTest& test, bool real) {
                    test.frame->GetCommands().makeOpenDialog = [real]() -> std::unique_ptr<FileOpenUI> {
                        if (real)
                            return std::make_unique<FileUILoadFile>();
                        return std::make_unique<ScriptedFileDialog>(std::vector<QString>{});
                    };
                },
                [] { return std::unique_ptr<FileOpenUI>(std::make_unique<FileUILoadFile>()); }),
            failedFiles,
            saveAs,
            FileDialog(
                "CSV window", kExportCsv, {State::Document}, [](KeySweepTest&, bool) {},
                [] { return std::unique_ptr<FileOpenUI>(std::make_unique<FileUISaveCSV>()); }),
            PrintWindow("graph print window", kPrintGraph, document, {"QLineEdit", "vnPrint::WndPreview"}),
            // With no channel the data table's print answers with a message.
            PrintWindow("data-table print window", kPrintDataTable, {State::Document}, {"QLineEdit", "vnPrint::WndPreview"}),
            printStart,
            graphPageSetup,
            // The channel table's columns, with the table to print chosen.
            FromButton("channel-information window", graphPageSetup, DlgPrintPageGraphSetup::IdChInfoDetail,
                       "DlgPrintPageGraphChInfoDetail", {"QPushButton", "VngListCtrl of QAbstractTableModel"},
                       Checking({DlgPrintPageGraphSetup::IdPrintChTable})),
            FromPrintWindow("data-table page-setup window", kPrintDataTable, vnPrint::DlgPrint::ID_PAGE_SETUP, {State::Document},
                            {"CbDataTableFontSize", "ChColumnSpinBox", "QCheckBox", "QLineEdit", "QPushButton"}),
            // Qt's own printer dialog.
            FromPrintWindow("printer window", kPrintGraph, vnPrint::DlgPrint::ID_PRINTER_SETUP, document,
                            {"QComboBox", "QLineEdit", "QPushButton", "QToolButton"}),
        };
    }

    static std::vector<Window> AdvancedOpenWindow()
    {
        using namespace MainCmd;
        const std::vector<State> all{State::NoDocument, State::Document, State::EmptyLists};
        Window advancedOpen = ByCommand(
            "advanced-open window", kAdvancedOpen, all,
            {"QCheckBox", "QComboBox", "QDateEdit", "QTimeEdit", "QLabel", "QLineEdit", "QPushButton", "QScrollArea", "QSpinBox",
             "vnadvopen::FolderTab of QFileSystemModel", "vnadvopen::FolderMainLcResult of QAbstractTableModel",
             "vnadvopen::FavoriteTab of QTreeModel", "vnadvopen::SkyLkrTabLcLogin of QAbstractTableModel",
             "vnadvopen::SkyLkrMainLcResult of QAbstractTableModel", "vnadvopen::HubTabLc of QAbstractTableModel",
             "vnadvopen::HubMainLc of QAbstractTableModel"});
        advancedOpen.commands = {kAdvancedOpen, kSkyLocker, kLogHub};
        // A period between two times enables its pickers; one of a count of days from a date
        // shows the count.
        const auto period = [](unsigned int type) {
            return [type](QWidget& root) {
                for (QComboBox* box : root.findChildren<QComboBox*>(QString::number(vnadvopen::PeriodCtrl::IdType)))
                    if (const int index = box->findData(type); box->isVisible() && index >= 0)
                        box->setCurrentIndex(index);
            };
        };
        advancedOpen.unlocks = {period(1), period(2)};
        return {advancedOpen};
    }

    static std::vector<Window> SettingToolAndHelpWindows()
    {
        using namespace MainCmd;
        const std::vector<State> all{State::NoDocument, State::Document, State::EmptyLists};
        const std::vector<State> document{State::Document, State::EmptyLists};
        Window scaleExpressions = ByCommand("scale-expression window", kScaleExprSetup, all,
                                            {"CMFCListCtrl of QAbstractTableModel", "QPushButton", "QToolButton"});
        Window scaleExpression = FromButton("scale-expression input window", scaleExpressions, DlgScaleExprSetup::IdAdd,
                                            "DlgScaleExprInput", {"QComboBox", "QLineEdit", "QPushButton", "QRadioButton"});
        // An expression by two points.
        scaleExpression.unlocks = {Checking({DlgScaleExprInput::IdModePoints})};
        Window options = ByCommand("options window", kOptions, all,
                                   {"QPushButton", "QToolButton", "vndefval::GDVTree of QTreeModel",
                                    "vndefval::GDVChOverallLC of vndefval::GDVChOverallModel",
                                    "vndefval::GDVChOverallPGC of QAbstractItemModel", "vngMFC::PGCBase of QAbstractItemModel"});
        options.pages = TreePages;
        Window dataTableSetup = ByCommand("data-table setup window", kDataTableSetup, all,
                                          {"LCSelDataTableCh of QAbstractTableModel", "QCheckBox", "QComboBox", "QLineEdit",
                                           "QPushButton", "QRadioButton", "QToolButton"});
        // Rows per page by number, the marks of both limits with texts before and after the values
        // and their colours.
        dataTableSetup.unlocks = {Checking({365, 448, 363, 452, 434, 369, 349})};
        Window proxy = ByCommand("proxy window", kProxySetup, all, {"QLineEdit", "QPushButton", "QRadioButton"});
        proxy.unlocks = {Checking({DlgProxySetup::IdUseServer})};
        // The feedback form's command has no menu item: the frame runs it as any command.
        Window feedback = ByCommand("feedback window", kFeedback, all, {"PlainTextField", "QPushButton"});
        feedback.open = [](KeySweepTest& test) { test.frame->OnCommand(kFeedback); };
        return {
            // Settings.
            scaleExpressions,
            scaleExpression,
            dataTableSetup,
            ByCommand("date-format window", kDateFormatSetup, all, {"QCheckBox", "QPushButton", "QRadioButton"}),
            ByCommand("graph-operation window", kGraphOperationSetup, all,
                      {"CMFCListCtrl of QAbstractTableModel", "QComboBox", "QPushButton"}),
            ByCommand("file-association window", kAssocExtension, all, {"AssocExtensionSetupLc of QAbstractTableModel", "QPushButton"}),
            proxy,
            options,
            // Tools.
            ByCommand("dew-point window", kDewPoint, document, {"QComboBox", "QPushButton"}),
            ByCommand("MKT window", kMktCalculator, document,
                      {"PUListCtrl of QAbstractTableModel", "QLineEdit", "QPushButton", "QRadioButton"}),
            ByCommand("thinning window", kThinData, document,
                      {"QCheckBox", "QComboBox", "QPushButton", "QRadioButton", "vnthin::FavoriteTc of QTreeModel", "vnthin::IntervalCb"}),
            // Help.
            ByCommand("version window", kAbout, all, {"QPushButton"}),
            feedback,
        };
    }

    static std::vector<Window> AllWindows()
    {
        std::vector<Window> windows;
        for (std::vector<Window> (*group)() : {MainAndEditWindows, FileAndPrintWindows, AdvancedOpenWindow, SettingToolAndHelpWindows})
            for (Window& window : group())
                windows.push_back(std::move(window));
        return windows;
    }

    // Sweeps the windows in each of their states, a state at a time.
    void SweepWindows(const std::vector<Window>& windows)
    {
        const auto start = std::chrono::steady_clock::now();
        Enter(State::NoDocument);
        ASSERT_FALSE(HasFatalFailure());
        keys = SweepKeys(*frame);
        for (State state : {State::NoDocument, State::Document, State::EmptyLists, State::Editing}) {
            for (const Window& window : windows) {
                if (std::find(window.states.begin(), window.states.end(), state) == window.states.end())
                    continue;
                const auto begun = std::chrono::steady_clock::now();
                Tally tally;
                Sweep(window, state, tally);
                std::printf("%s, %s: %zu kinds of widget, %d keys, %d openings, %.1f s\n", window.name, Name(state),
                            tally.kinds.size(), tally.keys, tally.sessions,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
                std::fflush(stdout);
                if (HasFatalFailure())
                    return;
            }
        }
        note.Set(QString());
        std::printf("%zu keys; closed on the way:", keys.size());
        for (const auto& [name, count] : closer.closed)
            std::printf(" %s %d", qPrintable(name), count);
        std::printf("; %.1f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    // Where the file dialogs start: four folders down in the test's own.
    QString DeepFolder() const { return QDir(files.path()).filePath(QStringLiteral("a/b/c/d")); }

    ResourceDll resources;
    QTemporaryDir files;
    ClosedPort refusing;
    WinHttpHelper::Session session;
    std::unique_ptr<CMainFrame> frame;
    std::vector<SweepKey> keys;
    WindowCloser closer;
    CrashNote note;
};

// The sweep in four groups of windows, each run by a process of its own (CMakeLists.txt).
TEST_F(KeySweepTest, KeysInTheMainAndEditWindowsLeaveTheProgramAnswering)
{
    SweepWindows(MainAndEditWindows());
}

TEST_F(KeySweepTest, KeysInTheFileAndPrintWindowsLeaveTheProgramAnswering)
{
    SweepWindows(FileAndPrintWindows());
}

TEST_F(KeySweepTest, KeysInTheAdvancedOpenWindowLeaveTheProgramAnswering)
{
    SweepWindows(AdvancedOpenWindow());
}

TEST_F(KeySweepTest, KeysInTheSettingToolAndHelpWindowsLeaveTheProgramAnswering)
{
    SweepWindows(SettingToolAndHelpWindows());
}

// Every command of the main window (its menus, its tool bars and the windows it holds) and of the
// context menus is one that opens a window of the sweep's table, or one of these, which open none
// of their own: a question or a message goes to the message box, the help and the macro folder to
// the desktop's programs.
TEST_F(KeySweepTest, EveryWindowThatACommandOfTheMainWindowOpensIsInTheTable)
{
    using namespace MainCmd;
    using Print = vnPrint::DlgPrint;
    const std::set<unsigned int> noWindow{
        // File: a new document (a question), exit (a question when changed).
        kFileNew, kAppExit,
        // Edit: undo, redo, the graph's modes and zooms, the channels' commands (questions).
        kUndo, kRedo, kCopyGraph, kInsertTextBox, kInsertLine, kInsertArrow, kInsertRectangle, kInsertBalloon,
        kModeSelect, kModeScroll, kZoom, kZoomX, kZoomY, kZoomSplit, kFitGraph, kSelectAllChannels,
        kMergeDeleteSources, kMergeKeepSources, kDeleteChannels, kDeleteOutsideData, kGraphTitleVisible,
        // View: settings, panes and the layout's reset (a question).
        kCelsius, kFahrenheit, kPopupValue, kAddChWithList, kDaylightSaving, kPaneChannel, kPaneProperty,
        kPaneDataTable, kPaneAxisCursor, kPaneMemo, kStatusBar, kResetLayout,
        // Tools and help: the macro folder, the help, the update check's setting.
        kMacroSample, kMacroFolder, kHelp, kAutoUpdateCheck,
        // The data-table pane's pages and marks.
        WndDataTable::kFirstPage, WndDataTable::kPreviousPage, WndDataTable::kPageBox, WndDataTable::kNextPage,
        WndDataTable::kLastPage, WndDataTable::kHighlight, WndDataTable::kInvalidData,
        // The print windows' pages, paper, zoom and close.
        Print::ID_FIRST_PAGE, Print::ID_PREVIOUS_PAGE, Print::ID_PAGE_BOX, Print::ID_NEXT_PAGE, Print::ID_LAST_PAGE,
        Print::ID_PORTRAIT, Print::ID_LANDSCAPE, Print::ID_WHOLE_PAGE, Print::ID_PAGE_WIDTH, Print::ID_CLOSE,
        // The context menus: the channel list's, the data table's and the memo's, the fields' edits,
        // and the graph's own over its channels, axes, cursors, legend, title and shapes.
        LCChTable::IdShowGraph, LCChTable::IdShowDataTable, LCChTable::IdCopy, WndDataTable::kShowPageInGraph,
        EdMemo::kCmdCut, EdMemo::kCmdPaste, EditSimplePopupMenu::CmdCut, EditSimplePopupMenu::CmdCopy,
        EditSimplePopupMenu::CmdPaste, EditSimplePopupMenu::CmdClear, EditSimplePopupMenu::CmdSelectAll,
        IdChNewAxisLeft, IdChNewAxisRight, IdChFit, IdGraphAddAxisLeft, IdGraphAddAxisRight,
        IdAxisScrollbarAutoHide, IdAxisFit, IdAxisMoveLeft, IdAxisMoveRight, IdAxisCursorVisible,
        IdAxisScaleLineVisible, IdAxisScrollbarVisible, IdAxisTitleVisible, IdAxisDelete,
        IdCursorMoveA, IdCursorMoveB, IdCursorSwap, IdLegendBottom, IdLegendLeft, IdLegendRight, IdLegendTop,
        IdTitleTopLeft, IdTitleTopCenter, IdTitleTopRight, IdTitleBottomLeft, IdTitleBottomCenter, IdTitleBottomRight,
        IdShapeBack, IdShapeBottom, IdShapeForward, IdShapeTop, IdShapeDelete,
    };
    // The recent files, the looks, the themes and the macros.
    const std::pair<unsigned int, unsigned int> noWindowRanges[] = {
        {kFileMruFirst, kFileMruLast}, {kLookFirst, kLookLast}, {kThemeFirst, kThemeLast}, {kMacroFirst, kMacroLast}};
    Enter(State::Document);
    ASSERT_FALSE(HasFatalFailure());
    ShowMenus();
    std::set<unsigned int> opening;
    for (const Window& window : AllWindows())
        opening.insert(window.commands.begin(), window.commands.end());
    // The main window's actions, and those of every menu: the context menus of the panes and the
    // graph are the program's menu resources, which no window owns.
    QList<QAction*> actions = frame->findChildren<QAction*>();
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<QMenu*>(widget))
            actions += widget->actions();
    std::set<unsigned int> unknown;
    QStringList ids;
    for (const QAction* action : actions) {
        const unsigned int id = CommandId(action);
        if (id != 0 && !opening.count(id) && !noWindow.count(id)
            && std::none_of(std::begin(noWindowRanges), std::end(noWindowRanges), [id](const auto& range) {
                   return id >= range.first && id <= range.second;
               })
            && unknown.insert(id).second)
            ids << QStringLiteral("%1 %2").arg(id).arg(action->text());
    }
    EXPECT_TRUE(unknown.empty()) << "commands that the table does not know: " << qPrintable(ids.join(u", "));
}

// Each window opens in the states that the table lists for it and in no other: the sweep walks it
// wherever its command opens it.
TEST_F(KeySweepTest, EachWindowOpensInTheStatesListedForIt)
{
    // Whether the window showed on its opening: awaited where it is `expected`, else looked for
    // until every timer as short as the look's own has had its turns. All that the opening showed
    // is closed: the window at once, the windows that opened it once it showed (or after a while
    // when it does not).
    const auto opens = [this](const Window& window, bool expected) {
        const std::set<const QWidget*> before = VisibleWindows();
        bool shown = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* root = window.find(*this, before); root && root->isVisible()) {
                shown = true;
                return CloseAsCancelWould(root);
            }
            if (QWidget* modal = QApplication::activeModalWidget();
                modal && !before.count(modal) && (shown || waited.hasExpired(kShownMs / 5)))
                CloseAsCancelWould(modal);
        });
        poll.start();
        window.open(*this);
        if (expected)  // `shown` tells whether it came
            static_cast<void>(QTest::qWaitFor([&shown] { return shown; }, kShownMs));
        else
            EXPECT_TRUE(LetTimersTick(poll.interval())) << window.name;
        poll.stop();
        for (QWidget* left : QApplication::topLevelWidgets())
            if (left->isVisible() && !before.count(left))
                CloseAsCancelWould(left);
        return shown;
    };
    const std::vector<Window> windows = AllWindows();
    for (State state : {State::NoDocument, State::Document, State::EmptyLists})
        for (const Window& window : windows) {
            if (!window.open)
                continue;
            if (!Holds(state))
                Enter(state);
            ASSERT_FALSE(HasFatalFailure());
            const bool listed = std::find(window.states.begin(), window.states.end(), state) != window.states.end();
            EXPECT_EQ(opens(window, listed), listed) << window.name << ", " << Name(state);
        }
}

}  // namespace
