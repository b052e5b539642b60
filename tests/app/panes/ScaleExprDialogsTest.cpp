/*
 * Tests the scale-conversion dialogs. The input dialog edits one PrmScaleExpr, whose slope and
 * intercept are typed directly or derived from two points, along with its name, unit and
 * significant figures. The setup dialog lists the model's expressions with add, edit, delete and
 * move buttons. The fixture moves the expression file into the test's data directory, so whether
 * that file exists shows whether OK wrote it. Modal input dialogs are driven by RunWithModal,
 * which runs a callback on the dialog that an action opens. The later tests follow an accepted
 * definition through channel display, save and reload, and a failed write.
 */
#include "ListFixture.h"

#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/McrChSettingCmds.h"
#include "app/core/McrInitApp.h"
#include "app/core/PrmScaleExpr.h"
#include "app/panes/DlgScaleExprInput.h"
#include "app/panes/DlgScaleExprSetup.h"
#include "platform/widgets/DialogItems.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Builds a ready expression from slope and intercept text. Compute must return 0, so a bad literal
// fails at setup rather than later in a list check.
std::shared_ptr<PrmScaleExpr> Expression(const char* name, const char* unit, const char* slope, const char* intercept)
{
    auto expression = std::make_shared<PrmScaleExpr>();
    expression->name = QString::fromUtf8(name);
    expression->unit = QString::fromUtf8(unit);
    expression->inputSlope = QString::fromLatin1(slope);
    expression->inputIntercept = QString::fromLatin1(intercept);
    EXPECT_EQ(expression->Compute(), 0);
    return expression;
}

// Finds a child control by its id as object name, and reports the id when none is found.
template <typename T>
T& Item(const QWidget& dialog, int id)
{
    T* item = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(item, nullptr) << id;
    return *item;
}

// Runs `open` and `work` on the modal dialog that it opens, then closes that with OK.
template <typename Dialog>
void RunWithModalOk(const std::function<void()>& open, const std::function<void(Dialog&)>& work)
{
    // accept ends the modal loop after work has run, so the open callback returns with the
    // Accepted result.
    testsupport::RunWithModal<Dialog>(open, [&](Dialog& dialog) {
        work(dialog);
        dialog.accept();
    });
}

class ScaleExprDialogsTest : public panestest::ListFixture {
protected:
    // The expression file path points into dataDir, so saves land there and FileExists looks in
    // that place.
    ScaleExprDialogsTest() { model->scaleExprInfo.path = dataDir.filePath(QStringLiteral("ScaleExprInfo.dat")); }

    static void Type(const QWidget& dialog, int id, const char* text)
    {
        QLineEdit& edit = Item<QLineEdit>(dialog, id);
        edit.selectAll();
        edit.insert(QString::fromUtf8(text));
    }
    // Button id 1 is the dialogs' OK button; the last tests click it to accept both dialogs.
    static bool OkEnabled(const QWidget& dialog) { return Item<QPushButton>(dialog, 1).isEnabled(); }
    // The expression dialog on `expression`, with `work` done in it; its result and expression.
    static std::pair<int, PrmScaleExpr> RunInput(const PrmScaleExpr& expression,
                                                 std::function<void(DlgScaleExprInput&)> work)
    {
        DlgScaleExprInput dialog;
        int result = -1;
        RunWithModalOk<DlgScaleExprInput>(
            [&] { result = dialog.DoModalEdit(expression, {QStringLiteral("kPa"), QStringLiteral("℃")}); }, work);
        return {result, dialog.GetExpression()};
    }
    static bool FileExists() { return QFile::exists(GetAppModel().scaleExprInfo.path); }
};

// Two points, the preview and the sample, significant figures, the flags of OK.
TEST_F(ScaleExprDialogsTest, InputDialogComputesAndPreviews)
{
    PrmScaleExpr start;
    start.name = QStringLiteral("圧力");
    start.unit = QStringLiteral("kPa");
    start.inputSlope = QStringLiteral("2");
    start.inputIntercept = QStringLiteral("1");
    start.expression.notation = 1;
    ASSERT_EQ(start.Compute(), 0);
    const auto [result, edited] = RunInput(start, [](DlgScaleExprInput& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("スケール変換"));
        EXPECT_TRUE(Item<QRadioButton>(dialog, DlgScaleExprInput::IdModeSlope).isChecked());
        EXPECT_FALSE(Item<QLineEdit>(dialog, DlgScaleExprInput::IdX1).isEnabled());
        EXPECT_EQ(GetDlgItemString(dialog, DlgScaleExprInput::IdExpression), QStringLiteral("y=2x+1"));
        EXPECT_EQ(GetDlgItemString(dialog, DlgScaleExprInput::IdSample), QStringLiteral("1"));
        // With y=2x+1 and sample 1 the converted value is 3, shown with 9 significant figures as
        // 3.00000000.
        EXPECT_EQ(GetDlgItemString(dialog, DlgScaleExprInput::IdConverted), QStringLiteral("3.00000000"));
        EXPECT_EQ(GetDlgItemString(dialog, DlgScaleExprInput::IdFigures), QStringLiteral("9"));
        const QComboBox& units = Item<QComboBox>(dialog, DlgScaleExprInput::IdUnit);
        EXPECT_EQ(units.count(), 2);
        EXPECT_EQ(units.currentText(), QStringLiteral("kPa"));
        EXPECT_TRUE(OkEnabled(dialog));

        ASSERT_TRUE(testsupport::ClickOn(Item<QRadioButton>(dialog, DlgScaleExprInput::IdModePoints)));
        EXPECT_FALSE(Item<QLineEdit>(dialog, DlgScaleExprInput::IdSlope).isEnabled());
        // Switching to points mode disables the slope field, and the empty points keep OK off.
        EXPECT_FALSE(OkEnabled(dialog));  // the points are empty
        Type(dialog, DlgScaleExprInput::IdX1, "0");
        Type(dialog, DlgScaleExprInput::IdY1, "4");
        Type(dialog, DlgScaleExprInput::IdX2, "0");
        Type(dialog, DlgScaleExprInput::IdY2, "20");
        EXPECT_FALSE(OkEnabled(dialog));  // equal x
        // Equal x values give no line, so OK stays off and the expression field keeps the last
        // valid formula.
        EXPECT_EQ(GetDlgItemString(dialog, DlgScaleExprInput::IdExpression), QStringLiteral("y=2x+1"));
        Type(dialog, DlgScaleExprInput::IdX2, "20");
        EXPECT_TRUE(OkEnabled(dialog));
        // Points (0, 4) and (20, 20) give slope (20 - 4) / (20 - 0) = 0.8 and intercept 4.
        EXPECT_EQ(GetDlgItemString(dialog, DlgScaleExprInput::IdExpression), QStringLiteral("y=0.8x+4"));
        Type(dialog, DlgScaleExprInput::IdFigures, "4");
        Type(dialog, DlgScaleExprInput::IdSample, "10");
        // 0.8 × 10 + 4 = 12, shown with 4 significant figures as 12.00.
        EXPECT_EQ(GetDlgItemString(dialog, DlgScaleExprInput::IdConverted), QStringLiteral("12.00"));
        KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("DlgScaleExprInput.png"));
        // Text that is not a number, or that overflows, leaves the converted field empty. -5 gives
        // 0.8 × -5 + 4 = 0, shown as 0.000. 1.5e1 is read as 15, giving 16.00.
        const struct {
            const char* sample;
            const char* converted;
        } samples[] = {{"x", ""}, {"1e999", ""}, {"-5", "0.000"}, {"1.5e1", "16.00"}};
        for (const auto& c : samples) {
            Type(dialog, DlgScaleExprInput::IdSample, c.sample);
            EXPECT_EQ(GetDlgItemString(dialog, DlgScaleExprInput::IdConverted), QString::fromLatin1(c.converted)) << c.sample;
        }
        Type(dialog, DlgScaleExprInput::IdFigures, "0");  // outside 1 .. 9: 1
        // Name and unit are both required: clearing either one disables OK, and restoring both
        // enables it again.
        Type(dialog, DlgScaleExprInput::IdName, "");
        EXPECT_FALSE(OkEnabled(dialog));
        Type(dialog, DlgScaleExprInput::IdName, "水位");
        Item<QComboBox>(dialog, DlgScaleExprInput::IdUnit).setEditText(QString());
        EXPECT_FALSE(OkEnabled(dialog));
        Item<QComboBox>(dialog, DlgScaleExprInput::IdUnit).setEditText(QStringLiteral("m"));
        EXPECT_TRUE(OkEnabled(dialog));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(edited.name, QStringLiteral("水位"));
    EXPECT_EQ(edited.unit, QStringLiteral("m"));
    // The mode and points left in the dialog are kept, and the typed figure count of 0 is stored
    // as 1.
    EXPECT_EQ(edited.inputMode, 0);
    EXPECT_EQ(edited.inputX2, QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(edited.expression.slope.value, 0.8);
    EXPECT_DOUBLE_EQ(edited.expression.intercept.value, 4.0);
    EXPECT_EQ(edited.expression.significantFigures, 1);
    EXPECT_EQ(edited.expression.notation, 0);
}

TEST_F(ScaleExprDialogsTest, NewExpressionNeedsNameAndUnit)
{
    DlgScaleExprInput dialog;
    int result = -1;
    // The new expression starts with an empty name. OK needs a name, a unit and a valid slope and
    // intercept.
    RunWithModalOk<DlgScaleExprInput>(
        [&] { result = dialog.DoModalNew({QStringLiteral(""), QStringLiteral("L/min"), QStringLiteral("m3/h")}); },
        [&](DlgScaleExprInput&) {
            EXPECT_EQ(GetDlgItemString(dialog, DlgScaleExprInput::IdName), QString());
            EXPECT_FALSE(OkEnabled(dialog));
            Type(dialog, DlgScaleExprInput::IdSlope, "1.5");
            Type(dialog, DlgScaleExprInput::IdIntercept, "-2");
            EXPECT_FALSE(OkEnabled(dialog));
            Type(dialog, DlgScaleExprInput::IdName, "流量");
            EXPECT_FALSE(OkEnabled(dialog));
            QComboBox& units = Item<QComboBox>(dialog, DlgScaleExprInput::IdUnit);
            units.setCurrentIndex(1);
            // setCurrentIndex alone does not emit activated, which Qt sends only for a user's
            // choice, so the test emits it to make the dialog check OK again.
            Q_EMIT units.activated(1);
            EXPECT_TRUE(OkEnabled(dialog));
            // A comma is not taken as a decimal point, so OK turns off until 1.5 is typed back.
            Type(dialog, DlgScaleExprInput::IdSlope, "1,5");
            EXPECT_FALSE(OkEnabled(dialog));
            Type(dialog, DlgScaleExprInput::IdSlope, "1.5");
        });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.GetExpression().unit, QStringLiteral("m3/h"));
    // Slope 1.5 and intercept -2 print as y=1.5x-2, with the intercept's minus sign taking the
    // place of the plus.
    EXPECT_EQ(dialog.GetExpression().expression.ToText(), QStringLiteral("y=1.5x-2"));
}

class ScaleExprSetupTest : public ScaleExprDialogsTest {
protected:
    ScaleExprSetupTest()
    {
        // All three expressions start deletable; once a channel uses one, the dialog shows Delete
        // disabled for it.
        model->scaleExprInfo.list = {Expression("温度補正", "℃", "1.02", "-0.5"), Expression("圧力", "kPa", "0.1", "0"),
                                     Expression("水位", "m", "0.01", "1")};
        for (const auto& expression : model->scaleExprInfo.list)
            expression->deletable = 1;
    }
    // Returns the first selected row of the list.
    static int Selected(const DlgScaleExprSetup& dialog) { return dialog.GetList().GetNextItem(-1, LVNI_SELECTED); }
    static void Pick(const DlgScaleExprSetup& dialog, int row) { Select(dialog.GetList(), {row}); }
    static QStringList Names(const DlgScaleExprSetup& dialog) { return Column(dialog.GetList(), 0); }
    static bool Enabled(const DlgScaleExprSetup& dialog, int id) { return Item<QToolButton>(dialog, id).isEnabled(); }
};

TEST_F(ScaleExprSetupTest, ListButtonsAndOrder)
{
    LoadChannels(1);
    model->channels[0]->SetScaleExpr(model->scaleExprInfo.list[1]);
    DlgScaleExprSetup dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("スケール変換式の設定"));
    EXPECT_EQ(Names(dialog), QStringList({"温度補正", "圧力", "水位"}));
    // A zero intercept is left out, so slope 0.1 and intercept 0 read y=0.1x, and a negative one
    // replaces the plus sign.
    EXPECT_EQ(Column(dialog.GetList(), 1), QStringList({"y=1.02x-0.5", "y=0.1x", "y=0.01x+1"}));
    EXPECT_EQ(Column(dialog.GetList(), 2), QStringList({"℃", "kPa", "m"}));
    const struct {
        int id;
        const char* tip;
    } buttons[] = {{DlgScaleExprSetup::IdAdd, "新しい式を追加"}, {DlgScaleExprSetup::IdEdit, "式を修正"},
                   {DlgScaleExprSetup::IdDelete, "式を削除"},  {DlgScaleExprSetup::IdUp, "１行上へ"},
                   {DlgScaleExprSetup::IdDown, "１行下へ"}};
    for (const auto& b : buttons) {
        const QToolButton& button = Item<QToolButton>(dialog, b.id);
        EXPECT_EQ(button.toolTip(), QString::fromUtf8(b.tip));
        EXPECT_TRUE(button.text().isEmpty());
        EXPECT_FALSE(button.icon().isNull()) << b.id;
    }
    // With no row selected, every button except Add is off.
    for (int id : {DlgScaleExprSetup::IdEdit, DlgScaleExprSetup::IdDelete, DlgScaleExprSetup::IdUp, DlgScaleExprSetup::IdDown})
        EXPECT_FALSE(Enabled(dialog, id)) << id;

    // The expression of the channel cannot be deleted.
    Pick(dialog, 1);
    // Row 1 holds the expression set on the channel, so Delete stays off while Edit and Up are on.
    EXPECT_FALSE(Enabled(dialog, DlgScaleExprSetup::IdDelete));
    EXPECT_TRUE(Enabled(dialog, DlgScaleExprSetup::IdEdit));
    EXPECT_TRUE(Enabled(dialog, DlgScaleExprSetup::IdUp));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kDeadlineMs));
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("DlgScaleExprSetup.png"));

    // Moves: the first row up and the last row down do nothing; the moved row stays selected.
    const struct {
        int row;
        void (DlgScaleExprSetup::*move)();
        QStringList names;
        int selected;
    } moves[] = {
        {0, &DlgScaleExprSetup::OnUp, {"温度補正", "圧力", "水位"}, 0},
        {2, &DlgScaleExprSetup::OnDown, {"温度補正", "圧力", "水位"}, 2},
        {0, &DlgScaleExprSetup::OnDown, {"圧力", "温度補正", "水位"}, 1},
        {2, &DlgScaleExprSetup::OnUp, {"圧力", "水位", "温度補正"}, 1},
    };
    // Each move picks its row again. The first two rows of the table change nothing, and the last
    // acts on the order left by the third, so the list ends as 圧力, 水位, 温度補正.
    for (const auto& m : moves) {
        Pick(dialog, m.row);
        (dialog.*m.move)();
        EXPECT_EQ(Names(dialog), m.names);
        EXPECT_EQ(Selected(dialog), m.selected);
    }

    // Deleting the last row selects the new last; any other row, the row that took its place.
    Pick(dialog, 2);
    // Row 2 is the last, so after it goes the new last row, 1, is selected. That is 水位, which no
    // channel uses, so Delete stays on.
    dialog.OnDelete();
    EXPECT_EQ(Names(dialog), QStringList({"圧力", "水位"}));
    EXPECT_EQ(Selected(dialog), 1);
    EXPECT_TRUE(Enabled(dialog, DlgScaleExprSetup::IdDelete));
    Pick(dialog, 0);
    EXPECT_FALSE(Enabled(dialog, DlgScaleExprSetup::IdDelete));  // in use
    // The click on the disabled button fails and removes nothing.
    EXPECT_FALSE(testsupport::ClickOn(Item<QToolButton>(dialog, DlgScaleExprSetup::IdDelete)));
    EXPECT_EQ(Names(dialog).size(), 2);
    Pick(dialog, 1);
    dialog.OnDelete();
    EXPECT_EQ(Names(dialog), QStringList({"圧力"}));
    EXPECT_EQ(Selected(dialog), 0);

    // Cancel puts the opening list back; nothing is written, nothing recorded.
    dialog.reject();
    // The model's list, the file and the history are checked after reject, so none of the moves or
    // deletes may reach them before OK.
    EXPECT_EQ(model->scaleExprInfo.list.size(), 3u);
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(model->history.GetCount(), 0u);
}

TEST_F(ScaleExprSetupTest, CancelRestoresAnEditedSharedExpression)
{
    // One object is shared by the list and the channel, and before is a value copy used to check
    // the restore.
    LoadChannels(1);
    const std::shared_ptr<PrmScaleExpr> used = model->scaleExprInfo.list[0];
    model->channels[0]->SetScaleExpr(used);
    const PrmScaleExpr before = *used;
    // The same edit runs twice, cancelled and then accepted; the second round starts from the
    // object the first round restored.
    for (bool ok : {false, true}) {
        DlgScaleExprSetup dialog;
        Pick(dialog, 0);
        RunWithModalOk<DlgScaleExprInput>([&] { dialog.OnEdit(); }, [](DlgScaleExprInput& input) {
            Type(input, DlgScaleExprInput::IdSlope, "3");
            Type(input, DlgScaleExprInput::IdName, "補正2");
        });
        EXPECT_EQ(used->name, QStringLiteral("補正2"));  // the shared object itself, at once
        EXPECT_EQ(model->channels[0]->GetScaleExpr(), used);
        // Slope 3 with the kept intercept -0.5 shows as y=3x-0.5 in the list while the dialog is
        // still open.
        EXPECT_EQ(Column(dialog.GetList(), 1).value(0), QStringLiteral("y=3x-0.5"));
        if (ok) {
            dialog.accept();
            EXPECT_EQ(used->expression.slope.value, 3.0);
            EXPECT_TRUE(FileExists());
        } else {
            dialog.reject();
            // reject must restore the shared object's contents in place, because the channel still
            // points at it, and must not write the file.
            EXPECT_EQ(*used, before);
            EXPECT_FALSE(FileExists());
        }
        // Either way the list keeps the same object rather than a replacement.
        EXPECT_EQ(model->scaleExprInfo.list[0], used);
    }
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ScaleExprSetupTest, OkWritesTheFileOnlyForAChange)
{
    // Nothing changed: no file.
    DlgScaleExprSetup({}).accept();
    // A dialog closed with OK and no edits writes no file.
    EXPECT_FALSE(FileExists());

    // The in-use marking changes a deletable flag: written.
    LoadChannels(1);
    // Using list[2] on a channel makes the dialog clear that expression's deletable flag. That
    // counts as a change, so a plain OK writes the file.
    model->channels[0]->SetScaleExpr(model->scaleExprInfo.list[2]);
    DlgScaleExprSetup marked;
    marked.accept();
    EXPECT_TRUE(FileExists());
    EXPECT_EQ(model->scaleExprInfo.list[2]->deletable, 0);

    // An added expression is appended and kept.
    QFile::remove(model->scaleExprInfo.path);
    // The file was removed just before, so the write made by this dialog can be seen.
    DlgScaleExprSetup adding;
    RunWithModalOk<DlgScaleExprInput>([&] { adding.OnAdd(); }, [](DlgScaleExprInput& input) {
        Type(input, DlgScaleExprInput::IdName, "電流");
        Type(input, DlgScaleExprInput::IdSlope, "0.25");
        Type(input, DlgScaleExprInput::IdIntercept, "0");
        Item<QComboBox>(input, DlgScaleExprInput::IdUnit).setEditText(QStringLiteral("mA"));
    });
    // The new row is appended after the three existing ones, at index 3.
    EXPECT_EQ(Names(adding).value(3), QStringLiteral("電流"));
    adding.accept();
    ASSERT_EQ(model->scaleExprInfo.list.size(), 4u);
    EXPECT_EQ(model->scaleExprInfo.list[3]->unit, QStringLiteral("mA"));
    EXPECT_TRUE(FileExists());
    EXPECT_TRUE(box.shown.empty());
    // Neither the added expression nor the write makes a history record.
    EXPECT_EQ(model->history.GetCount(), 0u);
}

// A definition that the setup dialog accepts converts at once, as it will once read at the next
// start: a channel that uses it shows its limits and values converted with its significant
// figures, and a graph document saved then keeps it.
TEST_F(ScaleExprSetupTest, AnAcceptedDefinitionConvertsAtOnceAndIsSaved)
{
    using testsupport::ClickOn;
    // Types the way a user does: focus the field, select all with Ctrl+A, then type, so the
    // field's own edit handling runs.
    const auto typeOver = [](QWidget& field, const char* text) {
        ASSERT_TRUE(testsupport::FocusOn(field));
        testsupport::PressKey(Qt::Key_A, Qt::ControlModifier);
        testsupport::TypeText(QString::fromUtf8(text));
    };
    // Name, conversion, unit, upper and lower limit, largest and smallest value.
    const auto shown = [this] {
        const AppCh& channel = *model->channels[0];
        return QStringList{channel.GetScaleExpr()->name, channel.GetScaleExpr()->expression.ToText(),
                           channel.GetUnitText(),        FormatChUpperLimit(channel),
                           FormatChLowerLimit(channel),  FormatChStat1(channel),
                           FormatChStat2(channel)};
    };
    // Values 0 to 9 and limits 6 and 2 run through y=2x+1 to give upper 13, lower 5, largest 19
    // and smallest 1. With 4 significant figures these show as 13.00 and 19.00 but as 5.000 and
    // 1.000.
    const QStringList converted{"Dbl", "y=2x+1", "kPa", "13.00", "5.000", "19.00", "1.000"};
    const struct {
        const char* name;
        int button;  // 追加, or 編集 of the first row, whose definition the channel uses
    } cases[] = {{"added", DlgScaleExprSetup::IdAdd}, {"edited", DlgScaleExprSetup::IdEdit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the model through McrInitApp, so the second case does not see the first
        // case's channel or definition.
        model->ExecuteCmd(true, std::make_shared<McrInitApp>());
        LoadChannels(1);  // values 0 to 9
        const std::shared_ptr<AppCh> channel = model->channels[0];
        // The limits are raw values; the expected texts are their converted forms.
        ASSERT_EQ(channel->SetLimits(6, 2), 0);
        const bool editing = c.button == DlgScaleExprSetup::IdEdit;
        if (editing)
            channel->SetScaleExpr(model->scaleExprInfo.list[0]);

        DlgScaleExprSetup dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kDeadlineMs));
        if (editing) {
            QAbstractItemView& list = dialog.GetList();
            // The first row is clicked in the viewport so the selection goes through the view as a
            // user's would; Edit acts on the selected row.
            testsupport::ClickAt(*list.viewport(), list.visualRect(list.model()->index(0, 0)).center());
        }
        ASSERT_TRUE(testsupport::RunWithModal<DlgScaleExprInput>(
            [&] { EXPECT_TRUE(ClickOn(Item<QToolButton>(dialog, c.button))); },
            [&](DlgScaleExprInput& input) {
                typeOver(Item<QLineEdit>(input, DlgScaleExprInput::IdName), "Dbl");
                typeOver(Item<QLineEdit>(input, DlgScaleExprInput::IdSlope), "2");
                typeOver(Item<QLineEdit>(input, DlgScaleExprInput::IdIntercept), "1");
                typeOver(Item<QLineEdit>(input, DlgScaleExprInput::IdFigures), "4");
                typeOver(Item<QComboBox>(input, DlgScaleExprInput::IdUnit), "kPa");
                EXPECT_TRUE(ClickOn(Item<QPushButton>(input, 1)));
            }));
        EXPECT_TRUE(ClickOn(Item<QPushButton>(dialog, 1)));
        ASSERT_FALSE(dialog.isVisible());
        const auto& list = model->scaleExprInfo.list;
        // Add appends the new definition at the end, while Edit changes the first row's object in
        // place.
        const std::shared_ptr<PrmScaleExpr> accepted = editing ? list.front() : list.back();
        ASSERT_EQ(accepted->name, QStringLiteral("Dbl"));
        if (!editing)
            model->ExecuteCmd(true, std::make_shared<McrChSetScaleExpr>(std::vector{channel}, accepted));
        EXPECT_EQ(shown(), converted);

        // The second check of shown() follows a reset and a reload from this saved file, so the
        // conversion must survive that round trip.
        const QString path = dataDir.filePath(QStringLiteral("scaled.kmf"));
        ASSERT_EQ(model->fileManager.SaveKmf(path).code, 0);
        model->ExecuteCmd(true, std::make_shared<McrInitApp>());
        ASSERT_EQ(model->fileManager.LoadFiles({path}).size(), 1u);
        ASSERT_EQ(model->channels.size(), 1u);
        EXPECT_EQ(shown(), converted) << "opened again";
    }
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ScaleExprSetupTest, AFailedWriteIsReported)
{
    // The missing directory is not created here, so the write made at OK fails.
    model->scaleExprInfo.path = dataDir.filePath(QStringLiteral("missing/ScaleExprInfo.dat"));
    DlgScaleExprSetup dialog;
    Pick(dialog, 0);
    dialog.OnDelete();
    dialog.accept();
    // The deletion stays in the model's list, down from 3 to 2, even though the write fails, and
    // exactly one message reports the failure.
    EXPECT_EQ(model->scaleExprInfo.list.size(), 2u);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("失敗しました。(530, 1)"));
}

}  // namespace
