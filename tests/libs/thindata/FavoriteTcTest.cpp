/*
 * Tests of the favorites tree in the thinning-data window. SetUp writes a template file holding
 * folder F (templates a and b), template c and empty folder G, then opens the window on the fake
 * host callbacks. Each test drives the tree through commands, keys, mouse events and modal
 * dialogs. It checks the result by dumping both the node model and the widget items to indented
 * text: the two dumps must match, so model and view stay in step. Settle runs pending events so
 * posted commands and ended edits take effect before checks, and MenuChooser stands in for the
 * context-menu loop.
 */
#include "libs/thindata/FavoriteTc.h"

#include "FakeCallbacks.h"
#include "libs/thindata/FavoriteModifyDlg.h"
#include "libs/thindata/IntervalCb.h"
#include "libs/thindata/TemplateFile.h"
#include "libs/thindata/ThinDataDlg.h"
#include "libs/thindata/ThinDataRes.h"
#include "libs/thindata/VnGraphThinDataWndImpl.h"
#include "platform/widgets/Menus.h"
#include "support/ModalDialogs.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace vnthin;

namespace {

// Builds the condition the tests store and expect. Name, interval and method come from the caller,
// base, invalidMode and showInDataList are fixed at 1, and every other field keeps Condition's
// default.
Condition MakeCondition(const QString& name, std::int64_t interval, std::int32_t method)
{
    Condition c;
    c.name = name;
    c.interval = interval;
    c.calcMethod = method;
    // These fixed values are shared by a, b and c in the file. So a copy of a is expected to equal
    // MakeCondition(name, 60000, 2).
    c.base = 1;
    c.invalidMode = 1;
    c.showInDataList = 1;
    return c;
}

// The model as text: one line per node, indented by depth.
QString Dump(const FavoriteNode& node, int depth = -1)
{
    // The root is dumped with depth -1, so it prints no line and its children start at column 0.
    // For example, F holding a gives "F\n  a *\n", where " *" marks a template.
    QString text;
    if (depth >= 0)
        text = QString(depth * 2, QLatin1Char(' ')) + node.name + (node.IsTemplate() ? QStringLiteral(" *") : QString())
             + QLatin1Char('\n');
    for (const auto& child : node.children)
        text += Dump(*child, depth + 1);
    return text;
}

// The items as text, in the same form.
QString Dump(const QTreeWidgetItem* item, int depth)
{
    // Besides printing, this checks each item's text against its node's name. An item with no node
    // must show empty text.
    const FavoriteNode* node = FavoriteTc::NodeOf(item);
    QString text = QString(depth * 2, QLatin1Char(' ')) + item->text(0)
                 + (node && node->IsTemplate() ? QStringLiteral(" *") : QString()) + QLatin1Char('\n');
    EXPECT_EQ(node ? node->name : QString(), item->text(0));
    for (int i = 0; i < item->childCount(); ++i)
        text += Dump(item->child(i), depth + 1);
    return text;
}

QString Dump(const QTreeWidget& tree)
{
    // Top-level items start at depth 0, the same layout the model dump gives its root's children,
    // so the two strings can be compared directly.
    QString text;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        text += Dump(tree.topLevelItem(i), 0);
    return text;
}

// Chooses a menu item without a display loop; records which items were enabled.
class MenuChooser {
public:
    // The tracker replaces the menu's display loop. It counts each show and rebuilds the set of
    // enabled nonzero command ids. It then returns the action for m_choose, or null when m_choose
    // is 0, which leaves the menu with nothing chosen.
    explicit MenuChooser(unsigned int choose = 0) : m_choose(choose)
    {
        CContextMenuManager::SetTracker([this](QMenu& menu, const QPoint&) -> QAction* {
            ++shown;
            // Emitted before the enabled flags are read, so whatever is connected to aboutToShow
            // has set them by then.
            Q_EMIT menu.aboutToShow();
            enabled.clear();
            for (QAction* action : menu.actions())
                if (CommandId(action) != 0 && action->isEnabled())
                    enabled.insert(CommandId(action));
            return m_choose ? FindCommand(menu, m_choose) : nullptr;
        });
    }
    // The tracker lambda captures this, so it is cleared here; a later menu would otherwise call
    // into a destroyed chooser.
    ~MenuChooser() { CContextMenuManager::SetTracker({}); }

    int shown = 0;
    std::set<unsigned int> enabled;

private:
    unsigned int m_choose;
};

class FavoriteTcTest : public ::testing::Test {
protected:
    // The file is written before the window is created, so the window's load sees it. That load
    // accounts for the single GetFavoritePath call the focus test expects before anything is
    // saved.
    void SetUp() override
    {
        LoadResModule();
        callbacks.path = dir.filePath(QStringLiteral("ThinData.favorite"));
        callbacks.channels = {{QStringLiteral("No.1 A"), 1000}};
        // This tree dumps exactly to Initial below.
        FavoriteNode root;
        auto f = MakeFolderNode(QStringLiteral("F"));
        f->AddChild(MakeTemplateNode(MakeCondition(QStringLiteral("a"), 60000, 2)));
        f->AddChild(MakeTemplateNode(MakeCondition(QStringLiteral("b"), 3600000, 4)));
        root.AddChild(f);
        root.AddChild(MakeTemplateNode(MakeCondition(QStringLiteral("c"), 1000, 0)));
        root.AddChild(MakeFolderNode(QStringLiteral("G")));
        TemplateFile::Write(callbacks.path, root);

        // wnd owns the window; dlg and tree are plain pointers into it and are valid only while it
        // lives.
        wnd.reset(VnGraphThinDataWndImpl::Create(nullptr, &callbacks));
        ASSERT_TRUE(wnd);
        dlg = wnd->Dialog();
        tree = dlg->Tree();
        wnd->Show();
        Settle();
    }

    // One pass of the event queue. That is enough for the posted commands and key presses these
    // tests check.
    static void Settle() { QCoreApplication::processEvents(); }

    // Searches all levels for an exact text match and returns the first hit, or null. Tests
    // therefore keep item names unique.
    QTreeWidgetItem* Item(const QString& text) const
    {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    void Select(const QString& text)
    {
        QTreeWidgetItem* item = Item(text);
        // A fatal assertion here ends only this helper. The message names the text that was not
        // found.
        ASSERT_TRUE(item) << text.toStdString();
        tree->setCurrentItem(item);
    }

    void SelectNothing()
    {
        // Clearing both the selection and the current item makes commands act on no item; the
        // tests show add commands then append at the top level.
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
    }

    void Run(unsigned int command)
    {
        // Calls the handler directly rather than posting, then settles so any editor or dialog it
        // opened is in place.
        tree->OnCommand(command);
        Settle();
    }

    // The label editor while one is open.
    QLineEdit* Editor() const
    {
        // The label editor is a visible line edit inside the viewport; null means no edit is in
        // progress.
        for (QLineEdit* edit : tree->viewport()->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    }

    // A null text leaves the editor's content as it is. QStringLiteral("") is not null, so it
    // really empties the name, as the rename test does for G. The editor must be gone after the
    // key.
    void EndEdit(Qt::Key key, const QString& text = QString())
    {
        QLineEdit* editor = Editor();
        ASSERT_TRUE(editor);
        if (!text.isNull())
            editor->setText(text);
        ASSERT_TRUE(testsupport::FocusOn(*editor));
        testsupport::PressKey(key);
        Settle();
        EXPECT_FALSE(Editor());
    }

    // Runs the edit command with `body` done in the dialog it opens, which is then closed.
    void RunEdit(const std::function<void(FavoriteModifyDlg&)>& body)
    {
        // If the body leaves the dialog open, reject closes it so the modal call returns. The
        // refused-OK case depends on this, because accept does not close the dialog there.
        testsupport::RunWithModal<FavoriteModifyDlg>([this] { Run(FavoriteTc::CmdEdit); }, [&](FavoriteModifyDlg& dialog) {
            body(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
    }

    // Collects which of a fixed list of dialog control ids are checked. The result is a set, so
    // the order of the list does not matter.
    std::set<int> Ticked() const
    {
        std::set<int> ids;
        for (const int id : {514, 516, 515, 525, 508, 506, 509, 507, 511, 510, 512, 513, 518, 519, 521, 520})
            if (dlg->Controls().IsChecked(id))
                ids.insert(id);
        return ids;
    }

    // Members are destroyed in reverse order, so the window goes before the callbacks it was given
    // and before the directory holding its file.
    QTemporaryDir dir;
    FakeCallbacks callbacks;
    std::unique_ptr<VnGraphThinDataWndImpl> wnd;
    ThinDataDlg* dlg = nullptr;
    FavoriteTc* tree = nullptr;
};

// The dump of the file written in SetUp.
const QString Initial = QStringLiteral("F\n  a *\n  b *\nc *\nG\n");

// Loading must fill model and items alike, open folders, pick icons by kind and state, and leave
// the tree unmodified.
TEST_F(FavoriteTcTest, TheFileFillsTheTreeWithOpenFolders)
{
    EXPECT_EQ(Dump(tree->Root()), Initial);
    EXPECT_EQ(Dump(*tree), Initial);
    EXPECT_TRUE(Item(QStringLiteral("F"))->isExpanded());
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    EXPECT_EQ(picture(Item(QStringLiteral("F"))->icon(0)), picture(LoadResIcon(501)));
    EXPECT_EQ(picture(Item(QStringLiteral("G"))->icon(0)), picture(LoadResIcon(500)));
    EXPECT_EQ(picture(Item(QStringLiteral("a"))->icon(0)), picture(LoadResIcon(502)));
    // Collapsing F switches its icon to 500, the same one as the closed folder G.
    Item(QStringLiteral("F"))->setExpanded(false);
    EXPECT_EQ(picture(Item(QStringLiteral("F"))->icon(0)), picture(LoadResIcon(500)));
    EXPECT_FALSE(tree->IsModified());
}

// With template a selected, the new folder joins a's parent F at the end. Esc keeps the default
// name and leaves the tree unmodified. With nothing selected the folder goes to the top level, and
// confirming a new name marks the tree modified.
TEST_F(FavoriteTcTest, AddedFoldersAreRenamedRightAwayAndEscKeepsTheirName)
{
    Select(QStringLiteral("a"));
    Run(FavoriteTc::CmdAddFolder);
    EXPECT_EQ(Dump(tree->Root()), QStringLiteral("F\n  a *\n  b *\n  新しいフォルダ\nc *\nG\n"));
    EXPECT_EQ(tree->SelectedItem(), Item(QStringLiteral("新しいフォルダ")));
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Editor()->text(), QStringLiteral("新しいフォルダ"));
    EXPECT_EQ(Editor()->maxLength(), MaxNameLength);
    EndEdit(Qt::Key_Escape);
    EXPECT_EQ(Dump(*tree), Dump(tree->Root()));
    EXPECT_FALSE(tree->IsModified());

    SelectNothing();
    Run(FavoriteTc::CmdAddFolder);
    EndEdit(Qt::Key_Return, QStringLiteral("X"));
    EXPECT_EQ(Dump(tree->Root()), QStringLiteral("F\n  a *\n  b *\n  新しいフォルダ\nc *\nG\nX\n"));
    EXPECT_EQ(Dump(*tree), Dump(tree->Root()));
    EXPECT_TRUE(tree->IsModified());
}

// A new template holds a default Condition with only its name set. Copying a appends the copy to F
// under a derived name with a's other values, selects it and opens its label editor.
TEST_F(FavoriteTcTest, AddAndCopyTemplates)
{
    SelectNothing();
    Run(FavoriteTc::CmdAddTemplate);
    EXPECT_EQ(Dump(tree->Root()), Initial + QStringLiteral("新しいテンプレート *\n"));
    const FavoriteNode* added = tree->Root().children.back().get();
    Condition zero;
    zero.name = QStringLiteral("新しいテンプレート");
    EXPECT_EQ(*added->condition, zero);
    EXPECT_TRUE(tree->IsModified());
    ASSERT_TRUE(Editor());
    EndEdit(Qt::Key_Escape);

    Select(QStringLiteral("a"));
    Run(FavoriteTc::CmdCopyTemplate);
    const FavoriteNode* copy = tree->Root().children[0]->children.back().get();
    EXPECT_EQ(copy->name, QStringLiteral("a - 新しいテンプレート"));
    Condition expected = MakeCondition(QStringLiteral("a - 新しいテンプレート"), 60000, 2);
    EXPECT_EQ(*copy->condition, expected);
    EXPECT_EQ(tree->SelectedItem(), Item(copy->name));
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Editor()->text(), copy->name);
    EndEdit(Qt::Key_Escape);
    EXPECT_EQ(Dump(*tree), Dump(tree->Root()));
}

// Esc discards the typed text. Return renames both the node and its condition, and an empty name
// is accepted. Neither key closes the thinning dialog.
TEST_F(FavoriteTcTest, RenameEndsWithATextOrIsCancelled)
{
    Select(QStringLiteral("c"));
    Run(FavoriteTc::CmdRename);
    EndEdit(Qt::Key_Escape, QStringLiteral("typed, then Esc"));
    EXPECT_EQ(Dump(tree->Root()), Initial);
    EXPECT_FALSE(tree->IsModified());
    // Esc and Enter end the edit only; the dialog stays.
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(callbacks.closes, 0);

    Run(FavoriteTc::CmdRename);
    EndEdit(Qt::Key_Return, QStringLiteral("renamed"));
    EXPECT_TRUE(dlg->isVisible());
    const FavoriteNode& c = *tree->Root().children[1];
    EXPECT_EQ(c.name, QStringLiteral("renamed"));
    EXPECT_EQ(c.condition->name, QStringLiteral("renamed"));
    EXPECT_TRUE(tree->IsModified());

    Select(QStringLiteral("G"));
    Run(FavoriteTc::CmdRename);
    EndEdit(Qt::Key_Return, QStringLiteral(""));
    EXPECT_TRUE(tree->Root().children[2]->name.isEmpty());
    EXPECT_EQ(Dump(*tree), Dump(tree->Root()));
}

// In the edit dialog, clicking control 506 turns method 2 into 3 and clicking 519 sets shiftBack
// to 1. OK applies both and the new name, and the thinning dialog's controls follow.
TEST_F(FavoriteTcTest, EditWithOkCancelAndAnIntervalThatCannotBeChosen)
{
    Select(QStringLiteral("a"));
    RunEdit([](FavoriteModifyDlg& edit) {
        EXPECT_EQ(edit.windowTitle(), QStringLiteral("テンプレートの編集"));
        EXPECT_EQ(edit.NameEdit()->text(), QStringLiteral("a"));
        EXPECT_EQ(edit.NameEdit()->maxLength(), MaxNameLength);
        EXPECT_EQ(edit.Interval()->SelectedInterval(), 60000);
        EXPECT_EQ(edit.Interval()->itemText(0), QStringLiteral("1 分"));
        EXPECT_EQ(GetCalcMethodControls(edit.Controls()), 2);
        edit.NameEdit()->setText(QStringLiteral("a2"));
        edit.Interval()->setCurrentIndex(edit.Interval()->findData(QVariant::fromValue<qint64>(1800000)));
        ASSERT_TRUE(testsupport::ClickOn(*edit.Controls().Button(506)));
        ASSERT_TRUE(testsupport::ClickOn(*edit.Controls().Button(519)));
        edit.accept();
    });
    const FavoriteNode& a = *tree->Root().children[0]->children[0];
    Condition expected = MakeCondition(QStringLiteral("a2"), 1800000, 3);
    expected.shiftBack = 1;
    EXPECT_EQ(a.name, QStringLiteral("a2"));
    EXPECT_EQ(*a.condition, expected);
    EXPECT_EQ(Item(QStringLiteral("a2")), tree->SelectedItem());
    EXPECT_TRUE(tree->IsModified());
    // The thinning dialog shows the new values.
    EXPECT_EQ(dlg->Interval()->SelectedInterval(), 1800000);
    EXPECT_EQ(Ticked(), (std::set<int>{525, 506, 516, 510, 512, 519, 521}));

    // The title change survives a save and a load.
    tree->SaveFile();
    // A fresh tree on the same callbacks reads the saved file, proving the edit reached disk.
    FavoriteTc reloaded;
    reloaded.SetCallbacks(&callbacks);
    reloaded.LoadFile();
    EXPECT_EQ(Dump(reloaded.Root()), QStringLiteral("F\n  a2 *\n  b *\nc *\nG\n"));
    EXPECT_EQ(*reloaded.Root().children[0]->children[0]->condition, expected);

    // SaveFile has just cleared the modified flag, and a cancelled edit must not set it again.
    RunEdit([](FavoriteModifyDlg& edit) {
        edit.NameEdit()->setText(QStringLiteral("cancelled"));
        edit.reject();
    });
    EXPECT_EQ(a.name, QStringLiteral("a2"));
    EXPECT_FALSE(tree->IsModified());

    // Three days: no interval can be chosen, so OK does nothing.
    tree->AddTemplate(nullptr, MakeCondition(QStringLiteral("long"), 3 * 86400000LL, 0));
    RunEdit([](FavoriteModifyDlg& edit) {
        EXPECT_EQ(edit.Interval()->count(), 0);
        edit.NameEdit()->setText(QStringLiteral("refused"));
        edit.accept();
        EXPECT_TRUE(edit.isVisible());
    });
    EXPECT_EQ(tree->Root().children.back()->name, QStringLiteral("long"));
    EXPECT_EQ(tree->Root().children.back()->condition->interval, 3 * 86400000LL);
}

// With answer 0 nothing is deleted. The question is asked with the tree as owner, and deleting a
// folder adds a line saying everything under it goes too.
TEST_F(FavoriteTcTest, DeleteAsksFirst)
{
    Select(QStringLiteral("F"));
    callbacks.confirmAnswer = 0;
    Run(FavoriteTc::CmdDelete);
    ASSERT_EQ(callbacks.confirms.size(), 1u);
    EXPECT_EQ(callbacks.confirms[0].caption, QStringLiteral("テンプレートの削除"));
    EXPECT_EQ(callbacks.confirms[0].text,
              QStringLiteral("'F'を削除しますか？\n'F'以下のすべてのテンプレートを削除します。"));
    EXPECT_EQ(callbacks.confirms[0].owner, tree);
    EXPECT_EQ(Dump(tree->Root()), Initial);
    EXPECT_FALSE(tree->IsModified());

    callbacks.confirmAnswer = 1;
    Run(FavoriteTc::CmdDelete);
    EXPECT_EQ(Dump(tree->Root()), QStringLiteral("c *\nG\n"));
    EXPECT_EQ(Dump(*tree), Dump(tree->Root()));
    EXPECT_TRUE(tree->IsModified());

    // The Delete key posts the command.
    Select(QStringLiteral("c"));
    ASSERT_TRUE(testsupport::FocusOn(*tree));
    testsupport::PressKey(Qt::Key_Delete);
    Settle();
    // Three questions in all: the refused one, the accepted one and the one posted by the Delete
    // key.
    ASSERT_EQ(callbacks.confirms.size(), 3u);
    EXPECT_EQ(callbacks.confirms[2].text, QStringLiteral("'c'を削除しますか？"));
    EXPECT_EQ(Dump(tree->Root()), QStringLiteral("G\n"));
}

// The samples folder, 19 templates, is appended at the top level even though the selection was
// inside F. It is opened and the selection is cleared.
TEST_F(FavoriteTcTest, SamplesJoinTheTopLevel)
{
    Select(QStringLiteral("a"));
    Run(FavoriteTc::CmdAddSamples);
    ASSERT_EQ(tree->Root().children.size(), 4u);
    const FavoriteNode& samples = *tree->Root().children.back();
    EXPECT_EQ(samples.name, QStringLiteral("テンプレート"));
    EXPECT_EQ(samples.children.size(), 19u);
    EXPECT_EQ(Dump(*tree), Dump(tree->Root()));
    EXPECT_TRUE(Item(QStringLiteral("テンプレート"))->isExpanded());
    EXPECT_EQ(tree->SelectedItem(), nullptr);
    EXPECT_TRUE(tree->IsModified());
}

// A right click selects the item under the cursor, and the dialog shows that item's condition. The
// enabled commands differ for a template, a folder and empty space.
TEST_F(FavoriteTcTest, TheMenuFollowsTheSelection)
{
    const auto rightClick = [&](const QPoint& at) {
        testsupport::ClickAt(*tree->viewport(), at, Qt::RightButton);
        Settle();
    };
    const std::set<unsigned int> all = {40001, 40002, 40003, 40004, 40006, 40007, 40009};
    {
        MenuChooser chooser;
        rightClick(tree->visualItemRect(Item(QStringLiteral("a"))).center());
        EXPECT_EQ(chooser.shown, 1);
        EXPECT_EQ(tree->SelectedItem(), Item(QStringLiteral("a")));
        EXPECT_EQ(chooser.enabled, all);
        EXPECT_EQ(Ticked(), (std::set<int>{525, 508, 516, 510, 512, 521}));

        rightClick(tree->visualItemRect(Item(QStringLiteral("F"))).center());
        EXPECT_EQ(chooser.enabled, (std::set<unsigned int>{40001, 40002, 40004, 40007, 40009}));

        // Empty space: nothing selected, the dialog takes the all-zero condition.
        rightClick(QPoint(5, tree->viewport()->height() - 5));
        EXPECT_EQ(tree->SelectedItem(), nullptr);
        EXPECT_EQ(chooser.enabled, (std::set<unsigned int>{40001, 40002, 40009}));
        EXPECT_EQ(Ticked(), (std::set<int>{514, 508, 510, 513}));
        EXPECT_EQ(chooser.shown, 3);
    }
    {
        // The chosen command is posted and runs.
        MenuChooser chooser(40004);
        rightClick(tree->visualItemRect(Item(QStringLiteral("c"))).center());
        Settle();
        ASSERT_TRUE(Editor());
        EXPECT_EQ(Editor()->text(), QStringLiteral("c"));
        EndEdit(Qt::Key_Escape);
    }
    // A disabled command does nothing, also when posted.
    Select(QStringLiteral("G"));
    tree->PostCommand(FavoriteTc::CmdEdit);
    tree->PostCommand(FavoriteTc::CmdCopyTemplate);
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a dialog opened";
            modal->close();
        }
    });
    guard.start(0);
    Settle();
    EXPECT_EQ(Dump(tree->Root()), Initial);
}

// Double-clicking a folder toggles its expansion and opens no dialog; double-clicking a template
// opens one, counted and closed by the timer.
TEST_F(FavoriteTcTest, DoubleClickEditsTemplatesAndOpensFolders)
{
    QTreeWidgetItem* f = Item(QStringLiteral("F"));
    int opened = 0;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++opened;
            modal->close();
        }
    });
    guard.start(0);
    const auto doubleClick = [&](QTreeWidgetItem* item) {
        testsupport::DoubleClickAt(*tree->viewport(), tree->visualItemRect(item).center());
        Settle();
    };
    doubleClick(f);
    EXPECT_FALSE(f->isExpanded());
    EXPECT_EQ(opened, 0);
    doubleClick(f);
    EXPECT_TRUE(f->isExpanded());
    doubleClick(Item(QStringLiteral("c")));
    EXPECT_EQ(opened, 1);
}

// Onto a template means after it in its parent; onto a folder means first inside it; empty space
// means first at the top level. Dropping a folder onto itself or into its own subtree is refused,
// though the place is still worked out.
TEST_F(FavoriteTcTest, DropPlaces)
{
    struct Row {
        const char* dragged;
        const char* target;  // null: empty space
        bool allowed;
        const char* parent;  // null: the top level
        const char* after;   // null: first
    };
    const Row rows[] = {
        {"a", "b", true, "F", "b"},     // after a template
        {"a", "G", true, "G", nullptr},  // first in a folder
        {"c", "F", true, "F", nullptr},
        {"a", nullptr, true, nullptr, nullptr},  // first at the top level
        {"c", "a", true, "F", "a"},
        {"F", "F", false, "F", nullptr},  // onto itself
        {"F", "b", false, "F", "b"},      // below itself
        {"a", "a", false, "F", "a"},
    };
    const auto item = [&](const char* text) { return text ? Item(QString::fromUtf8(text)) : nullptr; };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.dragged) + " onto " + (row.target ? row.target : "empty space"));
        const FavoriteTc::DropPlace place = tree->FindDropPlace(item(row.dragged), item(row.target));
        EXPECT_EQ(place.allowed, row.allowed);
        EXPECT_EQ(place.parent, item(row.parent));
        EXPECT_EQ(place.after, item(row.after));
    }
}

// Trace: b onto G gives F(a), c, G(b); c onto empty space puts c first; G onto a puts G after a
// inside F. That yields the moved layout. The refused first move changes nothing and does not mark
// the tree modified.
TEST_F(FavoriteTcTest, MovesSurviveASaveAndALoad)
{
    tree->MoveItem(Item(QStringLiteral("F")), Item(QStringLiteral("b")));  // refused
    EXPECT_EQ(Dump(tree->Root()), Initial);
    EXPECT_FALSE(tree->IsModified());

    tree->MoveItem(Item(QStringLiteral("b")), Item(QStringLiteral("G")));
    tree->MoveItem(Item(QStringLiteral("c")), nullptr);
    tree->MoveItem(Item(QStringLiteral("G")), Item(QStringLiteral("a")));
    const QString moved = QStringLiteral("c *\nF\n  a *\n  G\n    b *\n");
    EXPECT_EQ(Dump(tree->Root()), moved);
    EXPECT_EQ(Dump(*tree), moved);
    EXPECT_EQ(tree->SelectedItem(), Item(QStringLiteral("G")));
    EXPECT_TRUE(Item(QStringLiteral("G"))->isExpanded());
    EXPECT_TRUE(tree->IsModified());

    tree->SaveFile();
    FavoriteTc reloaded;
    reloaded.SetCallbacks(&callbacks);
    reloaded.LoadFile();
    EXPECT_EQ(Dump(reloaded.Root()), moved);
}

// The drag starts only once the pointer moves past the start distance. Over folder G the drop
// target is G with a normal cursor, and release places c first inside G.
TEST_F(FavoriteTcTest, DraggingWithTheMouse)
{
    const QPoint from = tree->visualItemRect(Item(QStringLiteral("c"))).center();
    const QPoint to = tree->visualItemRect(Item(QStringLiteral("G"))).center();
    testsupport::PressAt(*tree->viewport(), from);
    testsupport::MoveTo(*tree->viewport(), from + QPoint(0, QApplication::startDragDistance() + 2));
    ASSERT_TRUE(tree->IsDragging());
    testsupport::MoveTo(*tree->viewport(), to);
    EXPECT_EQ(tree->DropTarget(), Item(QStringLiteral("G")));
    EXPECT_EQ(tree->viewport()->cursor().shape(), Qt::ArrowCursor);
    testsupport::ReleaseAt(*tree->viewport(), to);
    EXPECT_FALSE(tree->IsDragging());
    EXPECT_EQ(tree->DropTarget(), nullptr);
    EXPECT_EQ(Dump(tree->Root()), QStringLiteral("F\n  a *\n  b *\nG\n  c *\n"));
    EXPECT_EQ(Dump(*tree), Dump(tree->Root()));

    // A folder held over its own template shows the no-entry cursor and does not move.
    const QPoint folder = tree->visualItemRect(Item(QStringLiteral("F"))).center();
    const QPoint own = tree->visualItemRect(Item(QStringLiteral("b"))).center();
    testsupport::PressAt(*tree->viewport(), folder);
    testsupport::MoveTo(*tree->viewport(), folder + QPoint(0, QApplication::startDragDistance() + 2));
    testsupport::MoveTo(*tree->viewport(), own);
    EXPECT_EQ(tree->viewport()->cursor().shape(), Qt::ForbiddenCursor);
    testsupport::ReleaseAt(*tree->viewport(), own);
    EXPECT_EQ(Dump(tree->Root()), QStringLiteral("F\n  a *\n  b *\nG\n  c *\n"));
}

// The first focus change saves nothing, so the path was fetched only once, by SetUp's load. After
// a change, losing focus writes the file, clears the modified flag and reports no failure.
TEST_F(FavoriteTcTest, LosingTheFocusSavesAChangedTree)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg, kDeadlineMs));
    tree->setFocus();
    dlg->ChannelCombo()->setFocus();
    EXPECT_EQ(callbacks.pathCalls, 1);  // unchanged: nothing saved

    tree->setFocus();
    tree->AddTemplate(nullptr, MakeCondition(QStringLiteral("new"), 1000, 0));
    dlg->ChannelCombo()->setFocus();
    EXPECT_FALSE(tree->IsModified());
    FavoriteNode read;
    TemplateFile::Read(callbacks.path, read);
    EXPECT_EQ(Dump(read), Initial + QStringLiteral("new *\n"));
    EXPECT_TRUE(callbacks.failures.empty());
}

}  // namespace
