// The library's own grid items and the property sets: texts, rotation, the pop-ups, the samples
// and the sets' rules.

#include "kits/propgrid/PGCBase.h"
#include "core/base/XmlElement.h"
#include "kits/propgrid/PropGridFixture.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/PGPPicturePopups.h"
#include "libs/defval/PropertySets.h"
#include "platform/draw/CDC.h"
#include "platform/widgets/PlainTextField.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/UserInput.h"
#include "support/TextFieldPaste.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vndefval;

// Tests the library's own property-grid items and its property sets inside a real grid: formatted
// texts, value rotation, the modal pop-ups behind each item's button, the drawn samples, and the
// show and hide rules between items of a set. The Items fixture makes a fresh 420 by 600 grid for
// every test, makes its window active, and appends to changed each item the grid reports as
// changed. Add puts an item into the grid and returns it typed. Pop-up tests open a pop-up by
// clicking the item's button through ClickButton, and act on it inside WhilePopupRuns while the
// modal loop runs.
class Items : public ::testing::Test {
protected:
    // The library's application object is set up once for the whole suite, before any item is
    // built.
    static void SetUpTestSuite() { InitOnce(); }

    void SetUp() override
    {
        // Each test gets its own grid, deleted in TearDown. The tests delete by hand only the
        // items they never added to a grid.
        grid = new vngMFC::PGCBase;
        grid->resize(420, 600);
        // The window a user works in: the active one.
        ASSERT_TRUE(testsupport::ActivateWindowOf(*grid));
        // Every change the grid reports is appended, so a test can clear the list and then count
        // the reports for one action.
        grid->changeHandler = [this](CMFCPropertyGridProperty* item) { changed.push_back(item); };
    }
    void TearDown() override { delete grid; }

    template <class Item>
    Item* Add(Item* item)
    {
        grid->AddProperty(item);
        return item;
    }

    // Runs `inside` once the next modal pop-up shows, while `open` runs it.
    static bool WhilePopupRuns(const std::function<void()>& open, const std::function<void(QDialog&)>& inside)
    {
        // Returns what RunWithModal returns; one test expects it to be true.
        return testsupport::RunWithModal<QDialog>(open, inside);
    }
    void ClickButton(CMFCPropertyGridProperty* item)
    {
        // The item is selected first. The click then lands two pixels right of and below the
        // top-left corner of its button rectangle, in the viewport's coordinates.
        grid->SetCurSel(item);
        const CRect button = grid->GetButtonRect(item);
        testsupport::ClickAt(*grid->viewport(), QPoint(button.left + 2, button.top + 2));
    }

    vngMFC::PGCBase* grid = nullptr;
    std::vector<CMFCPropertyGridProperty*> changed;
};

TEST_F(Items, PositionCodesRotateRowByRow)
{
    PGPTextAlignment* item = Add(MakeTextAlignmentItem());
    EXPECT_EQ(item->GetInt(), 0x11);
    EXPECT_EQ(item->FormatProperty(), QStringLiteral("左揃え（上）"));
    struct Case {
        int from;
        bool forward;
        int to;
    };
    // Worked rotation: forward from 0x11 gives 0x21, from 0x41 gives 0x12, and from 0x44 wraps to
    // 0x11. So the high hex digit steps 1 to 4 before the low one advances, and backward undoes
    // each step. An unknown code such as 5 rotates to 0. Every rotation is reported once to the
    // grid.
    for (const Case& c : {Case{0x44, true, 0x11}, {0x11, false, 0x44}, {0x11, true, 0x21}, {0x41, true, 0x12},
                          {0x12, false, 0x41}, {5, true, 0}}) {
        item->SetValue(c.from);
        changed.clear();
        item->OnRotateListValue(c.forward);
        EXPECT_EQ(item->GetInt(), c.to) << c.from;
        EXPECT_EQ(changed.size(), 1u);
    }
    // The loop left the value at 0, which has no text.
    EXPECT_EQ(item->FormatProperty(), QString());
    item->SetValue(0x24);
    EXPECT_EQ(item->FormatProperty(), QStringLiteral("中央揃え（下）"));

    PGPBallonLinePos* line = Add(MakeBallonLinePosItem());
    line->SetValue(qint64(0x100000042));  // the low 32 bits of a wider number
    EXPECT_EQ(line->FormatProperty(), QStringLiteral("右側（中央）"));
    // A read-only item ignores both rotation and its button click, so the value stays 0x42.
    line->readOnly = 1;
    line->OnRotateListValue(true);
    line->OnClickButton(QPoint());
    EXPECT_EQ(line->GetInt(), 0x42);
}

TEST_F(Items, AnchorAndListTexts)
{
    PGPAutoSizing* sizing = Add(MakeAutoSizingItem(1900));
    // The value is a set of edge bits 1, 2, 4 and 8, and its text joins the names of the set bits
    // in ascending bit order; 5, for instance, is bits 1 and 4. Values 16 and -1 lie outside and
    // have no text.
    const std::pair<int, const char16_t*> texts[] = {
        {0, u"なし"},     {1, u"左"},       {2, u"上"},       {4, u"右"},          {8, u"下"},         {3, u"左，上"},
        {5, u"左，右"},   {9, u"左，下"},   {6, u"上，右"},   {10, u"上，下"},     {12, u"右，下"},    {7, u"左，上，右"},
        {11, u"左，上，下"}, {13, u"左，右，下"}, {14, u"上，右，下"}, {15, u"左，上，右，下"}, {16, u""}, {-1, u""}};
    for (const auto& [value, text] : texts) {
        sizing->SetValue(value);
        EXPECT_EQ(sizing->FormatProperty(), QString::fromUtf16(text)) << value;
    }
    // This item has no list to rotate through, so rotation reports false.
    EXPECT_FALSE(sizing->OnRotateListValue(true));

    PGPLegendRowColumn* rows = Add(MakeRowColumnItem(154));
    EXPECT_EQ(rows->GetName(), QStringLiteral("行数"));
    // Zero has a text of its own, while 9 has none.
    rows->SetValue(0);
    EXPECT_EQ(rows->FormatProperty(), QStringLiteral("自動"));
    rows->SetValue(9);
    EXPECT_EQ(rows->FormatProperty(), QString());
    PGPGraphTitlePos* pos = Add(MakeGraphTitlePosItem());
    EXPECT_EQ(pos->GetOption(0), QStringLiteral("グラフの上側（左）"));
    EXPECT_EQ(pos->FormatProperty(), QStringLiteral("フリー"));
}

TEST_F(Items, AnchorPopupKeepsEdgesExclusiveAndCommitsOnLosingActivation)
{
    PGPAutoSizing* sizing = Add(MakeAutoSizingItem(2006));
    sizing->SetValue(5);
    // Finds an edge toggle in the pop-up by its id, which serves as the button's object name.
    const auto edge = [](QDialog& popup, int id) { return popup.findChild<QToolButton*>(QString::number(id)); };
    changed.clear();
    WhilePopupRuns([&] { ClickButton(sizing); },
                   [&](QDialog& popup) {
                       KeepPictureForReview(popup.grab().toImage(), QStringLiteral("defval_popup_2203.png"));
                       // Value 5 opens the pop-up with left and right checked and top unchecked.
                       ASSERT_TRUE(edge(popup, PGPAutoSizingPopup::IdLeft)->isChecked());
                       ASSERT_TRUE(edge(popup, PGPAutoSizingPopup::IdRight)->isChecked());
                       EXPECT_FALSE(edge(popup, PGPAutoSizingPopup::IdTop)->isChecked());
                       // A checked edge stays checked; top unchecks bottom and the other way.
                       ASSERT_TRUE(testsupport::ClickOn(*edge(popup, PGPAutoSizingPopup::IdLeft)));
                       EXPECT_TRUE(edge(popup, PGPAutoSizingPopup::IdLeft)->isChecked());
                       ASSERT_TRUE(testsupport::ClickOn(*edge(popup, PGPAutoSizingPopup::IdTop)));
                       ASSERT_TRUE(testsupport::ClickOn(*edge(popup, PGPAutoSizingPopup::IdBottom)));
                       EXPECT_FALSE(edge(popup, PGPAutoSizingPopup::IdTop)->isChecked());
                       ASSERT_TRUE(testsupport::ClickOn(*edge(popup, PGPAutoSizingPopup::IdLeft)));
                       popup.close();  // as a click elsewhere does
                   });
    // Trace from 5: the left click keeps bit 1, top adds 2, and bottom replaces top with 8. The
    // second left click still keeps bit 1, so closing commits 1, 4 and 8, which is 13.
    EXPECT_EQ(sizing->GetInt(), 1 | 4 | 8);
    EXPECT_FALSE(sizing->m_bButtonIsDown);
    // The grid reports the change once, when the editing ends: here at the latest (the offscreen
    // platform deactivates the application as the pop-up closes, which ends it already).
    grid->EndEditItem(true);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], sizing);
    EXPECT_TRUE(sizing->IsModified());

    // Escape leaves the value.
    WhilePopupRuns([&] { ClickButton(sizing); },
                   [&](QDialog& popup) {
                       ASSERT_TRUE(testsupport::ClickOn(*edge(popup, PGPAutoSizingPopup::IdTop)));
                       testsupport::PressKey(Qt::Key_Escape);
                   });
    // The top click inside the second pop-up is thrown away by Escape, so the value stays 13.
    EXPECT_EQ(sizing->GetInt(), 13);
}

TEST_F(Items, NineButtonPopupsEndWithTheClickedCode)
{
    PGPTextAlignment* alignment = Add(MakeTextAlignmentItem());
    PGPBallonLinePos* line = Add(MakeBallonLinePosItem());
    alignment->SetValue(0x22);
    WhilePopupRuns([&] { ClickButton(alignment); },
                   [&](QDialog& popup) {
                       // A pop-up's object name is its dialog id. Button 2505 is checked for the
                       // current 0x22, and each button's tool tip is the text of its code; 2504's
                       // matches the text shown earlier for 0x24.
                       EXPECT_EQ(popup.objectName(), QStringLiteral("2204"));
                       EXPECT_TRUE(popup.findChild<QToolButton*>(QStringLiteral("2505"))->isChecked());
                       EXPECT_EQ(popup.findChild<QToolButton*>(QStringLiteral("2504"))->toolTip(),
                                 QStringLiteral("中央揃え（下）"));
                       KeepPictureForReview(popup.grab().toImage(), QStringLiteral("defval_popup_2204.png"));
                       ASSERT_TRUE(testsupport::ClickOn(*popup.findChild<QToolButton*>(QStringLiteral("2504"))));
                   });
    // Clicking a button ends the pop-up with that button's code: 2504 gives 0x24 here, and 2519 in
    // the line pop-up gives 0x41.
    EXPECT_EQ(alignment->GetInt(), 0x24);
    WhilePopupRuns([&] { ClickButton(line); },
                   [&](QDialog& popup) {
                       EXPECT_EQ(popup.objectName(), QStringLiteral("2205"));
                       KeepPictureForReview(popup.grab().toImage(), QStringLiteral("defval_popup_2205.png"));
                       ASSERT_TRUE(testsupport::ClickOn(*popup.findChild<QToolButton*>(QStringLiteral("2519"))));
                   });
    EXPECT_EQ(line->GetInt(), 0x41);
}

TEST_F(Items, MultiLineEditor)
{
    PGPStringMultiLine* title = Add(MakeStringMultiLineItem(141, false));
    PGPStringMultiLine* box = Add(MakeStringMultiLineItem(233, true));
    title->SetValue(QStringLiteral("Tokyo\r\nVR-1"));
    // Item 141, made with false, carries a message for an empty text. Item 233, made with true,
    // trims a plain space and the ideographic space U+3000.
    EXPECT_EQ(title->tipEmpty.message, QStringLiteral("タイトルを入力して下さい。"));
    EXPECT_EQ(box->trimChars, QStringLiteral(" \u3000"));

    // Return breaks the line; the text goes out with CR LF and the grid hears of it at once.
    WhilePopupRuns([&] { ClickButton(title); },
                   [&](QDialog& popup) {
                       auto* edit = popup.findChild<QPlainTextEdit*>(QStringLiteral("385"));
                       ASSERT_TRUE(edit);
                       // Inside the editor the stored CR LF shows as a plain LF.
                       EXPECT_EQ(edit->toPlainText(), QStringLiteral("Tokyo\nVR-1"));
                       KeepPictureForReview(popup.grab().toImage(), QStringLiteral("defval_popup_527.png"));
                       ASSERT_TRUE(testsupport::FocusOn(*edit));
                       edit->moveCursor(QTextCursor::End);
                       testsupport::PressKey(Qt::Key_Return);
                       testsupport::TypeText(QStringLiteral("Osaka"));
                       // Closing the pop-up without Escape commits the text.
                       popup.close();
                   });
    EXPECT_EQ(title->GetValue().toString(), QStringLiteral("Tokyo\r\nVR-1\r\nOsaka"));
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.back(), title);

    // Empty: refused for the title, taken for a text box.
    const auto empty = [&](PGPStringMultiLine* item) {
        WhilePopupRuns([&] { ClickButton(item); },
                       [&](QDialog& popup) {
                           popup.findChild<QPlainTextEdit*>()->clear();
                           popup.close();
                       });
    };
    empty(title);
    // The title refuses the empty text and keeps its value; the box, made with true, accepts it.
    EXPECT_EQ(title->GetValue().toString(), QStringLiteral("Tokyo\r\nVR-1\r\nOsaka"));
    box->SetValue(QStringLiteral("x"));
    empty(box);
    EXPECT_EQ(box->GetValue().toString(), QString());

    // Typed into the grid, an empty text the title refuses, or a text trimmed to the value, is no
    // change.
    title->SetValue(QStringLiteral("VR-1"));
    changed.clear();
    // Two typed texts: an empty one the title refuses, and one with a leading space and a trailing
    // U+3000 that trims to the current value. Neither may reach changed.
    for (const QString& typed : {QString(), QStringLiteral(" VR-1\u3000")}) {
        ASSERT_TRUE(grid->EditItem(title));
        title->GetInPlaceWnd()->setText(typed);
        grid->EndEditItem(true);
        EXPECT_EQ(title->GetValue().toString(), QStringLiteral("VR-1"));
    }
    EXPECT_TRUE(changed.empty());

    // Characters XML cannot carry are dropped as they are typed or pasted, in the editor and in
    // the grid.
    WhilePopupRuns([&] { ClickButton(box); },
                   [&](QDialog& popup) {
                       auto* edit = popup.findChild<QPlainTextEdit*>();
                       edit->insertPlainText(QStringLiteral("a\u0001b\tc") + QChar(0xFFFF) + QChar(0xD800) + u'd');
                       // Worked case: the control U+0001, the noncharacter U+FFFF and the lone
                       // surrogate U+D800 are dropped and the tab is kept, leaving "ab\tcd".
                       EXPECT_EQ(edit->toPlainText(), QStringLiteral("ab\tcd"));
                       popup.close();
                   });
    EXPECT_EQ(box->GetValue().toString(), QStringLiteral("ab\tcd"));
    ASSERT_TRUE(grid->EditItem(box));
    box->GetInPlaceWnd()->end(false);
    box->GetInPlaceWnd()->insert(QStringLiteral("\u0008x\U0001F600"));
    // In the grid's own field the backspace character is dropped too. The emoji, a complete
    // surrogate pair, stays.
    EXPECT_EQ(box->GetInPlaceWnd()->text(), QStringLiteral("ab\tcdx\U0001F600"));

    // Escape keeps the text.
    WhilePopupRuns([&] { ClickButton(box); },
                   [&](QDialog& popup) {
                       popup.findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("gone"));
                       testsupport::PressKey(Qt::Key_Escape);
                   });
    // Only a difference from "gone" is checked: Escape discards what the editor held.
    EXPECT_NE(box->GetValue().toString(), QStringLiteral("gone"));
}

// The editor takes data without any format (an X clipboard that no program owns) by every way as
// nothing, and goes on; text pastes as before.
TEST_F(Items, MultiLineEditorPastesOnlyText)
{
    PGPStringMultiLine* box = Add(MakeStringMultiLineItem(233, true));
    box->SetValue(QStringLiteral("Door"));
    // Each way in kPasteWays gets its own pop-up. CheckPasteWay is told whether the pop-up is
    // still open so it can see that the editor goes on after the paste.
    for (const testsupport::PasteWay way : testsupport::kPasteWays)
        WhilePopupRuns([&] { ClickButton(box); },
                       [&](QDialog& popup) {
                           auto* edit = popup.findChild<QPlainTextEdit*>(QStringLiteral("385"));
                           ASSERT_TRUE(qobject_cast<PlainTextField*>(edit));
                           testsupport::CheckPasteWay(*edit, way, testsupport::PasteByQtMenu,
                                                      [&] { return popup.isVisible(); });
                           popup.close();
                       });
    // No paste way changed the value, so the text stays "Door".
    EXPECT_EQ(box->GetValue().toString(), QStringLiteral("Door"));
}

// Ending the edit of a pop-up item by a click into another field of the window, after its pop-up
// closed with a value or without one (Escape, a click outside), leaves the focus in that field:
// the keys typed next go there, and the item's button is up.
TEST_F(Items, LeavingAPopupItemForAnotherFieldLeavesTheFocusThere)
{
    // Each case names itself, makes one item, acts inside that item's pop-up given the field that
    // follows the grid, and gives the value expected at the end.
    const struct {
        const char* name;
        std::function<CMFCPropertyGridProperty*()> make;
        std::function<void(QDialog&, QLineEdit& after)> act;
        QVariant value;
    } cases[] = {
        {"a position chosen", [] { return MakeBallonLinePosItem(); },
         [](QDialog& popup, QLineEdit&) {
             EXPECT_TRUE(testsupport::ClickOn(*popup.findChild<QToolButton*>(QStringLiteral("2519"))));
         },
         QVariant(0x41)},
        {"a position pop-up closed by Escape", [] { return MakeBallonLinePosItem(); },
         [](QDialog&, QLineEdit&) { testsupport::PressKey(Qt::Key_Escape); }, QVariant(0x11)},
        {"anchor edges, an edge checked, closed by a click outside", [] { return MakeAutoSizingItem(2006); },
         [](QDialog& popup, QLineEdit& after) {
             // A new anchor item starts at 0, so checking top alone leaves 2.
             const QString top = QString::number(PGPAutoSizingPopup::IdTop);
             EXPECT_TRUE(testsupport::ClickOn(*popup.findChild<QToolButton*>(top)));
             // The open pop-up takes the click and closes; the field is not pressed.
             testsupport::ClickAt(after, after.rect().center());
         },
         QVariant(2)},
        {"a multi-line text closed by Escape", [] { return MakeStringMultiLineItem(233, true); },
         [](QDialog&, QLineEdit&) { testsupport::PressKey(Qt::Key_Escape); }, QVariant(QString())},
        {"a multi-line text typed, closed by a click outside", [] { return MakeStringMultiLineItem(233, true); },
         [](QDialog& popup, QLineEdit& after) {
             ASSERT_TRUE(testsupport::FocusOn(*popup.findChild<QPlainTextEdit*>()));
             testsupport::TypeText(QStringLiteral("Kobe"));
             // The open pop-up takes the click and closes; the field is not pressed.
             testsupport::ClickAt(after, after.rect().center());
         },
         QVariant(QStringLiteral("Kobe"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh GridWindow per case, so no focus or editing state carries over from the case
        // before.
        GridWindow w(true);
        CMFCPropertyGridProperty* item = w.Add(c.make());
        // Clicking the value first puts the item in in-place editing, which leaving for the other
        // field must then end.
        w.ClickValue(*item);
        ASSERT_TRUE(item->IsInPlaceEditing());
        EXPECT_TRUE(WhilePopupRuns([&] { w.ClickButton(*item); }, [&](QDialog& popup) { c.act(popup, *w.after); }));
        EXPECT_FALSE(item->m_bButtonIsDown);
        // The offscreen platform leaves no window active when a pop-up that it made active goes;
        // a desktop gives the activation back to the window under it.
        ASSERT_TRUE(testsupport::ActivateWindowOf(*w.grid));

        w.ExpectLeftForTheFieldAfter(*item);
        EXPECT_EQ(item->GetValue(), c.value);
    }
}

TEST_F(Items, SamplesOfGradationsAndLineEnds)
{
    vngMFC::PGPGradation* gradation = Add(MakeGradationItem());
    vngMFC::PGPLineCap* start = Add(MakeLineCapItem(140, true));
    vngMFC::PGPLineCap* end = Add(MakeLineCapItem(144, false));
    // Numbers of any integer type are stored as int.
    gradation->SetValue(QVariant::fromValue<qint16>(-1));
    EXPECT_EQ(gradation->GetValue(), QVariant(-1));
    gradation->SetValue(QVariant::fromValue<quint32>(270));
    EXPECT_EQ(gradation->GetValue(), QVariant(270));

    const auto draw = [](auto& item, int value) {
        QImage image(120, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDC dc(&painter);
        item.DrawSample(&dc, CRect{0, 0, 120, 20}, value);
        return image;
    };
    // With CLR_NONE as the first picture colour, the sample draws nothing and stays white.
    gradation->pictureColor1 = CLR_NONE;
    const QImage none = draw(*gradation, -1);
    EXPECT_EQ(none.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(none.pixel(60, 10), qRgb(255, 255, 255));
    gradation->pictureColor1 = RGB(255, 0, 0);
    const QImage plain = draw(*gradation, -1);
    EXPECT_EQ(plain.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(plain.pixel(1, 1), qRgb(0, 0, 0));  // the frame
    EXPECT_EQ(plain.pixel(60, 10), qRgb(255, 0, 0));
    gradation->pictureColor2 = RGB(0, 0, 255);
    // Value 0 with two colours gives a sweep with strong red near the left edge and strong blue
    // near the right.
    const QImage across = draw(*gradation, 0);
    EXPECT_GT(qRed(across.pixel(3, 10)), 200);
    EXPECT_GT(qBlue(across.pixel(116, 10)), 200);

    const QImage arrowAtStart = draw(*start, 3);
    const QImage arrowAtEnd = draw(*end, 3);
    const QImage plainLine = draw(*start, 0);
    // Counts the pixels darker than grey 128 in one column. A plain line crosses a column once,
    // and an arrowhead crosses it more than once.
    const auto dark = [](const QImage& image, int x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += qGray(image.pixel(x, y)) < 128;
        return count;
    };
    // Style 3 puts an arrowhead at the start for item 140 and at the end for item 144, seen at x
    // 12 and x 84. Style 0 draws only the line.
    EXPECT_EQ(dark(plainLine, 10), 1);
    EXPECT_GT(dark(arrowAtStart, 12), 1);
    EXPECT_EQ(dark(arrowAtStart, 84), 1);
    EXPECT_EQ(dark(arrowAtEnd, 12), 1);
    EXPECT_GT(dark(arrowAtEnd, 84), 1);
    KeepPictureForReview(arrowAtEnd, QStringLiteral("defval_sample_lineend.png"));

    // The lists open with every sample.
    for (CMFCPropertyGridProperty* item : {static_cast<CMFCPropertyGridProperty*>(gradation),
                                           static_cast<CMFCPropertyGridProperty*>(end)}) {
        grid->SetCurSel(item);
        ASSERT_TRUE(grid->EditItem(item));
        QComboBox* combo = item->GetComboWnd();
        ASSERT_TRUE(combo);
        combo->show();
        combo->showPopup();
        QCoreApplication::processEvents();
        QWidget* list = combo->view()->window();
        KeepPictureForReview(list->grab().toImage(),
                             QStringLiteral("defval_list_%1.png").arg(item == gradation ? "gradation" : "lineend"));
        // The gradation list holds 5 entries and the line-end list 4.
        EXPECT_EQ(combo->count(), item == gradation ? 5 : 4);
        combo->hidePopup();
        grid->EndEditItem(false);
    }
}

// The sets' show and hide rules; "x" an item shown, "-" hidden.
TEST_F(Items, RulesOfTheSets)
{
    PPSLegendView legend;
    BuildPPSLegendView(legend);
    for (CMFCPropertyGridProperty* item :
         std::initializer_list<CMFCPropertyGridProperty*>{legend.label, legend.frameColor, legend.frameWidth, legend.frameRound,
                                                          legend.gradation, legend.backColor1, legend.backColor2,
                                                          legend.shadowDepth, legend.paddingLeft, legend.paddingTop,
                                                          legend.paddingRight, legend.paddingBottom})
        grid->AddProperty(item);
    // Builds one mark per item, in the order given.
    const auto shown = [](std::initializer_list<CMFCPropertyGridProperty*> items) {
        QString marks;
        for (CMFCPropertyGridProperty* item : items)
            marks += item->IsVisible() ? u'x' : u'-';
        return marks;
    };
    struct Case {
        COLORREF frame, back;
        int gradation;
        const char* marks;  // Gradation, BackColor2, ShadowDepth, the four margins
        int gradationAfter;
    };
    // Trace: a background of CLR_NONE hides the gradation, the second colour and the shadow, and
    // forces the gradation to -1. Frame and background both CLR_NONE also hide the four paddings.
    // Gradation -1 with a background hides only the second colour. A frame of CLR_NONE alone
    // changes nothing.
    for (const Case& c : {Case{RGB(1, 2, 3), RGB(4, 5, 6), 90, "xxxxxxx", 90}, {RGB(1, 2, 3), RGB(4, 5, 6), -1, "x-xxxxx", -1},
                          {RGB(1, 2, 3), CLR_NONE, 90, "---xxxx", -1}, {CLR_NONE, RGB(4, 5, 6), 0, "xxxxxxx", 0},
                          {CLR_NONE, CLR_NONE, 180, "-------", -1}}) {
        legend.frameColor->SetColor(c.frame);
        legend.backColor1->SetColor(c.back);
        legend.gradation->SetValue(c.gradation);
        BackColorRule(legend);
        EXPECT_EQ(shown({legend.gradation, legend.backColor2, legend.shadowDepth, legend.paddingLeft, legend.paddingTop,
                         legend.paddingRight, legend.paddingBottom}),
                  QString::fromLatin1(c.marks));
        EXPECT_EQ(legend.gradation->GetValue().toInt(), c.gradationAfter);
        // With a background set, the gradation's first picture colour follows it.
        if (c.back != CLR_NONE) {
            EXPECT_EQ(legend.gradation->pictureColor1, c.back);
        }
    }
    legend.gradation->SetValue(-1);
    // GradationRule alone hides the second colour for -1 and shows it for 270.
    GradationRule(legend);
    EXPECT_FALSE(legend.backColor2->IsVisible());
    legend.gradation->SetValue(270);
    GradationRule(legend);
    EXPECT_TRUE(legend.backColor2->IsVisible());

    PPSGraphTitleOverall title;
    BuildPPSGraphTitleOverall(title);
    PPSLegendOverall overall;
    BuildPPSLegendOverall(overall);
    struct PosCase {
        int pos, sizing;
        const char* titleMarks;  // AutoSizing, AnchorH, AnchorV
        const char* legendMarks;
    };
    // Position 0 shows the title's sizing and hides the legend's three items. Sizing 1 or 5 shows
    // anchorH only, 10 shows anchorV only, 15 shows both, and 0 shows neither. Position 4 shows
    // the legend's items and hides the title's, and position 2 hides both sets.
    for (const PosCase& c : {PosCase{0, 1, "xx-", "---"}, {0, 10, "x-x", "---"}, {0, 15, "xxx", "---"}, {0, 0, "x--", "---"},
                             {4, 5, "---", "xx-"}, {2, 15, "---", "---"}}) {
        title.pos->SetValue(c.pos);
        title.autoSizing->SetValue(c.sizing);
        PositionRule(title);
        EXPECT_EQ(shown({title.autoSizing, title.anchorH, title.anchorV}), QString::fromLatin1(c.titleMarks)) << c.pos;
        overall.pos->SetValue(c.pos);
        overall.autoSizing->SetValue(c.sizing);
        PositionRule(overall);
        EXPECT_EQ(shown({overall.autoSizing, overall.anchorH, overall.anchorV}), QString::fromLatin1(c.legendMarks))
            << c.pos;
    }
    // The legend's sizing item carries picture 2006 and the title's 1900.
    EXPECT_EQ(overall.autoSizing->centrePicture, 2006u);
    EXPECT_EQ(title.autoSizing->centrePicture, 1900u);
    // These items never went into a grid, so the test deletes them itself.
    for (auto* item : std::initializer_list<CMFCPropertyGridProperty*>{
             title.visible, title.text, title.textAlignment, title.lock, title.pos, title.autoSizing, title.anchorH,
             title.anchorV, overall.visible, overall.pos, overall.autoSizing, overall.anchorH, overall.anchorV,
             overall.maxCh, overall.row, overall.column})
        delete item;
}

TEST_F(Items, LegendPaddingAndTheAssociatedAxis)
{
    PPSLegendView legend;
    BuildPPSLegendView(legend);
    XmlElement view(QStringLiteral("View"));
    legend.paddingLeft->SetValue(1);
    legend.paddingTop->SetValue(2);
    legend.paddingRight->SetValue(3);
    legend.paddingBottom->SetValue(4);
    // Direction 0 writes the four paddings into View as "left,top,right,bottom", which gives
    // "1,2,3,4" here. Direction 1 reads them back.
    ExchangeLegendPadding(legend, 0, view);
    ASSERT_TRUE(view.FindChild(QStringLiteral("Padding")));
    EXPECT_EQ(view.FindChild(QStringLiteral("Padding"))->text, QStringLiteral("1,2,3,4"));
    view.FindChild(QStringLiteral("Padding"))->text = QStringLiteral("5,6,7");
    ExchangeLegendPadding(legend, 1, view);
    // A three-field text does not keep the old 1 to 4; the four sum to 0 afterwards.
    EXPECT_EQ(legend.paddingLeft->GetValue().toInt() + legend.paddingTop->GetValue().toInt() +
                  legend.paddingRight->GetValue().toInt() + legend.paddingBottom->GetValue().toInt(),
              0);
    view.FindChild(QStringLiteral("Padding"))->text = QStringLiteral("5,6,7,8");
    ExchangeLegendPadding(legend, 1, view);
    EXPECT_EQ(legend.paddingBottom->GetValue().toInt(), 8);

    PGPAssociationAxis* axis = Add(MakeAssociationAxisItem());
    XmlElement overall(QStringLiteral("Overall"));
    XmlElement* list = overall.AddChild(std::make_unique<XmlElement>(QStringLiteral("AssAxisY")));
    // Two entries share a text and one has no id. The options leave out the id-less entry and show
    // the shared text once.
    for (const auto& [id, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1", "Temperature [°C]"}, {"2", "Humidity [%]"}, {nullptr, "No id"}, {"3", "Humidity [%]"}}) {
        XmlElement* item = list->AddChild(std::make_unique<XmlElement>(QStringLiteral("item"), QString::fromUtf8(text)));
        if (id)
            item->attributes[QStringLiteral("id")] = QString::fromLatin1(id);
    }
    list->AddChild(std::make_unique<XmlElement>(QStringLiteral("current"), QStringLiteral("3")));
    // Direction 1 takes the value 3 from "current", and it formats as the text of id 3.
    ExchangeAssAxisY(overall, *axis, 1);
    EXPECT_EQ(axis->GetValue().toInt(), 3);
    EXPECT_EQ(axis->FormatProperty(), QStringLiteral("Humidity [%]"));
    QStringList options;
    for (int i = 0; i < axis->GetOptionCount(); ++i)
        options << axis->GetOption(i);
    EXPECT_EQ(options, (QStringList{"なし", "Temperature [°C]", "Humidity [%]"}));
    axis->TextToVar(QStringLiteral("Humidity [%]"));
    // Text to value picks the first id with that text, so it gives 2, not 3.
    EXPECT_EQ(axis->GetValue().toInt(), 2);  // the first item of the text

    // Only "current": the list holds "なし", the value stays 2 without a text.
    XmlElement bare(QStringLiteral("Overall"));
    bare.AddChild(std::make_unique<XmlElement>(QStringLiteral("AssAxisY")))
        ->AddChild(std::make_unique<XmlElement>(QStringLiteral("current"), QStringLiteral("2")));
    ExchangeAssAxisY(bare, *axis, 1);
    EXPECT_EQ(axis->GetOptionCount(), 1);
    EXPECT_EQ(axis->GetValue().toInt(), 2);
    EXPECT_EQ(axis->FormatProperty(), QString());

    XmlElement written(QStringLiteral("Overall"));
    // Direction 0 writes only "current" with the value, not the item list.
    ExchangeAssAxisY(written, *axis, 0);
    const XmlElement* assAxisY = written.FindChild(QStringLiteral("AssAxisY"));
    ASSERT_TRUE(assAxisY);
    ASSERT_EQ(assAxisY->children.size(), 1u);
    EXPECT_EQ(assAxisY->children[0]->name, QStringLiteral("current"));
    EXPECT_EQ(assAxisY->children[0]->text, QStringLiteral("2"));
    for (auto* item : std::initializer_list<CMFCPropertyGridProperty*>{
             legend.label, legend.frameColor, legend.frameWidth, legend.frameRound, legend.gradation, legend.backColor1,
             legend.backColor2, legend.shadowDepth, legend.paddingLeft, legend.paddingTop, legend.paddingRight,
             legend.paddingBottom})
        delete item;
}

TEST_F(Items, PictureOfEveryItem)
{
    PPSGraphTitleOverall title;
    BuildPPSGraphTitleOverall(title);
    PPSLegendOverall legend;
    BuildPPSLegendOverall(legend);
    PPSLegendView view;
    BuildPPSLegendView(view);
    PPSShapeBallonOverall ballon;
    ballon.Build();
    PPSShapeBallonView ballonView;
    ballonView.Build();
    PPSShapeLineView line;
    line.Build();
    PPSDataPopupOverall popup;
    BuildPPSDataPopupOverall(popup);
    PPSFont font;
    BuildPPSFont(font);
    // A few values differ from the defaults, so the picture shows a title text, a gradation and
    // line ends.
    title.text->SetValue(QStringLiteral("VR-2 Sapporo"));
    ballonView.gradation->SetValue(90);
    ballonView.startPointStyle->SetValue(3);
    line.endPointStyle->SetValue(2);
    // Thirty-two items go into the grid, and the grid is then sized to exactly 32 rows plus 8
    // pixels.
    for (CMFCPropertyGridProperty* item : std::initializer_list<CMFCPropertyGridProperty*>{
             title.visible, title.text, title.textAlignment, title.lock, title.pos, title.autoSizing, title.anchorH,
             title.anchorV, legend.pos, legend.maxCh, legend.row, view.label, view.paddingLeft, ballon.assAxisY,
             ballon.linePos, ballonView.frameColor, ballonView.frameWidth, ballonView.frameRound, ballonView.gradation,
             ballonView.backColor1, ballonView.backColor2, ballonView.shadowDepth, ballonView.lineColor,
             ballonView.lineWidth, ballonView.startPointStyle, ballonView.startPointSize, line.endPointStyle,
             popup.visibleDate, font.name, font.style, font.size, font.color})
        grid->AddProperty(item);
    grid->resize(420, 32 * grid->GetRowHeight() + 8);
    grid->SetCurSel(title.textAlignment);
    QCoreApplication::processEvents();
    KeepPictureForReview(grid->grab().toImage(), QStringLiteral("defval_items.png"));
    // The items never added are deleted by hand. The grid's count afterwards is still the 32 it
    // was given.
    for (auto* item : std::initializer_list<CMFCPropertyGridProperty*>{
             legend.visible, legend.autoSizing, legend.anchorH, legend.anchorV, legend.column, view.frameColor,
             view.frameWidth, view.frameRound, view.gradation, view.backColor1, view.backColor2, view.shadowDepth,
             view.paddingTop, view.paddingRight, view.paddingBottom, ballon.lock, ballon.text, ballon.textAlignment,
             line.lineColor, line.lineWidth, line.startPointStyle, line.startPointSize, line.endPointSize,
             popup.visiblePopup, popup.visibleTime})
        delete item;
    EXPECT_EQ(grid->GetPropertyCount(), 32);
}

}  // namespace
