/*
 * Checks the favorites file format and the favorites tree widget. A tree of folders and favorites
 * is saved and loaded back unchanged, and small one-favorite files exercise each reading rule. The
 * FavoritesPage fixture loads a file into a FavoriteTab whose current-item changes are shown on a
 * FolderMain page, both over a fake host that records errors and questions. Its tests drive
 * command enable states, adding, deleting, drops, reloading and failed writes. Trees are compared
 * as the single text that Outline builds.
 */
#include "AdvOpenTestSupport.h"

#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"
#include "libs/advancedopen/favorites/Favorite.h"
#include "libs/advancedopen/favorites/FavoriteTab.h"
#include "libs/advancedopen/folderindex/FolderMain.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"
#include "platform/widgets/CmdTarget.h"

#include "core/base/Base64.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <tuple>

namespace {

using namespace vnadvopen;
using Favorite::Leaf;
using Favorite::Node;

// The tree as "folder{...}" and "name" texts.
QString Outline(const Node& node)
{
    // Leaves give their name and folders give "name{children}", joined by commas, so root > A{x},
    // z reads "A{x},z" and an empty folder F reads "F{}".
    QStringList parts;
    for (const auto& child : node.children)
        parts << (child->IsLeaf() != 0 ? child->name : child->name + u'{' + Outline(*child) + u'}');
    return parts.join(u',');
}

// Copies the double's 8 bytes in the machine's byte order, cuts them to the given count and
// Base64-encodes them, so a count of 4 makes an old-form date too short to read.
QString OldFormDate(double value, int bytes = 8)
{
    std::vector<unsigned char> raw(8);
    std::memcpy(raw.data(), &value, 8);
    raw.resize(std::size_t(bytes));
    return Base64EncodeToString(raw).trimmed();
}

// Names with &, <, >, quotes, a newline and non-ASCII text test escaping. A save must return 0 and
// a load 1.
TEST(Favorites, RoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdvancedOpen.favorite"));
    Node root;
    auto folder = std::make_shared<Node>();
    folder->name = QStringLiteral("Warehouses & <halls>");
    root.AddChild(folder);
    PrmFavorite prm;
    prm.name = QStringLiteral("North \"hall\"");
    prm.memo = QStringLiteral("cold room\nsecond line");
    prm.folders = {{QStringLiteral("/data/north"), true}, {QStringLiteral("/data/ノース"), false}};
    prm.keywords = QStringLiteral("Freezer 冷凍");
    prm.period_type = 1;
    prm.period_num = 3;
    prm.start_time = 1700000000;
    prm.end_time = -1;
    // Each number a value of its own (a flag's element keeps any number), so that one written in
    // another's place, or not at all, reads back otherwise.
    prm.merge_ch = 2;
    prm.adjust_time = 4;
    prm.update_database = 5;
    prm.upper_limit = 6;
    prm.lower_limit = 7;
    prm.invalid_data = 8;
    auto leaf = std::make_shared<Leaf>();
    leaf->SetPrm(prm);
    folder->AddChild(leaf);
    // An unnamed leaf with default settings at the top level must round-trip as well, and shows up
    // as an empty name in the outline.
    root.AddChild(std::make_shared<Leaf>());
    ASSERT_EQ(Favorite::SaveFavorites(path, root), 0);

    Node read;
    // Starts from a failure value so that the LoadOk expected below proves the load wrote it.
    Favorite::LoadFailure failure = Favorite::LoadUnknownVersion;
    EXPECT_EQ(Favorite::LoadFavorites(path, read, &failure), 1);
    EXPECT_EQ(failure, Favorite::LoadOk);
    EXPECT_EQ(Outline(read), Outline(root));
    const PrmFavorite back = read.children.front()->children.front()->GetPrm();
    EXPECT_EQ(back.name, prm.name);
    EXPECT_EQ(back.memo, prm.memo);
    EXPECT_EQ(back.folders, prm.folders);
    EXPECT_EQ(back.keywords, prm.keywords);
    // All ten numeric fields are compared in one tuple, so a swapped or dropped field fails.
    const auto numbers = [](const PrmFavorite& p) {
        return std::make_tuple(p.period_type, p.period_num, p.start_time, p.end_time, p.merge_ch, p.adjust_time,
                               p.update_database, p.upper_limit, p.lower_limit, p.invalid_data);
    };
    EXPECT_EQ(numbers(back), numbers(prm));
}

// The reading rules, one file each.
TEST(Favorites, ReadingCases)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.favorite"));
    // A case without a check expects the favorite to be dropped, leaving the outline "F{}".
    struct Case {
        const char* what;
        QString body;  // the settings element's children
        std::function<void(const PrmFavorite&)> check;
        Favorite::LoadFailure failure = Favorite::LoadOk;
    };
    // Worked values: 1234.9 reads 1234; a 4-byte form, infinity and 5e9 all read 0; "12days" reads
    // 12; a period_type of 9 reads 0; only the exact text "true" sets sub_folder.
    const std::vector<Case> cases = {
        {"fv absent: a Base64 double, its whole part", QStringLiteral("<start_time>%1</start_time>").arg(OldFormDate(1234.9)),
         [](const PrmFavorite& p) { EXPECT_EQ(p.start_time, 1234); }},
        {"fv 1: decimal", QStringLiteral("<end_time fv=\"1\">-77</end_time>"), [](const PrmFavorite& p) { EXPECT_EQ(p.end_time, -77); }},
        {"fv 2: unknown version, the favorite that has it not read",
         QStringLiteral("<memo>kept</memo><start_time fv=\"2\">5</start_time>"), nullptr, Favorite::LoadUnknownVersion},
        {"old form short, not finite or beyond 32 bits reads 0",
         QStringLiteral("<start_time>%1</start_time><end_time>%2</end_time>")
             .arg(OldFormDate(99.0, 4), OldFormDate(std::numeric_limits<double>::infinity())),
         [](const PrmFavorite& p) { EXPECT_EQ(p.start_time, 0); EXPECT_EQ(p.end_time, 0); }},
        {"beyond 32 bits", QStringLiteral("<start_time>%1</start_time>").arg(OldFormDate(5e9)),
         [](const PrmFavorite& p) { EXPECT_EQ(p.start_time, 0); }},
        {"a second memo and unknown elements are skipped",
         QStringLiteral("<memo>first</memo><other>x</other><memo>second</memo>"),
         [](const PrmFavorite& p) { EXPECT_EQ(p.memo, QStringLiteral("first")); }},
        {"period_type 9 reads 0", QStringLiteral("<period_type>9</period_type><period_num>12days</period_num>"),
         [](const PrmFavorite& p) { EXPECT_EQ(p.period_type, 0u); EXPECT_EQ(p.period_num, 12); }},
        {"sub_folder \"TRUE\" reads false",
         QStringLiteral("<paths><path sub_folder=\"TRUE\">/a</path><x>/skip</x><path sub_folder=\"true\">/b</path></paths>"),
         [](const PrmFavorite& p) {
             ASSERT_EQ(p.folders.size(), 2u);
             EXPECT_FALSE(p.folders[0].sub_folder);
             EXPECT_TRUE(p.folders[1].sub_folder);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each body is wrapped in favorite S inside folder F, so the outline tells whether S was
        // kept.
        ASSERT_TRUE(aotest::WriteBytes(path, QStringLiteral("<?xml version=\"1.0\"?><favorite_tree><folder name=\"F\">"
                                                            "<settings name=\"S\">%1</settings></folder></favorite_tree>")
                                                 .arg(c.body)
                                                 .toUtf8()));
        Node root;
        Favorite::LoadFailure failure = Favorite::LoadOk;
        // The return value is ignored; only the reported failure and the resulting tree are
        // checked.
        Favorite::LoadFavorites(path, root, &failure);
        EXPECT_EQ(failure, c.failure);
        ASSERT_EQ(Outline(root), c.check ? QStringLiteral("F{S}") : QStringLiteral("F{}"));
        if (c.check)
            c.check(root.children.front()->children.front()->GetPrm());
    }

    // Another root leaves the tree as it was.
    Node root;
    // The existing leaf shows that a file with a root other than favorite_tree neither clears nor
    // adds to the tree.
    root.AddChild(std::make_shared<Leaf>());
    ASSERT_TRUE(aotest::WriteBytes(path, "<?xml version=\"1.0\"?><favorites><settings name=\"x\"/></favorites>"));
    Favorite::LoadFavorites(path, root);
    EXPECT_EQ(root.children.size(), 1u);
}

class FavoritesPage : public ::testing::Test {
protected:
    FavoritesPage()
    {
        host.favoritePath = dir.filePath(QStringLiteral("AdvancedOpen.favorite"));
        // Every change of the current item refills the page, so its search button follows the
        // selection in the tree.
        tree.onItemChanged = [this](const Favorite::Node* node) { ShowFavoriteOnPage(node, page); };
    }
    void Load(const QByteArray& file)
    {
        ASSERT_TRUE(aotest::WriteBytes(host.favoritePath, file));
        tree.Load();
    }
    QTreeWidgetItem* Item(const QString& name) const
    {
        const auto found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    bool Enabled(unsigned int id)
    {
        // A throwaway action with the command id is passed through OnUpdateCmdUI, and its enabled
        // state is the answer.
        QAction action;
        CCmdUI ui(nullptr, &action, id);
        tree.OnUpdateCmdUI(ui);
        return action.isEnabled();
    }

    QTemporaryDir dir;
    aotest::FakeHost host;
    FolderMain page{nullptr, &host};
    FavoriteTab tree{nullptr, &host};
};

// Outline "A{A1{x},y},z"; only y names a folder to search.
const QByteArray Tree =
    "<?xml version=\"1.0\"?><favorite_tree><folder name=\"A\"><folder name=\"A1\"><settings name=\"x\"/></folder>"
    "<settings name=\"y\"><paths><path sub_folder=\"true\">/data</path></paths></settings></folder>"
    "<settings name=\"z\"/></favorite_tree>";

// A file that a save would not write back as it is (a date of an unknown version, a broken or a
// too deeply nested document) is copied aside once and reported, before anything can be written
// over it; what was read before the fault is kept.
TEST_F(FavoritesPage, AFileThatCannotBeWrittenBackIsKeptAside)
{
    // Seventy nested folders that are never closed give the deep case, which is expected to report
    // -3.
    QByteArray deep = "<?xml version=\"1.0\"?><favorite_tree>";
    for (int i = 0; i < 70; ++i)
        deep += "<folder name=\"d\">";
    // The cases are an unknown fv version (-1), a cut-off document (-2) and deep nesting (-3).
    // Each must give exactly one error carrying its code and the path, plus one byte-identical
    // copy.
    for (const auto& [file, code] : {std::pair{QByteArray("<?xml version=\"1.0\"?><favorite_tree><settings name=\"a\"/>"
                                                          "<settings name=\"b\"><start_time fv=\"7\">1</start_time>"
                                                          "</settings></favorite_tree>"),
                                               -1},
                                     std::pair{QByteArray("<?xml version=\"1.0\"?><favorite_tree><settings name=\"a\"/>"
                                                          "<settings name=\"cut"),
                                               -2},
                                     std::pair{deep, -3}}) {
        SCOPED_TRACE(code);
        // Copies left by the previous case are removed so that exactly one new copy can be
        // counted.
        for (const QString& kept : QDir(dir.path()).entryList({QStringLiteral("AdvancedOpen.favorite.*")}))
            QFile::remove(dir.filePath(kept));
        host.errors.clear();
        ASSERT_NO_FATAL_FAILURE(Load(file));
        ASSERT_EQ(host.errors.size(), 1u);
        EXPECT_EQ(host.errors[0],
                  QStringLiteral("ファイルの読み込みに失敗しました。(%1)\n%2").arg(code).arg(host.favoritePath));
        const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("AdvancedOpen.favorite.*")});
        ASSERT_EQ(kept.size(), 1);
        QFile copy(dir.filePath(kept[0]));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), file);
        // Favorite "a" was read before the fault in the first two files and must survive; the deep
        // file has no "a".
        if (code != -3) {
            EXPECT_TRUE(Item(QStringLiteral("a")));
        }
    }
    // A file that reads back as it is keeps nothing aside and says nothing.
    host.errors.clear();
    // The well-formed tree is the control case.
    ASSERT_NO_FATAL_FAILURE(Load(Tree));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(FavoritesPage, EnableStatesAndShowingOnThePage)
{
    ASSERT_NO_FATAL_FAILURE(Load(Tree));
    struct Case {
        const char* item;
        bool copy, rename, edit, remove;
    };
    // With no item, only the two add commands are enabled; folder A allows rename and delete;
    // favorite y allows everything.
    for (const Case& c : std::vector<Case>{{nullptr, false, false, false, false}, {"A", false, true, false, true},
                                           {"y", true, true, true, true}}) {
        tree.setCurrentItem(c.item ? Item(QString::fromLatin1(c.item)) : nullptr);
        SCOPED_TRACE(c.item ? c.item : "none");
        EXPECT_TRUE(Enabled(FavoriteTab::IdAddFolder));
        EXPECT_TRUE(Enabled(FavoriteTab::IdAddFavorite));
        EXPECT_EQ(Enabled(FavoriteTab::IdAddCopy), c.copy);
        EXPECT_EQ(Enabled(FavoriteTab::IdRename), c.rename);
        EXPECT_EQ(Enabled(FavoriteTab::IdEdit), c.edit);
        EXPECT_EQ(Enabled(FavoriteTab::IdDelete), c.remove);
    }
    // A favorite with folders enables the page's search; a folder disables it.
    tree.setCurrentItem(Item(QStringLiteral("y")));
    EXPECT_TRUE(page.SearchButton()->isEnabled());
    EXPECT_EQ(page.BaseSettings().folders.size(), 1u);
    tree.setCurrentItem(Item(QStringLiteral("A")));
    EXPECT_FALSE(page.SearchButton()->isEnabled());

    // Adding with a favorite selected puts the new one last in the favorite's folder.
    tree.setCurrentItem(Item(QStringLiteral("y")));
    tree.OnCommand(FavoriteTab::IdAddCopy);
    // The copy takes the source's name plus a suffix and goes last in A, the folder of y.
    EXPECT_EQ(Outline(tree.Root()), QStringLiteral("A{A1{x},y,y - 新しいお気に入り},z"));
    EXPECT_TRUE(tree.IsChanged());

    // Deleting a folder asks once, naming it twice.
    host.yesNoAnswer = 1;
    tree.setCurrentItem(Item(QStringLiteral("A")));
    tree.OnCommand(FavoriteTab::IdDelete);
    EXPECT_EQ(host.questions, std::vector<QString>{QStringLiteral("'A'を削除しますか？\n'A'以下のすべてのお気に入りを削除します。")});
    EXPECT_EQ(Outline(tree.Root()), QStringLiteral("z"));
}

TEST_F(FavoritesPage, DropsAndTheOrderAfterReload)
{
    ASSERT_NO_FATAL_FAILURE(Load(Tree));
    // Onto its own descendant: nothing moves.
    EXPECT_FALSE(tree.DropItem(Item(QStringLiteral("A")), Item(QStringLiteral("x"))));
    EXPECT_FALSE(tree.DropItem(Item(QStringLiteral("A")), Item(QStringLiteral("A"))));
    EXPECT_FALSE(tree.IsChanged());
    // Onto a favorite: into its folder, last. Onto empty space: last at the top level.
    EXPECT_TRUE(tree.DropItem(Item(QStringLiteral("z")), Item(QStringLiteral("x"))));
    EXPECT_EQ(Outline(tree.Root()), QStringLiteral("A{A1{x,z},y}"));
    // A null target stands for empty space: A1 moves last at the top level, with its children.
    EXPECT_TRUE(tree.DropItem(Item(QStringLiteral("A1")), nullptr));
    EXPECT_EQ(Outline(tree.Root()), QStringLiteral("A{y},A1{x,z}"));
    ASSERT_TRUE(Item(QStringLiteral("z")));
    EXPECT_EQ(Item(QStringLiteral("z"))->parent(), Item(QStringLiteral("A1")));

    // The changed tree is written when the tree goes; a new one reads the model's order.
    tree.SaveIfChanged();
    EXPECT_FALSE(tree.IsChanged());
    FavoriteTab again(nullptr, &host);
    again.Load();
    EXPECT_EQ(Outline(again.Root()), QStringLiteral("A{y},A1{x,z}"));
    EXPECT_EQ(again.topLevelItem(1)->child(1)->text(0), QStringLiteral("z"));
}

TEST_F(FavoritesPage, AFailedSaveIsToldAndKeepsTheChange)
{
    ASSERT_NO_FATAL_FAILURE(Load(Tree));
    PrmFavorite added;
    added.name = QStringLiteral("new");
    tree.AddLeaf(nullptr, added);
    // A directory, with another inside it, now takes the file's path, so the write fails.
    ASSERT_TRUE(QFile::remove(host.favoritePath));
    ASSERT_TRUE(QDir().mkpath(host.favoritePath + "/blocked"));
    tree.SaveIfChanged();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.errors[0].startsWith(QStringLiteral("ファイルの書き込みに失敗しました。("))) << host.errors[0].toStdString();
    // A failed save keeps the change flag, so the next SaveIfChanged retries.
    EXPECT_TRUE(tree.IsChanged());
    ASSERT_TRUE(QDir(host.favoritePath).removeRecursively());
    // With the directory gone, the same pending change is written and the flag clears.
    tree.SaveIfChanged();
    EXPECT_FALSE(tree.IsChanged());
    EXPECT_TRUE(QFile::exists(host.favoritePath));
}

}  // namespace
