#include "app/core/AppCoreFixture.h"
#include "app/core/CmdLambda.h"
#include "app/panes/EdMemo.h"
#include "app/panes/WndMemo.h"
#include "platform/widgets/Menus.h"
#include "support/Pictures.h"
#include "support/PressTakers.h"
#include "support/UserInput.h"
#include "support/Waits.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QScrollBar>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

namespace {

using testsupport::PressKey;
using testsupport::TypeText;
using Tabs = std::vector<std::pair<QString, QString>>;

TEST(WndMemo, MergedTexts)
{
    const struct {
        const char* name;
        QString main;
        Tabs tabs;
        QString merged;
    } cases[] = {
        {"no further tab", "x", {}, "x"},
        {"a main memo without a line break at its end", "x", {{"p", "y"}}, "x\r\n\r\np\r\ny"},
        {"a main memo ending with a line break", "x\r\n", {{"p", "y"}}, "x\r\n\r\np\r\ny"},
        {"a main memo ending with an empty line", "x\r\n\r\n", {{"p", "y"}}, "x\r\n\r\np\r\ny"},
        {"an empty main memo", "", {{"p", "y"}}, "\r\n\r\np\r\ny"},
        {"two tabs", "x", {{"p", "y"}, {"q", "z"}}, "x\r\n\r\np\r\ny\r\n\r\nq\r\nz"},
        {"a tab ending with an empty line", "x", {{"p", "y\r\n\r\n"}, {"q", ""}}, "x\r\n\r\np\r\ny\r\n\r\nq\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WndMemo::MergeTexts(c.main, c.tabs), c.merged);
    }
}

// The memo pane shown in a window with another field to leave to, over an application state whose
// history records the memo's steps.
class MemoTest : public appcoretest::AppCoreFixture {
protected:
    MemoTest()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(elsewhere);
        layout->addWidget(pane);
        window.resize(480, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, kDeadlineMs));
        memo->setReadOnly(false);
        memo->setFocus();
    }
    ~MemoTest() override { CContextMenuManager::SetTracker({}); }

    // Waits until the pause after the last change recorded it.
    bool WaitForSteps(std::size_t count)
    {
        return QTest::qWaitFor([&] { return model->history.GetCount() == count; }, kDeadlineMs);
    }
    // The memo's text and caret after an undo (true) or a redo of the application.
    std::pair<QString, int> After(bool undo)
    {
        undo ? model->Undo() : model->Redo();
        return {memo->GetText(), memo->GetCaret()};
    }
    bool CommitPending() const { return memo->findChild<QTimer*>() && memo->findChild<QTimer*>()->isActive(); }
    void Leave() { elsewhere->setFocus(); }
    // Opens the memo's context menu by a right click, records its items' states and chooses
    // `choose` (0: none).
    std::map<unsigned int, bool> ContextMenu(EdMemo& target, unsigned int choose = 0)
    {
        std::map<unsigned int, bool> enabled;
        CContextMenuManager::SetTracker([&](QMenu& menu, const QPoint&) -> QAction* {
            Q_EMIT menu.aboutToShow();
            for (const QAction* item : menu.actions())
                if (CommandId(item) != 0)
                    enabled[CommandId(item)] = item->isEnabled();
            return choose ? FindCommand(menu, choose) : nullptr;
        });
        testsupport::ClickAt(*target.viewport(), QPoint(5, 5), Qt::RightButton);
        return enabled;
    }

    QWidget window;
    QLineEdit* elsewhere = new QLineEdit;
    WndMemo* pane = new WndMemo;
    EdMemo* memo = pane->GetMainMemo();
};

TEST_F(MemoTest, TabsAreFoundByFullNameAndText)
{
    EXPECT_EQ(pane->GetTabCtrl()->tabPosition(), QTabWidget::South);
    ASSERT_EQ(pane->GetTabCtrl()->count(), 1);
    EXPECT_EQ(pane->GetTabCtrl()->tabText(0), QStringLiteral("メモ"));
    memo->SetFullName(QStringLiteral("/data/a.kmf"));
    memo->SetText(QStringLiteral("main"));

    const QString path = QStringLiteral("/data/測定/B.kmf");
    pane->OnAddMemoTab(path, QStringLiteral("b1\nb2"));
    ASSERT_EQ(pane->GetTabCtrl()->count(), 2);
    EXPECT_EQ(pane->GetTabCtrl()->tabText(1), QStringLiteral("B.kmf"));
    EXPECT_EQ(pane->GetTabCtrl()->tabToolTip(1), path);
    EXPECT_TRUE(pane->GetMemo(1)->isReadOnly());
    EXPECT_EQ(pane->GetMemo(1)->GetText(), QStringLiteral("b1\r\nb2"));

    const struct {
        const char* name;
        QString fullName;
        QString text;
        int index;
    } cases[] = {
        {"the main memo", "/data/a.kmf", "main", 0},
        {"a further tab", path, "b1\r\nb2", 1},
        {"a further tab, its text with other line breaks", path, "b1\nb2", 1},
        {"a name in other case", "/data/測定/b.kmf", "b1\r\nb2", -1},
        {"another text", path, "b1", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pane->FindTabIndex(c.fullName, c.text), c.index);
        EXPECT_EQ(pane->HasTab(c.fullName, c.text), c.index >= 0);
    }

    pane->OnAddMemoTab(QStringLiteral("/data/c.kmf"), QStringLiteral("c"));
    KeepPictureForReview(window.grab().toImage(), QStringLiteral("memo-pane.png"));
    EXPECT_EQ(pane->GetMergedText(), QStringLiteral("main\r\n\r\n/data/測定/B.kmf\r\nb1\r\nb2\r\n\r\n/data/c.kmf\r\nc"));

    // The main memo and an index without a tab stay.
    pane->RemoveTab(0);
    pane->RemoveTab(3);
    EXPECT_EQ(pane->GetTabCtrl()->count(), 3);
    EXPECT_EQ(pane->GetMainMemo(), memo);
    pane->RemoveTab(1);
    ASSERT_EQ(pane->GetTabCtrl()->count(), 2);
    EXPECT_EQ(pane->GetTabCtrl()->tabText(1), QStringLiteral("c.kmf"));

    // The merge of a save: one memo under the saved name, with the merged text as its committed
    // state (nothing recorded, nothing pending).
    pane->GetTabCtrl()->setCurrentIndex(1);
    pane->MergeTabs(QStringLiteral("/data/saved.kmf"));
    EXPECT_EQ(pane->GetTabCtrl()->count(), 1);
    EXPECT_EQ(pane->GetTabCtrl()->currentIndex(), 0);
    EXPECT_EQ(pane->GetTabCtrl()->tabText(0), QStringLiteral("メモ"));
    EXPECT_EQ(memo->GetFullName(), QStringLiteral("/data/saved.kmf"));
    EXPECT_EQ(memo->GetText(), QStringLiteral("main\r\n\r\n/data/c.kmf\r\nc"));
    EXPECT_FALSE(CommitPending());
    Leave();
    EXPECT_EQ(model->history.GetCount(), 0u);

    pane->OnAddMemoTab(QStringLiteral("/data/d.kmf"), QStringLiteral("d"));
    pane->RemoveExtraTabs();
    EXPECT_EQ(pane->GetTabCtrl()->count(), 1);
}

// Texts cross in CR LF form, the field holds one line per line break; carets count CR LF as two.
TEST_F(MemoTest, TextsAndCaretsInCrLfForm)
{
    memo->SetText(QStringLiteral("a\rb\nc\r\nd"));
    EXPECT_EQ(memo->blockCount(), 4);
    EXPECT_EQ(memo->GetText(), QStringLiteral("a\r\nb\r\nc\r\nd"));

    memo->SetText(QStringLiteral("ab\r\ncd\r\n"));
    const struct {
        int crLf;     // the position set
        int field;    // the field's position
        int read;     // the position read back
    } cases[] = {
        {0, 0, 0}, {2, 2, 2}, {3, 2, 2}, {4, 3, 4}, {6, 5, 6}, {8, 6, 8}, {100, 6, 8}, {-1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crLf);
        memo->SetCaret(c.crLf);
        EXPECT_EQ(memo->textCursor().position(), c.field);
        EXPECT_EQ(memo->GetCaret(), c.read);
    }

    // A typed step carries CR LF texts and carets.
    memo->SetCaret(4);
    TypeText(QStringLiteral("X"));
    PressKey(Qt::Key_Return);
    Leave();
    ASSERT_EQ(model->history.GetCount(), 1u);
    EXPECT_EQ(After(true), std::pair(QStringLiteral("ab\r\ncd\r\n"), 4));
    EXPECT_EQ(After(false), std::pair(QStringLiteral("ab\r\nX\r\ncd\r\n"), 7));
}

// Typing is recorded after a pause of a second, when the field is left, or before a cut or paste;
// text set by an undo or redo is the committed state and no change.
TEST_F(MemoTest, TypingBecomesUndoSteps)
{
    TypeText(QStringLiteral("one"));
    TypeText(QStringLiteral(" two"));
    TypeText(QStringLiteral(" three"));
    EXPECT_EQ(model->history.GetCount(), 0u);
    ASSERT_TRUE(WaitForSteps(1));
    EXPECT_EQ(After(true), std::pair(QString(), 0));
    EXPECT_EQ(After(false), std::pair(QStringLiteral("one two three"), 13));

    // Leaving the field unchanged records nothing; leaving it changed records at once.
    Leave();
    EXPECT_EQ(model->history.GetCount(), 1u);
    memo->setFocus();
    TypeText(QStringLiteral("!"));
    Leave();
    EXPECT_EQ(model->history.GetCount(), 2u);

    // Undo puts the text back as committed state: nothing pending, the redo stays.
    EXPECT_EQ(After(true), std::pair(QStringLiteral("one two three"), 13));
    EXPECT_FALSE(CommitPending());
    ASSERT_TRUE(LetTimersTick(EdMemo::kCommitDelayMs, 2));
    memo->setFocus();
    Leave();
    EXPECT_TRUE(model->history.CanRedo());
    EXPECT_EQ(After(false), std::pair(QStringLiteral("one two three!"), 14));

    // After an undo the next step starts from the undone text.
    model->Undo();
    EXPECT_EQ(After(true), std::pair(QString(), 0));
    memo->setFocus();
    TypeText(QStringLiteral("x"));
    Leave();
    ASSERT_EQ(model->history.GetCount(), 1u);
    EXPECT_EQ(After(true), std::pair(QString(), 0));
}

// Ctrl+Z and Ctrl+Y in the memo are the application's undo and redo, after the pending change is
// recorded: memo steps and other steps undo in one order.
TEST_F(MemoTest, UndoKeysAreTheApplications)
{
    int other = 0;
    model->ExecuteCmd(true, std::make_shared<CmdLambda>(QStringLiteral("Other"), [&] { ++other; }, [&] { --other; }));
    TypeText(QStringLiteral("abc"));
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model->history.GetCount(), 2u);
    EXPECT_EQ(memo->GetText(), QString());
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(other, 0);
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(memo->GetText(), QStringLiteral("abc"));
    EXPECT_FALSE(model->history.CanRedo());

    // A read-only memo passes them on too.
    memo->setReadOnly(true);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->GetText(), QString());
}

// The clipboard keys take effect once each; a cut or paste records the change before it, and is a
// step of its own.
TEST_F(MemoTest, ClipboardKeysWorkOnce)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    TypeText(QStringLiteral("abc"));
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("abc"));
    PressKey(Qt::Key_End, Qt::ControlModifier);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->GetText(), QStringLiteral("abcabc"));
    EXPECT_EQ(model->history.GetCount(), 1u);

    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(memo->GetText(), QString());
    EXPECT_EQ(clipboard->text(), QStringLiteral("abcabc"));
    EXPECT_EQ(model->history.GetCount(), 2u);

    // Line breaks of the clipboard, in any form, are lines of the field.
    clipboard->setText(QStringLiteral("x\r\ny"));
    PressKey(Qt::Key_V, Qt::ControlModifier);
    Leave();
    EXPECT_EQ(memo->GetText(), QStringLiteral("x\r\ny"));
    ASSERT_EQ(model->history.GetCount(), 4u);
    EXPECT_EQ(After(true), std::pair(QString(), 0));
}

// A selection that a press in the memo begins and a drag beyond it goes on with, which scrolls the
// memo, ends when a menu or a modal window that comes up takes the rest of the press: the window's
// item or button works by a click, no window holds the pointer, and neither a move nor the time
// after changes the selection or scrolls, the memo running no timer.
TEST_F(MemoTest, ASelectionThatAMenuOrAModalWindowTakesEnds)
{
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("%1 Cellar door opened").arg(i);
    QScrollBar& scroll = *memo->verticalScrollBar();
    for (const auto& taker : testsupport::PressTakers::kRows) {
        SCOPED_TRACE(taker.name);
        testsupport::PressTakers takers(window);
        memo->SetText(lines.join(QStringLiteral("\r\n")));
        scroll.setValue(scroll.maximum());
        // Up out of the memo over the field above it, where the pointer stays.
        const QPoint above = elsewhere->rect().center();
        testsupport::PressAt(*memo->viewport(), QPoint(20, 20));
        testsupport::MoveTo(*memo->viewport(), QPoint(20, 5));
        testsupport::MoveTo(*elsewhere, above);
        QCursor::setPos(elsewhere->mapToGlobal(above));
        ASSERT_TRUE(QTest::qWaitFor([&] { return scroll.value() < scroll.maximum(); }, kDeadlineMs));

        ASSERT_TRUE(takers.Open(taker.kind));
        testsupport::ReleaseAt(*elsewhere, above);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_TRUE(takers.CloseByClick(taker.kind));
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

        const QTextCursor selected = memo->textCursor();
        const int scrolled = scroll.value();
        testsupport::MoveTo(*elsewhere, above + QPoint(0, -5));
        ASSERT_TRUE(LetTimersTick(100));
        EXPECT_TRUE(QAbstractEventDispatcher::instance()->registeredTimers(memo).isEmpty());
        EXPECT_EQ(memo->textCursor(), selected);
        EXPECT_EQ(scroll.value(), scrolled);
    }
}

// The context menu: cut and paste only in a writable memo; a chosen item works once.
TEST_F(MemoTest, ContextMenu)
{
    using M = EdMemo;
    const std::map<unsigned int, bool> all = {{M::kCmdCut, true}, {M::kCmdCopy, true}, {M::kCmdPaste, true}, {M::kCmdSelectAll, true}};
    EXPECT_EQ(ContextMenu(*memo), all);

    pane->OnAddMemoTab(QStringLiteral("/data/b.kmf"), QStringLiteral("b"));
    QTabBar& tabs = *pane->GetTabCtrl()->tabBar();
    testsupport::ClickAt(tabs, tabs.tabRect(1).center());
    const std::map<unsigned int, bool> readOnly = {{M::kCmdCut, false}, {M::kCmdCopy, true}, {M::kCmdPaste, false}, {M::kCmdSelectAll, true}};
    EXPECT_EQ(ContextMenu(*pane->GetMemo(1)), readOnly);
    ContextMenu(*pane->GetMemo(1), M::kCmdSelectAll);
    ContextMenu(*pane->GetMemo(1), M::kCmdCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("b"));

    testsupport::ClickAt(tabs, tabs.tabRect(0).center());
    ASSERT_TRUE(testsupport::FocusOn(*memo));
    TypeText(QStringLiteral("a"));
    ContextMenu(*memo, M::kCmdPaste);
    EXPECT_EQ(memo->GetText(), QStringLiteral("ab"));
    EXPECT_EQ(model->history.GetCount(), 1u);
    ContextMenu(*memo, M::kCmdSelectAll);
    ContextMenu(*memo, M::kCmdCut);
    EXPECT_EQ(memo->GetText(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
    EXPECT_EQ(model->history.GetCount(), 2u);
}

}  // namespace
