/*
 * Checks the macro layer end to end. It covers the channel view a script reads (AppMacroCh), the
 * callbacks a script calls, the macro menu built from the data folder with its sample copies, and
 * runs through AppMacroManager with their undo step, error box, run window and stop. MacroTest
 * adds to CommandFixture, whose model, graph, panes and recording message box `box` every test
 * reads. RunScript holds the order a run needs: write the file, Refresh a menu so GetScripts lists
 * it, then Run by its index in that list. SampleMacroTest runs the shipped sample scripts through
 * the same path and reads results back as a script would.
 */
#include "CommandFixture.h"

#include "app/core/AppFormat.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppMacroCallbacks.h"
#include "app/core/AppMacroCh.h"
#include "app/core/AppMacroManager.h"
#include "app/core/AppProfile.h"
#include "app/core/AppUtility.h"
#include "app/core/DlgLoadFiles.h"
#include "app/core/DlgMacroRun.h"
#include "app/core/McrInitApp.h"
#include "app/core/PrmScaleExpr.h"
#include "core/filelib/GChFixtures.h"
#include "core/filelib/RawDataInvalidInterval.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphLegendItemLineGraph.h"
#include "core/graph/GraphStuff.h"
#include "platform/widgets/Menus.h"
#include "support/FileSizeLimit.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cfloat>
#include <stdexcept>

namespace appcoretest {
namespace {

// The no-value marker in recorded samples; a block's GetData returns false for it and passes it
// through unconverted.
constexpr double kNoValue = DBL_MAX;

// Writes the whole content, replacing any older file; on a failed open the ASSERT leaves only this
// helper, so the calling test goes on.
void WriteFile(const QString& path, const QByteArray& content)
{
    // QFile does not create folders, so the parent path is made first; nested paths such as
    // "a/b/deep.js" depend on this.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Returns an empty array for a missing or unopenable file, so a check on a removed file compares
// against empty content.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The items of the menu as "label id" lines, sub-menus indented below their label.
QStringList MenuLines(const QMenu& menu, const QString& indent = QString())
{
    // Walks the actions in menu order, recursing into sub-menus with one more space of indent.
    QStringList lines;
    for (QAction* action : menu.actions()) {
        // A separator becomes "-", a sub-menu its label plus " >" followed by its own lines, and
        // any other item "text id". Action text keeps Qt's "&&" escape, so a script "A & B" is
        // listed as "A && B".
        if (action->isSeparator())
            lines << indent + QStringLiteral("-");
        else if (action->menu())
            lines << indent + action->text() + QStringLiteral(" >") << MenuLines(*action->menu(), indent + u' ');
        else
            lines << indent + QStringLiteral("%1 %2").arg(action->text()).arg(CommandId(action));
    }
    return lines;
}

// Channel data of a script: humidity "new" without samples.
class StoredCh : public VnGraphMacroCh {
public:
    // Fixed answers for SetCh: kind 3 (as for a humidity channel in KindCodes), an upper limit
    // only, and no blocks.
    QString GetSerial() const override { return QStringLiteral("0000BEEF"); }
    QString GetName() const override { return QStringLiteral("new"); }
    int GetKind() const override { return 3; }
    int GetDecimals() const override { return 2; }
    QString GetUpperLimit() const override { return QStringLiteral("90"); }
    QString GetLowerLimit() const override { return QString(); }
    QString GetUnit() const override { return QStringLiteral("%"); }
    QString GetScaleExpr() const override { return QString(); }
    std::int64_t GetTimeDiff() const override { return 0; }
    // With zero blocks GetBlock is never asked for data, so the stored channel has no samples.
    int GetBlockCount() const override { return 0; }
    const VnGraphMacroDataBlock* GetBlock(int) const override { return nullptr; }
};

// Adds access to the model's macro manager and its callbacks, plus the run and channel helpers
// below.
class MacroTest : public CommandFixture {
protected:
    AppMacroManager& Manager() { return *model->macroManager; }
    AppMacroCallbacks& Callbacks() { return Manager().GetCallbacks(); }
    // Scripts, sub-menus and the user's sample copies all live below this folder.
    QString MacroFolder() const { return services.dataFolder + QStringLiteral("/macro"); }

    // Writes the script below the macro folder, refreshes the menu and runs it.
    void RunScript(const QString& relativePath, const QByteArray& script)
    {
        // Refresh rereads the folder and rebuilds the script list; without it the new file would
        // have no index to run.
        WriteFile(MacroFolder() + u'/' + relativePath, script);
        QMenu menu;
        Manager().Refresh(menu);
        // Run takes a position in GetScripts, so the full path is looked up. The ASSERT fails when
        // the file is not listed, for example when it lies past the last menu id.
        const int index = static_cast<int>(Manager().GetScripts().indexOf(MacroFolder() + u'/' + relativePath));
        ASSERT_GE(index, 0);
        Manager().Run(index);
    }

    // A temperature channel of one own-times block.
    static std::shared_ptr<AppCh> OwnTimes(int type, std::vector<double> values)
    {
        // Each value is appended with its own time, 1000 ms after the last; with values {1} the
        // single sample is at 1700000001000. AppMacroCh reports such a block's interval as -1.
        auto block = std::make_shared<VnGraphFileLib::RawDataInvalidInterval>();
        std::int64_t time = 1700000000000;
        for (const double value : values)
            block->Append(time += 1000, value);
        auto data = std::make_shared<VnGraphFileLib::GCh>(GChFixtures::Channel({block}));
        // The type decides the kind and the temperature conversion that the view applies.
        data->SetType(static_cast<std::uint32_t>(type));
        return AppCh::Create(data);
    }
};

// What a script learns of a channel: the channel table's texts, the kind and the blocks.
TEST_F(MacroTest, ChannelViewsGiveTheTableTextsAndBlocks)
{
    // Two blocks: three samples at a 60000 ms interval with a marker in the middle, then one
    // sample ten minutes later.
    auto humidity = MakeChannel(QStringLiteral("RH"), 208, {{1700000000000, 60000, {40.5, kNoValue, 42}},
                                                            {1700000600000, 60000, {50}}});
    Load({humidity});
    const AppMacroCh view(humidity);
    EXPECT_EQ(view.GetSerial(), FormatChSerial(*humidity));
    // The name as the channel table shows it, not the bare "RH" passed in.
    EXPECT_EQ(view.GetName(), QStringLiteral("L RH"));
    EXPECT_EQ(view.GetKind(), 3);
    EXPECT_EQ(view.GetDecimals(), humidity->GetDecimalPlaces());
    EXPECT_EQ(view.GetUpperLimit(), FormatChUpperLimit(*humidity));
    EXPECT_EQ(view.GetLowerLimit(), FormatChLowerLimit(*humidity));
    EXPECT_EQ(view.GetUnit(), QStringLiteral("%"));
    EXPECT_EQ(view.GetScaleExpr(), FormatChScaleExpr(*humidity));
    // 9 × 3600 × 1000 = 32,400,000 ms, taken from the channel as loaded.
    EXPECT_EQ(view.GetTimeDiff(), 9 * 3600 * 1000);
    ASSERT_EQ(view.GetBlockCount(), 2);
    // An absent block index gives nullptr rather than an exception; a bad sample index throws (see
    // the GetData checks below).
    EXPECT_EQ(view.GetBlock(-1), nullptr);
    EXPECT_EQ(view.GetBlock(2), nullptr);

    const VnGraphMacroDataBlock& block = *view.GetBlock(0);
    EXPECT_EQ(block.GetInterval(), 60000);
    EXPECT_EQ(block.GetCount(), 3);
    std::int64_t time = 0;
    double value = 0;
    // Index 2 lies at 1700000000000 + 2 × 60000 = 1700000120000.
    EXPECT_TRUE(block.GetData(2, time, value));
    EXPECT_EQ(time, 1700000120000);
    EXPECT_EQ(value, 42);
    // A marker sample returns false and still writes the marker into value, so a caller can test
    // either.
    EXPECT_FALSE(block.GetData(1, time, value));
    EXPECT_EQ(value, kNoValue);
    EXPECT_THROW(block.GetData(3, time, value), std::out_of_range);
    EXPECT_THROW(block.GetData(-1, time, value), std::out_of_range);

    // Blocks that keep their own times have no interval and report -1.
    EXPECT_EQ(AppMacroCh(OwnTimes(13, {1})).GetBlock(0)->GetInterval(), -1);
}

TEST_F(MacroTest, KindCodes)
{
    // Each case gives a channel type and display unit and the kind a script should see.
    struct Case {
        int type;
        int viewUnit;
        int kind;
    };
    // A temperature type's kind follows the display unit: type 13 gives 1 with unit 13 and 2 with
    // unit 14. Type 14 with unit 13 gives 1. The last three types all fall into kind 15.
    const Case cases[] = {
        {208, 13, 3}, {13, 13, 1}, {13, 14, 2}, {14, 13, 1}, {269, 14, 2}, {65, 13, 4}, {66, 13, 5},
        {73, 13, 6},  {329, 13, 7}, {85, 13, 8}, {341, 13, 9}, {129, 13, 10}, {384, 13, 11}, {352, 13, 12},
        {590, 13, 13}, {416, 13, 14}, {465, 13, 15}, {154, 13, 15}, {1001, 13, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto channel = MakeMinutes(QStringLiteral("k"), c.type, 1700000000000, 2);
        channel->SetViewUnit(c.viewUnit);
        EXPECT_EQ(MacroKindOf(*channel), c.kind);
    }
    auto stored = MakeMinutes(QStringLiteral("k"), 1000, 1700000000000, 2);
    // A kind set on the channel itself wins over its type: type 1000 with the stored kind 9
    // reports 9.
    stored->kind = AppCh::Kind{false, 0, 9};
    EXPECT_EQ(MacroKindOf(*stored), 9);
}

// Values in display terms: the temperature in the display unit (Fahrenheit to Celsius in rounded
// tenths), then the scale expression; no-value markers as recorded.
TEST_F(MacroTest, BlockValuesInDisplayTerms)
{
    struct Case {
        const char* name;
        int type;
        int viewUnit;
        double recorded;
        double shown;
    };
    // 25 °C ↔ 77 °F both ways, since 25 × 9 / 5 + 32 = 77. 33 °F is 0.555… °C and is expected as
    // 0.5, and 31 °F as -0.5, the same size on each side of zero.
    const Case cases[] = {
        {"Celsius shown in Fahrenheit", 13, 14, 25.0, 77.0},
        {"type 269 shown in Fahrenheit", 269, 14, 25.0, 77.0},
        {"Fahrenheit shown in Celsius", 14, 13, 77.0, 25.0},
        {"a little above freezing", 14, 13, 33.0, 0.5},
        {"a little below freezing", 14, 13, 31.0, -0.5},
        {"Celsius shown in Celsius", 13, 13, 25.0, 25.0},
        {"marker stays", 13, 14, kNoValue, kNoValue},
        {"the other marker stays", 13, 14, std::nextafter(DBL_MAX, 0.0), std::nextafter(DBL_MAX, 0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto channel = MakeChannel(QStringLiteral("t"), c.type, {{1700000000000, 1000, {c.recorded}}});
        channel->SetViewUnit(c.viewUnit);
        std::int64_t time = 0;
        double value = 0;
        // GetData is false only for DBL_MAX; the marker one step below it returns true, yet its
        // value still comes back unconverted.
        EXPECT_EQ(AppMacroCh(channel).GetBlock(0)->GetData(0, time, value), c.recorded != kNoValue);
        EXPECT_EQ(value, c.shown);
    }

    // A non-temperature type, so only the scale expression changes the value.
    auto scaled = MakeChannel(QStringLiteral("s"), 146, {{1700000000000, 1000, {2.0}}});
    auto expression = std::make_shared<PrmScaleExpr>();
    expression->inputSlope = QStringLiteral("3");
    expression->inputIntercept = QStringLiteral("1");
    // Compute must run after the inputs are set and before the expression is attached; the shown
    // value is 2 × 3 + 1 = 7.
    expression->Compute();
    scaled->SetScaleExpr(expression);
    std::int64_t time = 0;
    double value = 0;
    AppMacroCh(scaled).GetBlock(0)->GetData(0, time, value);
    EXPECT_EQ(value, 7.0);
}

TEST_F(MacroTest, MessageBoxes)
{
    struct Case {
        const char* name;
        std::function<int()> call;
        IMessageBox::Pressed pressed;
        int answer;
        QString caption;
        int buttons;
        int icon;
    };
    AppMacroCallbacks& callbacks = Callbacks();
    const QString title = QStringLiteral("Varnel Graph");
    // For MessageBox(text, caption, buttons, icon): buttons 1 give OkCancel, 2 YesNo, 7 Ok. Icon 2
    // is information, 4 error, and 0 or 5 none. A null or empty caption falls back to the
    // application title. The answers are Ok 1, No 2, Yes 3, any other button 0, and Stop
    // kStopAnswer.
    const Case cases[] = {
        {"alert", [&] { return callbacks.Alert(QStringLiteral("text")); }, IMessageBox::PressedOk, 1, title,
         IMessageBox::Ok, IMessageBox::IconExclamation},
        {"confirm OK", [&] { return callbacks.Confirm(QStringLiteral("text")); }, IMessageBox::PressedOk, 1, title,
         IMessageBox::OkCancel, IMessageBox::IconQuestion},
        {"confirm Cancel", [&] { return callbacks.Confirm(QStringLiteral("text")); }, IMessageBox::PressedOther, 0,
         title, IMessageBox::OkCancel, IMessageBox::IconQuestion},
        {"yes", [&] { return callbacks.MessageBox(QStringLiteral("text"), QStringLiteral("Cap"), 2, 2); },
         IMessageBox::PressedYes, 3, "Cap", IMessageBox::YesNo, IMessageBox::IconInformation},
        {"no", [&] { return callbacks.MessageBox(QStringLiteral("text"), QString(), 2, 4); }, IMessageBox::PressedNo,
         2, title, IMessageBox::YesNo, IMessageBox::IconError},
        {"empty caption, icon 0", [&] { return callbacks.MessageBox(QStringLiteral("text"), u""_qs, 1, 0); },
         IMessageBox::PressedOther, 0, title, IMessageBox::OkCancel, IMessageBox::NoIcon},
        {"other buttons, icon 5", [&] { return callbacks.MessageBox(QStringLiteral("text"), QString(), 7, 5); },
         IMessageBox::PressedOk, 1, title, IMessageBox::Ok, IMessageBox::NoIcon},
        {"stop in an alert", [&] { return callbacks.Alert(QStringLiteral("text")); }, IMessageBox::PressedStop,
         VnGraphMacroCallbacks::kStopAnswer, title, IMessageBox::Ok, IMessageBox::IconExclamation},
        {"stop in a confirm", [&] { return callbacks.Confirm(QStringLiteral("text")); }, IMessageBox::PressedStop,
         VnGraphMacroCallbacks::kStopAnswer, title, IMessageBox::OkCancel, IMessageBox::IconQuestion},
        {"stop in a box", [&] { return callbacks.MessageBox(QStringLiteral("text"), QString(), 2, 0); },
         IMessageBox::PressedStop, VnGraphMacroCallbacks::kStopAnswer, title, IMessageBox::YesNo, IMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty record and presets the button the recording box will
        // report as pressed.
        box.shown.clear();
        box.pressed = c.pressed;
        EXPECT_EQ(c.call(), c.answer);
        // Every callback shows exactly one box of the button kind, whatever is pressed.
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].kind, RecordingMessageBox::kButtons);
        EXPECT_EQ(box.shown[0].caption, c.caption);
        EXPECT_EQ(box.shown[0].text, QStringLiteral("text"));
        EXPECT_EQ(box.shown[0].buttons, c.buttons);
        EXPECT_EQ(box.shown[0].icon, c.icon);
    }
}

TEST_F(MacroTest, AppInfo)
{
    EXPECT_EQ(GetVersionText(), QStringLiteral("1.16.0 (JPN)"));
    // The fields come in a fixed order as one string, each followed by a comma.
    EXPECT_EQ(Callbacks().GetAppInfo(), QStringLiteral("{\"appName\":\"Varnel Graph\",\"appVersion\":\"1.16.0\","
                                                       "\"language\":\"JPN\",\"viewTemperatureUnit\":\"celsius\",}"));
    // Display unit 14 turns the last field into "fahrenheit"; with the default it reads "celsius".
    model->layoutInfo->viewTemperatureUnit = 14;
    EXPECT_TRUE(Callbacks().GetAppInfo().endsWith(QStringLiteral("\"viewTemperatureUnit\":\"fahrenheit\",}")));
}

TEST_F(MacroTest, SelectionComesFromTheChannelTable)
{
    // Only membership counts, not the order of selectedChannels.
    panes.selectedChannels = {2, 0};
    EXPECT_TRUE(Callbacks().IsChSelected(0));
    EXPECT_FALSE(Callbacks().IsChSelected(1));
    EXPECT_TRUE(Callbacks().IsChSelected(2));
}

// A stored channel at -1 goes to the end, at 0 to the front; with AddChWithList it is also shown
// in the data table; one undo takes the whole run back.
TEST_F(MacroTest, SetChAddsAtTheIndexAsOneStep)
{
    struct Case {
        const char* name;
        int index;
        int addChWithList;
        QStringList names;
        int table;
    };
    // With three channels loaded, -1 and 3 (one past the last) both append, 0 puts the channel in
    // front, and 1 with AddChWithList inserts second and shows it in the data table.
    const Case cases[] = {
        {"at the end", -1, 0, {"L c0", "L c1", "L c2", "new"}, 0},
        {"past the end", 3, 0, {"L c0", "L c1", "L c2", "new"}, 0},
        {"first", 0, 0, {"new", "L c0", "L c1", "L c2"}, 0},
        {"in the data table", 1, 1, {"L c0", "new", "L c1", "L c2"}, 1},
    };
    LoadChannels(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layout flag is read when SetCh runs, so it is set before the run begins.
        model->layoutInfo->addChWithList = c.addChWithList;
        const QStringList before = Describe();
        const StoredCh data;
        // SetCh changes the model only between OnBeginMacro and OnEndMacro; it returns 0 either
        // way.
        Callbacks().OnBeginMacro();
        EXPECT_EQ(Callbacks().SetCh(c.index, &data), 0);
        Callbacks().OnEndMacro();
        EXPECT_EQ(ChannelNames(), c.names);
        // The graph's channel order must follow the list after each insertion.
        EXPECT_EQ(ChannelNames(), GraphChannelNames());
        // The new channel's position is found by its name, as it differs per case.
        const std::shared_ptr<AppCh> added = GetChByIndex(static_cast<int>(c.names.indexOf(QStringLiteral("new"))));
        EXPECT_EQ(MacroKindOf(*added), 3);
        EXPECT_EQ(added->visibleDataTable, c.table);
        // The whole run, however many changes it made, is one history entry.
        EXPECT_EQ(model->history.GetCount(), 1u);
        model->Undo();
        EXPECT_EQ(Describe(), before);
        // Clearing keeps the next case's count starting from zero; the undo has already restored
        // the three channels.
        model->history.Clear();
    }
}

// Outside a run nothing changes; DeleteCh ignores an index without a channel.
TEST_F(MacroTest, ChangesOnlyWithinARun)
{
    LoadChannels(3);
    const QStringList before = Describe();
    const StoredCh data;
    // Outside a run SetCh still answers 0 but stores nothing, and DeleteCh does nothing.
    EXPECT_EQ(Callbacks().SetCh(-1, &data), 0);
    Callbacks().DeleteCh(0);
    Callbacks().OnBeginMacro();
    // Index 3 is one past the last of three channels and -1 names none; both are ignored without
    // error.
    Callbacks().DeleteCh(3);
    Callbacks().DeleteCh(-1);
    Callbacks().OnEndMacro();
    EXPECT_EQ(Describe(), before);
    // A run that changed nothing leaves no history entry.
    EXPECT_EQ(model->history.GetCount(), 0u);
    // Also after a run that changed nothing.
    EXPECT_EQ(Callbacks().SetCh(-1, &data), 0);
    EXPECT_EQ(Describe(), before);
    // After OnEndMacro no run is current, which is why the SetCh above it stores nothing.
    EXPECT_EQ(Callbacks().GetCurrentMacro(), nullptr);
}

// Folders before scripts at every level, each group in code-unit order; only "js" files; items
// above what the menu held.
TEST_F(MacroTest, MenuTree)
{
    // Only a lowercase "js" extension is listed: "x.JS" and "x.txt" get no items, while "a/x.js"
    // does.
    for (const char* path : {"a/x.js", "B.js", "a.js", "x.JS", "x.txt", "a/b/deep.js", "Z/z.js", "a/A & B.js"})
        WriteFile(MacroFolder() + u'/' + QString::fromUtf8(path), "var a = 1;");
    QMenu menu;
    // The separator and folder command already in the menu end up below the script items.
    menu.addSeparator();
    AppendCommand(menu, 32972, QStringLiteral("folder"));
    Manager().Refresh(menu);
    // Folders come before scripts and "Z" before "a" (0x5A < 0x61). Labels drop ".js", and ids
    // count up from 33368 in menu order through sub-menus.
    EXPECT_EQ(MenuLines(menu), (QStringList{"Z >", " z 33368", "a >", " b >", "  deep 33369", " A && B 33370",
                                            " x 33371", "B 33372", "a 33373", "-", "folder 32972"}));
    // Index 0 of GetScripts is the first script item, so Run indices follow menu order.
    EXPECT_EQ(Manager().GetScripts().first(), MacroFolder() + QStringLiteral("/Z/z.js"));

    // A second opening lists the scripts anew; the frame removes the old items first.
    QMenu again;
    // A fresh menu gets just the nine script and folder lines, without the separator and folder
    // item of the first menu.
    Manager().Refresh(again);
    EXPECT_EQ(MenuLines(again).size(), 9);
}

// No item gets an id above 33467: at the top level the script with that id is the last item; in
// a sub-menu that sub-menu ends with it and the top level goes on (with nothing left to add).
TEST_F(MacroTest, MenuEndsAtTheLastId)
{
    // Two layouts: 103 scripts at the top level, or in folder "f", each with a folder "g" and a
    // top-level "top.js".
    for (const char* folder : {"", "f/"}) {
        SCOPED_TRACE(folder);
        QDir(MacroFolder()).removeRecursively();
        // Three-digit, zero-padded names (s000…s102) make code-unit order equal to numeric order.
        for (int i = 0; i < 103; ++i)
            WriteFile(MacroFolder() + u'/' + QString::fromUtf8(folder) + QStringLiteral("s%1.js").arg(i, 3, 10, QChar(u'0')), "");
        WriteFile(MacroFolder() + QStringLiteral("/g/late.js"), "");
        WriteFile(MacroFolder() + QStringLiteral("/top.js"), "");
        QMenu menu;
        Manager().Refresh(menu);
        const QMenu* level = &menu;
        if (*folder) {
            // f before g; g's script and top.js lie past the last id.
            EXPECT_EQ(MenuLines(menu).filter(QStringLiteral(">")), QStringList{QStringLiteral("f >")});
            // Folder f comes first; its scripts take 33368…33467, i.e. 100 ids, s000 to s099, so
            // g's script and top.js get none and g is not shown.
            level = menu.actions().first()->menu();
        } else {
            // Here folder g comes first and late.js takes 33368, leaving 33369…33467 for 99
            // top-level scripts, s000 to s098; top.js sorts after them and is left out.
            ASSERT_EQ(menu.actions().first()->text(), QStringLiteral("g"));  // the folder g
            EXPECT_EQ(CommandId(menu.actions().first()->menu()->actions().first()), 33368u);
            level = &menu;
        }
        const QList<QAction*> items = level->actions();
        EXPECT_EQ(CommandId(items.last()), 33467u);
        EXPECT_EQ(items.last()->text(), *folder ? QStringLiteral("s099") : QStringLiteral("s098"));
        EXPECT_EQ(std::count_if(items.begin(), items.end(), [](QAction* a) { return !a->menu(); }), *folder ? 100 : 99);
    }
}

// Shipped samples reach the user's sample folder by modification time; a user's sample that is no
// longer shipped goes, other files stay.
TEST_F(MacroTest, SampleSynchronisation)
{
    // Shipped samples sit below the program folder; the user's copies sit in a sub-folder of the
    // macro folder.
    const QString shipped = services.programFolder + QStringLiteral("/sample_macro");
    const QString user = MacroFolder() + QStringLiteral("/サンプル");
    WriteFile(shipped + QStringLiteral("/one.js"), "shipped one");
    // A shipped sample in a sub-folder is copied flat into the user's folder, as two.js shows.
    WriteFile(shipped + QStringLiteral("/more/two.js"), "shipped two");
    WriteFile(user + QStringLiteral("/old.js"), "old");
    WriteFile(user + QStringLiteral("/notes.txt"), "notes");
    WriteFile(user + QStringLiteral("/one.js"), "user's one");
    // Both files may be written within one millisecond; give the user's copy a time of its own.
    const auto setTime = [](const QString& path, const QDateTime& time) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    const QDateTime shippedTime = QFileInfo(shipped + QStringLiteral("/one.js")).lastModified();
    // The user's copy is 60 s newer than the shipped one and is still replaced, so any differing
    // time causes a copy, not only an older one.
    setTime(user + QStringLiteral("/one.js"), shippedTime.addSecs(60));
    QMenu menu;
    Manager().Refresh(menu);
    EXPECT_FALSE(QFile::exists(user + QStringLiteral("/old.js")));
    EXPECT_EQ(ReadFile(user + QStringLiteral("/notes.txt")), "notes");
    EXPECT_EQ(ReadFile(user + QStringLiteral("/one.js")), "shipped one");
    EXPECT_EQ(ReadFile(user + QStringLiteral("/two.js")), "shipped two");
    // The copy takes the shipped file's modification time, so the next refresh finds the times
    // equal.
    EXPECT_EQ(QFileInfo(user + QStringLiteral("/one.js")).lastModified(),
              QFileInfo(shipped + QStringLiteral("/one.js")).lastModified());
    EXPECT_EQ(MenuLines(menu), (QStringList{"サンプル >", " one 33368", " two 33369"}));

    // The same time: left alone; another time: copied again.
    WriteFile(user + QStringLiteral("/one.js"), "edited");
    setTime(user + QStringLiteral("/one.js"), shippedTime);
    QMenu second;
    Manager().Refresh(second);
    EXPECT_EQ(ReadFile(user + QStringLiteral("/one.js")), "edited");
    setTime(user + QStringLiteral("/one.js"), shippedTime.addSecs(-60));
    QMenu third;
    Manager().Refresh(third);
    EXPECT_EQ(ReadFile(user + QStringLiteral("/one.js")), "shipped one");
}

// Sample copies that cannot be written whole keep the user's copies as they were and are reported
// in one box for the refresh; the menu is still built.
TEST_F(MacroTest, SampleCopiesThatCannotBeWrittenAreReported)
{
    const QString shipped = services.programFolder + QStringLiteral("/sample_macro");
    const QString user = MacroFolder() + QStringLiteral("/サンプル");
    // Each shipped sample is 6000 bytes, more than the 4096-byte limit set below, so neither can
    // be written whole.
    WriteFile(shipped + QStringLiteral("/one.js"), QByteArray(6000, 'o'));
    WriteFile(shipped + QStringLiteral("/two.js"), QByteArray(6000, 't'));
    // An old time on the user's copy makes it differ from the shipped one, so a copy is attempted.
    WriteFile(user + QStringLiteral("/one.js"), "user's one");
    {
        QFile file(user + QStringLiteral("/one.js"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(1600000000), QFileDevice::FileModificationTime));
    }
    QMenu menu;
    {
        // The limit lasts only while this refresh runs and is lifted when the block ends.
        const FileSizeLimit full(4096);
        Manager().Refresh(menu);
    }
    // The failed copy leaves the user's earlier content in place rather than a partial file.
    EXPECT_EQ(ReadFile(user + QStringLiteral("/one.js")), "user's one");
    EXPECT_EQ(QDir(user).entryList(QDir::Files), QStringList{QStringLiteral("one.js")});
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Error);
    const QStringList lines = box.shown[0].text.split(u'\n');
    // Five lines: the heading with the write error code, then a path and the system's reason for
    // each of the two failed files.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("書き込みに失敗しました。(%1)").arg(int(QFileDevice::WriteError)));
    // The order of the two failures is not fixed, so the paths are sorted before comparing.
    QStringList paths{lines[1], lines[3]};
    paths.sort();
    EXPECT_EQ(paths, (QStringList{user + QStringLiteral("/one.js"), user + QStringLiteral("/two.js")}));
    EXPECT_FALSE(lines[2].isEmpty()) << "the system's reason";
    // two.js was never written, so only one.js has an item.
    EXPECT_EQ(MenuLines(menu), (QStringList{"サンプル >", " one 33368"}));
}

// A run that only reads leaves the history alone; a failing run that added two channels is one
// undo step, and the error box names message, folder, file and line.
TEST_F(MacroTest, RunsAreOneStepAndReportErrors)
{
    LoadChannels(2);
    const QStringList before = Describe();
    // A run that only reads; the fixture's channel c0 has 3 at index 3, hence "L c0 3".
    RunScript(QStringLiteral("read.js"), "const c = app.channel(0); alert(c.name + ' ' + c.block(0).values[3]);");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("L c0 3"));
    EXPECT_EQ(model->history.GetCount(), 0u);

    box.shown.clear();
    RunScript(QStringLiteral("sub/fail.js"),
              "const one = {name: 'one', blocks: [{start: 1700000000000, interval: 1000, values: [1, 2]}]};\n"
              "app.storeChannel(one); one.name = 'two'; app.storeChannel(one, 0);\n"
              "throw new Error('stop');\n");
    // Both stores stay after the error: "one" at the end and "two" at the front.
    EXPECT_EQ(ChannelNames(), (QStringList{"two", "L c0", "L c1", "one"}));
    EXPECT_EQ(ChannelNames(), GraphChannelNames());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, RecordingMessageBox::kExclamation);
    EXPECT_EQ(box.shown[0].caption, QStringLiteral("Varnel Graph"));
    EXPECT_EQ(box.shown[0].text, QStringLiteral("マクロ実行中にエラーが発生しました。\nError: stop\n\nPath:") +
                                     MacroFolder() + QStringLiteral("/sub\nFile:fail.js\nLine 3:\n"));
    EXPECT_EQ(model->history.GetCount(), 1u);
    model->Undo();
    EXPECT_EQ(Describe(), before);
    model->Redo();
    EXPECT_EQ(ChannelNames(), (QStringList{"two", "L c0", "L c1", "one"}));

    // The run count, kept in the profile when the application state goes.
    EXPECT_EQ(Manager().GetRunCount(), 2);
    // Replacing the state writes the count to the profile under UpdateInfo.
    MakeModel();
    EXPECT_EQ(vngApp::GetProfileInt(QStringLiteral("Settings\\UpdateInfo"), QStringLiteral("ExecuteMacroCount"), -1), 2);
    // The panes must point at the new model before Initialize, which reads the count back.
    panes.model = model.get();
    EXPECT_TRUE(model->Initialize());
    EXPECT_EQ(Manager().GetRunCount(), 2);

    // A state that ends before its start-up leaves the count alone.
    MakeModel();
    panes.model = model.get();
    MakeModel();
    panes.model = model.get();
    EXPECT_EQ(vngApp::GetProfileInt(QStringLiteral("Settings\\UpdateInfo"), QStringLiteral("ExecuteMacroCount"), -1), 2);
}

// A run that stores a channel (on an axis of its own) and deletes one, at shifting positions, in
// either order: its undo gives back the list, the axes and the legend from before the run, its
// redo those after it, and a graph document saved after either reopens as it was saved.
TEST_F(MacroTest, UndoAndRedoOfRunsThatInsertAndDelete)
{
    struct Row {
        const char* name;
        const char* steps;
        QStringList names;  // after the run
    };
    // Each row stores x and deletes one channel in some order from the two loaded ones; names is
    // the list after the run.
    const Row rows[] = {
        {"insert first, delete the last", "app.storeChannel(x, 0); app.deleteChannel(app.channelCount - 1);",
         {"x", "L t"}},
        {"insert in the middle, delete the last", "app.storeChannel(x, 1); app.deleteChannel(app.channelCount - 1);",
         {"L t", "x"}},
        {"insert in the middle, delete the first", "app.storeChannel(x, 1); app.deleteChannel(0);", {"x", "L rh"}},
        {"insert at the end, delete the first", "app.storeChannel(x); app.deleteChannel(0);", {"L rh", "x"}},
        {"insert at the end, delete it", "app.storeChannel(x); app.deleteChannel(2);", {"L t", "L rh"}},
        {"insert first, delete it", "app.storeChannel(x, 0); app.deleteChannel(0);", {"L t", "L rh"}},
        {"insert in the middle, delete it", "app.storeChannel(x, 1); app.deleteChannel(1);", {"L t", "L rh"}},
        {"delete the last, insert first", "app.deleteChannel(1); app.storeChannel(x, 0);", {"x", "L t"}},
        {"delete the first, insert first", "app.deleteChannel(0); app.storeChannel(x, 0);", {"x", "L rh"}},
        {"delete the first, insert at the end", "app.deleteChannel(0); app.storeChannel(x);", {"L rh", "x"}},
    };
    // Saved documents go to a temporary folder removed with the test.
    const QTemporaryDir documents;
    QWidget window;
    std::vector<FileLoadResult> failures;
    // Loading through the dialog collects any failed files, so reopen can require none.
    model->fileManager.makeLoadDialog = [&] {
        return std::make_unique<DlgLoadFiles>(&window, [&](const std::vector<FileLoadResult>& failed) {
            failures.insert(failures.end(), failed.begin(), failed.end());
        });
    };
    const auto legend = [this] {
        QStringList labels;
        for (const auto& item : graph->GetLegend()->GetItems())
            labels << item->GetLabel()->GetText();
        return QStringLiteral("legend ") + labels.join(u',');
    };
    // Everything the run may change, with the legend as drawn.
    const auto state = [&] { return (Describe() << legend()).join(u'\n').toStdString(); };
    // The channels of the list and of the graph in order, each with the unit of its Y axis, the Y
    // axes' units, the legend: what a document brings back of them.
    const auto document = [&] {
        QStringList lines{GraphChannelNames().join(u','), legend()};
        for (const auto& channel : model->channels)
            lines << channel->name + QStringLiteral(" on ") + vngGraph::AxisStuff::GetUnitText(channel->GetAxisY());
        for (const auto& axis : vngGraph::GraphStuff::GetYAxes(*graph))
            lines << QStringLiteral("axis ") + vngGraph::AxisStuff::GetUnitText(axis);
        return lines.join(u'\n').toStdString();
    };
    // Opens the document into an emptied application.
    const auto reopen = [&](const QString& path) {
        // McrInitApp empties the application before loading, so the document alone decides the
        // result.
        model->ExecuteCmd(true, std::make_shared<McrInitApp>());
        model->LoadFiles({path});
        EXPECT_TRUE(failures.empty());
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from the same two channels, t and rh.
        model->ExecuteCmd(true, std::make_shared<McrInitApp>());
        Load({MakeMinutes(QStringLiteral("t"), 13, 1700000000000, 10),
              MakeMinutes(QStringLiteral("rh"), 208, 1700000000000, 10)});
        const std::string before = state();
        const std::string documentBefore = document();

        // x: pressure, on an axis of its own.
        RunScript(QStringLiteral("steps.js"),
                  QByteArray("const x = {name: 'x', kind: 4, blocks: [{start: 1700000000000, interval: 60000, "
                             "values: [1000, 1001]}]};\n")
                      + row.steps);
        // ASSERT, since the undo checks below mean nothing if the run ended differently.
        ASSERT_EQ(ChannelNames(), row.names);
        ASSERT_EQ(model->history.GetCount(), 1u);
        const std::string after = state();
        const std::string documentAfter = document();

        model->Undo();
        EXPECT_EQ(state(), before);
        model->Redo();
        EXPECT_EQ(state(), after);
        // Saved after the redo and again after the undo, so both ends of the step are written to
        // disk.
        const QString redone = documents.filePath(QStringLiteral("redone.kmf"));
        ASSERT_EQ(model->fileManager.SaveKmf(redone).code, 0);
        model->Undo();
        EXPECT_EQ(state(), before);
        const QString undone = documents.filePath(QStringLiteral("undone.kmf"));
        ASSERT_EQ(model->fileManager.SaveKmf(undone).code, 0);

        reopen(undone);
        EXPECT_EQ(document(), documentBefore);
        reopen(redone);
        EXPECT_EQ(document(), documentAfter);
    }
}

// An engine that stores a channel and ends with the error it is given.
class FailingEngine : public VnGraphMacroEngine {
public:
    // What the next engine reports; column and message are passed on as text.
    struct Failure {
        ErrorKind kind;
        int line;
        QString column;
        QString message;
    };
    // Shared by every engine the manager creates, so a test sets it before each Run.
    static inline Failure failure;

    explicit FailingEngine(VnGraphMacroCallbacks& callbacks) : m_callbacks(callbacks) {}
    // Whatever the script, one run stores StoredCh at the end, giving each error case an undo
    // step.
    void Run(const QString&, int) override { m_callbacks.SetCh(-1, &m_stored); }
    // Every run of this engine ends in its error.
    bool HasError() const override { return true; }
    int GetErrorLine() const override { return failure.line; }
    QString GetErrorColumn() const override { return failure.column; }
    QString GetErrorMessage() const override { return failure.message; }
    ErrorKind GetErrorKind() const override { return failure.kind; }
    void Stop() override {}

private:
    VnGraphMacroCallbacks& m_callbacks;
    StoredCh m_stored;
};

// The error box: a stop in the program's own words, the line only when the engine knows one;
// the change made before the error is one undo step.
TEST_F(MacroTest, ErrorBoxTexts)
{
    struct Case {
        FailingEngine::Failure failure;
        QString reason;
        QString line;
    };
    // The TimeLimit, MemoryLimit, Stopped and Unreadable kinds are reported in the program's own
    // text, and a ScriptError by its message. Unreadable adds the message in parentheses. A "Line
    // …:column" line appears only with a nonzero line, as in 4 and "7".
    const Case cases[] = {
        {{VnGraphMacroEngine::TimeLimit, 0, QString(), QString()}, "マクロの実行時間が60秒を超えたため、停止しました。", ""},
        {{VnGraphMacroEngine::MemoryLimit, 0, QString(), QString()}, "マクロが使うメモリが上限を超えたため、停止しました。", ""},
        {{VnGraphMacroEngine::Stopped, 0, QString(), QString()}, "マクロを停止しました。", ""},
        {{VnGraphMacroEngine::Unreadable, 0, QString(), "No such file or directory"},
         "マクロファイルを読み込めませんでした。(No such file or directory)", ""},
        {{VnGraphMacroEngine::ScriptError, 0, QString(), "Error: no place"}, "Error: no place", ""},
        {{VnGraphMacroEngine::ScriptError, 4, "7", "SyntaxError: Expected token `)'"}, "SyntaxError: Expected token `)'",
         "Line 4:7\n"},
    };
    // The four functions are initialise, create an engine, destroy it and finalise.
    // WithoutAnEngine shows the first runs in Initialize and the last when the manager is
    // destroyed.
    AppMacroManager::Library failing{[] {}, [](VnGraphMacroCallbacks* callbacks) -> VnGraphMacroEngine* {
                                         return new FailingEngine(*callbacks);
                                     },
                                     [](VnGraphMacroEngine* engine) { delete engine; }, [] {}};
    // A manager of its own, apart from the model's, so runs use the failing engine.
    AppMacroManager manager(failing);
    manager.Initialize();
    WriteFile(MacroFolder() + QStringLiteral("/stop.js"), "");
    QMenu menu;
    // The refresh lists stop.js as the only script, index 0.
    manager.Refresh(menu);
    LoadChannels(1);
    const QStringList before = Describe();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        FailingEngine::failure = c.failure;
        box.shown.clear();
        manager.Run(0);
        ASSERT_EQ(box.shown.size(), 1u);
        // The script lies in the macro folder itself, so Path is that folder.
        EXPECT_EQ(box.shown[0].text, QStringLiteral("マクロ実行中にエラーが発生しました。\n") + c.reason +
                                         QStringLiteral("\n\nPath:") + MacroFolder() + QStringLiteral("\nFile:stop.js\n") +
                                         c.line);
        EXPECT_EQ(ChannelNames(), (QStringList{"L c0", "new"}));
        EXPECT_EQ(model->history.GetCount(), 1u);
        model->Undo();
        EXPECT_EQ(Describe(), before);
        // Clearing keeps the next case's count at one after the undo.
        model->history.Clear();
    }
}

// A macro that keeps showing boxes stops from one of them; what it stored before is one undo step.
TEST_F(MacroTest, StopFromAMacroBox)
{
    LoadChannels(1);
    const QStringList before = Describe();
    // The recording box calls this as each box is shown, when shown already holds it. So the third
    // box answers Stop and the first two OK.
    box.onShow = [this] {
        box.pressed = box.shown.size() == 3 ? IMessageBox::PressedStop : IMessageBox::PressedOk;
    };
    RunScript(QStringLiteral("boxes.js"),
              "app.storeChannel({name: 'kept', blocks: [{times: [1700000000000], values: [1]}]});\n"
              "for (;;) alert('again');\n");
    // Boxes 0 to 2 come from the script; box 3 is the error report of the stop.
    ASSERT_EQ(box.shown.size(), 4u);
    EXPECT_EQ(box.shown[2].text, QStringLiteral("again"));
    EXPECT_EQ(box.shown[3].text, QStringLiteral("マクロ実行中にエラーが発生しました。\nマクロを停止しました。\n\nPath:") +
                                     MacroFolder() + QStringLiteral("\nFile:boxes.js\n"));
    EXPECT_EQ(ChannelNames(), (QStringList{"L c0", "kept"}));
    EXPECT_EQ(model->history.GetCount(), 1u);
    model->Undo();
    EXPECT_EQ(Describe(), before);
}

// The run window of a long run: it shows after its delay, but not over a box (a modal window)
// that is up then, paints and takes the stop while the script loops; until it shows, the user's
// input reaches no window. The run ends as an error would.
TEST_F(MacroTest, RunWindowStopsALoopingMacro)
{
    LoadChannels(1);
    const QStringList before = Describe();
    // A focused line edit catches any typed text that reaches a window during the run.
    QLineEdit other;
    other.show();
    ASSERT_TRUE(testsupport::FocusOn(other));
    // An application-modal dialog stands for a box that is up when the run window's delay ends.
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    QTimer typing;
    typing.setSingleShot(true);
    // At a quarter of the show delay the run is going; the text is typed and the modal dialog
    // shown then.
    QObject::connect(&typing, &QTimer::timeout, [&] {
        EXPECT_TRUE(Manager().IsRunning());
        testsupport::TypeText(QStringLiteral("typed during the run"));
        modal.show();
    });
    typing.start(DlgMacroRun::kShowDelayMs / 4);
    QElapsedTimer clock;
    clock.start();
    bool stopped = false;
    QTimer watching;
    // Polls the top-level widgets for a visible run window.
    QObject::connect(&watching, &QTimer::timeout, [&] {
        DlgMacroRun* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* run = qobject_cast<DlgMacroRun*>(widget); run && run->isVisible())
                window = run;
        // While the dialog is up no run window may be visible; after twice the delay the dialog is
        // hidden so the window can show.
        if (modal.isVisible()) {
            EXPECT_EQ(window, nullptr) << "the run window over a box";
            if (clock.elapsed() > 2 * DlgMacroRun::kShowDelayMs)
                modal.hide();
            return;
        }
        // Acts once, on the first poll that finds the window.
        if (!window || stopped)
            return;
        stopped = true;
        KeepPictureForReview(window->grab().toImage(), QStringLiteral("macro-run-window.png"));
        // Clicking Stop disables the button, so the stop is taken only once.
        ASSERT_TRUE(testsupport::ClickOn(*window->StopButton()));
        EXPECT_FALSE(window->StopButton()->isEnabled());
    });
    // Polls every 20 ms, fired while the script loops inside RunScript.
    watching.start(20);
    // The empty endless loop ends only through the Stop button.
    RunScript(QStringLiteral("loop.js"),
              "app.storeChannel({name: 'kept', blocks: [{times: [1700000000000], values: [1]}]});\n"
              "for (;;) {}\n");
    watching.stop();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(Manager().IsRunning());
    // The run leaves no modal window behind.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Text typed before the run window showed reached no window.
    EXPECT_EQ(other.text(), QString());
    ASSERT_EQ(box.shown.size(), 1u);
    // A stop from the window is reported as a stop from a box is.
    EXPECT_EQ(box.shown[0].text, QStringLiteral("マクロ実行中にエラーが発生しました。\nマクロを停止しました。\n\nPath:") +
                                     MacroFolder() + QStringLiteral("\nFile:loop.js\n"));
    EXPECT_EQ(ChannelNames(), (QStringList{"L c0", "kept"}));
    EXPECT_EQ(model->history.GetCount(), 1u);
    model->Undo();
    EXPECT_EQ(Describe(), before);

    // After the run the input goes where it is sent again.
    ASSERT_TRUE(testsupport::FocusOn(other));
    testsupport::TypeText(QStringLiteral("after"));
    EXPECT_EQ(other.text(), QStringLiteral("after"));
}

// A library that makes no engine: no menu items, and a run reports it instead of running.
TEST_F(MacroTest, WithoutAnEngine)
{
    // Static, so the capture-less library functions can reach it.
    static int initialized = 0;
    AppMacroManager::Library none{[] { ++initialized; }, [](VnGraphMacroCallbacks*) -> VnGraphMacroEngine* { return nullptr; },
                                  [](VnGraphMacroEngine*) {}, [] { --initialized; }};
    {
        // The inner scope destroys the manager before the final check, which runs the finalise
        // function.
        AppMacroManager manager(none);
        manager.Initialize();
        EXPECT_EQ(initialized, 1);
        EXPECT_FALSE(manager.HasEngine());
        WriteFile(MacroFolder() + QStringLiteral("/a.js"), "");
        QMenu menu;
        AppendCommand(menu, 32972, QStringLiteral("folder"));
        manager.Refresh(menu);
        // Without an engine no script item is added; items already in the menu stay.
        EXPECT_EQ(MenuLines(menu), QStringList{QStringLiteral("folder 32972")});
        // Even with no script listed, a run reports the missing engine in a box of its own,
        // without Path and File lines.
        manager.Run(0);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, QStringLiteral("マクロ実行中にエラーが発生しました。\nマクロエンジンを作成できませんでした。"));
    }
    EXPECT_EQ(initialized, 0);
}

// The shipped samples, run on channels made here.
class SampleMacroTest : public MacroTest {
protected:
    // Runs the shipped sample of that file title.
    void RunSample(const QString& title)
    {
        // The shipped folder comes from a build-time definition; the sample is copied into the
        // macro folder and run as a user's script.
        const QString path = QStringLiteral(VG_SAMPLE_MACRO_DIR) + u'/' + title + QStringLiteral(".js");
        ASSERT_TRUE(QFile::exists(path));
        RunScript(title + QStringLiteral(".js"), ReadFile(path));
        // Any box of the exclamation kind is a run error, so the sample failed.
        for (const auto& shown : box.shown)
            EXPECT_NE(shown.kind, RecordingMessageBox::kExclamation) << shown.text.toStdString();
    }

    // The values of the channel's first block as a script reads them.
    static std::vector<double> Values(const std::shared_ptr<AppCh>& channel)
    {
        // Reads through AppMacroCh, so the values are in display terms and a marker stays a
        // marker.
        std::vector<double> values;
        const AppMacroCh view(channel);
        const VnGraphMacroDataBlock& block = *view.GetBlock(0);
        for (int i = 0; i < block.GetCount(); ++i) {
            std::int64_t time = 0;
            double value = 0;
            block.GetData(i, time, value);
            values.push_back(value);
        }
        return values;
    }
};

TEST_F(SampleMacroTest, StatisticsOfTheSelectedChannels)
{
    // c0 holds ten values 0…9, rh has 40, a marker and 50, and c2 is not selected.
    Load({MakeMinutes(QStringLiteral("c0"), 13, 1700000000000, 10),
          MakeChannel(QStringLiteral("rh"), 208, {{1700000000000, 60000, {40, kNoValue, 50}}}),
          MakeMinutes(QStringLiteral("c2"), 13, 1700000000000, 3)});
    panes.selectedChannels = {1, 0};
    RunSample(QStringLiteral("統計レポート"));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].caption, QStringLiteral("統計レポート"));
    EXPECT_EQ(box.shown[0].icon, IMessageBox::IconInformation);
    // The report follows list order, not selection order. The marker is left out of rh's count:
    // two samples, mean (40 + 50) / 2 = 45; for c0 the mean is 4.5.
    EXPECT_EQ(box.shown[0].text, QStringLiteral("L c0: 10 件  最小 0.0 °C  最大 9.0 °C  平均 4.5 °C\n"
                                                "L rh: 2 件  最小 40.0 %  最大 50.0 %  平均 45.0 %"));
    // A run that only shows a box adds no history entry.
    EXPECT_EQ(model->history.GetCount(), 0u);
}

TEST_F(SampleMacroTest, MovingAverageAfterItsChannel)
{
    // c0 has twenty values 0…19; c1 has two, too few for a window of 10, and gets no average.
    Load({MakeMinutes(QStringLiteral("c0"), 13, 1700000000000, 20), MakeMinutes(QStringLiteral("c1"), 13, 1700000000000, 2)});
    RunSample(QStringLiteral("移動平均"));
    // The average is inserted right after its source channel.
    ASSERT_EQ(ChannelNames(), (QStringList{"L c0", "L c0 移動平均(10)", "L c1"}));
    const std::shared_ptr<AppCh> average = GetChByIndex(1);
    EXPECT_EQ(MacroKindOf(*average), 1);
    EXPECT_EQ(average->GetTimeDiff(), 9 * 3600 * 1000);
    const std::vector<double> values = Values(average);
    ASSERT_EQ(values.size(), 20u);
    // Windows shorter than ten average what they have: index 1 gives (0 + 1) / 2 = 0.5 and index 9
    // the mean of 0…9, 4.5. Index 10 gives the mean of 1…10, 5.5, and index 19 that of 10…19,
    // 14.5.
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 0.5);
    EXPECT_EQ(values[9], 4.5);
    EXPECT_EQ(values[10], 5.5);
    EXPECT_EQ(values[19], 14.5);
    // Same start and interval as c0.
    EXPECT_EQ(average->GetCh()->GetBlocks()[0]->GetFirstTime(), 1700000000000);
    EXPECT_EQ(average->GetInterval(), 60000);
    model->Undo();
    EXPECT_EQ(ChannelNames(), (QStringList{"L c0", "L c1"}));
}

// The two channels walked in step across their blocks: only the times both have.
TEST_F(SampleMacroTest, DewPointFromTemperatureAndHumidity)
{
    // t has samples at +0, +60000 and +180000 ms; rh at +60000, +120000 and +180000. Only +60000
    // (20 °C, 50 %) and +180000 (30 °C, 100 %) are common.
    Load({MakeChannel(QStringLiteral("t"), 13, {{1700000000000, 60000, {20, 20}}, {1700000180000, 60000, {30}}}),
          MakeChannel(QStringLiteral("rh"), 208, {{1700000060000, 60000, {50, 100, 100}}})});
    RunSample(QStringLiteral("露点温度"));
    ASSERT_EQ(ChannelNames(), (QStringList{"L t", "L rh", "露点温度"}));
    const std::shared_ptr<AppCh> dewPoint = GetChByIndex(2);
    EXPECT_EQ(MacroKindOf(*dewPoint), 1);
    const std::vector<double> values = Values(dewPoint);
    ASSERT_EQ(values.size(), 2u);
    // At 100 % humidity the dew point equals the temperature, so the second value is 30.
    EXPECT_NEAR(values[0], 9.2552, 1e-4);
    EXPECT_NEAR(values[1], 30, 1e-9);
    const AppMacroCh view(dewPoint);
    std::int64_t first = 0;
    std::int64_t second = 0;
    double value = 0;
    view.GetBlock(0)->GetData(0, first, value);
    view.GetBlock(0)->GetData(1, second, value);
    // The result keeps the two shared times, not a start and an interval.
    EXPECT_EQ(first, 1700000060000);
    EXPECT_EQ(second, 1700000180000);
}

TEST_F(SampleMacroTest, DeletesTheChannelsConfirmed)
{
    LoadChannels(3);
    const QStringList before = Describe();
    // OK for c2, Cancel for c1, OK for c0.
    box.onShow = [this] { box.pressed = box.shown.size() == 2 ? IMessageBox::PressedOther : IMessageBox::PressedOk; };
    RunSample(QStringLiteral("チャンネルの削除"));
    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("チャンネル「L c2」を削除しますか？"));
    EXPECT_EQ(box.shown[0].buttons, IMessageBox::OkCancel);
    EXPECT_EQ(ChannelNames(), QStringList{QStringLiteral("L c1")});
    // Both deletions form one history entry, undone together.
    EXPECT_EQ(model->history.GetCount(), 1u);
    model->Undo();
    EXPECT_EQ(Describe(), before);
}

}  // namespace
}  // namespace appcoretest
