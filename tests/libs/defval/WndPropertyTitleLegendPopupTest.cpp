// The property windows of the graph title, the legend and the data pop-up as the property pane
// uses them: a host that records every document sent, the values and the visibility of the items.

#include "VnGraphDefVal.h"
#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/VnGraphDefValWndPropertyImpl.h"
#include "libs/defval/WndPropertyDataPopup.h"
#include "libs/defval/WndPropertyGraphTitle.h"
#include "libs/defval/WndPropertyLegend.h"
#include "support/Pictures.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace {

using namespace vndefval;
using Item = CMFCPropertyGridProperty;

// A document as its leaves, "GDV/Legend/View/Padding=1,3,2,4", attributes as "path@name=value".
QStringList Leaves(const char* text)
{
    // Unlike a leaf list that starts below the kind element, this one keeps the whole path from
    // the root and lists attributes. A failed read gives the single leaf "not well-formed".
    XmlElement root;
    if (XmlLiteHelper::ReadFromMemory(text, std::strlen(text), root) != 0)
        return {QStringLiteral("not well-formed")};
    QStringList leaves;
    std::function<void(const XmlElement&, const QString&)> walk = [&](const XmlElement& element, const QString& above) {
        // Attributes come before the element's own text. For example, <GDV version="3"/> gives
        // GDV@version=3 and then GDV=.
        const QString path = above.isEmpty() ? element.name : above + u'/' + element.name;
        for (const auto& [name, value] : element.attributes)
            leaves << path + u'@' + name + u'=' + value;
        if (element.children.empty())
            leaves << path + u'=' + element.text;
        for (const XmlElement* child : element.children)
            walk(*child, path);
    };
    walk(root, QString());
    return leaves;
}

// Records every document as its leaves; `during` runs inside the call, after the recording.
struct Host : VnGraphDefValWndPropertyCallbacks {
    // One list of leaves per OnValuesChanged call, so counting entries counts documents.
    std::vector<QStringList> sent;
    std::function<void()> during;

    void OnValuesChanged(const char* text) override
    {
        // The document is recorded before during runs, so a host call made from during cannot hide
        // or reorder what was sent.
        sent.push_back(Leaves(text));
        if (during)
            during();
    }
};

// The items a grid hides, through its groups.
std::set<Item*> Hidden(vngMFC::PGCBase& grid)
{
    // Recurses through every sub-item, groups included, so a hidden group and each hidden item
    // inside it both appear.
    std::set<Item*> hidden;
    std::function<void(Item*)> walk = [&](Item* item) {
        if (!item->IsVisible())
            hidden.insert(item);
        for (int i = 0; i < item->GetSubItemsCount(); ++i)
            walk(item->GetSubItem(i));
    };
    for (int i = 0; i < grid.GetPropertyCount(); ++i)
        walk(grid.GetProperty(i));
    return hidden;
}

// The group labels and, indented, the item labels of a grid, top to bottom.
QStringList Rows(vngMFC::PGCBase& grid)
{
    QStringList rows;
    for (int i = 0; i < grid.GetPropertyCount(); ++i) {
        Item* group = grid.GetProperty(i);
        // A collapsed group gets the suffix, so an expected list of rows also pins which groups
        // start open.
        rows << group->GetName() + (group->IsExpanded() ? QString() : QStringLiteral(" (closed)"));
        for (int j = 0; j < group->GetSubItemsCount(); ++j)
            rows << QStringLiteral("  ") + group->GetSubItem(j)->GetName();
    }
    return rows;
}

// The user's change of an item: its new value (a colour for a colour item), then the grid's
// notification.
void Change(vngMFC::PGCBase& grid, Item* item, const QVariant& value)
{
    // Colour items take the value as an unsigned COLORREF through SetColor; every other item takes
    // the QVariant through SetValue.
    if (auto* color = dynamic_cast<CMFCPropertyGridColorProperty*>(item))
        color->SetColor(COLORREF(value.toUInt()));
    else
        item->SetValue(value);
    // The notification is called directly, as the grid reports a finished edit.
    grid.OnPropertyChanged(item);
}

COLORREF ColorOf(Item* item)
{
    // Meant only for colour items; the cast is not checked.
    return static_cast<CMFCPropertyGridColorProperty*>(item)->GetColor();
}

// A selected title, legend and data pop-up as the program describes them.
const char* const TitleText =
    "<GDV><GraphTitle><Overall><Visible>1</Visible><Text>VR-71 炉内温度</Text><TextAlignment>34</TextAlignment>"
    "<Lock>0</Lock><Pos>0</Pos><AutoSizing>5</AutoSizing><AnchorH>120</AnchorH><AnchorV>30</AnchorV></Overall>"
    "<View><FrameColor>0x00000000</FrameColor><FrameWidth>2</FrameWidth><FrameRound>4</FrameRound>"
    "<Gradation>90</Gradation><BackColor1>0x00FFE0C0</BackColor1><BackColor2>0x00FFFFFF</BackColor2>"
    "<ShadowDepth>3</ShadowDepth></View><Font><Name>Noto Sans CJK JP</Name><Size>14</Size><Style>2</Style>"
    "<Color>0x00400000</Color></Font></GraphTitle></GDV>";
// AutoSizing 10 and Gradation -1 leave AnchorH and BackColor2 hidden from the start. Padding holds
// the four margins as one comma list.
const char* const LegendText =
    "<GDV><Legend><Overall><Visible>1</Visible><Pos>4</Pos><AutoSizing>10</AutoSizing><AnchorH>40</AnchorH>"
    "<AnchorV>50</AnchorV><MaxCh>8</MaxCh><Row>1</Row><Column>2</Column></Overall><View><Label>1</Label>"
    "<FrameColor>0x00000000</FrameColor><FrameWidth>1</FrameWidth><FrameRound>0</FrameRound>"
    "<Gradation>-1</Gradation><BackColor1>0x00F0F0F0</BackColor1><BackColor2>0x00FFFFFF</BackColor2>"
    "<ShadowDepth>2</ShadowDepth><Padding>1,0,2,4</Padding></View><Font><Name>Noto Sans CJK JP</Name>"
    "<Size>10</Size><Style>0</Style><Color>0x00000000</Color></Font></Legend></GDV>";
// Popup, date and time shown, frame and back in colour, and gradation 0.
const char* const DataPopupText =
    "<GDV><DataPopup><Overall><VisiblePopup>1</VisiblePopup><VisibleDate>1</VisibleDate>"
    "<VisibleTime>1</VisibleTime></Overall><View><FrameColor>0x00808080</FrameColor><FrameWidth>1</FrameWidth>"
    "<FrameRound>6</FrameRound><Gradation>0</Gradation><BackColor1>0x00E0FFFF</BackColor1>"
    "<BackColor2>0x0080FFFF</BackColor2><ShadowDepth>4</ShadowDepth></View><Font><Name>Noto Sans CJK JP</Name>"
    "<Size>9</Size><Style>0</Style><Color>0x00000000</Color></Font></DataPopup></GDV>";

class PropertyWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitOnce(); }

    // A window of class W in the pane showing `text`.
    template <class W>
    W* Make(VnGraphDefValWndPropertyImpl<W>& object, const char* text)
    {
        // These are EXPECTs rather than ASSERTs, so a failed Create still hands the test a window
        // pointer, possibly null.
        EXPECT_EQ(object.Create(&pane, &host), 1);
        auto* window = static_cast<W*>(object.GetHwnd());
        EXPECT_EQ(object.SetXml(text), 1);
        return window;
    }

    // One user change per row, each after the object's text was shown again: the one document
    // sent and the items hidden while it was sent.
    struct ChangeRow {
        Item* item;
        QVariant value;
        QString leaf;  // below "GDV/<kind>/"
        // The items hidden at the moment OnValuesChanged runs, compared as a set.
        std::set<Item*> hidden;
    };
    void RunChanges(WndProperty& window, const char* text, const QString& kind, const std::vector<ChangeRow>& rows)
    {
        std::set<Item*> hiddenWhileSent;
        // during takes the hidden set from inside the send, so it shows what the rules had done
        // before the document went out.
        host.during = [&] { hiddenWhileSent = Hidden(*window.Grid()); };
        for (const ChangeRow& row : rows) {
            SCOPED_TRACE(row.leaf.toStdString());
            // Each row starts from the full text again, so its expected hidden set is the base
            // state changed by this one change alone.
            window.SetXml(text);
            host.sent.clear();
            Change(*window.Grid(), row.item, row.value);
            ASSERT_EQ(host.sent.size(), 1u);
            // Exactly one leaf: the document holds the changed key and nothing else.
            EXPECT_EQ(host.sent[0], QStringList{QStringLiteral("GDV/%1/%2").arg(kind, row.leaf)});
            EXPECT_EQ(hiddenWhileSent, row.hidden);
        }
        // Cleared so that later calls to Change outside RunChanges record nothing extra.
        host.during = nullptr;
    }

    QWidget pane;
    Host host;
};

TEST_F(PropertyWindows, TheGridsShowTheGroupsAndItemsInOrder)
{
    VnGraphDefValWndPropertyImpl<WndPropertyGraphTitle> title;
    VnGraphDefValWndPropertyImpl<WndPropertyLegend> legend;
    VnGraphDefValWndPropertyImpl<WndPropertyDataPopup> popup;
    // Shared rows: every window lists the frame and back items, and the font group comes last.
    const QStringList frame{"  枠線色", "  枠線幅", "  枠線の角の丸み", "  背景のグラデーション", "  背景色1", "  背景色2", "  影の深さ"};
    const QStringList font{"フォント", "  フォント名", "  フォントサイズ", "  フォントスタイル", "  色"};
    const struct {
        VnGraphDefValWndProperty* object;
        WndProperty* window;
        QString title;
        QStringList rows;
    } cases[] = {
        {&title, Make(title, "<GDV/>"), "グラフタイトル",
         QStringList{"全般", "  表示", "  タイトル", "  テキストの配置", "  配置", "  アンカー", "  横方向の固定幅",
                     "  縦方向の固定幅", "  位置を固定する", "外観"} + frame + font},
        {&legend, Make(legend, "<GDV/>"), "凡例",
         QStringList{"全般", "  表示", "  配置", "  アンカー", "  横方向の固定幅", "  縦方向の固定幅",
                     "  最大表示チャンネル数", "  行数", "  列数", "外観", "  ラベル"} + frame +
             QStringList{"  凡例の左側の余白", "  凡例の上側の余白", "  凡例の右側の余白", "  凡例の下側の余白"} + font},
        {&popup, Make(popup, "<GDV/>"), "データのポップアップ表示",
         QStringList{"全般", "  表示", "  日付の表示", "  時刻の表示", "外観"} + frame + font},
    };
    // Make runs while cases is being built, so each window has read an empty GDV before its rows
    // are compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(c.object->GetTitle(), c.title);
        // Rows also pins which groups start open, since a closed group would carry the suffix.
        EXPECT_EQ(Rows(*c.window->Grid()), c.rows);
    }
}

TEST_F(PropertyWindows, EachTitleChangeSendsItsKeyAloneAfterItsRule)
{
    VnGraphDefValWndPropertyImpl<WndPropertyGraphTitle> object;
    WndPropertyGraphTitle* window = Make(object, TitleText);
    const PPSGraphTitleOverall& o = window->OverallSet();
    const PPSGraphTitleView& v = window->ViewSet();
    const PPSFont& f = window->FontSet();
    // From Pos 0, AutoSizing 10 hides AnchorH, 15 hides neither anchor and 0 hides both; the
    // text's 5 hides AnchorV, which is why most rows list it. Pos 5 hides AutoSizing and both
    // anchors. AnchorV 999 is sent as it stands.
    RunChanges(*window, TitleText, QStringLiteral("GraphTitle"), {
        {o.visible, 0, "Overall/Visible=0", {o.anchorV}},
        {o.text, QStringLiteral("VR-72 炉外温度"), "Overall/Text=VR-72 炉外温度", {o.anchorV}},
        {o.textAlignment, 0x11, "Overall/TextAlignment=17", {o.anchorV}},
        {o.pos, 5, "Overall/Pos=5", {o.autoSizing, o.anchorH, o.anchorV}},
        {o.autoSizing, 10, "Overall/AutoSizing=10", {o.anchorH}},
        {o.autoSizing, 15, "Overall/AutoSizing=15", {}},
        {o.autoSizing, 0, "Overall/AutoSizing=0", {o.anchorH, o.anchorV}},
        {o.anchorH, 7, "Overall/AnchorH=7", {o.anchorV}},
        {o.anchorV, 999, "Overall/AnchorV=999", {o.anchorV}},
        {o.lock, 1, "Overall/Lock=1", {o.anchorV}},
        {v.frameColor, CLR_NONE, "View/FrameColor=0xFFFFFFFF", {o.anchorV, v.frameWidth, v.frameRound}},
        {v.frameWidth, 16, "View/FrameWidth=16", {o.anchorV}},
        {v.frameRound, 0, "View/FrameRound=0", {o.anchorV}},
        {v.gradation, -1, "View/Gradation=-1", {o.anchorV, v.backColor2}},
        {v.backColor1, CLR_NONE, "View/BackColor1=0xFFFFFFFF", {o.anchorV, v.gradation, v.backColor2, v.shadowDepth}},
        {v.backColor2, 0x0000FF00, "View/BackColor2=0x0000FF00", {o.anchorV}},
        {v.shadowDepth, 16, "View/ShadowDepth=16", {o.anchorV}},
        {f.name, QStringLiteral("Noto Serif CJK JP"), "Font/Name=Noto Serif CJK JP", {o.anchorV}},
        {f.size, 20, "Font/Size=20", {o.anchorV}},
        {f.style, 3, "Font/Style=3", {o.anchorV}},
        {f.color, 0x000000FF, "Font/Color=0x000000FF", {o.anchorV}},
    });
    // "色なし" as the back colour shows no gradation, which is not sent; the second back colour
    // paints the gradation samples.
    Change(*window->Grid(), v.backColor1, CLR_NONE);
    // The gradation turns to -1 as BackColor1 loses its colour, but the one document carries only
    // BackColor1.
    EXPECT_EQ(v.gradation->GetValue().toInt(), -1);
    EXPECT_EQ(host.sent.back(), QStringList{"GDV/GraphTitle/View/BackColor1=0xFFFFFFFF"});
    Change(*window->Grid(), v.backColor2, 0x00123456);
    // pictureColor2 follows the second back colour after its change.
    EXPECT_EQ(v.gradation->pictureColor2, COLORREF(0x00123456));
}

TEST_F(PropertyWindows, EachLegendChangeSendsItsKeyAloneAfterItsRule)
{
    VnGraphDefValWndPropertyImpl<WndPropertyLegend> object;
    WndPropertyLegend* window = Make(object, LegendText);
    const PPSLegendOverall& o = window->OverallSet();
    const PPSLegendView& v = window->ViewSet();
    const PPSFont& f = window->FontSet();
    // The legend's base hides AnchorH (AutoSizing 10) and BackColor2 (Gradation -1). Gradation 270
    // shows BackColor2 again. A margin change sends all four as left,top,right,bottom: paddingTop
    // 3 turns 1,0,2,4 into 1,3,2,4.
    RunChanges(*window, LegendText, QStringLiteral("Legend"), {
        {o.visible, 0, "Overall/Visible=0", {o.anchorH, v.backColor2}},
        {o.pos, 2, "Overall/Pos=2", {o.autoSizing, o.anchorH, o.anchorV, v.backColor2}},
        {o.autoSizing, 5, "Overall/AutoSizing=5", {o.anchorV, v.backColor2}},
        {o.anchorH, 0, "Overall/AnchorH=0", {o.anchorH, v.backColor2}},
        {o.anchorV, 12, "Overall/AnchorV=12", {o.anchorH, v.backColor2}},
        {o.maxCh, 99, "Overall/MaxCh=99", {o.anchorH, v.backColor2}},
        {o.row, 3, "Overall/Row=3", {o.anchorH, v.backColor2}},
        {o.column, 0, "Overall/Column=0", {o.anchorH, v.backColor2}},
        {v.label, 0, "View/Label=0", {o.anchorH, v.backColor2}},
        // The frame's colour leaves the margins to the next back colour or text.
        {v.frameColor, CLR_NONE, "View/FrameColor=0xFFFFFFFF", {o.anchorH, v.backColor2, v.frameWidth, v.frameRound}},
        {v.frameWidth, 4, "View/FrameWidth=4", {o.anchorH, v.backColor2}},
        {v.frameRound, 8, "View/FrameRound=8", {o.anchorH, v.backColor2}},
        {v.gradation, 270, "View/Gradation=270", {o.anchorH}},
        {v.backColor1, CLR_NONE, "View/BackColor1=0xFFFFFFFF", {o.anchorH, v.gradation, v.backColor2, v.shadowDepth}},
        {v.backColor2, 0x00C0C0C0, "View/BackColor2=0x00C0C0C0", {o.anchorH, v.backColor2}},
        {v.shadowDepth, 0, "View/ShadowDepth=0", {o.anchorH, v.backColor2}},
        {v.paddingTop, 3, "View/Padding=1,3,2,4", {o.anchorH, v.backColor2}},
        {v.paddingLeft, 8, "View/Padding=8,0,2,4", {o.anchorH, v.backColor2}},
        {v.paddingRight, 0, "View/Padding=1,0,0,4", {o.anchorH, v.backColor2}},
        {v.paddingBottom, 7, "View/Padding=1,0,2,7", {o.anchorH, v.backColor2}},
        {f.name, QStringLiteral("DejaVu Sans Mono"), "Font/Name=DejaVu Sans Mono", {o.anchorH, v.backColor2}},
        {f.size, 11, "Font/Size=11", {o.anchorH, v.backColor2}},
        {f.style, 1, "Font/Style=1", {o.anchorH, v.backColor2}},
        {f.color, 0x00FF0000, "Font/Color=0x00FF0000", {o.anchorH, v.backColor2}},
    });
    // Without a frame colour, "色なし" as the back colour takes the margins away too.
    window->SetXml("<GDV><Legend><View><FrameColor>-1</FrameColor></View></Legend></GDV>");
    Change(*window->Grid(), v.backColor1, CLR_NONE);
    const std::set<Item*> hidden = Hidden(*window->Grid());
    for (Item* margin : {v.paddingLeft, v.paddingTop, v.paddingRight, v.paddingBottom})
        EXPECT_TRUE(hidden.count(margin));
}

TEST_F(PropertyWindows, EachDataPopupChangeSendsItsKeyAloneAfterItsRule)
{
    VnGraphDefValWndPropertyImpl<WndPropertyDataPopup> object;
    WndPropertyDataPopup* window = Make(object, DataPopupText);
    const PPSDataPopupOverall& o = window->OverallSet();
    const PPSDataPopupView& v = window->ViewSet();
    const PPSFont& f = window->FontSet();
    // The pop-up's Overall items hide nothing when turned off; only the frame colour, gradation
    // and back colour rows hide other items.
    RunChanges(*window, DataPopupText, QStringLiteral("DataPopup"), {
        {o.visiblePopup, 0, "Overall/VisiblePopup=0", {}},
        {o.visibleDate, 0, "Overall/VisibleDate=0", {}},
        {o.visibleTime, 0, "Overall/VisibleTime=0", {}},
        {v.frameColor, CLR_NONE, "View/FrameColor=0xFFFFFFFF", {v.frameWidth, v.frameRound}},
        {v.frameWidth, 3, "View/FrameWidth=3", {}},
        {v.frameRound, 16, "View/FrameRound=16", {}},
        {v.gradation, -1, "View/Gradation=-1", {v.backColor2}},
        {v.backColor1, CLR_NONE, "View/BackColor1=0xFFFFFFFF", {v.gradation, v.backColor2, v.shadowDepth}},
        {v.backColor2, 0x00FFFF00, "View/BackColor2=0x00FFFF00", {}},
        {v.shadowDepth, 1, "View/ShadowDepth=1", {}},
        {f.name, QStringLiteral("Noto Serif CJK JP"), "Font/Name=Noto Serif CJK JP", {}},
        {f.size, 12, "Font/Size=12", {}},
        {f.style, 2, "Font/Style=2", {}},
        {f.color, 0x00FFFFFF, "Font/Color=0x00FFFFFF", {}},
    });
    // A change of the date leaves the pop-up and the time shown.
    window->SetXml(DataPopupText);
    // Only the date changes; the other two keep the 1s read from DataPopupText.
    Change(*window->Grid(), o.visibleDate, 0);
    EXPECT_EQ(o.visiblePopup->GetValue().toInt(), 1);
    EXPECT_EQ(o.visibleTime->GetValue().toInt(), 1);
}

// A text that XML cannot carry (a control character) makes no document: the host gets nothing,
// never a document without the key.
TEST_F(PropertyWindows, AChangeWhoseDocumentCannotBeWrittenSendsNothing)
{
    VnGraphDefValWndPropertyImpl<WndPropertyGraphTitle> title;
    VnGraphDefValWndPropertyImpl<WndPropertyLegend> legend;
    WndPropertyGraphTitle* titleWindow = Make(title, TitleText);
    WndPropertyLegend* legendWindow = Make(legend, LegendText);
    const struct {
        WndProperty* window;
        Item* item;
    } cases[] = {
        {titleWindow, titleWindow->OverallSet().text},
        {titleWindow, titleWindow->FontSet().name},
        {legendWindow, legendWindow->FontSet().name},
    };
    // host.sent is never cleared here and must stay empty through all three cases, so no case may
    // send a document without its key.
    for (const auto& c : cases) {
        Change(*c.window->Grid(), c.item, QStringLiteral("VR-71\u0001"));
        EXPECT_TRUE(host.sent.empty());
    }
    // The window goes on sending what can be written.
    Change(*titleWindow->Grid(), titleWindow->OverallSet().visible, 0);
    EXPECT_EQ(host.sent, std::vector<QStringList>{{"GDV/GraphTitle/Overall/Visible=0"}});
}

TEST_F(PropertyWindows, TheTitleShowsWhatATextHoldsAndRunsItsRulesOnAnyText)
{
    VnGraphDefValWndPropertyImpl<WndPropertyGraphTitle> object;
    WndPropertyGraphTitle* window = Make(object, TitleText);
    const PPSGraphTitleOverall& o = window->OverallSet();
    const PPSGraphTitleView& v = window->ViewSet();
    const PPSFont& f = window->FontSet();
    const struct {
        const char* text;
        std::function<void()> check;
        std::set<Item*> hidden;
    } cases[] = {
        {"<GDV version=\"3\"><GraphTitle><Overall><AnchorH>010</AnchorH><AnchorV>0x10</AnchorV><Pos>-1</Pos>"
         "</Overall></GraphTitle></GDV>",
         [&] {
             // 010 is read as octal 8 and 0x10 as 16.
             EXPECT_EQ(o.anchorH->GetValue().toInt(), 8);
             EXPECT_EQ(o.anchorV->GetValue().toInt(), 16);
             // Pos -1 is taken as read and hides AutoSizing and both anchors, as Pos 5 does.
             EXPECT_EQ(o.pos->GetValue().toInt(), -1);
             EXPECT_EQ(o.visible->GetValue().toInt(), 1);  // missing: unchanged
         },
         {o.autoSizing, o.anchorH, o.anchorV}},
        {"<GDV><GraphTitle><Overall><Text>VR-1</Text><Text>VR-2</Text></Overall></GraphTitle></GDV>",
         [&] { EXPECT_EQ(o.text->GetValue().toString(), QStringLiteral("VR-1")); }, {o.anchorV}},
        {"<GDV><GraphTitle><View><FrameWidth></FrameWidth><FrameColor>x</FrameColor><BackColor1>0xFFFFFFFF"
         "</BackColor1></View><Font><Name></Name></Font></GraphTitle></GDV>",
         [&] {
             // An empty FrameWidth reads as 0, an unreadable FrameColor as colour 0 and an empty
             // Name as an empty string; BackColor1 without colour forces the gradation to -1.
             EXPECT_EQ(v.frameWidth->GetValue().toInt(), 0);
             EXPECT_EQ(ColorOf(v.frameColor), COLORREF(0));
             EXPECT_EQ(v.gradation->GetValue().toInt(), -1);
             EXPECT_EQ(f.name->GetValue().toString(), QString());
         },
         {o.anchorV, v.gradation, v.backColor2, v.shadowDepth}},
        // Cut inside FrameColor: what came before is shown, FrameColor keeps its value.
        {"<GDV><GraphTitle><Overall><Visible>0</Visible><Pos>3</Pos></Overall><View><FrameColor>0xFFFFFFFF</Fra",
         [&] {
             EXPECT_EQ(o.visible->GetValue().toInt(), 0);
             // 0 is the frame colour TitleText set, left as it was.
             EXPECT_EQ(ColorOf(v.frameColor), COLORREF(0));
         },
         {o.autoSizing, o.anchorH, o.anchorV}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from TitleText on the window, then reads its own text through the
        // object.
        window->SetXml(TitleText);
        EXPECT_EQ(object.SetXml(c.text), 1);
        c.check();
        EXPECT_EQ(Hidden(*window->Grid()), c.hidden);
    }

    // Another root or another kind changes nothing, but the rules see the values as they stand.
    for (const char* text : {"<GDX><GraphTitle><View><FrameColor>1</FrameColor></View></GraphTitle></GDX>",
                             "<GDV><Legend><View><FrameColor>1</FrameColor></View></Legend></GDV>"}) {
        SCOPED_TRACE(text);
        window->SetXml(TitleText);
        // The colour is set directly on the item. The ignored text leaves it alone, and the rules
        // hide the frame's width and rounding because of it.
        v.frameColor->SetColor(CLR_NONE);
        EXPECT_EQ(object.SetXml(text), 1);
        EXPECT_EQ(ColorOf(v.frameColor), CLR_NONE);
        EXPECT_EQ(Hidden(*window->Grid()), (std::set<Item*>{o.anchorV, v.frameWidth, v.frameRound}));
    }
    // None of these texts made the window notify the host.
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(PropertyWindows, TheLegendReadsItsMarginsAsOneKey)
{
    VnGraphDefValWndPropertyImpl<WndPropertyLegend> object;
    WndPropertyLegend* window = Make(object, LegendText);
    const PPSLegendView& v = window->ViewSet();
    const auto margins = [&v] {
        // The margins are listed left, top, right, bottom, the order of the Padding list.
        return QList<int>{v.paddingLeft->GetValue().toInt(), v.paddingTop->GetValue().toInt(),
                          v.paddingRight->GetValue().toInt(), v.paddingBottom->GetValue().toInt()};
    };
    const struct {
        const char* padding;  // null: no Padding
        QList<int> margins;
    } cases[] = {
        {"4,0,4,0", {4, 0, 4, 0}},
        {"1,2,3", {0, 0, 0, 0}},
        {"1,2,3,4,5", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {nullptr, {1, 0, 2, 4}},
    };
    // Exactly four numbers are read. Three, five or an empty text set all margins to 0, and a View
    // without Padding keeps LegendText's 1,0,2,4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.padding ? c.padding : "none");
        window->SetXml(LegendText);
        const QByteArray text = c.padding ? QByteArray("<GDV><Legend><View><Padding>") + c.padding +
                                                "</Padding></View></Legend></GDV>"
                                          : QByteArray("<GDV><Legend><View/></Legend></GDV>");
        object.SetXml(text.constData());
        EXPECT_EQ(margins(), c.margins);
    }

    // Neither frame nor back: the frame's and the back's items and the margins go; the gradation
    // shows none.
    object.SetXml("<GDV><Legend><View><FrameColor>0xFFFFFFFF</FrameColor><BackColor1>0xFFFFFFFF</BackColor1>"
                  "</View></Legend></GDV>");
    const PPSLegendOverall& o = window->OverallSet();
    // AnchorH is hidden by LegendText's AutoSizing 10, which was read before this text.
    EXPECT_EQ(Hidden(*window->Grid()),
              (std::set<Item*>{o.anchorH, v.frameWidth, v.frameRound, v.gradation, v.backColor2, v.shadowDepth,
                               v.paddingLeft, v.paddingTop, v.paddingRight, v.paddingBottom}));
    EXPECT_EQ(v.gradation->GetValue().toInt(), -1);
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(PropertyWindows, TheDataPopupIgnoresTheTitlesKeysButRunsItsRules)
{
    VnGraphDefValWndPropertyImpl<WndPropertyDataPopup> object;
    WndPropertyDataPopup* window = Make(object, DataPopupText);
    const PPSDataPopupView& v = window->ViewSet();
    // No colour is set on the item directly, before a text of another kind arrives.
    v.backColor1->SetColor(CLR_NONE);
    object.SetXml("<GDV><GraphTitle><Overall><Visible>0</Visible></Overall><View><BackColor1>0x00FF0000</BackColor1>"
                  "<FrameWidth>9</FrameWidth></View></GraphTitle></GDV>");
    // The GraphTitle keys reach no item: the pop-up stays visible and the width stays at the 1
    // from DataPopupText.
    EXPECT_EQ(window->OverallSet().visiblePopup->GetValue().toInt(), 1);
    EXPECT_EQ(v.frameWidth->GetValue().toInt(), 1);
    // The rules still ran, on the colour set directly on the item.
    EXPECT_EQ(Hidden(*window->Grid()), (std::set<Item*>{v.gradation, v.backColor2, v.shadowDepth}));
}

// The host shows the object's new text from inside the call; the next change sends its own key
// alone, in a document of its own.
TEST_F(PropertyWindows, TheHostMayShowATextWhileTakingAChange)
{
    VnGraphDefValWndPropertyImpl<WndPropertyGraphTitle> title;
    VnGraphDefValWndPropertyImpl<WndPropertyLegend> legend;
    VnGraphDefValWndPropertyImpl<WndPropertyDataPopup> popup;
    WndPropertyGraphTitle* titleWindow = Make(title, TitleText);
    WndPropertyLegend* legendWindow = Make(legend, LegendText);
    WndPropertyDataPopup* popupWindow = Make(popup, DataPopupText);
    const struct {
        VnGraphDefValWndProperty* object;
        WndProperty* window;
        const char* text;
        Item* first;
        Item* second;
        QStringList sent;
    } cases[] = {
        {&title, titleWindow, TitleText, titleWindow->OverallSet().visible, titleWindow->ViewSet().frameWidth,
         {"GDV/GraphTitle/Overall/Visible=0", "GDV/GraphTitle/View/FrameWidth=0"}},
        {&legend, legendWindow, LegendText, legendWindow->ViewSet().paddingLeft, legendWindow->FontSet().size,
         {"GDV/Legend/View/Padding=0,0,2,4", "GDV/Legend/Font/Size=0"}},
        {&popup, popupWindow, DataPopupText, popupWindow->OverallSet().visibleTime, popupWindow->FontSet().size,
         {"GDV/DataPopup/Overall/VisibleTime=0", "GDV/DataPopup/Font/Size=0"}},
    };
    // The legend's first change sets the left margin to 0, so LegendText's 1,0,2,4 goes out as
    // 0,0,2,4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        host.sent.clear();
        // The host applies the change and shows the object as it now is (here: as it was).
        host.during = [&c] { c.object->SetXml(c.text); };
        Change(*c.window->Grid(), c.first, 0);
        // The window was reset between the two changes, yet each document holds only its own key.
        Change(*c.window->Grid(), c.second, 0);
        ASSERT_EQ(host.sent.size(), 2u);
        EXPECT_EQ(host.sent[0], QStringList{c.sent[0]});
        EXPECT_EQ(host.sent[1], QStringList{c.sent[1]});
        // Both items read back their first text's values, not the 0 that was sent.
        EXPECT_NE(c.first->GetValue().toInt(), 0);
        EXPECT_NE(c.second->GetValue().toInt(), 0);
    }
}

// The exported functions of the loaded library: each window is a visible child of the pane with its
// caption, takes texts, sends changes, and goes with a pane that goes first.
TEST_F(PropertyWindows, TheExportedFunctionsMakeTheWindows)
{
    // The library is loaded from the path the build defines, and its functions are found by their
    // mangled C++ names.
    void* library = ::dlopen(VG_DEFVAL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    using Create = VnGraphDefValWndProperty* (*)(QWidget*, VnGraphDefValWndPropertyCallbacks*);
    using Delete = void (*)(VnGraphDefValWndProperty*);
    // One delete function serves all three windows.
    const auto destroy = reinterpret_cast<Delete>(
        ::dlsym(library, "_Z30VnGraphDefValDeleteWndPropertyP24VnGraphDefValWndProperty"));
    ASSERT_TRUE(destroy);
    const struct {
        const char* symbol;
        QString title;
    } cases[] = {
        {"_Z40VnGraphDefValCreateWndPropertyGraphTitleP7QWidgetP33VnGraphDefValWndPropertyCallbacks", "グラフタイトル"},
        {"_Z36VnGraphDefValCreateWndPropertyLegendP7QWidgetP33VnGraphDefValWndPropertyCallbacks", "凡例"},
        {"_Z39VnGraphDefValCreateWndPropertyDataPopupP7QWidgetP33VnGraphDefValWndPropertyCallbacks",
         "データのポップアップ表示"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        const auto create = reinterpret_cast<Create>(::dlsym(library, c.symbol));
        ASSERT_TRUE(create);
        // Null callbacks give no object.
        EXPECT_EQ(create(&pane, nullptr), nullptr);

        VnGraphDefValWndProperty* object = create(&pane, &host);
        ASSERT_TRUE(object);
        QWidget* window = object->GetHwnd();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->parentWidget(), &pane);
        EXPECT_TRUE(window->isVisibleTo(&pane));
        EXPECT_EQ(object->GetTitle(), c.title);
        // Each window answers the title's text with 1, whatever its own kind.
        EXPECT_EQ(object->SetXml(TitleText), 1);
        destroy(object);
        // Destroying the object also takes its window out of the pane, so the next case starts
        // with an empty pane.
        EXPECT_TRUE(pane.findChildren<QWidget*>().isEmpty());

        auto* owner = new QWidget;
        object = create(owner, &host);
        ASSERT_TRUE(object);
        QPointer<QWidget> owned = object->GetHwnd();
        // Here the owner goes first. The object then reports no window and still takes a text, and
        // destroy runs on an object whose window is already gone.
        delete owner;
        EXPECT_TRUE(owned.isNull());
        EXPECT_EQ(object->GetHwnd(), nullptr);
        EXPECT_EQ(object->SetXml(TitleText), 1);
        destroy(object);
    }
}

TEST_F(PropertyWindows, PicturesOfTheWindowsShowingAnObject)
{
    VnGraphDefValWndPropertyImpl<WndPropertyGraphTitle> title;
    VnGraphDefValWndPropertyImpl<WndPropertyLegend> legend;
    VnGraphDefValWndPropertyImpl<WndPropertyDataPopup> popup;
    const struct {
        WndProperty* window;
        QString name;
    } cases[] = {
        {Make(title, TitleText), "title"},
        {Make(legend, LegendText), "legend"},
        {Make(popup, DataPopupText), "datapopup"},
    };
    // The three windows share the pane; raise puts the one being grabbed on top.
    pane.resize(320, 620);
    pane.show();
    for (const auto& c : cases) {
        c.window->resize(320, 620);
        c.window->raise();
        const QImage image = c.window->grab().toImage();
        // The image size is the widget's size in device pixels.
        EXPECT_EQ(image.size(), QSize(320, 620) * image.devicePixelRatio());
        KeepPictureForReview(image, QStringLiteral("defval_property_%1.png").arg(c.name));
    }
}

}  // namespace
