/*
 * Tests VngListCtrl's column layout: parsing the default layout text, saving it to and loading it
 * from the application profile, the reset command with its confirmation, and copying ANSI text to
 * the clipboard. ThreeColumns builds a three-column list the way a derived list does, so every
 * test starts from a known default. The AppCoreFixture supplies `box`, which records each message
 * shown and gives the answer the test sets.
 */
#include "AppCoreFixture.h"

#include "app/core/AppClipboard.h"
#include "app/core/AppProfile.h"
#include "app/core/VngListCtrl.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

// Found by argument lookup: ColumnState is the kit's, in the global namespace.
static bool operator==(const ColumnState& a, const ColumnState& b)
{
    // Lets EXPECT_EQ compare whole vectors of ColumnState by order, width and visibility.
    return a.order == b.order && a.width == b.width && a.visible == b.visible;
}

// Gives gtest readable values when a comparison of column states fails.
static void PrintTo(const ColumnState& s, std::ostream* os)
{
    *os << "{order " << s.order << ", width " << s.width << ", visible " << s.visible << "}";
}

namespace {

using appcoretest::AppCoreFixture;

// A list of three columns under its own section, its default layout declared and applied, as a
// derived list makes itself.
class ThreeColumns : public VngListCtrl {
public:
    // Each record reads as order, visibility flag and width; for example, "1 0 80" becomes order
    // 1, width 80, hidden.
    explicit ThreeColumns(const QString& defaults = QStringLiteral("0 1 60, 1 1 100, 2 1 180"))
    {
        m_section = QStringLiteral("Settings\\LCTest");
        for (int i = 0; i < 3; ++i)
            InsertColumn(i, QStringLiteral("c%1").arg(i), LVCFMT_LEFT, 100);
        // Declaring the default before applying it means a new list already shows widths 60, 100
        // and 180 before any profile is loaded.
        SetDefaultColumnState(defaults, 3);
        ApplyColumnState(m_defaultColumns);
    }
    // Reads back the layout currently applied, not the declared default.
    std::vector<ColumnState> State()
    {
        std::vector<ColumnState> states;
        GetColumnState(states);
        return states;
    }
};

class VngListCtrlTest : public AppCoreFixture {};

TEST_F(VngListCtrlTest, DefaultLayoutTexts)
{
    // A text with too few or too many records is still accepted (true), but the default becomes
    // each column in its own place, 100 wide and shown. Missing numbers in a record read as 0.
    const struct {
        const char* name;
        const char* text;
        std::vector<ColumnState> expected;
    } cases[] = {
        {"blanks after the commas", "0 1 60, 1 0 80, 2 1 120", {{0, 60, 1}, {1, 80, 0}, {2, 120, 1}}},
        {"missing numbers read as 0", "2 1 60,1,0 1", {{2, 60, 1}, {1, 0, 0}, {0, 0, 1}}},
        {"fewer records", "0 1 60,1 1 70", {{0, 100, 1}, {1, 100, 1}, {2, 100, 1}}},
        {"more records", "0 1 60,1 1 70,2 1 80,3 1 90", {{0, 100, 1}, {1, 100, 1}, {2, 100, 1}}},
        {"empty", "", {{0, 100, 1}, {1, 100, 1}, {2, 100, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeColumns list;
        EXPECT_TRUE(list.SetDefaultColumnState(QString::fromLatin1(c.text), 3));
        EXPECT_EQ(list.GetDefaultColumnState(), c.expected);
    }

    // The column menu is on, its texts from the string resources.
    ThreeColumns list;
    EXPECT_EQ(list.headerMenuEnabled, 1);
    EXPECT_EQ(list.columnMenuCaption, QStringLiteral("表示項目の設定"));
    EXPECT_EQ(list.showAllText, QStringLiteral("すべて表示する"));
    EXPECT_EQ(list.hideAllText, QStringLiteral("すべて隠す"));
    EXPECT_EQ(list.resetText, QStringLiteral("表示項目のリセット"));
    EXPECT_EQ(list.resetQuestion, QStringLiteral("表示項目を初期状態に戻しますか？"));
}

TEST_F(VngListCtrlTest, LayoutThroughTheProfile)
{
    // The section and value under which the list's layout is kept in the profile.
    const QString section = QStringLiteral("Settings\\LCTest");
    const QString value = QStringLiteral("LcColumns");
    {
        // Nothing saved: the default stays.
        ThreeColumns list;
        list.LoadColumnState();
        EXPECT_EQ(list.State(), (std::vector<ColumnState>{{0, 60, 1}, {1, 100, 1}, {2, 180, 1}}));

        // Moved, hidden and widened, then saved with its orders and no blanks.
        list.GetPUHeader().SetOrderArray({2, 0, 1});
        list.GetPUHeader().SetColumnVisible(1, false);
        list.SetColumnWidth(2, 150);
        list.SaveColumnState();
        // The saved text has one record per column and no blanks after the commas, unlike the
        // default text.
        EXPECT_EQ(vngApp::GetProfileString(section, value, QString()), QStringLiteral("2 1 60,0 0 100,1 1 150"));
    }
    {
        ThreeColumns list;
        list.LoadColumnState();
        EXPECT_EQ(list.State(), (std::vector<ColumnState>{{2, 60, 1}, {0, 100, 0}, {1, 150, 1}}));
    }
    // A layout of another column count is ignored.
    vngApp::WriteProfileString(section, value, QStringLiteral("1 1 60,0 0 100"));
    ThreeColumns list;
    list.LoadColumnState();
    EXPECT_EQ(list.State(), (std::vector<ColumnState>{{0, 60, 1}, {1, 100, 1}, {2, 180, 1}}));
}

TEST_F(VngListCtrlTest, ResetAsksFirstAndAppliesTheDefault)
{
    // Written before the list is made, so LoadColumnState finds a layout that differs from the
    // default.
    vngApp::WriteProfileString(QStringLiteral("Settings\\LCTest"), QStringLiteral("LcColumns"),
                               QStringLiteral("2 0 70,0 1 80,1 1 90"));
    ThreeColumns list;
    list.LoadColumnState();
    const std::vector<ColumnState> loaded = list.State();
    ASSERT_EQ(loaded, (std::vector<ColumnState>{{2, 70, 0}, {0, 80, 1}, {1, 90, 1}}));

    // With the answer "no", the command still reports that it was handled, but the loaded layout
    // stays.
    box.answer = false;
    EXPECT_TRUE(list.OnCommand(ID_PULIST_RESET));
    EXPECT_EQ(list.State(), loaded);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Confirm);
    EXPECT_EQ(box.shown[0].caption, QStringLiteral("Varnel Graph"));
    EXPECT_EQ(box.shown[0].text, QStringLiteral("表示項目を初期状態に戻しますか？"));

    // With the answer "yes", the declared default comes back, not the layout that was loaded from
    // the profile.
    box.answer = true;
    EXPECT_TRUE(list.OnCommand(ID_PULIST_RESET));
    EXPECT_EQ(list.State(), (std::vector<ColumnState>{{0, 60, 1}, {1, 100, 1}, {2, 180, 1}}));
}

// The text goes to the clipboard as the ANSI code page holds it; nothing without a window or bytes;
// no bytes empty it.
TEST_F(VngListCtrlTest, CopyTextToClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    QWidget window;
    const QByteArray sjis = QByteArrayLiteral("\x93\xFA\x96\x7B\tA\r\n");  // "日本\tA\r\n"
    EXPECT_FALSE(CopyTextToClipboard(sjis.constData(), std::size_t(sjis.size()), nullptr));
    EXPECT_FALSE(CopyTextToClipboard(nullptr, 4, &window));
    // Neither refused call touched the clipboard.
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
    EXPECT_TRUE(CopyTextToClipboard(sjis.constData(), std::size_t(sjis.size()), &window));
    EXPECT_EQ(clipboard->text(), QStringLiteral("日本\tA\r\n"));
    EXPECT_TRUE(CopyTextToClipboard(sjis.constData(), 0, &window));
    EXPECT_TRUE(clipboard->text().isEmpty());
}

}  // namespace
