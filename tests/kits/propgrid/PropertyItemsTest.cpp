/*
 * Exercises the property-grid row kinds in two ways. Most tests add rows to a live GridWindow,
 * open the in-place editor with GridWindow::Edit, and drive it with simulated keys or direct
 * calls, so the grid's selection, focus and Tab handling take part. The rest build a row on the
 * stack and call FormatProperty, TextToVar or SetValue on it alone. Change reports go through the
 * grid's changeHandler, which the tests replace with counters or recorders. Drawing checks paint a
 * row into a white QImage and read its pixels back.
 */
#include "PropGridFixture.h"

#include "kits/propgrid/PGPBaseEdit.h"
#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPDropDownList.h"
#include "kits/propgrid/PGPFontName.h"
#include "kits/propgrid/PGPLineGraphSymbol.h"
#include "kits/propgrid/PGPNumber.h"
#include "kits/propgrid/PGPString.h"
#include "platform/draw/CDC.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace vngMFC;

namespace {

using testsupport::PressKey;
using testsupport::TypeText;

TEST(PGPString, FilterKeepsTheFirstTip)
{
    GridWindow w;
    auto* prop = w.Add(new PGPString(QStringLiteral("name")));
    // Two rules break here at once: '3' is removed and the rest is cut to five characters, so
    // "0123456789" becomes "01245". The tip kept is the disallowed-text one, not the length one.
    prop->maxLength = 5;
    prop->disallowedChars = QStringLiteral("3");
    // The string row's in-place edit is a PGPBaseEdit, which holds shownTip. If it were another
    // kind, the cast would give null and the assert would stop the test.
    auto* edit = dynamic_cast<PGPBaseEdit*>(w.Edit(prop));
    ASSERT_NE(edit, nullptr);
    edit->clear();
    // insert passes the whole text through the filter in one step, instead of one typed key at a
    // time.
    edit->insert(QStringLiteral("0123456789"));
    EXPECT_EQ(edit->text(), QStringLiteral("01245"));
    EXPECT_EQ(edit->shownTip.title, QStringLiteral("m_BalloonTipDisallowText.m_Title"));

    // The same rules one text at a time.
    struct Case {
        int allowEmpty, allowMultiByte, maxLength;
        QString disallowed, in, out;
        bool changed;
        QString tip;
    };
    // In row three, with multi-byte text refused, 'あ' is dropped but the half-width 'ｱ' stays. Row
    // four is an empty text with empties refused: nothing changes, but the empty tip is still
    // raised. Row five drops both 'x' and 'あ', leaving nothing; the tip reported is the
    // disallowed-text one.
    const Case cases[] = {
        {1, 1, 0, QString(), QStringLiteral("abc"), QStringLiteral("abc"), false, QString()},
        {1, 1, 3, QString(), QStringLiteral("abcdef"), QStringLiteral("abc"), true, QStringLiteral("m_BalloonTipLimitText.m_Title")},
        {1, 0, 0, QString(), QStringLiteral("aあｱb"), QStringLiteral("aｱb"), true, QStringLiteral("m_BalloonTipMultiChar.m_Title")},
        {0, 1, 0, QString(), QString(), QString(), false, QStringLiteral("m_BalloonTipEmpty.m_Title")},
        {0, 0, 2, QStringLiteral("x"), QStringLiteral("xあ"), QString(), true, QStringLiteral("m_BalloonTipDisallowText.m_Title")},
    };
    for (const Case& c : cases) {
        PGPString s(QStringLiteral("s"));
        s.allowEmpty = c.allowEmpty;
        s.allowMultiByte = c.allowMultiByte;
        s.maxLength = c.maxLength;
        s.disallowedChars = c.disallowed;
        QString text = c.in;
        BalloonTip tip;
        EXPECT_EQ(s.FilterInputText(text, tip), c.changed) << c.in.toStdString();
        EXPECT_EQ(text, c.out);
        // A tip is counted only when enabled, so a title filled in but not enabled compares as no
        // tip.
        EXPECT_EQ(tip.enabled ? tip.title : QString(), c.tip);
    }

    // Committing: trimmed, an empty text refused without a change.
    PGPString s(QStringLiteral("s"), QStringLiteral("old"));
    s.trimChars = QStringLiteral(" ");
    s.allowEmpty = 0;
    EXPECT_TRUE(s.TextToVar(QStringLiteral("  new ")));
    EXPECT_EQ(s.GetValue().toString(), QStringLiteral("new"));
    // TextToVar returns true here as well. The blank text trims to empty and is refused because
    // allowEmpty is 0, so "new" stays and the return value does not tell the refusal apart.
    EXPECT_TRUE(s.TextToVar(QStringLiteral("   ")));
    EXPECT_EQ(s.GetValue().toString(), QStringLiteral("new"));
}

TEST(PGPNumber, TypingAndCommitting)
{
    GridWindow w;
    auto* prop = w.Add(new PGPNumber(QStringLiteral("n"), 7));
    // With the spin range 0..100, typing "250" gives "25" and then "250", which is held at the
    // upper bound "100". The '-' and 'x' keys are refused because only digits pass.
    prop->EnableSpinControl(true, 0, 100);
    QLineEdit* edit = w.Edit(prop);
    ASSERT_NE(edit, nullptr);
    edit->clear();
    TypeText(QStringLiteral("250"));
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
    TypeText(QStringLiteral("-x"));  // digits only
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
    // The spin steps within the range.
    PressKey(Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
    PressKey(Qt::Key_Down);
    EXPECT_EQ(edit->text(), QStringLiteral("99"));
    // A committed text below the range is clamped to the lower bound: "-5" is stored as the int 0.
    EXPECT_TRUE(prop->TextToVar(QStringLiteral("-5")));
    EXPECT_EQ(prop->GetValue(), QVariant(0));
    EXPECT_EQ(prop->GetValue().typeId(), QMetaType::Int);

    PGPNumber plain(QStringLiteral("p"));
    // Without a spin range the full int range is read, down to INT_MIN.
    EXPECT_TRUE(plain.TextToVar(QStringLiteral("-2147483648")));
    EXPECT_EQ(plain.GetValue(), QVariant(INT_MIN));

    // Values of other widths are widened without sign.
    plain.SetValue(QVariant::fromValue(short(-1)));
    // short(-1) is the bit pattern 0xFFFF, read as 65535. Likewise 4294967295u becomes -1 as an
    // int. A double is not converted and keeps its type.
    EXPECT_EQ(plain.GetValue(), QVariant(65535));
    plain.SetValue(QVariant::fromValue(uchar(200)));
    EXPECT_EQ(plain.GetValue(), QVariant(200));
    plain.SetValue(QVariant::fromValue(4294967295u));
    EXPECT_EQ(plain.GetValue(), QVariant(-1));
    plain.SetValue(QVariant(2.5));
    EXPECT_EQ(plain.GetValue().typeId(), QMetaType::Double);
}

// A number or colour row whose selected value is deleted in its editor and committed keeps the
// value, as the rows that cannot be empty do: an empty text is not read as 0 or black. Nobody is
// told, and the row shows its value again.
TEST(EmptiedField, NumberAndColourKeepTheirValues)
{
    GridWindow w;
    int changes = 0;
    w.grid->changeHandler = [&changes](CMFCPropertyGridProperty*) { ++changes; };
    auto* margin = w.Add(new PGPNumber(QStringLiteral("margin"), 10));
    margin->EnableSpinControl(true, 0, 99);
    auto* color = w.Add(new PGPColor(QStringLiteral("line"), RGB(255, 0, 0)));
    const struct {
        CMFCPropertyGridProperty* row;
        QString shown;
    } cases[] = {{margin, QStringLiteral("10")}, {color, QStringLiteral("ff0000")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        QLineEdit* edit = w.Edit(c.row);
        ASSERT_NE(edit, nullptr);
        // Edit leaves the whole shown value selected, so one Delete empties the field.
        ASSERT_EQ(edit->selectedText(), c.shown);
        PressKey(Qt::Key_Delete);
        ASSERT_TRUE(edit->text().isEmpty());
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(c.row->IsInPlaceEditing());
        // After Return the editor has closed, the old text shows again, and the row is not marked
        // modified.
        EXPECT_EQ(c.row->FormatProperty(), c.shown);
        EXPECT_FALSE(c.row->IsModified());
    }
    EXPECT_EQ(margin->GetValue(), QVariant(10));
    EXPECT_EQ(color->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(changes, 0);
}

TEST(PGPFontSize, ClampsAndKeeps)
{
    PGPFontSize size(QStringLiteral("size"));
    // A new size row starts at 12 and offers 22 sizes, from 8 up to 96.
    EXPECT_EQ(size.GetValue(), QVariant(12));
    EXPECT_EQ(size.GetOptionCount(), 22);
    EXPECT_EQ(size.GetOption(0), QStringLiteral("8"));
    EXPECT_EQ(size.GetOption(21), QStringLiteral("96"));
    const struct {
        QString text;
        int value;
    } cases[] = {{QStringLiteral("0"), 1}, {QStringLiteral("500"), 120}, {QString(), 120}, {QStringLiteral("14"), 14}};
    for (const auto& c : cases) {
        EXPECT_TRUE(size.TextToVar(c.text));
        EXPECT_EQ(size.GetValue(), QVariant(c.value)) << c.text.toStdString();
    }
}

TEST(PGPDropDownList, TextsAndValues)
{
    PGPDropDownList list(QStringLiteral("l"));
    // Value 1 appears twice. FormatProperty shows the first text with that value ("one"), while
    // TextToVar on "again" still maps back to 1.
    list.SetOptions({{QStringLiteral("one"), 1}, {QStringLiteral("two"), 2}, {QStringLiteral("again"), 1}});
    EXPECT_EQ(list.GetOptionCount(), 3);
    list.SetValue(2);
    EXPECT_EQ(list.FormatProperty(), QStringLiteral("two"));
    list.SetValue(1);
    EXPECT_EQ(list.FormatProperty(), QStringLiteral("one"));
    list.SetValue(9);
    EXPECT_EQ(list.FormatProperty(), QString());  // no pair with the value
    // A text that matches no option still returns true but leaves the value at 9.
    EXPECT_TRUE(list.TextToVar(QStringLiteral("nothing like it")));
    EXPECT_EQ(list.GetValue(), QVariant(9));
    EXPECT_TRUE(list.TextToVar(QStringLiteral("again")));
    EXPECT_EQ(list.GetValue(), QVariant(1));

    // The bool row shows any nonzero int as True and stores true as 1. The string "True" is not
    // parsed and is stored as 0.
    PGPBool flag(QStringLiteral("b"));
    EXPECT_EQ(flag.FormatProperty(), QStringLiteral("False"));
    flag.SetValue(true);
    EXPECT_EQ(flag.GetValue(), QVariant(1));
    flag.SetValue(QVariant(0));
    EXPECT_EQ(flag.GetValue(), QVariant(0));
    flag.SetValue(QVariant(-7));
    EXPECT_EQ(flag.FormatProperty(), QStringLiteral("True"));
    flag.SetValue(QStringLiteral("True"));
    EXPECT_EQ(flag.GetValue(), QVariant(0));

    // styleNames is a static table, so this label is used by every PGPFontStyle drawn later in the
    // same process.
    PGPFontStyle::styleNames[2] = QStringLiteral("太字");
    PGPFontStyle style(QStringLiteral("style"));
    style.SetValue(2);
    EXPECT_EQ(style.FormatProperty(), QStringLiteral("太字"));
}

TEST(PGPBase, ValueStatesAndModified)
{
    GridWindow w;
    auto* prop = w.Add(new PGPString(QStringLiteral("s"), QStringLiteral("a")));
    EXPECT_FALSE(prop->IsModified());
    prop->SetValue(QStringLiteral("b"));
    EXPECT_TRUE(prop->IsModified());
    // State 2 shows mixedText and state 1 shows an empty text. Any SetValue puts the state back to
    // 0.
    prop->valueState = 2;
    EXPECT_EQ(prop->FormatProperty(), mixedText);
    prop->valueState = 1;
    EXPECT_EQ(prop->FormatProperty(), QString());
    prop->SetValue(QStringLiteral("c"));
    EXPECT_EQ(prop->valueState, 0);
    EXPECT_EQ(prop->FormatProperty(), QStringLiteral("c"));
    // AcceptValue(true) makes the current value the original one, which clears the modified flag.
    prop->AcceptValue(true);
    EXPECT_FALSE(prop->IsModified());
    EXPECT_EQ(prop->GetOriginalValue(), QVariant(QStringLiteral("c")));
}

TEST(PGPBase, TipsOnlyForCutTexts)
{
    GridWindow w;
    auto* shortText = w.Add(new PGPString(QStringLiteral("a"), QStringLiteral("short")));
    auto* longText = w.Add(new PGPString(QStringLiteral("b"), QString(200, QLatin1Char('w'))));
    // A value tooltip is given only when the value text is cut off in its cell. The 200 'w'
    // characters overflow, while "short" and the name "b" fit.
    EXPECT_TRUE(shortText->GetValueTooltip().isEmpty());
    EXPECT_EQ(longText->GetValueTooltip(), QString(200, QLatin1Char('w')));
    EXPECT_TRUE(longText->GetNameTooltip().isEmpty());
}

TEST(PGPFontName, ScreenFamilies)
{
    PGPFontName font(QStringLiteral("f"));
    // The options come from the screen's font families, and the row starts on the first of them.
    ASSERT_GT(font.GetOptionCount(), 0);
    EXPECT_EQ(font.GetValue().toString(), font.GetOption(0));
    QStringList seen;
    for (int i = 0; i < font.GetOptionCount(); ++i) {
        const QString face = font.GetOption(i);
        EXPECT_FALSE(face.startsWith(QLatin1Char('@')));
        EXPECT_LT(face.size(), 32);
        EXPECT_FALSE(seen.contains(face));
        seen << face;
    }
    EXPECT_FALSE(font.IsAllowEdit());
}

// A committed change reaches both the changeHandler and the PropertyChanged signal, once each.
TEST(PGCBase, ChangeHandler)
{
    GridWindow w;
    auto* prop = w.Add(new PGPNumber(QStringLiteral("n"), 1));
    std::vector<CMFCPropertyGridProperty*> changed;
    w.grid->changeHandler = [&changed](CMFCPropertyGridProperty* p) { changed.push_back(p); };
    int notified = 0;
    QObject::connect(w.grid, &CMFCPropertyGridCtrl::PropertyChanged, [&notified](CMFCPropertyGridProperty*) { ++notified; });
    QLineEdit* edit = w.Edit(prop);
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("42"));
    PressKey(Qt::Key_Return);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], prop);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(prop->GetValue(), QVariant(42));
    EXPECT_TRUE(prop->IsModified());

    // Editing again without a change tells nobody.
    ASSERT_TRUE(w.Edit(prop));
    // Committing the same text again is not a change, so the handler is not called a second time.
    PressKey(Qt::Key_Return);
    EXPECT_EQ(changed.size(), 1u);

    w.grid->changeHandler = nullptr;
    // OnPropertyChanged calls the handler without a null check, so an empty std::function throws
    // bad_function_call.
    EXPECT_THROW(w.grid->OnPropertyChanged(prop), std::bad_function_call);
}

// The darkest pixel of a drawing: the colour of the text's core.
QColor DarkestPixel(const QImage& image)
{
    // Starting from white, any pixel with lower lightness takes over, so anti-aliased edges lose
    // to the fully inked core.
    QColor darkest(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < darkest.lightness())
                darkest = c;
        }
    return darkest;
}

QImage DrawName(CMFCPropertyGridProperty& prop)
{
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 12));
    CDC dc(&painter);
    // The context's text colour is blue before drawing. Each expected colour in ReadOnlyRow
    // differs from blue, which shows that OnDrawName sets its own colour.
    dc.SetTextColor(RGB(0, 0, 255));
    prop.OnDrawName(&dc, CRect{0, 0, 120, 20});
    return image;
}

TEST(PGPBase, ReadOnlyRow)
{
    GridWindow w;
    auto* list = w.Add(new PGPBool(QStringLiteral("flag")));
    auto* next = w.Add(new PGPString(QStringLiteral("next")));
    // A read-only row loses its button and draws its name in grayTextName.
    list->readOnly = 1;
    EXPECT_FALSE(list->HasButton());
    EXPECT_EQ(DarkestPixel(DrawName(*list)), ToQColor(list->grayTextName));

    QLineEdit* edit = w.Edit(list);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    // Keys, double clicks and list rotation are reported as handled (true) but leave the value at
    // 0.
    EXPECT_TRUE(list->PushChar(QLatin1Char('T')));
    EXPECT_TRUE(list->OnDblClk(QPoint()));
    EXPECT_TRUE(list->OnRotateListValue(true));
    EXPECT_EQ(list->GetValue(), QVariant(0));
    // Tab still moves on.
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(w.grid->GetCurSel(), next);
    EXPECT_TRUE(list->IsAllowEdit());  // restored when editing ended

    // Once writable, a row with a changed value draws its name in red. After AcceptValue(false) it
    // no longer counts as modified and draws black, and marked turns it red again.
    list->readOnly = 0;
    list->SetValue(1);
    EXPECT_EQ(DarkestPixel(DrawName(*list)), QColor(255, 0, 0));
    list->AcceptValue(false);
    EXPECT_EQ(DarkestPixel(DrawName(*list)), QColor(0, 0, 0));
    list->marked = 1;
    EXPECT_EQ(DarkestPixel(DrawName(*list)), QColor(255, 0, 0));
}

TEST(PGPBase, TabMovesOnAndWraps)
{
    {
        SCOPED_TRACE("on to the next control of the dialog");
        GridWindow w(true);
        auto* group = w.Add(new CMFCPropertyGridProperty(QStringLiteral("group")));
        auto* a = new PGPString(QStringLiteral("a"));
        auto* hidden = new PGPString(QStringLiteral("hidden"));
        auto* b = new PGPString(QStringLiteral("b"));
        group->AddSubItem(a);
        group->AddSubItem(hidden);
        group->AddSubItem(b);
        // The sub-rows added to the group are laid out before one of them is hidden.
        w.grid->AdjustLayout();
        hidden->Show(false);
        ASSERT_TRUE(w.Edit(a));
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(w.grid->GetCurSel(), b);  // the hidden row is passed over
        ASSERT_TRUE(w.Edit(b));
        PressKey(Qt::Key_Tab);
        // Tab on the last row leaves the grid for the next control in the window.
        EXPECT_EQ(QApplication::focusWidget(), w.after);
    }
    {
        SCOPED_TRACE("no other control: back to the first row");
        GridWindow w;
        auto* a = w.Add(new PGPString(QStringLiteral("a")));
        auto* b = w.Add(new PGPNumber(QStringLiteral("b")));
        ASSERT_TRUE(w.Edit(b));
        PressKey(Qt::Key_Tab);
        // With no control after the grid, Tab on the last row wraps to the first row.
        EXPECT_EQ(w.grid->GetCurSel(), a);
    }
}

TEST(PGPColor, TransparentAndCommitted)
{
    GridWindow w;
    auto* color = w.Add(new PGPColor(QStringLiteral("c"), CLR_NONE));
    // CLR_NONE is shown as the transparent text and drawn without a swatch.
    EXPECT_EQ(color->FormatProperty(), QStringLiteral("透明"));
    EXPECT_EQ(color->GetPalette().size(), 28u);
    EXPECT_EQ(color->GetPalette()[4], 0x241CEDu);

    // No swatch: the cell keeps its background up to the text.
    EXPECT_TRUE(DrawsNoSwatch(*color));

    QLineEdit* edit = w.Edit(color);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    // None of these texts is a valid six-digit value (eight digits, non-hex, or the transparent
    // label), so each leaves CLR_NONE. The read-only edit does not stop OnUpdateValue from reading
    // a valid text set in code.
    for (const QString& text : {QStringLiteral("ffffffff"), QStringLiteral("zz0000"), QStringLiteral("透明")}) {
        edit->setText(text);
        color->OnUpdateValue();
        EXPECT_EQ(color->GetColor(), CLR_NONE) << text.toStdString();
    }
    edit->setText(QStringLiteral("0000ff"));
    color->OnUpdateValue();
    EXPECT_EQ(color->GetColor(), RGB(0, 0, 255));
    EXPECT_TRUE(color->IsModified());
    w.grid->EndEditItem(false);

    // Outside the transparent state: six hexadecimal digits.
    edit = w.Edit(color);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), QStringLiteral("0000ff"));
    // Digits are read in pairs as red, green, blue, and a missing pair counts as 0: "12ab" gives
    // red 0x12, green 0xAB, blue 0.
    edit->setText(QStringLiteral("12ab"));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(color->GetColor(), RGB(0x12, 0xAB, 0));
    color->AcceptValue(false);
    EXPECT_FALSE(color->IsModified());

    // The pop-up's automatic button gives back the transparent state.
    edit = w.Edit(color);
    // OnClickButton opens the colour pop-up, and ChooseFromPopup answers it as a click on its
    // entry would.
    color->OnClickButton(QPoint());
    ASSERT_NE(color->GetPopup(), nullptr);
    color->ChooseFromPopup(CLR_NONE);
    EXPECT_EQ(color->GetColor(), CLR_NONE);

    color->readOnly = 1;
    EXPECT_FALSE(color->HasButton());
    // On a read-only colour row, Tab activation is consumed (returns true) and the selection stays
    // put.
    EXPECT_TRUE(color->OnActivateByTab());  // swallowed, nothing moves
}

}  // namespace

namespace {

TEST(PGPLineGraphSymbol, ListReplacesTheEdit)
{
    GridWindow w;
    auto* symbol = w.Add(new PGPLineGraphSymbol(QStringLiteral("s")));
    // A short value reads back as an int, and setting it does not mark the row modified.
    symbol->SetValue(QVariant::fromValue(short(3)));
    EXPECT_EQ(symbol->GetValue(), QVariant(3));
    EXPECT_FALSE(symbol->IsModified());  // set as the value's own kind, the flag untouched
    QLineEdit* edit = w.Edit(symbol);
    ASSERT_NE(edit, nullptr);
    // The line edit stays hidden, and an eight-entry combo box is shown in its place.
    EXPECT_FALSE(edit->isVisible());
    QComboBox* list = symbol->GetComboWnd();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 8);
    list->setCurrentIndex(6);
    // setCurrentIndex alone does not emit activated, which is emitted for user choices, so the
    // signal is raised by hand to make the row take the index as its value.
    Q_EMIT list->activated(6);
    EXPECT_EQ(symbol->GetValue(), QVariant(6));
}

}  // namespace
