#include "app/core/AppCoreFixture.h"

#include "app/core/AppProfile.h"
#include "app/core/ResourceDll.h"
#include "app/panes/DlgDataTableFind.h"
#include "app/panes/LCChTable.h"
#include "app/panes/WndDataTable.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/DlgSelectPropertyObject.h"
#include "app/shell/MainFrameCommands.h"
#include "app/shell/PGCAxis.h"
#include "app/shell/PGCCh.h"
#include "app/shell/PGCProperty.h"
#include "app/shell/WndProperty.h"
#include "app/shell/WndVarnelGraph.h"
#include "app/shell/WndView.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/edit/EventEditText.h"
#include "core/graph/edit/WndEditText.h"
#include "platform/widgets/PlainTextField.h"
#include "support/CrashNote.h"
#include "support/Deadline.h"
#include "support/ModalDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// Every key binding of the standard keys, and the context-menu keys, sent to every kind of focusable
// widget of the main window and of the secondary windows, in the states the program is met in, with
// nothing and then text on the clipboard: the program must live through each and still answer.
// A fault that ends the process ends the test program; the note of the crash names the window,
// state, widget and key.

namespace {

using namespace appcoretest;
using testsupport::CloseAsCancelWould;
using testsupport::CrashNote;
using testsupport::WindowCloser;

enum class State { NoDocument, Document, EmptyLists, Editing };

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

class KeySweepTest : public AppCoreFixture {
protected:
    // A window the sweep walks: opened (by its command) in the states it is listed for, its pages
    // selected one after another, each kind of its focusable widgets swept once, then closed.
    struct Window {
        const char* name;
        std::vector<State> states;
        // Opens the window; returns at once for a modeless window, once it closed for a modal one.
        std::function<void(KeySweepTest&)> open;
        // The window (or the part of a window) while it is open; null when it is not.
        std::function<QWidget*(KeySweepTest&, const std::set<const QWidget*>& before)> find;
        std::function<std::vector<std::function<void()>>(QWidget&)> pages = TabPages;
        std::function<void(KeySweepTest&, QWidget&)> close = [](KeySweepTest&, QWidget& window) {
            CloseAsCancelWould(&window);
        };
    };

    struct Tally {
        int widgets = 0;
        int keys = 0;
        int sessions = 0;
    };

    KeySweepTest()
    {
        resources.Load({553, 586});
        services.menus = resources.menus;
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
        if (state == State::Editing)
            ASSERT_TRUE(OpenEditor());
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

    bool Enabled(unsigned int id)
    {
        for (QAction* top : frame->menuBar()->actions())
            Q_EMIT top->menu()->aboutToShow();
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
        if (const auto* channels = frame->findChild<LCChTable*>())
            EXPECT_EQ(channels->GetItemCount(), int(model->channels.size())) << qPrintable(where);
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
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                return;
            QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            if (!focus->rect().contains(at))
                at = focus->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
            QApplication::sendEvent(focus, &request);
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
    bool SweepOpenWindow(const Window& window, State state, QWidget& root, std::set<QString>& swept, Tally& tally)
    {
        const QPointer<QWidget> open = &root;
        closer.Keep({open, frame.get()});
        // Another page would take the focus from the in-place editor, ending the edit.
        std::vector<std::function<void()>> pages{[] {}};
        if (state != State::Editing)
            pages = window.pages(root);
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
                if (!alive || swept.count(kind))
                    continue;
                if (!open || !open->isVisible() || !Holds(state))
                    return false;
                swept.insert(kind);
                const QString where = QStringLiteral("%1, %2, %3").arg(QString::fromUtf8(window.name), Name(state), kind);
                SCOPED_TRACE(where.toStdString());
                ++tally.widgets;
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
        std::set<QString> swept;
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
                done = SweepOpenWindow(window, state, *root, swept, tally);
                note.Set(QStringLiteral("%1, %2: closing it").arg(QString::fromUtf8(window.name), Name(state)));
                if (root && root->isVisible() && frame && window.open)
                    window.close(*this, *root);
            });
            poll.start();
            note.Set(QStringLiteral("%1, %2: opening it").arg(QString::fromUtf8(window.name), Name(state)));
            if (window.open)
                window.open(*this);
            const bool opened = QTest::qWaitFor([&found] { return found; }, kDeadlineMs);
            poll.stop();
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
    }

    // The main window: the view (the title or the graph window, in the editing state the in-place
    // editor's field) with each pane brought forward in turn.
    static Window MainWindow()
    {
        Window window{"main window",
                      {State::NoDocument, State::Document, State::EmptyLists, State::Editing},
                      nullptr,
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

    // A window that its main-menu command opens as a window of its own.
    static Window ByCommand(const char* name, unsigned int command, std::vector<State> states)
    {
        return Window{name, std::move(states), [command](KeySweepTest& test) { test.Command(command); },
                      [](KeySweepTest&, const std::set<const QWidget*>& before) { return NewWindow(before); }};
    }

    // A property window of the property pane, shown by its command.
    static Window PropertyWindow(const char* name, unsigned int command)
    {
        Window window{name,
                      {State::Document, State::EmptyLists},
                      [command](KeySweepTest& test) { test.Command(command); },
                      [](KeySweepTest& test, const std::set<const QWidget*>&) -> QWidget* {
                          const WndProperty_Base* shown = test.frame->GetPropertyPane()->GetCurrentObjectWindow();
                          return shown ? shown->GetHwnd() : nullptr;
                      }};
        window.close = [](KeySweepTest& test, QWidget&) { test.frame->ShowGrid(); };
        return window;
    }

    // The property pane's grid of the channels, which the channel list's properties command shows
    // for the channels selected there.
    static Window ChannelGrid()
    {
        return Window{"channel property grid",
                      {State::Document},
                      [](KeySweepTest& test) {
                          test.Command(MainCmd::kSelectAllChannels);
                          test.frame->findChild<LCChTable*>()->OnCommand(LCChTable::IdProperties);
                      },
                      [](KeySweepTest& test, const std::set<const QWidget*>&) -> QWidget* {
                          WndProperty& pane = *test.frame->GetPropertyPane();
                          return pane.GetCurrentGrid() == &pane.GetChannelGrid() ? pane.GetCurrentGrid() : nullptr;
                      },
                      TabPages,
                      [](KeySweepTest& test, QWidget&) { test.frame->ShowGrid(); }};
    }
    // The property pane's grid of the axes, which the axis selection window shows for its chosen
    // axes.
    static Window AxisGrid()
    {
        return Window{"axis property grid",
                      {State::Document, State::EmptyLists},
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
                      },
                      TabPages,
                      [](KeySweepTest& test, QWidget&) { test.frame->ShowGrid(); }};
    }

    static std::vector<Window> Windows()
    {
        const std::vector<State> all{State::NoDocument, State::Document, State::EmptyLists};
        const std::vector<State> document{State::Document, State::EmptyLists};
        Window options = ByCommand("options window", MainCmd::kOptions, all);
        options.pages = TreePages;
        Window search{"data-table search window",
                      {State::Document},
                      [](KeySweepTest& test) {
                          test.frame->ShowPane(MainCmd::kPaneDataTable, true);
                          test.frame->GetDataTable()->GetAction(WndDataTable::kFind)->trigger();
                      },
                      [](KeySweepTest& test, const std::set<const QWidget*>&) -> QWidget* {
                          return test.frame->GetDataTable()->GetFindDialog();
                      }};
        return {
            MainWindow(),
            ByCommand("advanced-open window", MainCmd::kAdvancedOpen, all),
            options,
            PropertyWindow("graph-title property window", MainCmd::kGraphTitleProperty),
            PropertyWindow("legend property window", MainCmd::kLegendProperty),
            ChannelGrid(),
            AxisGrid(),
            ByCommand("axis selection window", MainCmd::kAxisProperty, document),
            ByCommand("shape selection window", MainCmd::kShapeProperty, document),
            ByCommand("thinning window", MainCmd::kThinData, document),
            search,
            ByCommand("scale-expression window", MainCmd::kScaleExprSetup, all),
            ByCommand("dew-point window", MainCmd::kDewPoint, document),
            ByCommand("MKT window", MainCmd::kMktCalculator, document),
        };
    }

    ResourceDll resources;
    QTemporaryDir files;
    std::unique_ptr<CMainFrame> frame;
    std::vector<SweepKey> keys;
    WindowCloser closer;
    CrashNote note;
};

TEST_F(KeySweepTest, EveryStandardKeyOnEveryKindOfWidgetLeavesTheProgramAnswering)
{
    const auto start = std::chrono::steady_clock::now();
    Enter(State::NoDocument);
    ASSERT_FALSE(HasFatalFailure());
    keys = SweepKeys(*frame);
    const std::vector<Window> windows = Windows();
    for (State state : {State::NoDocument, State::Document, State::EmptyLists, State::Editing}) {
        for (const Window& window : windows) {
            if (std::find(window.states.begin(), window.states.end(), state) == window.states.end())
                continue;
            const auto begun = std::chrono::steady_clock::now();
            Tally tally;
            Sweep(window, state, tally);
            std::printf("%s, %s: %d kinds of widget, %d keys, %d openings, %.1f s\n", window.name, Name(state),
                        tally.widgets, tally.keys, tally.sessions,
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

}  // namespace
