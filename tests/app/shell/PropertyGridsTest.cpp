#include "CommandFixture.h"
#include "PopupDriver.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/McrAxisCmds.h"
#include "app/core/McrChCmds.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ResourceDll.h"
#include "kits/propgrid/PGPBase.h"
#include "kits/propgrid/PGPColor.h"
#include "app/shell/DlgPopupAxisScale.h"
#include "app/shell/PGCAxis.h"
#include "app/shell/PGCCh.h"
#include "app/shell/PGPAppItems.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisDrawer.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/GChStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/ScrollBar.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <variant>

namespace {

using appcoretest::CommandFixture;
using vngGraph::Axis;

constexpr std::int64_t kStart = 1700000000000;  // ms UTC

// The pane's part in a step: its refresh hook makes the grid re-read its objects.
class PaneRefresh : public appcoretest::RecordingRefresh {
public:
    void RefreshProperty() override
    {
        RecordingRefresh::RefreshProperty();
        if (grid && grid->IsValid())
            grid->Refresh();
    }

    PGCProperty* grid = nullptr;
};

// A grid made in a window the size of a pane, its rows found by their names' ids, edited as the
// user does.
template <class Grid>
class GridTest : public CommandFixture {
protected:
    GridTest()
    {
        window.resize(380, 760);
        grid.Create(&window);
        grid.setGeometry(0, 0, 380, 760);
        window.show();
        pane.grid = &grid;
    }

    template <class Row = vngMFC::PGPBase>
    Row* RowOf(unsigned int id) const
    {
        auto* row = dynamic_cast<Row*>(grid.FindItemByData(id));
        EXPECT_NE(row, nullptr) << id;
        return row;
    }
    QString Shown(unsigned int id) const { return RowOf<CMFCPropertyGridProperty>(id)->FormatProperty(); }
    bool Visible(unsigned int id) const { return RowOf<CMFCPropertyGridProperty>(id)->IsVisible(); }

    // Types the text into the row's in-place edit and presses Enter.
    void Type(CMFCPropertyGridProperty& row, const QString& text)
    {
        grid.SetCurSel(&row);
        ASSERT_TRUE(grid.EditItem(&row));
        QLineEdit* edit = row.GetInPlaceWnd();
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        ASSERT_TRUE(testsupport::FocusOn(*edit));
        testsupport::PressKey(Qt::Key_Return);
    }
    // A value chosen in a list or a pop-up: the row takes it and tells its grid.
    void Choose(CMFCPropertyGridProperty& row, const QVariant& value)
    {
        row.SetValue(value);
        grid.OnPropertyChanged(&row);
    }

    std::size_t Steps() const { return model->history.GetPosition(); }

    // A key pressed, or a text typed, in a row's pop-up.
    using Key = std::variant<Qt::Key, QString>;
    struct PopupKeys {
        unsigned int id;                 // the row
        std::vector<Key> keys;           // pressed before Return or Escape
        std::function<QString()> read;   // the setting as the test compares it
        QString after;                   // what Return leaves
    };
    // Each row's pop-up, opened by a click on the row's button, holds the keyboard from its
    // opening: the keys, each sent to the widget that holds the focus then, work in it; Escape
    // closes it with nothing changed, Return applies what the keys did in one step.
    void ExpectPopupsTakeTheKeys(const std::vector<PopupKeys>& rows)
    {
        for (const PopupKeys& row : rows) {
            for (const Qt::Key last : {Qt::Key_Escape, Qt::Key_Return}) {
                SCOPED_TRACE(testing::Message() << row.id << (last == Qt::Key_Return ? " Return" : " Escape"));
                const QString before = row.read();
                const std::size_t steps = Steps();
                std::vector<Key> keys = row.keys;
                keys.emplace_back(last);
                PressInPopup(*RowOf<CMFCPropertyGridProperty>(row.id), keys);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                const bool applied = last == Qt::Key_Return;
                EXPECT_EQ(row.read(), applied ? row.after : before);
                EXPECT_EQ(Steps(), steps + (applied ? 1 : 0));
            }
        }
    }
    // Chooses the row by a click on its value, opens its pop-up by a click on its button and
    // presses the keys there.
    void PressInPopup(CMFCPropertyGridProperty& row, const std::vector<Key>& keys)
    {
        const auto middle = [](const CRect& rect) {
            return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        };
        const CRect value = grid.GetValueRect(&row);
        ASSERT_FALSE(IsRectEmpty(value));
        testsupport::ClickAt(*grid.viewport(), middle(value));
        const QPoint button = middle(grid.GetButtonRect(&row));
        const bool opened = testsupport::RunWithModal<QWidget>(
            [&] { testsupport::ClickAt(*grid.viewport(), button); },
            [&](QWidget& popup) {
                ASSERT_TRUE(testsupport::WaitUntilItHoldsTheKeyboard(popup));
                for (const Key& key : keys) {
                    QWidget* focus = QApplication::focusWidget();
                    ASSERT_TRUE(focus && popup.isAncestorOf(focus))
                        << "the keys go to " << (focus ? focus->metaObject()->className() : "no widget");
                    if (const auto* text = std::get_if<QString>(&key))
                        QTest::keyClicks(focus, *text);
                    else
                        QTest::keyClick(focus, std::get<Qt::Key>(key));
                }
            });
        EXPECT_TRUE(opened);
    }

    void KeepPicture(const QString& name)
    {
        QApplication::processEvents();
        KeepPictureForReview(window.grab().toImage(), name);
    }

    // What the grid draws: every row shown whole writes its name, and its value when it has one,
    // and a colour row with a colour shows a swatch of it.
    void ExpectRowsDrawn()
    {
        QApplication::processEvents();
        const QImage image = grid.viewport()->grab().toImage();
        int rows = 0;
        for (CMFCPropertyGridProperty* row : grid.GetVisibleRows()) {
            const CRect whole = grid.GetRowRect(row);
            if (IsRectEmpty(whole) || whole.bottom > image.height())
                continue;
            ++rows;
            SCOPED_TRACE(row->GetName().toStdString());
            EXPECT_GT(Ink(image, grid.GetNameRect(row)), 0);
            if (!row->IsGroup() && !row->FormatProperty().isEmpty()) {
                EXPECT_GT(Ink(image, grid.GetValueRect(row)), 0) << row->FormatProperty().toStdString();
            }
            auto* color = dynamic_cast<vngMFC::PGPColor*>(row);
            if (color && !color->IsMixed() && !color->IsTransparent()) {
                EXPECT_GT(Count(image, grid.GetValueRect(row), color->GetColor()), 0);
            }
        }
        EXPECT_GE(rows, 5);
    }
    // The pixels of the cell that differ from its background, its most common colour; the grid's
    // lines along the cell's right and bottom edges left out.
    static int Ink(const QImage& image, const CRect& cell)
    {
        std::map<QRgb, int> colors;
        for (int y = cell.top; y < cell.bottom - 1; ++y)
            for (int x = cell.left; x < cell.right - 1; ++x)
                ++colors[image.pixel(x, y)];
        int background = 0;
        int all = 0;
        for (const auto& [color, n] : colors) {
            background = std::max(background, n);
            all += n;
        }
        return all - background;
    }
    static int Count(const QImage& image, const CRect& cell, COLORREF color)
    {
        const QRgb wanted = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
        int n = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                n += image.pixel(x, y) == wanted;
        return n;
    }

    QWidget window;
    Grid grid;
    PaneRefresh pane;
};

// t1 and t2 of °C on the left Y axis, h of % on the right one; a conversion y = 2x with three
// significant figures in the application's list.
class PGCChTest : public GridTest<PGCCh> {
protected:
    PGCChTest()
    {
        Load({MakeMinutes("t1", 13, kStart, 10), MakeMinutes("t2", 13, kStart, 10),
              MakeMinutes("h", 208, kStart, 5)});
        twice = std::make_shared<PrmScaleExpr>();
        twice->name = QStringLiteral("twice");
        twice->inputSlope = QStringLiteral("2");
        twice->inputIntercept = QStringLiteral("0");
        twice->Compute();
        twice->fromRecordedData = 1;
        twice->expression.significantFigures = 3;
        model->scaleExprInfo.list.push_back(twice);
    }

    void Show(std::vector<int> positions)
    {
        grid.channels.clear();
        for (const int position : positions)
            grid.channels.push_back(model->channels.at(static_cast<std::size_t>(position)));
        grid.Refresh();
    }
    AppCh& Ch(int position) const { return *model->channels.at(static_cast<std::size_t>(position)); }

    std::shared_ptr<PrmScaleExpr> twice;
};

// Each editable row: an edit through the grid changes every shown channel in one step, and its
// undo gives back the old values, which the grid then shows.
TEST_F(PGCChTest, EachEditIsOneStepOverTheShownChannels)
{
    struct Case {
        unsigned int id;
        std::vector<int> shown;
        std::function<void(CMFCPropertyGridProperty&)> edit;
        std::function<QString(const AppCh&)> read;  // the setting as the test compares it
        QString after;
    };
    const auto number = [](int (*read)(const vngGraph::GCh*)) {
        return [read](const AppCh& channel) { return QString::number(read(&channel)); };
    };
    const Case cases[] = {
        {2249, {0, 1}, [&](auto& row) { Type(row, QStringLiteral("  室温  ")); }, FormatChName,
         QStringLiteral("室温")},
        {2225, {0, 1}, [&](auto& row) { Type(row, QStringLiteral("3")); },
         [](const AppCh& channel) { return QString::number(channel.GetDecimalPlaces()); }, QStringLiteral("3")},
        {2263, {0},
         [&](auto& row) {
             auto& limit = static_cast<PGPChLimit&>(row);
             limit.upper = 40.0;
             limit.lower = 5.0;
             grid.OnPropertyChanged(&limit);
         },
         [](const AppCh& channel) {
             return QStringLiteral("%1/%2").arg(channel.GetUpperLimit()).arg(channel.GetLowerLimit());
         },
         QStringLiteral("40/5")},
        {2255, {0, 1},
         [&](auto& row) {
             const auto offset = static_cast<PGPChScaleExpr&>(row).listOffset;
             Choose(row, offset + static_cast<int>(model->scaleExprInfo.list.size()) - 1);
         },
         [](const AppCh& channel) { return channel.GetScaleExpr()->name; }, QStringLiteral("twice")},
        {2219, {0, 1},
         [&](auto& row) {
             const auto& axes = static_cast<PGPChAxisY&>(row).axes;
             Choose(row, static_cast<int>(std::find(axes.begin(), axes.end(), YAxis(1)) - axes.begin()));
         },
         [&](const AppCh& channel) { return QString::number(AxisId(channel.GetAxisY())); },
         QString::number(AxisId(YAxis(1)))},
        {2221, {0, 1},
         [&](auto& row) {
             static_cast<vngMFC::PGPColor&>(row).SetColor(RGB(10, 20, 30));
             grid.OnPropertyChanged(&row);
         },
         number([](const vngGraph::GCh* channel) { return int(vngGraph::GChStuff::GetLineColor(channel)); }),
         QString::number(RGB(10, 20, 30))},
        {2241, {0, 1}, [&](auto& row) { Type(row, QStringLiteral("5")); }, number(vngGraph::GChStuff::GetLineWidth),
         QStringLiteral("5")},
        {2235, {0, 1}, [&](auto& row) { Choose(row, 3); }, number(vngGraph::GChStuff::GetLineStyle),
         QStringLiteral("3")},
        {2237, {0, 1}, [&](auto& row) { Choose(row, 2); }, number(vngGraph::GChStuff::GetSymbol),
         QStringLiteral("2")},
        {2239, {0, 1}, [&](auto& row) { Type(row, QStringLiteral("17")); }, number(vngGraph::GChStuff::GetSymbolDist),
         QStringLiteral("17")},
    };
    // Set decimal places, which an undo gives back as they were (unset ones come back as 1).
    for (const int position : {0, 1})
        Ch(position).SetDecimalPlaces(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Show(c.shown);
        const QString shownBefore = Shown(c.id);
        const QStringList before = Describe();
        const std::size_t steps = Steps();
        c.edit(*RowOf<CMFCPropertyGridProperty>(c.id));
        EXPECT_EQ(Steps(), steps + 1);
        for (const int position : c.shown)
            EXPECT_EQ(c.read(Ch(position)), c.after) << position;
        EXPECT_NE(Describe(), before);

        model->Undo();
        EXPECT_EQ(Describe(), before);
        EXPECT_EQ(Shown(c.id), shownBefore);
    }
}

// Every kind of pop-up editor of the channel rows: the alarm limits, the line colour's palette
// and the line style's list.
TEST_F(PGCChTest, EveryPopupTakesTheKeysAsItOpens)
{
    const auto& palette = vngMFC::PGPColor::paletteColors;
    vngGraph::GChStuff::CreateCmdSetColor(palette[3], model->channels[0])->Do();
    Show({0});
    const auto number = [](double value) { return QString::number(value); };
    ExpectPopupsTakeTheKeys({
        // The upper limit switched on and typed into its field before the conversion (the one after
        // it serves only a conversion that came with the recorded data).
        {2263, {Qt::Key_Space, Qt::Key_Tab, QStringLiteral("40")}, [&] { return number(Ch(0).GetUpperLimit()); },
         number(40.0)},
        // From the colour's swatch one to the right and one row down, in the palette's 7 columns.
        {2221, {Qt::Key_Right, Qt::Key_Down},
         [&] { return number(vngGraph::GChStuff::GetLineColor(&Ch(0))); }, number(palette[11])},
        {2235, {Qt::Key_Down}, [&] { return number(vngGraph::GChStuff::GetLineStyle(&Ch(0))); }, number(1)},
    });
}

TEST_F(PGCChTest, RowsOfSeveralChannels)
{
    vngGraph::GChStuff::CreateCmdSetColor(RGB(200, 0, 0), model->channels[1])->Do();
    Show({0, 1});
    // Differing names and colours show the mixed text; the colour row no swatch of either.
    ASSERT_NE(FormatChName(Ch(0)), FormatChName(Ch(1)));
    for (const unsigned int id : {2249u, 2221u})
        EXPECT_EQ(Shown(id), vngMFC::mixedText) << id;
    EXPECT_TRUE(RowOf<vngMFC::PGPColor>(2221)->IsMixed());
    // Limits are set for one channel at a time.
    EXPECT_TRUE(RowOf(2263)->readOnly);
    EXPECT_TRUE(RowOf(2243)->readOnly);
    // What they share shows as one value.
    EXPECT_EQ(Shown(2261), FormatChUnit(Ch(0)));

    // One choice of colour colours both.
    auto* color = RowOf<vngMFC::PGPColor>(2221);
    color->SetColor(RGB(0, 120, 0));
    grid.OnPropertyChanged(color);
    for (const int position : {0, 1})
        EXPECT_EQ(vngGraph::GChStuff::GetLineColor(&Ch(position)), RGB(0, 120, 0)) << position;
    EXPECT_FALSE(color->IsMixed());

    Show({0});
    EXPECT_FALSE(RowOf(2263)->readOnly);
    EXPECT_EQ(Shown(2249), FormatChName(Ch(0)));
}

TEST_F(PGCChTest, DecimalPlacesAndConversion)
{
    Show({0});
    // Unset decimal places read as 1, and without a conversion they are the row shown.
    EXPECT_EQ(Shown(2225), QStringLiteral("1"));
    EXPECT_TRUE(Visible(2225));
    EXPECT_FALSE(Visible(2574));

    // The statistics follow the decimal places at once, before any refresh of the pane.
    pane.grid = nullptr;
    Type(*RowOf(2225), QStringLiteral("4"));
    EXPECT_EQ(Shown(2245), FormatChStat1(Ch(0)));
    EXPECT_EQ(Shown(2247), FormatChStat2(Ch(0)));
    EXPECT_EQ(Shown(2215), FormatChStat3(Ch(0)));
    EXPECT_TRUE(Shown(2245).endsWith(QStringLiteral(".0000"))) << Shown(2245).toStdString();

    // A conversion in use shows its significant figures instead.
    Ch(0).SetScaleExpr(twice);
    grid.Refresh();
    EXPECT_FALSE(Visible(2225));
    EXPECT_TRUE(Visible(2574));
    EXPECT_EQ(Shown(2574), QStringLiteral("3"));
}

TEST_F(PGCChTest, ValidityAndTargets)
{
    // An empty list changes no row and is valid.
    Show({0});
    const QString name = Shown(2249);
    grid.channels.clear();
    grid.Refresh();
    EXPECT_EQ(Shown(2249), name);
    EXPECT_TRUE(grid.IsValid());

    Show({0, 2});
    EXPECT_TRUE(grid.ContainsTarget(model->channels[2]));
    EXPECT_FALSE(grid.ContainsTarget(model->channels[1]));
    EXPECT_FALSE(grid.ContainsTarget(YAxis(0)));
    EXPECT_EQ(grid.GetTitle(), QStringLiteral("チャンネル"));

    // A shown channel deleted, and back by undo.
    model->ExecuteCmd(true, std::make_shared<McrChDelete>(std::vector{2}));
    EXPECT_FALSE(grid.IsValid());
    model->Undo();
    EXPECT_TRUE(grid.IsValid());

    // The graph's channels are the application's.
    grid.SetGraphChannels({model->channels[1]});
    ASSERT_EQ(grid.channels.size(), 1u);
    EXPECT_EQ(grid.channels[0], model->channels[1]);
}

TEST_F(PGCChTest, Picture)
{
    Ch(0).SetLimits(30.0, 10.0);
    vngGraph::GChStuff::CreateCmdSetColor(RGB(200, 40, 0), model->channels[0])->Do();
    Show({0});
    KeepPicture(QStringLiteral("property_channel_grid.png"));
    ExpectRowsDrawn();
}

// The graph's time axis, its left Y axis with the two °C channels and a second left Y axis.
class PGCAxisTest : public GridTest<PGCAxis> {
protected:
    PGCAxisTest()
    {
        Load({MakeMinutes("t1", 13, kStart, 10), MakeMinutes("t2", 13, kStart, 10)});
        graph->GetAxes()->AddAxis(0, graph->GetFactory()->CreateAxisY1());
    }

    void Show(std::vector<std::shared_ptr<Axis>> list)
    {
        grid.axes = std::move(list);
        grid.Refresh();
    }
};

TEST_F(PGCAxisTest, TimeAndValueAxesShowTheirRows)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Axis>()> axis;
        const char* second;  // the second and third range rows' names
        const char* third;
        bool valueRows;      // decimal places, number intervals and unit group
    };
    const Case cases[] = {
        {"time", [&] { return XAxis(); }, "開始", "終了", false},
        {"value", [&] { return YAxis(0); }, "軸の最大値", "軸の最小値", true},
        {"time again", [&] { return XAxis(); }, "開始", "終了", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto axis = c.axis();
        vngGraph::AxisStuff::CreateAxisCmdSetScaleDrawType(1, axis)->Do();
        vngGraph::AxisStuff::CreateAxisCmdSetSubscaleDrawType(1, axis)->Do();
        Show({axis});
        EXPECT_EQ(RowOf(2134)->GetName(), QString::fromUtf8(c.second));
        EXPECT_EQ(RowOf(2136)->GetName(), QString::fromUtf8(c.third));
        EXPECT_EQ(Visible(2158), c.valueRows);
        EXPECT_EQ(Visible(2468), c.valueRows);
        EXPECT_EQ(Visible(2470), c.valueRows);
        EXPECT_EQ(Visible(2481), !c.valueRows);
        EXPECT_EQ(Visible(2483), !c.valueRows);
        EXPECT_EQ(RowOf<CMFCPropertyGridProperty>(2577)->GetParent()->IsVisible(), c.valueRows);
        // A time axis's start shows its minimum.
        EXPECT_EQ(RowOf<PGPAxisRange>(2134)->displayKind, c.valueRows ? 1 : 2);
        EXPECT_EQ(RowOf<PGPAxisRange>(2136)->displayKind, c.valueRows ? 2 : 1);
    }
}

TEST_F(PGCAxisTest, ScaleDrawTypeShowsItsIntervalAtOnce)
{
    vngGraph::AxisStuff::CreateAxisCmdSetScaleDrawType(1, YAxis(0))->Do();
    Show({YAxis(0)});
    ASSERT_TRUE(Visible(2468));
    Choose(*RowOf(2464), 0);
    EXPECT_FALSE(Visible(2468));
    Choose(*RowOf(2464), 3);
    EXPECT_TRUE(Visible(2468));
}

TEST_F(PGCAxisTest, EditsOfOneRowEach)
{
    const auto axis = YAxis(0);
    Show({axis});
    // A number step of 0 is automatic: sent as -1.
    std::size_t steps = Steps();
    Choose(*RowOf(2468), 0.0);
    EXPECT_EQ(axis->GetScaleBand(), -1.0);
    EXPECT_EQ(Steps(), steps + 1);

    // An emptied unit is refused: no step, the row shows the unit again.
    const QString unit = vngGraph::AxisStuff::GetUnitText(axis);
    ASSERT_FALSE(unit.isEmpty());
    steps = Steps();
    Type(*RowOf(2576), QStringLiteral("  "));
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(vngGraph::AxisStuff::GetUnitText(axis), unit);
    EXPECT_EQ(Shown(2576), unit);

    // A range edit: one step of the automatic-range and the range commands.
    auto* range = RowOf<PGPAxisRange>(2134);
    range->whole = 0;
    range->minimum = -5.0;
    range->maximum = 45.0;
    steps = Steps();
    const QStringList before = Describe();
    grid.OnPropertyChanged(range);
    ASSERT_EQ(Steps(), steps + 1);
    const auto* step = dynamic_cast<const Mcr*>(model->history.Undo().get());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(PartNames(*step), (QStringList{"AxisCmdSetAutoRange", "AxisCmdSetAxisRange"}));
    EXPECT_EQ(Describe(), before);
    model->Redo();
    EXPECT_EQ(axis->GetAutoRange(), 0);
    // The other range rows follow at once.
    EXPECT_EQ(RowOf<PGPAxisRange>(2136)->minimum, -5.0);
    EXPECT_EQ(RowOf<PGPAxisRange>(2138)->whole, 0);

    // The time step's pop-up reports its change twice: one step.
    Show({XAxis()});
    steps = Steps();
    auto* date = RowOf(2481);
    Choose(*date, 20);
    grid.OnPropertyChanged(date);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(XAxis()->GetScaleBand(), 20.0);
}

// Every kind of pop-up editor of the axis rows: the title's text, the value and time ranges, the
// number and time intervals and a list.
TEST_F(PGCAxisTest, EveryPopupTakesTheKeysAsItOpens)
{
    const auto y = YAxis(0);
    const auto x = XAxis();
    for (const auto& axis : {x, y})
        vngGraph::AxisStuff::CreateAxisCmdSetScaleDrawType(1, axis)->Do();
    const auto range = [](const std::shared_ptr<Axis>& axis) {
        return [axis] {
            return QStringLiteral("%1 %2 .. %3")
                .arg(axis->GetAutoRange())
                .arg(axis->GetScrollBar()->GetDisplayMin(), 0, 'f')
                .arg(axis->GetScrollBar()->GetDisplayMax(), 0, 'f');
        };
    };
    const auto band = [](const std::shared_ptr<Axis>& axis) {
        return [axis] { return QString::number(axis->GetScaleBand()); };
    };

    Show({y});
    ExpectPopupsTakeTheKeys({
        {2140, {QStringLiteral("VR-Cellar")}, [&] { return vngGraph::AxisStuff::GetTitleText(y); },
         QStringLiteral("VR-Cellar")},
        // The given range chosen, then its maximum and minimum typed.
        {2134, {Qt::Key_Down, Qt::Key_Tab, QStringLiteral("80"), Qt::Key_Tab, QStringLiteral("-20")}, range(y),
         QStringLiteral("0 -20.000000 .. 80.000000")},
        {2468, {Qt::Key_Down, Qt::Key_Tab, QStringLiteral("5")}, band(y), QStringLiteral("5")},
        {2464, {Qt::Key_Down}, [&] { return QString::number(y->GetAxisDrawer()->GetScaleDrawType()); },
         QStringLiteral("2")},
    });

    // The given range chosen, then the year of its start, in November 2023, typed: a year earlier.
    Show({x});
    const double start = x->GetScrollBar()->GetDisplayMin();
    const double end = x->GetScrollBar()->GetDisplayMax();
    ExpectPopupsTakeTheKeys({
        {2134, {Qt::Key_Down, Qt::Key_Tab, QStringLiteral("2022")}, range(x),
         QStringLiteral("0 %1 .. %2").arg(start - 365 * 86400.0, 0, 'f').arg(end, 0, 'f')},
        // From the automatic step, which offers one hour (level 19), to the level after it.
        {2481, {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Down}, band(x), QStringLiteral("20")},
    });
}

// The interval rows' pop-ups take only the steps the first axis can label: an interval of
// 0.0001 on an axis of one decimal place over 0 .. 100 is refused and nothing changes.
TEST_F(PGCAxisTest, IntervalsTheAxisCannotLabelAreRefused)
{
    const auto axis = YAxis(0);
    axis->SetAutoRange(0);
    axis->SetRange(0.0, 100.0);
    vngGraph::AxisStuff::CreateAxisCmdSetScaleDrawType(1, axis)->Do();
    Show({axis});
    const std::size_t steps = Steps();
    const struct {
        unsigned int row;
        const char* bound;  // the smallest step its pop-up names
    } rows[] = {{2468, "0.1"}, {2470, "0.010001"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        bool refused = false;
        QString tip;
        shelltest::PopupDriver<DlgPopupAxisScaleValue> type(&grid, [&](DlgPopupAxisScaleValue& popup) {
            auto* fixed = shelltest::Control<QRadioButton>(popup, DlgPopupAxisScaleValue::IdFixed);
            ASSERT_TRUE(testsupport::ClickOn(*fixed));
            shelltest::Control<QLineEdit>(popup, DlgPopupAxisScaleValue::IdEdit)->setText(QStringLiteral("0.0001"));
            QPushButton* ok = popup.findChild<QPushButton*>(QStringLiteral("1"));
            refused = !ok->isEnabled();
            tip = ok->toolTip();
            popup.reject();
        });
        RowOf<PGPAxisScaleValue>(row.row)->OnClickButton(QPoint());
        EXPECT_EQ(type.runs, 1);
        EXPECT_TRUE(refused);
        EXPECT_TRUE(tip.contains(QString::fromLatin1(row.bound))) << tip.toStdString();
    }
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(axis->GetScaleBand(), 0.0);
}

TEST_F(PGCAxisTest, SeveralAxesEditTheFirst)
{
    const auto first = YAxis(0);
    const auto second = YAxis(1);
    vngGraph::AxisStuff::CreateAxisCmdSetTitleFontName(QStringLiteral("Noto Serif CJK JP"), second)->Do();
    Show({first, second});
    EXPECT_EQ(Shown(2144), vngMFC::mixedText);
    EXPECT_EQ(Shown(2146), QString::number(vngGraph::AxisStuff::GetTitleFontSize(first)));

    Choose(*RowOf(2146), 20);
    EXPECT_EQ(vngGraph::AxisStuff::GetTitleFontSize(first), 20);
    EXPECT_NE(vngGraph::AxisStuff::GetTitleFontSize(second), 20);

    // Switches have their own commands; the first axis again.
    Choose(*RowOf(2209), 1);
    EXPECT_TRUE(first->GetAxisTitle()->IsVisible());
    EXPECT_FALSE(second->GetAxisTitle()->IsVisible());
}

TEST_F(PGCAxisTest, ValidityAndTargets)
{
    const auto added = YAxis(0);
    Show({added});
    EXPECT_TRUE(grid.IsValid());
    EXPECT_TRUE(grid.ContainsTarget(added));
    EXPECT_FALSE(grid.ContainsTarget(XAxis()));
    EXPECT_EQ(grid.GetTitle(), QStringLiteral("軸"));

    model->ExecuteCmd(true, std::make_shared<McrAxisDelete>(graph, added));
    EXPECT_FALSE(grid.IsValid());
    model->Undo();
    EXPECT_TRUE(grid.IsValid());

    Show({XAxis()});
    EXPECT_TRUE(grid.IsValid());
}

TEST_F(PGCAxisTest, Picture)
{
    Show({YAxis(0)});
    KeepPicture(QStringLiteral("property_axis_grid.png"));
    ExpectRowsDrawn();
}

}  // namespace
