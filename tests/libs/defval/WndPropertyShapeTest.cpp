// The property windows of the line, the text box and the balloon, made by the create function of
// the exports and driven like the host's pane: texts in through SetXml, the user's changes out
// through a recording OnValuesChanged.

#include "VnGraphDefVal.h"
#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/PropertySets.h"
#include "libs/defval/VnGraphDefValWndPropertyImpl.h"
#include "libs/defval/WndPropertyShapeBallon.h"
#include "libs/defval/WndPropertyShapeLine.h"
#include "libs/defval/WndPropertyShapeTextBox.h"
#include "support/Pictures.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <variant>

namespace {

using namespace vndefval;

using Create = VnGraphDefValWndProperty* (*)(QWidget*, VnGraphDefValWndPropertyCallbacks*);

// The label ids of the items, which are also their item data.
enum Label : quintptr {
    // The numbers are the items' label ids and also their item data, so Item() finds an item by
    // the same number; a wrong value makes Item() fail its EXPECT and return null.
    LabelLock = 131,
    LabelAxis = 210,
    LabelText = 233,
    LabelAlignment = 133,
    LabelLinePos = 220,
    LabelFrameColor = 125,
    LabelFrameWidth = 129,
    LabelFrameRound = 128,
    LabelGradation = 130,
    LabelBackColor1 = 118,
    LabelBackColor2 = 119,
    LabelShadow = 132,
    LabelLineColor = 122,
    LabelLineWidth = 139,
    LabelStartStyle = 140,
    LabelStartSize = 143,
    LabelEndStyle = 144,
    LabelEndSize = 145,
    LabelFontName = 121,
    LabelFontSize = 123,
    LabelFontStyle = 124,
    LabelFontColor = 120,
};

// The leaves of a sent document as "group/key=text" below GDV > kind, or a note of what is wrong
// with its frame.
QStringList Leaves(const QString& text, const QString& kind)
{
    // The document is read as UTF-8 bytes. Any nonzero result from ReadFromMemory counts as a
    // failed read, and the caller then gets the single leaf "not XML" instead of a list, so a
    // malformed send fails the comparison with a readable message.
    const QByteArray bytes = text.toUtf8();
    XmlElement root;
    if (XmlLiteHelper::ReadFromMemory(bytes.constData(), std::size_t(bytes.size()), root) != 0)
        return {QStringLiteral("not XML")};
    // The frame must be exactly a GDV root with no attributes and one child named after the
    // window's kind. A version attribute, a second child or another kind is reported as "not GDV >
    // kind" and is not walked.
    if (root.name != QLatin1String("GDV") || !root.attributes.empty() || root.children.size() != 1 ||
        root.children[0]->name != kind)
        return {QStringLiteral("not GDV > ") + kind};
    QStringList leaves;
    // Only childless elements become leaves, and their paths start below the kind element. For
    // example, <GDV><ShapeLine><View><LineWidth>2</LineWidth></View></ShapeLine></GDV> gives the
    // single leaf "View/LineWidth=2".
    std::function<void(const XmlElement&, const QString&)> walk = [&](const XmlElement& element, const QString& path) {
        if (element.children.empty())
            leaves << path + u'=' + element.text;
        for (const XmlElement* child : element.children)
            walk(*child, path.isEmpty() ? child->name : path + u'/' + child->name);
    };
    // The walk starts at the kind element with an empty path, so the kind's own name is part of no
    // leaf. A kind element with no children gives one leaf: "=" followed by its text.
    walk(*root.children[0], QString());
    return leaves;
}

// The host side of the window. Each OnValuesChanged call is kept in order, and during, when set,
// runs only after the text is kept, so a test can call back into the window from inside the
// notification without losing what was sent.
struct Recording : VnGraphDefValWndPropertyCallbacks {
    QStringList texts;
    std::function<void()> during;  // run inside OnValuesChanged
    void OnValuesChanged(const char* text) override
    {
        texts << QString::fromUtf8(text);
        if (during)
            during();
    }
};

// A window's kind element and its create function.
struct Kind {
    const char* name;
    Create create;
};

// Each create function is the template instance for one window class. Make calls it with the
// fixture's pane and host; the name is the kind element its documents carry.
const Kind Line{"ShapeLine", &CreateWndProperty<WndPropertyShapeLine>};
const Kind TextBox{"ShapeTextBox", &CreateWndProperty<WndPropertyShapeTextBox>};
const Kind Ballon{"ShapeBallon", &CreateWndProperty<WndPropertyShapeBallon>};

// A shape's text with the given groups' contents.
QByteArray Text(const char* kind, const QString& overall, const QString& view = QString(), const QString& font = QString())
{
    // A group given as an empty string is left out, so Text(kind, QString(), view) gives a
    // document with only a View group. The contents are pasted in through arg without escaping.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><GDV><%1>").arg(QLatin1String(kind));
    if (!overall.isEmpty())
        text += QStringLiteral("<Overall>%1</Overall>").arg(overall);
    if (!view.isEmpty())
        text += QStringLiteral("<View>%1</View>").arg(view);
    if (!font.isEmpty())
        text += QStringLiteral("<Font>%1</Font>").arg(font);
    return (text + QStringLiteral("</%1></GDV>").arg(QLatin1String(kind))).toUtf8();
}

// Two Y axes with ids 3 and 7, with 3 current. Tests append other Overall keys, such as Text,
// after this list.
const QString Axes = QStringLiteral("<AssAxisY><item id=\"3\">VR-電圧</item><item id=\"7\">VR-温度</item>"
                                    "<current>3</current></AssAxisY>");

// A change as the grid reports it: the item's new value, then the grid's change notification;
// the document sent as its leaves.
using Value = std::variant<int, QString, COLORREF>;

// sent is compared as a whole list, so a change that also sends some other, unchanged key fails
// its row.
struct Change {
    quintptr label;
    Value value;
    QStringList sent;
};

class ShapeWindow : public ::testing::Test {
protected:
    // InitOnce runs once for the whole suite, before the first window is made.
    static void SetUpTestSuite() { InitOnce(); }

    void Make(const Kind& kind)
    {
        // The new object is made before reset deletes the old one, so for a moment two windows
        // share the pane. The window and kind fields are then pointed at the new object.
        object.reset(kind.create(&pane, &host));
        ASSERT_TRUE(object);
        // The host side only sees the object interface. The widget it hands out is the shared
        // window base, whose grid the tests drive.
        window = static_cast<WndProperty*>(object->GetHwnd());
        ASSERT_TRUE(window);
        this->kind = QString::fromLatin1(kind.name);
    }
    template <class T = CMFCPropertyGridProperty>
    T* Item(quintptr label) const
    {
        // The lookup goes through the grid by item data. When the item is missing or the cast to T
        // fails, the label is reported and null comes back to the caller.
        auto* item = dynamic_cast<T*>(window->Grid()->FindItemByData(label));
        EXPECT_TRUE(item) << label;
        return item;
    }
    // Every SetXml in these tests, whatever its text, is expected to return 1. A text that was not
    // taken shows only in what it leaves in the items.
    void SetXml(const QByteArray& text) { EXPECT_EQ(object->SetXml(text.constData()), 1); }

    // The user types a text into the item's row.
    void Type(quintptr label, const QString& text)
    {
        // Unlike RunChanges, this goes through the in-place editor, so the window's own checks at
        // the end of an edit run. EndEditItem(true) commits the text; a refused text leaves the
        // item's value as it was, as the empty-text test shows.
        CMFCPropertyGridProperty* item = Item(label);
        ASSERT_TRUE(window->Grid()->EditItem(item));
        ASSERT_TRUE(item->GetInPlaceWnd());
        item->GetInPlaceWnd()->setText(text);
        window->Grid()->EndEditItem(true);
    }
    // A closed pop-up is deleted later: before the next one opens.
    static void FlushPopups() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Whether the colour item's pop-up offers "色なし".
    bool NoColorOffered(quintptr label)
    {
        // The pop-up is opened without EditItem and closed without a choice. Asking therefore
        // neither changes the colour nor sends a document, which the count check after a refused
        // PickColor relies on.
        auto* item = Item<vngMFC::PGPColor>(label);
        item->OnClickButton(QPoint());
        bool offered = false;
        // When no pop-up exists after the click, "色なし" counts as not offered.
        if (QFrame* popup = item->GetPopup())
            for (const QPushButton* button : popup->findChildren<QPushButton*>())
                offered = offered || button->text() == QStringLiteral("色なし");
        item->ClosePopup();
        FlushPopups();
        return offered;
    }
    // The user picks a colour in the item's pop-up, "色なし" as CLR_NONE; false, and nothing
    // picked, when the pop-up does not offer "色なし".
    bool PickColor(quintptr label, COLORREF color)
    {
        // For "色なし" the pop-up is asked first. If the choice is missing, no pick is attempted, so
        // the caller sees false and the host gets no document.
        if (color == CLR_NONE && !NoColorOffered(label))
            return false;
        auto* item = Item<vngMFC::PGPColor>(label);
        // The pick happens inside an edit of the item and is committed by EndEditItem(true), the
        // same path Type uses. The closed pop-up is flushed before the commit so none is left
        // pending for the next pop-up.
        window->Grid()->EditItem(item);
        item->OnClickButton(QPoint());
        item->ChooseFromPopup(color);
        FlushPopups();
        window->Grid()->EndEditItem(true);
        return true;
    }

    void RunChanges(const std::vector<Change>& changes)
    {
        for (const Change& change : changes) {
            CMFCPropertyGridProperty* item = Item(change.label);
            ASSERT_TRUE(item);
            // The value's alternative picks the setter: a COLORREF goes through the colour item's
            // SetColor, while an int or a QString goes through SetValue. A plain literal such as 1
            // selects int, so every colour row wraps its value in COLORREF.
            if (const auto* color = std::get_if<COLORREF>(&change.value))
                static_cast<vngMFC::PGPColor*>(item)->SetColor(*color);
            else if (const auto* number = std::get_if<int>(&change.value))
                item->SetValue(*number);
            else
                item->SetValue(std::get<QString>(change.value));
            // Exactly one OnValuesChanged call per change is required. A change that sends nothing
            // or sends twice stops the loop at that label.
            const qsizetype before = host.texts.size();
            // The grid's notification is called directly, without an in-place editor or pop-up, as
            // the grid reports a finished change.
            window->Grid()->OnPropertyChanged(item);
            ASSERT_EQ(host.texts.size(), before + 1) << change.label;
            EXPECT_EQ(Leaves(host.texts.back(), kind), change.sent) << change.label;
        }
    }

    // Declared before host and object, so it is destroyed after them: the object goes first, while
    // its window still has its pane and the host still exists.
    QWidget pane;
    Recording host;
    std::unique_ptr<VnGraphDefValWndProperty> object;
    // Not owned. It points at the widget of the object made by the last Make.
    WndProperty* window = nullptr;
    // The kind element's name, which Leaves requires directly under GDV.
    QString kind;
};

TEST_F(ShapeWindow, LineSendsTheOneChangedKey)
{
    Make(Line);
    EXPECT_EQ(object->GetTitle(), QStringLiteral("図形（直線）"));
    SetXml(Text("ShapeLine", Axes));
    // Each row starts from the values the earlier rows left. Axis value 0 is sent as current like
    // any id; 0 is also the value read when a list has no current.
    RunChanges({
        {LabelLock, 1, {"Overall/Lock=1"}},
        {LabelAxis, 7, {"Overall/AssAxisY/current=7"}},
        {LabelAxis, 0, {"Overall/AssAxisY/current=0"}},
        {LabelLineColor, COLORREF(0x00A0B0C0), {"View/LineColor=0x00A0B0C0"}},
        {LabelLineWidth, 2, {"View/LineWidth=2"}},
        {LabelStartStyle, 3, {"View/StartPointStyle=3"}},
        {LabelStartSize, 1, {"View/StartPointSize=1"}},
        {LabelEndStyle, 2, {"View/EndPointStyle=2"}},
        {LabelEndSize, 3, {"View/EndPointSize=3"}},
    });
    // Values stand as read, outside the spin's range too; an arrow's texts carry "ShapeLine".
    SetXml(Text("ShapeLine", QString(), "<LineWidth>7</LineWidth><FrameColor>0xFFFFFFFF</FrameColor>"));
    // ShapeArrow is not this window's kind, so its LineWidth 1 is ignored, and the next check
    // still sees the 7 read before, which lies outside the spin's range.
    SetXml(Text("ShapeArrow", QString(), "<LineWidth>1</LineWidth>"));
    EXPECT_EQ(Item(LabelLineWidth)->FormatProperty(), QStringLiteral("7"));
    // Every item stays shown.
    for (quintptr label : {LabelLock, LabelAxis, LabelLineColor, LabelLineWidth, LabelStartStyle, LabelStartSize,
                           LabelEndStyle, LabelEndSize})
        EXPECT_TRUE(Item(label)->IsVisible()) << label;
}

TEST_F(ShapeWindow, TextBoxSendsTheOneChangedKey)
{
    Make(TextBox);
    EXPECT_EQ(object->GetTitle(), QStringLiteral("図形（テキストボックス）"));
    // The box starts with a nonempty text, the two-axis list and a black frame.
    SetXml(Text("ShapeTextBox", Axes + "<Text>VR-12</Text>", "<FrameColor>0x00000000</FrameColor>"));
    // Integers are sent in decimal whatever base the row wrote them in, so 0x22 goes out as 34.
    // Colours go out as 0x followed by eight hex digits, so CLR_NONE is 0xFFFFFFFF and 0x00ABCDEF
    // keeps its leading zeros.
    RunChanges({
        {LabelLock, 0, {"Overall/Lock=0"}},
        {LabelAxis, 7, {"Overall/AssAxisY/current=7"}},
        {LabelText, QStringLiteral("VR-12\r\n計測点"), {"Overall/Text=VR-12\r\n計測点"}},
        {LabelAlignment, 0x22, {"Overall/TextAlignment=34"}},
        {LabelFrameColor, COLORREF(CLR_NONE), {"View/FrameColor=0xFFFFFFFF"}},
        {LabelFrameWidth, 3, {"View/FrameWidth=3"}},
        {LabelFrameRound, 4, {"View/FrameRound=4"}},
        {LabelGradation, 90, {"View/Gradation=90"}},
        {LabelBackColor1, COLORREF(0x00ABCDEF), {"View/BackColor1=0x00ABCDEF"}},
        {LabelBackColor2, COLORREF(0x00123456), {"View/BackColor2=0x00123456"}},
        {LabelShadow, 5, {"View/ShadowDepth=5"}},
        {LabelFontName, QStringLiteral("VR Gothic"), {"Font/Name=VR Gothic"}},
        {LabelFontSize, 14, {"Font/Size=14"}},
        {LabelFontStyle, 2, {"Font/Style=2"}},
        {LabelFontColor, COLORREF(0x000000FF), {"Font/Color=0x000000FF"}},
    });
}

TEST_F(ShapeWindow, BallonSendsTheOneChangedKey)
{
    Make(Ballon);
    EXPECT_EQ(object->GetTitle(), QStringLiteral("図形（吹き出し）"));
    SetXml(Text("ShapeBallon", Axes + "<Text>VR-12</Text>"));
    // 0x14 is sent as 20 and 0x41 as 65. The empty text row sends Overall/Text= with nothing after
    // the sign.
    RunChanges({
        {LabelLock, 1, {"Overall/Lock=1"}},
        {LabelAxis, 0, {"Overall/AssAxisY/current=0"}},
        {LabelText, QString(), {"Overall/Text="}},
        {LabelAlignment, 0x14, {"Overall/TextAlignment=20"}},
        {LabelLinePos, 0x41, {"Overall/LinePos=65"}},
        {LabelBackColor1, COLORREF(CLR_NONE), {"View/BackColor1=0xFFFFFFFF"}},
        {LabelShadow, 16, {"View/ShadowDepth=16"}},
        {LabelLineColor, COLORREF(0x00010203), {"View/LineColor=0x00010203"}},
        {LabelLineWidth, 3, {"View/LineWidth=3"}},
        {LabelStartStyle, 1, {"View/StartPointStyle=1"}},
        {LabelStartSize, 2, {"View/StartPointSize=2"}},
        {LabelFontSize, 9, {"Font/Size=9"}},
    });
    // The received 65 shows its text, as does an alignment.
    SetXml(Text("ShapeBallon", "<Text>A</Text><LinePos>65</LinePos><TextAlignment>34</TextAlignment>"));
    // 65 and 34 are the numbers that 0x41 and 0x22 were sent as above, so reading and sending
    // agree on these values.
    EXPECT_EQ(Item(LabelLinePos)->FormatProperty(), QStringLiteral("右側（上）"));
    EXPECT_EQ(Item(LabelAlignment)->FormatProperty(), QStringLiteral("中央揃え"));
}

TEST_F(ShapeWindow, SetXmlReadsTheKeysOfItsKindOnly)
{
    struct Case {
        const char* what;
        QByteArray text;
        int width;
        bool widthShown;
    };
    // Before each case the box reads this: text A, width 5 and a frame in colour. The width is
    // therefore shown, and 5 is what a text without FrameWidth leaves.
    const QByteArray start = Text("ShapeTextBox", "<Text>A</Text>", "<FrameWidth>5</FrameWidth><FrameColor>0x10</FrameColor>");
    const auto width = [](const char* text) { return Text("ShapeTextBox", QString(), QString::fromLatin1(text)); };
    // Numbers are read with C-style prefixes: 010 is octal 8 and 0x10 is 16. An empty or
    // non-numeric value becomes 0, and a repeated key keeps its first value. A version attribute
    // on GDV is accepted, while another root or kind changes nothing.
    const Case cases[] = {
        {"octal", width("<FrameWidth>010</FrameWidth>"), 8, true},
        {"hexadecimal", width("<FrameWidth>0x10</FrameWidth>"), 16, true},
        {"negative", width("<FrameWidth>-1</FrameWidth>"), -1, true},
        {"empty", width("<FrameWidth></FrameWidth>"), 0, true},
        {"not a number", width("<FrameWidth>VR</FrameWidth>"), 0, true},
        {"twice: the first", width("<FrameWidth>2</FrameWidth><FrameWidth>9</FrameWidth>"), 2, true},
        {"missing", width("<FrameRound>1</FrameRound>"), 5, true},
        {"with a version", "<GDV version=\"3\"><ShapeTextBox><View><FrameWidth>9</FrameWidth></View></ShapeTextBox></GDV>", 9, true},
        {"another root", "<VR><ShapeTextBox><View><FrameWidth>9</FrameWidth></View></ShapeTextBox></VR>", 5, true},
        {"another kind", Text("ShapeBallon", QString(), "<FrameWidth>9</FrameWidth>"), 5, true},
        {"cut: the rules run on what came first",
         "<GDV><ShapeTextBox><View><FrameWidth>9</FrameWidth><FrameColor>0xFFFFFFFF</FrameColor><FrameRou", 9, false},
    };
    Make(TextBox);
    for (const Case& c : cases) {
        // Each case starts from the same state, so a case that reads nothing shows as the 5
        // staying.
        SetXml(start);
        SetXml(c.text);
        EXPECT_EQ(Item(LabelFrameWidth)->GetValue().toInt(), c.width) << c.what;
        // Only the cut case hides the width. Its FrameColor 0xFFFFFFFF was read before the cut,
        // and with no frame colour the width is hidden.
        EXPECT_EQ(Item(LabelFrameWidth)->IsVisible(), c.widthShown) << c.what;
    }
    // The rules run on the values as they stand, whatever the text holds.
    Item<vngMFC::PGPColor>(LabelFrameColor)->SetColor(CLR_NONE);
    // The root VR is not GDV, so no value is read, but the rules still run on the colour set just
    // above and hide the width.
    SetXml("<VR/>");
    EXPECT_FALSE(Item(LabelFrameWidth)->IsVisible());
    // None of the SetXml calls above notified the host, whether their text was read or not.
    EXPECT_TRUE(host.texts.isEmpty());
}

TEST_F(ShapeWindow, TheAxisChoiceComesFromTheReceivedList)
{
    struct Case {
        const char* what;
        QString axes;
        QStringList options;
        int value;
    };
    const QString none = QStringLiteral("なし");
    // Cases run in order on one window per shape, and the last case depends on the one before:
    // with no list, the options and the value 4 stay as the duplicate case left them. An item
    // without an id attribute is dropped, and items of equal text show as one option.
    const Case cases[] = {
        {"two axes", "<AssAxisY><item id=\"3\">VR-電圧</item><item id=\"7\">VR-温度</item><current>7</current></AssAxisY>",
         {none, "VR-電圧", "VR-温度"}, 7},
        {"an item without id", "<AssAxisY><item>VR-電圧</item><item id=\"7\">VR-温度</item><current>7</current></AssAxisY>",
         {none, "VR-温度"}, 7},
        {"no current", "<AssAxisY><item id=\"3\">VR-電圧</item></AssAxisY>", {none, "VR-電圧"}, 0},
        {"current not a number", "<AssAxisY><item id=\"3\">VR-電圧</item><current>VR</current></AssAxisY>",
         {none, "VR-電圧"}, 0},
        {"two entries of one text", "<AssAxisY><item id=\"3\">VR-軸</item><item id=\"4\">VR-軸</item><current>4</current></AssAxisY>",
         {none, "VR-軸"}, 4},
        {"no list: as it was", "<Lock>1</Lock>", {none, "VR-軸"}, 4},
    };
    // Make replaces the window for each shape, so each shape starts from its own defaults.
    for (const Kind& shape : {Line, TextBox, Ballon}) {
        Make(shape);
        for (const Case& c : cases) {
            SetXml(Text(shape.name, c.axes));
            auto* axis = Item(LabelAxis);
            QStringList options;
            for (int i = 0; i < axis->GetOptionCount(); ++i)
                options << axis->GetOption(i);
            EXPECT_EQ(options, c.options) << shape.name << ": " << c.what;
            EXPECT_EQ(axis->GetValue().toInt(), c.value) << shape.name << ": " << c.what;
        }
        // The value 4 left by the last case formats as its option text, not as the number.
        EXPECT_EQ(Item(LabelAxis)->FormatProperty(), QStringLiteral("VR-軸")) << shape.name;
    }
}

TEST_F(ShapeWindow, TheRulesHideWhatAValueMakesMeaningless)
{
    struct Case {
        const char* what;
        QString overall;
        QString view;
        std::vector<quintptr> hidden;
    };
    // For the no back case, BackColor1 0xFFFFFFFF is no colour, so Gradation, BackColor2 and
    // Shadow are hidden even though Gradation 90 was read. In the no gradation case, -1 hides only
    // BackColor2.
    const Case cases[] = {
        {"all set", "<Text>A</Text>", "<FrameColor>0</FrameColor><BackColor1>0xFFFFFF</BackColor1><Gradation>0</Gradation>", {}},
        {"no text", "<Text></Text>", "<FrameColor>0</FrameColor><BackColor1>0xFFFFFF</BackColor1><Gradation>0</Gradation>",
         {LabelAlignment}},
        {"no frame", "<Text>A</Text>", "<FrameColor>0xFFFFFFFF</FrameColor><BackColor1>0xFFFFFF</BackColor1><Gradation>0</Gradation>",
         {LabelFrameWidth, LabelFrameRound}},
        {"no gradation", "<Text>A</Text>", "<FrameColor>0</FrameColor><BackColor1>0xFFFFFF</BackColor1><Gradation>-1</Gradation>",
         {LabelBackColor2}},
        {"no back", "<Text>A</Text>", "<FrameColor>0</FrameColor><BackColor1>0xFFFFFFFF</BackColor1><Gradation>90</Gradation>",
         {LabelGradation, LabelBackColor2, LabelShadow}},
    };
    // Only these six items are checked, in this order, so each expected list follows the same
    // order.
    const std::vector<quintptr> labels{LabelAlignment, LabelFrameWidth, LabelFrameRound, LabelGradation, LabelBackColor2,
                                       LabelShadow};
    for (const Kind& shape : {TextBox, Ballon}) {
        Make(shape);
        for (const Case& c : cases) {
            SetXml(Text(shape.name, c.overall, c.view));
            std::vector<quintptr> hidden;
            for (quintptr label : labels)
                if (!Item(label)->IsVisible())
                    hidden.push_back(label);
            EXPECT_EQ(hidden, c.hidden) << shape.name << ": " << c.what;
        }
        // Without a back colour the gradation shows none; the host is not told.
        EXPECT_EQ(Item(LabelGradation)->GetValue().toInt(), -1) << shape.name;
        EXPECT_TRUE(host.texts.isEmpty());
    }
}

TEST_F(ShapeWindow, AShapeKeepsATextAFrameOrABackground)
{
    struct Case {
        const char* text;
        const char* frame;
        const char* back;
        int emptyTextTaken;
        bool frameNoColor;
        bool backNoColor;
    };
    // In the second row the text is empty, the frame is black and there is no back. The frame is
    // the only one left, so its pop-up lacks "色なし", and the text may be emptied because the frame
    // stays. In the first row none of the three is left, so nothing offers "色なし" and an empty text
    // is refused.
    const Case cases[] = {
        {"", "0xFFFFFFFF", "0xFFFFFFFF", 0, false, false},
        {"", "0x00000000", "0xFFFFFFFF", 1, false, true},
        {"", "0xFFFFFFFF", "0x00FFFFFF", 1, true, false},
        {"", "0x00000000", "0x00FFFFFF", 1, true, true},
        {"VR-12", "0xFFFFFFFF", "0xFFFFFFFF", 0, true, true},
        {"VR-12", "0x00000000", "0xFFFFFFFF", 1, true, true},
    };
    for (const Kind& shape : {TextBox, Ballon}) {
        Make(shape);
        for (const Case& c : cases) {
            SetXml(Text(shape.name, QStringLiteral("<Text>%1</Text>").arg(QLatin1String(c.text)),
                        QStringLiteral("<FrameColor>%1</FrameColor><BackColor1>%2</BackColor1>")
                            .arg(QLatin1String(c.frame), QLatin1String(c.back))));
            const QString row = QStringLiteral("%1 '%2' %3 %4").arg(QLatin1String(shape.name), QLatin1String(c.text),
                                                                     QLatin1String(c.frame), QLatin1String(c.back));
            EXPECT_EQ(Item<PGPStringMultiLine>(LabelText)->allowEmpty, c.emptyTextTaken) << row.toStdString();
            // NoColorOffered opens and closes each pop-up without a choice, so both checks leave
            // the values as SetXml read them.
            EXPECT_EQ(NoColorOffered(LabelFrameColor), c.frameNoColor) << row.toStdString();
            EXPECT_EQ(NoColorOffered(LabelBackColor1), c.backNoColor) << row.toStdString();
        }
    }
}

TEST_F(ShapeWindow, TheUserCannotTakeTheLastOfTextFrameAndBackground)
{
    for (const Kind& shape : {TextBox, Ballon}) {
        Make(shape);
        host.texts.clear();
        // Frame and back are both without colour, so the text is the only one of the three left.
        SetXml(Text(shape.name, "<Text>VR-12</Text>", "<FrameColor>0xFFFFFFFF</FrameColor><BackColor1>0xFFFFFFFF</BackColor1>"));

        // Only the text is left: emptying it is refused, nothing is sent.
        Type(LabelText, QString());
        EXPECT_EQ(Item(LabelText)->GetValue().toString(), QStringLiteral("VR-12")) << shape.name;
        EXPECT_TRUE(host.texts.isEmpty()) << shape.name << host.texts.join("|").toStdString();

        // With a frame the text may go; then the frame must stay.
        EXPECT_TRUE(PickColor(LabelFrameColor, 0x00336699)) << shape.name;
        Type(LabelText, QString());
        ASSERT_EQ(host.texts.size(), 2) << shape.name;
        EXPECT_EQ(Leaves(host.texts[0], kind), QStringList{"View/FrameColor=0x00336699"}) << shape.name;
        EXPECT_EQ(Leaves(host.texts[1], kind), QStringList{"Overall/Text="}) << shape.name;
        // An empty text hides the alignment.
        EXPECT_FALSE(Item(LabelAlignment)->IsVisible()) << shape.name;
        // With the text gone and no back, the frame is the last one left. PickColor finds no "色なし"
        // and sends nothing.
        EXPECT_FALSE(PickColor(LabelFrameColor, CLR_NONE)) << shape.name;
        EXPECT_EQ(host.texts.size(), 2) << shape.name;

        // A typed text offers "色なし" again.
        Type(LabelText, QStringLiteral("VR-13"));
        EXPECT_TRUE(Item(LabelAlignment)->IsVisible()) << shape.name;
        EXPECT_TRUE(NoColorOffered(LabelFrameColor)) << shape.name;
    }
}

TEST_F(ShapeWindow, NoBackColorSendsOnlyThatKey)
{
    for (const Kind& shape : {TextBox, Ballon}) {
        Make(shape);
        host.texts.clear();
        SetXml(Text(shape.name, "<Text></Text>",
                    "<FrameColor>0</FrameColor><BackColor1>0x00FFFFFF</BackColor1><Gradation>90</Gradation>"));
        // The frame stays black, so the back may lose its colour.
        EXPECT_TRUE(PickColor(LabelBackColor1, CLR_NONE)) << shape.name;
        ASSERT_EQ(host.texts.size(), 1) << shape.name;
        // The gradation turns to -1 here, yet only BackColor1 is sent.
        EXPECT_EQ(Leaves(host.texts[0], kind), QStringList{"View/BackColor1=0xFFFFFFFF"}) << shape.name;
        EXPECT_EQ(Item(LabelGradation)->GetValue().toInt(), -1) << shape.name;
        for (quintptr label : {LabelGradation, LabelBackColor2, LabelShadow})
            EXPECT_FALSE(Item(label)->IsVisible()) << shape.name << label;
        // The frame is now all that is left.
        EXPECT_FALSE(NoColorOffered(LabelFrameColor)) << shape.name;
        EXPECT_EQ(Item<PGPStringMultiLine>(LabelText)->allowEmpty, 1) << shape.name;
    }
}

TEST_F(ShapeWindow, TheHostMayShowATextWhileItTakesAChange)
{
    for (const Kind& shape : {Line, TextBox, Ballon}) {
        Make(shape);
        host.texts.clear();
        const QByteArray refresh = Text(shape.name, "<Lock>1</Lock>", "<LineWidth>3</LineWidth><FrameColor>0xFFFFFFFF</FrameColor>");
        // The refresh runs inside OnValuesChanged, after the Lock=0 document is recorded, and sets
        // Lock back to 1.
        host.during = [this, &refresh] { SetXml(refresh); };
        RunChanges({{LabelLock, 0, {"Overall/Lock=0"}}});
        host.during = nullptr;
        // The item shows the value read during the call, not the value the change set.
        EXPECT_EQ(Item(LabelLock)->GetValue().toInt(), 1) << shape.name;
        // The next change is a document of its own.
        RunChanges({{LabelLock, 0, {"Overall/Lock=0"}}});
    }
}

TEST_F(ShapeWindow, AChangeThatCannotBeWrittenSendsNothing)
{
    for (const Kind& shape : {TextBox, Ballon}) {
        Make(shape);
        host.texts.clear();
        // The window has read no text, so the other items hold whatever the window starts with.
        auto* text = Item(LabelText);
        // U+0001 is a control character that XML cannot carry, so no document can be written for
        // this change.
        text->SetValue(QStringLiteral("VR\u0001"));
        window->Grid()->OnPropertyChanged(text);
        EXPECT_TRUE(host.texts.isEmpty()) << shape.name;
    }
}

TEST_F(ShapeWindow, AWindowGoesWithItsPane)
{
    for (const Kind& shape : {Line, TextBox, Ballon}) {
        // Without callbacks the create function gives no object, so there is nothing to delete.
        EXPECT_EQ(shape.create(&pane, nullptr), nullptr) << shape.name;
        auto* parent = new QWidget;
        // The object outlives its parent: unique_ptr deletes it at the end of the iteration, after
        // the parent and the window are gone.
        std::unique_ptr<VnGraphDefValWndProperty> owned(shape.create(parent, &host));
        ASSERT_TRUE(owned) << shape.name;
        EXPECT_EQ(owned->GetHwnd()->parentWidget(), parent);
        delete parent;
        // Deleting the parent also deleted the window, and the object reflects this: GetHwnd reads
        // null.
        EXPECT_EQ(owned->GetHwnd(), nullptr) << shape.name;
        // SetXml without a window still returns 1.
        EXPECT_EQ(owned->SetXml(Text(shape.name, "<Lock>1</Lock>").constData()), 1);
    }
}

TEST_F(ShapeWindow, PicturesOfAnObjectsValues)
{
    const QString overall = Axes + QStringLiteral("<Lock>1</Lock><Text>VR-12 計測点\r\n2行目</Text>"
                                                  "<TextAlignment>34</TextAlignment><LinePos>20</LinePos>");
    const QString view = QStringLiteral("<FrameColor>0x00804000</FrameColor><FrameWidth>2</FrameWidth><FrameRound>4</FrameRound>"
                                        "<Gradation>90</Gradation><BackColor1>0x00E0F0FF</BackColor1>"
                                        "<BackColor2>0x00FFC080</BackColor2><ShadowDepth>3</ShadowDepth>"
                                        "<LineColor>0x000000C0</LineColor><LineWidth>2</LineWidth>"
                                        "<StartPointStyle>3</StartPointStyle><StartPointSize>2</StartPointSize>"
                                        "<EndPointStyle>1</EndPointStyle><EndPointSize>3</EndPointSize>");
    const QString font = QStringLiteral("<Name>VR Gothic</Name><Size>11</Size><Style>2</Style><Color>0x00008000</Color>");
    // The pane is shown at a fixed size so that grab renders each window at that size.
    pane.resize(340, 640);
    pane.show();
    for (const Kind& shape : {Line, TextBox, Ballon}) {
        Make(shape);
        window->resize(pane.size());
        SetXml(Text(shape.name, overall, view, font));
        EXPECT_EQ(Item(LabelLock)->FormatProperty(), QStringLiteral("固定する")) << shape.name;
        // Current 3 in Axes selects VR-電圧, the item with id 3.
        EXPECT_EQ(Item(LabelAxis)->FormatProperty(), QStringLiteral("VR-電圧")) << shape.name;
        // Each kind's image is kept under a name that carries its kind element.
        KeepPictureForReview(window->grab().toImage(), QStringLiteral("WndProperty%1.png").arg(QLatin1String(shape.name)));
    }
}

}  // namespace
