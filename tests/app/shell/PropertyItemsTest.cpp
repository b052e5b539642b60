/*
 * Tests the property-grid row items that edit channels and axes, and the pop-up dialogs those rows
 * open. PropertyItemsTest puts rows into a PGCBase grid inside a window and records every row that
 * the grid's change handler reports, so a test can count the reports that one pop-up edit
 * produces. A PopupDriver is created before a row's OnClickButton; when the row opens its pop-up,
 * the driver's lambda acts on it and accepts or rejects it, and runs counts how often that
 * happened. PopupTest shows each pop-up on its own, keeps a picture of it and checks validation
 * through the OK button's enabled state and tool tip. Controls are reached by their numeric ids
 * through Control.
 */
#include "CommandFixture.h"
#include "PopupDriver.h"

#include "app/core/AppFormat.h"
#include "app/core/AppUtility.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ResourceDll.h"
#include "kits/propgrid/PGCBase.h"
#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPNumber.h"
#include "kits/propgrid/PGPString.h"
#include "app/shell/DlgPopupAxisRange.h"
#include "app/shell/DlgPopupAxisScale.h"
#include "app/shell/DlgPopupChLimit.h"
#include "app/shell/DlgPopupMenuInputText.h"
#include "app/shell/EditSimplePopupMenu.h"
#include "app/shell/PGPAppItems.h"
#include "app/shell/WndVarnelGraph_Factory.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/LabelFormat.h"
#include "core/graph/ScrollBar.h"
#include "kits/propgrid/PropGridFixture.h"
#include "platform/widgets/DialogItems.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/PlainTextField.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>

#include <cfloat>
#include <climits>
#include <functional>

namespace {

using appcoretest::CommandFixture;

using shelltest::Control;
using shelltest::PopupDriver;

// The tests find a dialog's OK button by the object name "1"; findChild gives null when a dialog
// has no child of that name.
QPushButton* OkButton(QWidget& dialog)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("1"));
}

// A grid in a window, counting the rows it reports as changed.
class PropertyItemsTest : public CommandFixture {
protected:
    // The grid is created with the window as its parent and is sized to the window, so the rows
    // have room to lay out before any test clicks on them.
    PropertyItemsTest()
    {
        window.resize(360, 300);
        grid = new vngMFC::PGCBase(&window);
        grid->resize(360, 300);
        // Each report is appended in order, and tests clear the vector between phases, so a count
        // always refers to the single action just taken.
        grid->changeHandler = [this](CMFCPropertyGridProperty* prop) { reports.push_back(prop); };
        window.show();
        // The pending events are handled here so that the window is shown and laid out before the
        // first test step runs.
        QApplication::processEvents();
    }

    // The grid takes the item, and the same pointer is returned with its own type T so the test
    // can keep calling that row's specific members.
    template <class T>
    T* Add(T* item)
    {
        grid->AddProperty(item);
        return item;
    }

    // A Y axis of its own added to the graph's right side.
    std::shared_ptr<vngGraph::Axis> AddRightAxis()
    {
        // This gives the graph a second Y axis besides the one the loaded channels use, so a row
        // that spans several channels can find them on differing axes.
        const auto axis = graph->GetFactory()->CreateAxisY2();
        graph->GetAxes()->AddAxis(0, axis);
        return axis;
    }

    QWidget window;
    vngMFC::PGCBase* grid = nullptr;
    // The rows that the grid's change handler reported, in the order it reported them.
    std::vector<CMFCPropertyGridProperty*> reports;
};

TEST_F(PropertyItemsTest, AxisRowShowsTheSharedAxisOrTheMixedText)
{
    LoadChannels(3);
    auto* item = Add(new PGPChAxisY(QStringLiteral("axis")));
    const auto& channels = model->channels;
    const auto first = channels[0]->GetAxisY();
    ASSERT_TRUE(first);
    item->SetChannels(channels);
    // All three channels share channel 0's Y axis, so the row shows that axis's caption and
    // selects it.
    EXPECT_EQ(item->FormatProperty(), FormatAxisCaption(first));
    EXPECT_EQ(item->GetSelectedAxis(), first);

    const auto other = AddRightAxis();
    channels[2]->SetAxisY(other);
    item->SetChannels(channels);
    // Once channel 2 is on the other axis, the channels disagree and the row shows the mixed text.
    // Its options still match its axes list one for one.
    EXPECT_EQ(item->FormatProperty(), vngMFC::mixedText);
    EXPECT_EQ(item->GetOptions().size(), item->axes.size());
    item->SetChannels({channels[2]});
    EXPECT_EQ(item->GetSelectedAxis(), other);

    // A value equal to axes.size() is one past the last index, so the row selects no axis.
    item->SetValue(int(item->axes.size()));
    EXPECT_FALSE(item->GetSelectedAxis());
    // An empty channel list is treated as a serious error rather than as an empty row.
    EXPECT_THROW(item->SetChannels({}), SeriousError);
}

TEST_F(PropertyItemsTest, ScaleConversionRowOffersOnlyARecordedConversionOfItsOwn)
{
    LoadChannels(2);
    const auto& channels = model->channels;
    // This conversion is parsed from its text form, and the channel then holds it as one of its
    // own rather than one taken from the application's list.
    const auto recorded = ParseScaleExprText(QStringLiteral("2\n1\n3\nV"));
    ASSERT_TRUE(recorded);
    channels[0]->SetScaleExpr(recorded);
    auto listed = std::make_shared<PrmScaleExpr>();
    listed->name = QStringLiteral("Ridge gauge");
    listed->inputSlope = QStringLiteral("4");
    listed->inputIntercept = QStringLiteral("0");
    ASSERT_EQ(listed->Compute(), 0);
    listed->fromRecordedData = 1;
    model->scaleExprInfo.list.push_back(listed);

    auto* item = Add(new PGPChScaleExpr(QStringLiteral("expr")));
    item->SetChannels({channels[0]});
    // Channel 0 has its own recorded conversion, so two fixed entries come before the list (offset
    // 2). With one listed conversion that makes 2 + 1 = 3 options.
    EXPECT_EQ(item->listOffset, 2);
    EXPECT_EQ(item->GetOptions().size(), 3u);
    EXPECT_EQ(item->FormatProperty(), FormatScaleExpr(recorded));
    EXPECT_EQ(item->GetSelectedExpression(), recorded);

    channels[1]->SetScaleExpr(listed);
    item->SetChannels({channels[1]});
    // Without a recorded conversion, only one entry comes before the list: 1 + 1 = 2 options.
    EXPECT_EQ(item->listOffset, 1);
    EXPECT_EQ(item->GetOptions().size(), 2u);
    EXPECT_EQ(item->GetSelectedExpression(), listed);
    EXPECT_TRUE(item->FormatProperty().endsWith(QStringLiteral(" (Ridge gauge)")));

    item->SetChannels(channels);
    EXPECT_EQ(item->FormatProperty(), vngMFC::mixedText);

    // A value of 7 is past every option, so the row falls back to the built-in conversion and
    // reports its value as 0.
    item->SetValue(7);
    EXPECT_EQ(item->GetSelectedExpression(), model->scaleExprInfo.builtIn);
    EXPECT_EQ(item->GetValue().toInt(), 0);
}

TEST_F(PropertyItemsTest, TimeStepTexts)
{
    auto* item = Add(new PGPAxisScaleDate(QStringLiteral("step")));
    const struct {
        int value;
        const char* text;
    } rows[] = {{-5, "自動"}, {0, "自動"}, {1, "10 年"}, {4, "1 年"}, {8, "1ヶ月"}, {13, "1 日"}, {19, "1 時間"},
                {27, "1 分"}, {35, "1 秒"}, {36, ""}, {40, ""}};
    // Zero and negative values read as automatic, and codes from 36 upward have no text. Each case
    // is set and then formatted independently of the others.
    for (const auto& row : rows) {
        item->SetValue(row.value);
        EXPECT_EQ(item->FormatProperty(), QString::fromUtf8(row.text)) << row.value;
    }
}

TEST_F(PropertyItemsTest, TimeStepPopupOpensOnTheValueAndReportsTwice)
{
    auto* item = Add(new PGPAxisScaleDate(QStringLiteral("step")));
    item->SetValue(-5);
    // With -5 the row is automatic, so the pop-up opens with radio 425 checked, the list disabled
    // and the list showing its own entry.
    PopupDriver<DlgPopupAxisScaleDate> choose(grid, [](DlgPopupAxisScaleDate& popup) {
        EXPECT_TRUE(Control<QRadioButton>(popup, 425)->isChecked());
        auto* combo = Control<QComboBox>(popup, 665);
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_EQ(combo->currentText(), QStringLiteral("6ヶ月"));
        ASSERT_TRUE(testsupport::ClickOn(*Control<QRadioButton>(popup, 439)));
        combo->setCurrentIndex(19);  // code 20
        popup.accept();
    });
    // The driver's lambda runs inside this call, so the checks that follow see the value the
    // accepted pop-up left.
    item->OnClickButton(QPoint());
    EXPECT_EQ(choose.runs, 1);
    EXPECT_EQ(item->GetValue().toInt(), 20);
    EXPECT_EQ(item->FormatProperty(), QStringLiteral("30 分"));
    // The row's text changed (the grid's report) and the item reports once more.
    EXPECT_EQ(reports.size(), 2u);

    // A level the list lacks opens on one hour; Cancel keeps the value.
    reports.clear();
    // Code 40 lies beyond the list's codes, so the pop-up opens on one hour (code 19). Rejecting
    // it leaves 40 in place and reports nothing.
    item->SetValue(40);
    PopupDriver<DlgPopupAxisScaleDate> cancel(grid, [](DlgPopupAxisScaleDate& popup) {
        EXPECT_EQ(Control<QComboBox>(popup, 665)->currentText(), QStringLiteral("1 時間"));
        popup.reject();
    });
    item->OnClickButton(QPoint());
    EXPECT_EQ(cancel.runs, 1);
    EXPECT_EQ(item->GetValue().toInt(), 40);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PropertyItemsTest, NumberStepRow)
{
    auto* item = Add(new PGPAxisScaleValue(QStringLiteral("step")));
    // DBL_MAX formats as an empty text, and a negative step formats as automatic.
    item->SetValue(DBL_MAX);
    EXPECT_EQ(item->FormatProperty(), QString());
    item->SetValue(-5.0);
    EXPECT_EQ(item->FormatProperty(), QStringLiteral("自動"));
    PopupDriver<DlgPopupAxisScaleValue> fix(grid, [](DlgPopupAxisScaleValue& popup) {
        EXPECT_TRUE(Control<QRadioButton>(popup, 425)->isChecked());
        // The automatic pop-up still has a step text in its edit, which the test replaces with 2.5
        // after switching to the fixed radio.
        EXPECT_EQ(Control<QLineEdit>(popup, 385)->text(), QStringLiteral("5.0"));
        ASSERT_TRUE(testsupport::ClickOn(*Control<QRadioButton>(popup, 439)));
        Control<QLineEdit>(popup, 385)->setText(QStringLiteral("2.5"));
        popup.accept();
    });
    item->OnClickButton(QPoint());
    EXPECT_EQ(fix.runs, 1);
    EXPECT_EQ(item->GetValue().toDouble(), 2.5);
    EXPECT_EQ(item->FormatProperty(), QStringLiteral("2.5"));
    EXPECT_EQ(reports.size(), 2u);

    // OK on the same step is no change.
    reports.clear();
    // Accepting the unchanged step of 2.5 counts as no change, so neither the grid nor the item
    // reports the row.
    PopupDriver<DlgPopupAxisScaleValue> same(grid, [](DlgPopupAxisScaleValue& popup) { popup.accept(); });
    item->OnClickButton(QPoint());
    EXPECT_EQ(same.runs, 1);
    EXPECT_EQ(item->GetValue().toDouble(), 2.5);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PropertyItemsTest, RangeRowsTakeThePopupsRange)
{
    LoadChannels(1);
    const auto axis = model->channels[0]->GetAxisY();
    ASSERT_TRUE(axis);
    axis->SetAutoRange(0);
    axis->SetRange(-20.0, 80.0);
    auto* mode = Add(new PGPAxisRange(QStringLiteral("mode"), 0));
    auto* maximum = Add(new PGPAxisRange(QStringLiteral("max"), 1));
    // Both rows read the same axis. Index 0 is the mode row and index 1 is the maximum row, and
    // both keep the whole range the pop-up returns.
    for (PGPAxisRange* item : {mode, maximum})
        item->SetAxis(axis);
    EXPECT_EQ(mode->FormatProperty(), QStringLiteral("表示範囲を指定する"));
    EXPECT_EQ(maximum->FormatProperty(), axis->GetLabelFormat()->Format(80.0));

    // The maximum's text changes: the grid's report alone.
    PopupDriver<DlgPopupAxisValueRange> raise(grid, [](DlgPopupAxisValueRange& popup) {
        Control<QLineEdit>(popup, DlgPopupAxisValueRange::IdMaximum)->setText(QStringLiteral("150"));
        popup.accept();
    });
    maximum->OnClickButton(QPoint());
    EXPECT_EQ(raise.runs, 1);
    EXPECT_EQ(maximum->maximum, 150.0);
    // Only the maximum was typed, so the minimum stays at the axis's -20.
    EXPECT_EQ(maximum->minimum, -20.0);
    EXPECT_TRUE(maximum->IsModified());
    EXPECT_EQ(reports, std::vector<CMFCPropertyGridProperty*>{maximum});

    // The mode row's text stays: the item reports itself.
    reports.clear();
    PopupDriver<DlgPopupAxisValueRange> lower(grid, [](DlgPopupAxisValueRange& popup) {
        Control<QLineEdit>(popup, DlgPopupAxisValueRange::IdMinimum)->setText(QStringLiteral("-40"));
        popup.accept();
    });
    mode->OnClickButton(QPoint());
    EXPECT_EQ(lower.runs, 1);
    EXPECT_EQ(mode->minimum, -40.0);
    EXPECT_EQ(reports, std::vector<CMFCPropertyGridProperty*>{mode});
}

TEST_F(PropertyItemsTest, LimitRow)
{
    LoadChannels(2);
    const auto& channels = model->channels;
    ASSERT_EQ(channels[0]->SetLimits(50.0, -10.0), 0);
    auto* upper = Add(new PGPChLimit(QStringLiteral("upper"), 0));
    // Channel 0 has limits 50/-10 and channel 1 has none, so the row shows the mixed text. With
    // two channels it is read-only, and its button opens nothing.
    upper->SetChannels(channels);
    EXPECT_TRUE(upper->readOnly);
    EXPECT_EQ(upper->FormatProperty(), vngMFC::mixedText);
    upper->OnClickButton(QPoint());  // read-only: nothing opens
    // Channel 1's lower limit still differs (-DBL_MAX against -10), but both uppers are now 50, so
    // the upper row shows channel 0's value.
    ASSERT_EQ(channels[1]->SetLimits(50.0, -DBL_MAX), 0);
    upper->SetChannels(channels);
    EXPECT_EQ(upper->FormatProperty(), FormatChUpperLimit(*channels[0]));

    upper->SetChannels({channels[0]});
    EXPECT_FALSE(upper->readOnly);
    PopupDriver<DlgPopupChLimit> edit(grid, [](DlgPopupChLimit& popup) {
        Control<QLineEdit>(popup, DlgPopupChLimit::IdUpperBefore)->setText(QStringLiteral("30"));
        popup.accept();
    });
    upper->OnClickButton(QPoint());
    EXPECT_EQ(edit.runs, 1);
    EXPECT_EQ(upper->upper, 30.0);
    // Only the upper limit was typed, so the lower one keeps channel 0's -10.
    EXPECT_EQ(upper->lower, -10.0);
    EXPECT_TRUE(upper->IsModified());
    // The text follows the channel, which the grid's command changes: the item reports itself.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PropertyItemsTest, TextRow)
{
    auto* item = Add(new PGPInputText(QStringLiteral("title"), QStringLiteral("Kessel")));
    PopupDriver<DlgPopupMenuInputText> type(grid, [](DlgPopupMenuInputText& popup) {
        Control<QLineEdit>(popup, 385)->setText(QStringLiteral("Kessel Nord"));
        popup.accept();
    });
    item->OnClickButton(QPoint());
    EXPECT_EQ(type.runs, 1);
    EXPECT_EQ(item->GetValue().toString(), QStringLiteral("Kessel Nord"));
    EXPECT_EQ(reports.size(), 1u);

    reports.clear();
    // With allowEmpty at 0, an emptied text that is accepted is refused: the value stays and no
    // row is reported.
    item->allowEmpty = 0;
    PopupDriver<DlgPopupMenuInputText> empty(grid, [](DlgPopupMenuInputText& popup) {
        Control<QLineEdit>(popup, 385)->clear();
        popup.accept();
    });
    item->OnClickButton(QPoint());
    EXPECT_EQ(item->GetValue().toString(), QStringLiteral("Kessel Nord"));
    EXPECT_TRUE(reports.empty());
}

// Ending the edit of a pop-up row by a click into another field of the window, after its pop-up
// closed with a value or without one (Escape, a click outside), leaves the focus in that field:
// the keys typed next go there, and the row's button is up.
TEST_F(PropertyItemsTest, LeavingAPopupRowForAnotherFieldLeavesTheFocusThere)
{
    const struct {
        const char* name;
        std::function<void(DlgPopupMenuInputText&, QLineEdit& after)> act;
        QString value;
    } cases[] = {
        {"a text confirmed by Return",
         [](DlgPopupMenuInputText& popup, QLineEdit&) {
             ASSERT_TRUE(testsupport::FocusOn(*Control<QLineEdit>(popup, DlgPopupMenuInputText::IdEdit)));
             testsupport::TypeText(QStringLiteral("Nord"));
             testsupport::PressKey(Qt::Key_Return);
         },
         QStringLiteral("Nord")},
        {"closed by Escape", [](DlgPopupMenuInputText&, QLineEdit&) { testsupport::PressKey(Qt::Key_Escape); },
         QStringLiteral("Kessel")},
        {"closed by a click outside",
         [](DlgPopupMenuInputText&, QLineEdit& after) {
             // The open pop-up takes the click and closes; the field is not pressed.
             testsupport::ClickAt(after, after.rect().center());
         },
         QStringLiteral("Kessel")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own grid window, so the focus and button state left by one case
        // cannot carry into the next.
        GridWindow w(true);
        auto* item = w.Add(new PGPInputText(QStringLiteral("title"), QStringLiteral("Kessel")));
        w.ClickValue(*item);
        ASSERT_TRUE(item->IsInPlaceEditing());
        PopupDriver<DlgPopupMenuInputText> driver(w.grid, [&](DlgPopupMenuInputText& popup) { c.act(popup, *w.after); });
        w.ClickButton(*item);
        EXPECT_EQ(driver.runs, 1);
        // Whichever way the pop-up closed, the row's button must be up again before the focus
        // moves on.
        EXPECT_FALSE(item->m_bButtonIsDown);

        w.ExpectLeftForTheFieldAfter(*item);
        EXPECT_EQ(item->GetValue().toString(), c.value);
    }
}

TEST_F(PropertyItemsTest, RowFactoriesAndTheChangedColours)
{
    // The factory takes the row's name from resource 2134 and stores 2134 as the row's data, which
    // is how grids find their rows by id.
    vngMFC::PGPNumber* number = NewPGPNumber(2134, 2135);
    grid->AddProperty(number);
    EXPECT_EQ(number->GetName(), LoadResString(2134));
    EXPECT_EQ(number->GetData(), 2134u);
    // The extremes of int and -1 are typed into the in-place edit and must come back whole after
    // the edit ends.
    for (int value : {INT_MIN, INT_MAX, -1}) {
        grid->SetCurSel(number);
        grid->EditItem(number);
        ASSERT_TRUE(number->GetInPlaceWnd());
        number->GetInPlaceWnd()->setText(QString::number(value));
        grid->EndEditItem(true);
        EXPECT_EQ(number->GetValue().toInt(), value);
    }

    vngMFC::PGPColor* color = NewPGPColor(2136, 2137);
    EXPECT_EQ(color->changedName, 0u);
    EXPECT_EQ(color->changedValue, 0u);
    EXPECT_EQ(color->automaticLabel, QStringLiteral("m_name_transparent_button"));

    auto* outer = new CMFCPropertyGridProperty(QStringLiteral("outer"));
    auto* inner = new CMFCPropertyGridProperty(QStringLiteral("inner"));
    vngMFC::PGPString* text = NewPGPString(2134, 2135);
    inner->AddSubItem(text);
    inner->AddSubItem(color);
    outer->AddSubItem(inner);
    grid->AddProperty(outer);
    color->changedValue = RGB(255, 0, 0);
    // The reset walks the groups down to their nested sub-items and also covers top-level rows,
    // clearing every changed colour, including the red just set.
    ResetPropertyGridSubItems(*grid);
    EXPECT_EQ(text->changedName, 0u);
    EXPECT_EQ(text->changedValue, 0u);
    EXPECT_EQ(color->changedValue, 0u);
    EXPECT_EQ(number->changedName, 0u);

    // A channel type with an ampersand shows whole as the value's tool tip.
    auto* type = new PGPChType(QStringLiteral("type"));
    grid->AddProperty(type);
    type->SetValue(QStringLiteral("VR-71 Temp & Hum"));
    // The value's tool tip shows the type text as it stands, ampersand included.
    EXPECT_EQ(type->GetValueTooltip(), QStringLiteral("VR-71 Temp & Hum"));
}

// The pop-ups shown as their owners show them, for their controls and validation.
class PopupTest : public CommandFixture {
protected:
    template <class T>
    void Open(T& popup, const char* picture)
    {
        // The pending events are handled so that the pop-up is laid out and drawn before it is
        // grabbed for the picture.
        popup.show();
        QApplication::processEvents();
        KeepPictureForReview(popup.grab().toImage(), QString::fromUtf8(picture));
    }
};

TEST_F(PopupTest, ValueRangeValidation)
{
    LoadChannels(1);
    const auto axis = model->channels[0]->GetAxisY();
    axis->SetAutoRange(0);
    DlgPopupAxisValueRange popup;
    popup.axis = axis;
    Open(popup, "popup-523-value-range.png");
    QPushButton* ok = OkButton(popup);
    const QString tip = LoadResString(2106);
    const struct {
        const char* maximum;
        const char* minimum;
        bool valid;
    } rows[] = {{"10", "10", false}, {"1e2", "-5", true}, {"1e999", "0", false}, {"5", "-1e999", false},
                {"abc", "0", false}, {"", "0", false}, {"0.5", "-0.5", true},
                // Ends whose every digit the number labels write exactly (up to 2^53).
                {"1e300", "0", false}, {"9007199254740992", "-9007199254740992", true},
                {"1e16", "0", false}, {"0", "-1e16", false}};
    for (const auto& row : rows) {
        // Edit 407 holds the maximum and edit 393 the minimum. Every row sets both edits, so one
        // row's values never carry into the next.
        Control<QLineEdit>(popup, 407)->setText(QString::fromUtf8(row.maximum));
        Control<QLineEdit>(popup, 393)->setText(QString::fromUtf8(row.minimum));
        // Equal ends, an overflow such as 1e999, non-numbers and empty texts are refused. So are
        // ends beyond 2^53 = 9007199254740992, such as 1e16 or 1e300.
        EXPECT_EQ(ok->isEnabled(), row.valid) << row.maximum << " " << row.minimum;
        // A refusal shows resource text 2106 as the tool tip, and a valid range clears it.
        EXPECT_EQ(ok->toolTip(), row.valid ? QString() : tip) << row.maximum;
    }
    // The whole range needs no valid numbers and is a change even when it equals the range.
    ASSERT_TRUE(testsupport::ClickOn(*Control<QRadioButton>(popup, 425)));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(popup, 407)->isEnabled());
    popup.accept();
    // Radio 425 chooses the whole range, which disables the edits. Accepting it counts as changed
    // and takes its ends from WholeRangeOfAxis.
    EXPECT_TRUE(popup.changed);
    EXPECT_EQ(popup.whole, 1);
    const auto whole = WholeRangeOfAxis(axis);
    EXPECT_EQ(popup.minimum, whole.first);
    EXPECT_EQ(popup.maximum, whole.second);
}

TEST_F(PopupTest, DateRangeBeyond2038InDisplayTime)
{
    LoadChannels(1);
    const auto axis = XAxis();
    axis->SetAutoRange(1);
    // 2050-06-01 00:00:00 to 2050-06-02 12:30:15 on the axis's time line.
    const double start = 2537654400.0;
    // 131415 s = 36 h 30 min 15 s, so the end falls at 12:30:15 on the next day.
    const double end = start + 131415.0;
    axis->SetRange(start, end);
    // Format 4 matches DatePattern(4), "MMM/dd/yyyy", hence the "Jun/01/2050" texts below.
    model->dateInfo.SetDateTimeFormat(4);
    model->dateInfo.daylight = true;
    DlgPopupAxisDateRange popup;
    popup.axis = axis;
    Open(popup, "popup-522-date-range.png");
    // The axis is on automatic range, so the date edits stay disabled until radio 439 chooses a
    // given range.
    EXPECT_FALSE(Control<QDateEdit>(popup, 374)->isEnabled());
    ASSERT_TRUE(testsupport::ClickOn(*Control<QRadioButton>(popup, 439)));
    // One hour later in the daylight-saving display, the month in English.
    EXPECT_EQ(Control<QDateEdit>(popup, 374)->text(), QStringLiteral("Jun/01/2050"));
    EXPECT_EQ(Control<QTimeEdit>(popup, 486)->text(), QStringLiteral("01:00:00"));
    EXPECT_EQ(Control<QDateEdit>(popup, 373)->text(), QStringLiteral("Jun/02/2050"));
    EXPECT_EQ(Control<QTimeEdit>(popup, 485)->text(), QStringLiteral("13:30:15"));
    EXPECT_EQ(Control<QDateEdit>(popup, 374)->minimumDate(), QDate(1970, 1, 1));
    EXPECT_EQ(Control<QDateEdit>(popup, 374)->maximumDate(), QDate(9999, 12, 31));

    QPushButton* ok = OkButton(popup);
    EXPECT_TRUE(ok->isEnabled());
    // An end date before the start refuses OK with resource text 2106, and moving the end back to
    // June 2 enables OK again.
    Control<QDateEdit>(popup, 373)->setDate(QDate(2050, 5, 31));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(ok->toolTip(), LoadResString(2106));
    Control<QDateEdit>(popup, 373)->setDate(QDate(2050, 6, 2));
    EXPECT_TRUE(ok->isEnabled());
    popup.accept();
    // Read back through the inverse: both ends as they were, only the mode changed.
    EXPECT_TRUE(popup.changed);
    EXPECT_EQ(popup.whole, 0);
    EXPECT_EQ(popup.start, start);
    EXPECT_EQ(popup.end, end);
}

TEST_F(PopupTest, DatePatterns)
{
    const char* patterns[] = {"yyyy/MM/dd", "dd/MM/yyyy", "dd/MM/yyyy", "yyyy/MMM/dd", "MMM/dd/yyyy", "dd/MMM/yyyy"};
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(DlgPopupAxisDateRange::DatePattern(index), QString::fromUtf8(patterns[index])) << index;
    // Index 8 is outside 0..5 and falls back to the first pattern.
    EXPECT_EQ(DlgPopupAxisDateRange::DatePattern(8), QStringLiteral("yyyy/MM/dd"));
}

TEST_F(PopupTest, LimitValidation)
{
    LoadChannels(1);
    const auto channel = model->channels[0];
    DlgPopupChLimit popup(channel);
    Open(popup, "popup-524-limits.png");
    // Checkbox 370 switches the upper limit on and 351 the lower one. Edits 674 and 394 take the
    // limits, and 408 is the edit linked through a conversion.
    auto* upperCheck = Control<QCheckBox>(popup, 370);
    auto* lowerCheck = Control<QCheckBox>(popup, 351);
    EXPECT_FALSE(upperCheck->isChecked());
    EXPECT_FALSE(Control<QLineEdit>(popup, 674)->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(popup, 408)->isEnabled());
    ASSERT_TRUE(testsupport::ClickOn(*upperCheck));
    ASSERT_TRUE(testsupport::ClickOn(*lowerCheck));
    EXPECT_TRUE(Control<QLineEdit>(popup, 674)->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(popup, 408)->isEnabled());  // no recorded conversion

    QPushButton* ok = OkButton(popup);
    const struct {
        const char* upper;
        const char* lower;
        unsigned int reason;  // 0: valid
    } rows[] = {{"", "0", 2073},         {"x", "0", 2076},   {"1e999", "0", 2076}, {"10", " ", 2072},
                {"10", "1e", 2074},      {"10", "20", 2075}, {"20", "10", 0},      {" 20 ", "-10", 0},
                {"2e1", "20", 0}};
    for (const auto& row : rows) {
        Control<QLineEdit>(popup, 674)->setText(QString::fromUtf8(row.upper));
        Control<QLineEdit>(popup, 394)->setText(QString::fromUtf8(row.lower));
        const QString reason = row.reason ? LoadResString(row.reason) : QString();
        // Each case sets one reason: 2073 for an empty upper, 2076 for an upper that is not a
        // number or overflows, 2072 for a blank lower, 2074 for a malformed lower, 2075 for a
        // lower above the upper. Spaces around a number and equal limits are accepted.
        EXPECT_EQ(popup.reason, reason) << row.upper << " " << row.lower;
        EXPECT_EQ(ok->isEnabled(), row.reason == 0) << row.upper;
        EXPECT_EQ(ok->toolTip(), reason) << row.upper;
    }
    // The last row, "2e1" and "20", leaves both limits at 20.
    EXPECT_EQ(popup.upper, 20.0);
    EXPECT_EQ(popup.lower, 20.0);
    // Limits the Celsius type holds (-273.0 to 3000.0); shown in Fahrenheit, that range in °F.
    const struct {
        int unit;
        const char* upper;
        const char* lower;
        const char* reason;
    } outside[] = {{13, "99999", "0", "上限値は -273.0 から 3000.0 の範囲で入力して下さい。"},
                   {13, "3000", "-273", ""},
                   {13, "10", "-273.1", "下限値は -273.0 から 3000.0 の範囲で入力して下さい。"},
                   {14, "5432", "-459.4", ""},
                   {14, "5433", "0", "上限値は -459.4 から 5432.0 の範囲で入力して下さい。"}};
    // 3000 °C is 3000 × 1.8 + 32 = 5432 °F, and -273 °C is -491.4 + 32 = -459.4 °F, so unit 14
    // checks the same range in Fahrenheit.
    for (const auto& row : outside) {
        ASSERT_TRUE(channel->SetViewUnit(row.unit));
        Control<QLineEdit>(popup, 674)->setText(QString::fromUtf8(row.upper));
        Control<QLineEdit>(popup, 394)->setText(QString::fromUtf8(row.lower));
        EXPECT_EQ(popup.reason, QString::fromUtf8(row.reason)) << row.upper << " " << row.lower;
        EXPECT_EQ(ok->isEnabled(), *row.reason == 0) << row.upper;
    }
    // Unit 13 is set again and both limits are reset to a valid 20/20 before the checkbox test
    // below.
    ASSERT_TRUE(channel->SetViewUnit(13));
    Control<QLineEdit>(popup, 674)->setText(QStringLiteral("20"));
    Control<QLineEdit>(popup, 394)->setText(QStringLiteral("20"));
    // Unchecked sides are no limits; Cancel gives back the starting limits.
    ASSERT_TRUE(testsupport::ClickOn(*upperCheck));
    EXPECT_EQ(popup.upper, DBL_MAX);
    popup.reject();
    // The fresh channel has no limits, so after Cancel both values equal the channel's own.
    EXPECT_EQ(popup.upper, channel->GetUpperLimit());
    EXPECT_EQ(popup.lower, channel->GetLowerLimit());
}

TEST_F(PopupTest, LimitsThroughARecordedConversion)
{
    LoadChannels(1);
    const auto channel = model->channels[0];
    channel->SetScaleExpr(ParseScaleExprText(QStringLiteral("-2\n10\n3\nV")));
    DlgPopupChLimit popup(channel);
    Open(popup, "popup-524-limits-converted.png");
    // A recorded conversion sets exchange and enables the linked edit 408.
    EXPECT_TRUE(popup.exchange);
    ASSERT_TRUE(testsupport::ClickOn(*Control<QCheckBox>(popup, 370)));
    EXPECT_TRUE(Control<QLineEdit>(popup, 408)->isEnabled());
    Control<QLineEdit>(popup, 674)->setText(QStringLiteral("3"));
    // The expected texts fit y = -2x + 10: the recorded 3 gives 4, shown with three significant
    // figures.
    EXPECT_EQ(Control<QLineEdit>(popup, 408)->text(), QStringLiteral("4.00"));  // three significant figures
    EXPECT_TRUE(OkButton(popup)->isEnabled());
    // The converted upper limit is the recorded lower one.
    EXPECT_EQ(popup.upper, DBL_MAX);
    EXPECT_EQ(popup.lower, 3.0);
    // Going back, 0 in the converted edit gives (0 - 10) / -2 = 5 in the recorded edit. A text
    // that is not a number empties the other edit.
    Control<QLineEdit>(popup, 408)->setText(QStringLiteral("0"));
    EXPECT_EQ(Control<QLineEdit>(popup, 674)->text().toDouble(), 5.0);
    Control<QLineEdit>(popup, 674)->setText(QStringLiteral("a"));
    EXPECT_EQ(Control<QLineEdit>(popup, 408)->text(), QString());
}

TEST_F(PopupTest, FlatConversionEmptiesTheLinkedEdit)
{
    LoadChannels(1);
    const auto channel = model->channels[0];
    channel->SetScaleExpr(ParseScaleExprText(QStringLiteral("0\n5\n3\nV")));
    DlgPopupChLimit popup(channel);
    Open(popup, "popup-524-limits-flat.png");
    ASSERT_TRUE(testsupport::ClickOn(*Control<QCheckBox>(popup, 370)));
    Control<QLineEdit>(popup, 674)->setText(QStringLiteral("7"));
    // With a slope of 0, every recorded value gives 5.00, and a converted value has no recorded
    // one, so that edit is emptied.
    EXPECT_EQ(Control<QLineEdit>(popup, 408)->text(), QStringLiteral("5.00"));
    Control<QLineEdit>(popup, 408)->setText(QStringLiteral("6"));
    EXPECT_EQ(Control<QLineEdit>(popup, 674)->text(), QString());
}

TEST_F(PopupTest, StepValidation)
{
    DlgPopupAxisScaleValue popup(nullptr);
    popup.automatic = false;
    popup.step = 2.5;
    popup.stepText = QStringLiteral("2.5");
    Open(popup, "popup-568-step.png");
    QPushButton* ok = OkButton(popup);
    const struct {
        const char* text;
        bool valid;
    } rows[] = {{"0", false}, {"1e-7", false}, {"abc", false}, {"1e999", false}, {"", false},
                {"1e-6", true}, {"2.5E+3", true}, {"2.5", true}};
    // 0 and 1e-7 are refused but 1e-6 is accepted; overflows, empty texts and non-numbers are
    // refused too.
    for (const auto& row : rows) {
        Control<QLineEdit>(popup, 385)->setText(QString::fromUtf8(row.text));
        EXPECT_EQ(ok->isEnabled(), row.valid) << row.text;
    }
    // The steps the axis can label, from what the owner gives; a number outside names them.
    popup.minimumStep = 0.1;
    // These bounds stand for what an owner gives. Only a number outside them gets the tool tip
    // that names them; a non-number clears the tool tip.
    popup.maximumStep = 9007199254740992.0;
    const struct {
        const char* text;
        bool valid;
    } bounded[] = {{"0.0001", false}, {"0.1", true}, {"9007199254740992", true}, {"1e16", false}};
    for (const auto& row : bounded) {
        Control<QLineEdit>(popup, 385)->setText(QString::fromUtf8(row.text));
        EXPECT_EQ(ok->isEnabled(), row.valid) << row.text;
        EXPECT_EQ(ok->toolTip(), row.valid ? QString() : QStringLiteral("目盛間隔は 0.1 以上 9007199254740992 以下で指定して下さい。"))
            << row.text;
    }
    Control<QLineEdit>(popup, 385)->setText(QStringLiteral("abc"));
    EXPECT_TRUE(ok->toolTip().isEmpty());
    // Automatic takes any text.
    Control<QLineEdit>(popup, 385)->setText(QStringLiteral("1e999"));
    // Radio 425 chooses automatic, which enables OK whatever the edit holds, even 1e999.
    ASSERT_TRUE(testsupport::ClickOn(*Control<QRadioButton>(popup, 425)));
    EXPECT_TRUE(ok->isEnabled());
    ASSERT_TRUE(testsupport::ClickOn(*Control<QRadioButton>(popup, 439)));
    Control<QLineEdit>(popup, 385)->setText(QStringLiteral("2.5"));
    popup.accept();
    // Accepting the fixed step of 2.5 it already had counts as no change.
    EXPECT_FALSE(popup.changed);
    EXPECT_EQ(popup.step, 2.5);
}

TEST_F(PopupTest, TimeStepPopup)
{
    DlgPopupAxisScaleDate popup(nullptr);
    popup.automatic = false;
    popup.code = 40;
    Open(popup, "popup-569-time-step.png");
    // There are 35 codes. Code 40 is not among them, so the list opens at index 18, the name of
    // code 19.
    ASSERT_EQ(popup.codes.size(), 35u);
    EXPECT_EQ(Control<QComboBox>(popup, 665)->currentIndex(), 18);
    EXPECT_EQ(GetDlgItemString(popup, 665), DateScaleFormatName(19));
    ASSERT_TRUE(testsupport::ClickOn(*Control<QRadioButton>(popup, 425)));
    EXPECT_FALSE(Control<QComboBox>(popup, 665)->isEnabled());
    popup.accept();
    EXPECT_TRUE(popup.changed);
    EXPECT_TRUE(popup.automatic);
    // Switching to automatic is a change, and the code takes the list's current code, 19.
    EXPECT_EQ(popup.code, 19);
}

// A press outside commits the text pop-up and cancels the limit pop-up.
TEST_F(PopupTest, ClosingFromOutside)
{
    DlgPopupMenuInputText text;
    text.text = QStringLiteral("Kessel");
    Open(text, "popup-527-text.png");
    Control<QLineEdit>(text, 385)->setText(QStringLiteral("Kessel Süd"));
    // Closing the text pop-up accepts it with the typed text and marks it changed.
    text.close();
    EXPECT_EQ(text.result(), QDialog::Accepted);
    EXPECT_EQ(text.changed, 1);
    EXPECT_EQ(text.text, QStringLiteral("Kessel Süd"));

    LoadChannels(1);
    DlgPopupChLimit limits(model->channels[0]);
    Open(limits, "popup-524-closing.png");
    ASSERT_TRUE(testsupport::ClickOn(*Control<QCheckBox>(limits, 370)));
    Control<QLineEdit>(limits, 674)->setText(QStringLiteral("12"));
    EXPECT_EQ(limits.upper, 12.0);
    limits.close();
    EXPECT_EQ(limits.result(), QDialog::Rejected);
    // Closing the limit pop-up rejects it, and the upper limit returns to the channel's starting
    // DBL_MAX.
    EXPECT_EQ(limits.upper, DBL_MAX);
}

// The "SimpleEdit" menu's items as the edit allows them, on both kinds of edit.
TEST_F(PopupTest, SimpleEditMenuStates)
{
    using Menu = EditSimplePopupMenu;
    QLineEdit line;
    // The menu is created with the line edit as its parent, as the graph's editor comes with its
    // own menu.
    new Menu(&line);
    // The graph's in-place text editor comes with the menu.
    const std::unique_ptr<PlainTextField> graphEditor = WndVarnelGraph_Factory().CreateEdit();
    QPlainTextEdit& text = *graphEditor;
    // Each edit's window is activated so that the right clicks and the focus below reach the edit.
    for (QWidget* edit : {static_cast<QWidget*>(&line), static_cast<QWidget*>(&text)})
        ASSERT_TRUE(testsupport::ActivateWindowOf(*edit));
    struct Row {
        const char* name;
        std::function<void()> prepare;
        QWidget* clicked;  // where the right button opens the edit's menu
        std::vector<unsigned int> enabled;
    };
    const std::vector<Row> rows = {
        {"line fresh", [&] { line.setText(QStringLiteral("Pegel")); line.deselect(); }, &line,
         {Menu::CmdPaste, Menu::CmdSelectAll}},
        {"line typed and selected", [&] { line.insert(QStringLiteral("x")); line.selectAll(); }, &line,
         {Menu::CmdUndo, Menu::CmdCut, Menu::CmdCopy, Menu::CmdPaste, Menu::CmdClear, Menu::CmdSelectAll}},
        {"text fresh", [&] { text.setPlainText(QStringLiteral("Pegel")); }, text.viewport(),
         {Menu::CmdPaste, Menu::CmdSelectAll}},
        {"text typed and selected", [&] { text.insertPlainText(QStringLiteral("x")); text.selectAll(); },
         text.viewport(),
         {Menu::CmdUndo, Menu::CmdCut, Menu::CmdCopy, Menu::CmdPaste, Menu::CmdClear, Menu::CmdSelectAll}},
    };
    for (const Row& row : rows) {
        row.prepare();
        std::vector<unsigned int> enabled;
        int separators = 0;
        // The tracker stands in for showing the menu. It emits aboutToShow so the menu sets its
        // states, collects the enabled command ids and counts separators. Returning nullptr runs
        // no command.
        CContextMenuManager::SetTracker([&](QMenu& menu, const QPoint&) -> QAction* {
            Q_EMIT menu.aboutToShow();  // as the menu opening
            for (QAction* action : menu.actions()) {
                separators += action->isSeparator() ? 1 : 0;
                if (CommandId(action) != 0 && action->isEnabled())
                    enabled.push_back(CommandId(action));
            }
            return nullptr;
        });
        testsupport::ClickAt(*row.clicked, QPoint(2, 2), Qt::RightButton);
        // Both lists are sorted, so only the set of enabled commands is compared, not their order
        // in the menu.
        std::sort(enabled.begin(), enabled.end());
        std::vector<unsigned int> expected = row.enabled;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(enabled, expected) << row.name;
        EXPECT_EQ(separators, 2) << row.name;
    }

    // The chosen command and Ctrl+A act on the edit.
    line.setText(QStringLiteral("Pegel"));
    line.deselect();
    CContextMenuManager::SetTracker(
        [](QMenu& menu, const QPoint&) -> QAction* { return FindCommand(menu, Menu::CmdSelectAll); });
    testsupport::ClickAt(line, QPoint(2, 2), Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(line.selectedText(), QStringLiteral("Pegel"));
    // The tracker is cleared, so later menus are no longer intercepted.
    CContextMenuManager::SetTracker({});

    text.setPlainText(QStringLiteral("Pegel\nNord"));
    ASSERT_TRUE(testsupport::FocusOn(text));
    testsupport::PressKey(Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    // "Pegel\nNord" is 5 + 1 + 4 = 10 characters, the line break counting as one, so Ctrl+A
    // selected all of it.
    EXPECT_EQ(text.textCursor().selectedText().size(), 10);
}

}  // namespace
