// The kind pages of the options dialog with a recording host: the whole document in and out,
// the rules that show and hide items, the previews each sub-page sends, the data pop-up's and the
// macro switch's own ways, reset, and pictures of every sub-page.

#include "OptionsDialogFixture.h"
#include "kits/propgrid/PGPColor.h"
#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/DlgDefValSetup.h"
#include "libs/defval/GDVChOverall.h"
#include "libs/defval/GDVGraphPages.h"
#include "libs/defval/GDVShapePages.h"
#include "libs/defval/GDVTree.h"
#include "libs/defval/VnGraphDefValWndImpl.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vndefval;

// Reads a file from the VG_DEFVAL_DATA directory. A failed open is recorded as a non-fatal failure
// naming the file, and the test then goes on with whatever reading the unopened file returns.
QByteArray ReadData(const char* name)
{
    QFile file(QStringLiteral(VG_DEFVAL_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The length comes from strlen on constData, so parsing stops at the first zero byte. A nonzero
// result from ReadFromMemory is reported together with the text, but the element is still returned
// and the test continues.
std::unique_ptr<XmlElement> Parse(const QByteArray& text)
{
    auto element = std::make_unique<XmlElement>();
    EXPECT_EQ(XmlLiteHelper::ReadFromMemory(text.constData(), std::strlen(text.constData()), *element), 0)
        << text.constData();
    return element;
}

// Every key as "path=text", in document order.
void Flatten(const XmlElement& element, const QString& path, QStringList& out)
{
    // An element without children counts as a key, so an empty group also yields one line of its
    // own, such as "Overall=" with an empty text.
    if (element.children.empty()) {
        out << path + u'=' + element.text;
        return;
    }
    // Each level appends '/' and the child's name, so a GDV root holding
    // DataPopup/Overall/VisibleDate with text 1 gives "GDV/DataPopup/Overall/VisibleDate=1".
    for (const XmlElement* child : element.children)
        Flatten(*child, path + u'/' + child->name, out);
}

// Paths start from the root's own name, and lines follow the order of children. Comparing two
// lists therefore checks key order as well as names and texts.
QStringList Flatten(const XmlElement& element)
{
    QStringList out;
    Flatten(element, element.name, out);
    return out;
}

// The helpers find a sub-page by its kind and group names, act on its property grid as a user
// would, and read back which items are hidden and what the page writes.
class KindPages : public OptionsDialogFixture {
protected:
    // Walks the dialog's top pages for the kind, then that page's sub-pages for the group. The
    // cast is dynamic_cast to a reference, so a page of another type throws std::bad_cast, and a
    // missing pair throws runtime_error; either way the test fails.
    template <class Page = GDVGroupPage>
    Page& SubPage(const QString& kind, const QString& group) const
    {
        for (const auto& top : dlg->Pages())
            if (top->name == kind)
                for (const auto& page : top->SubPages())
                    if (page->name == group)
                        return dynamic_cast<Page&>(*page);
        throw std::runtime_error("no such page");
    }
    // Looks for an item only among the page's key entries. It returns null when no entry has that
    // name, so grid rows without a key cannot be found here.
    static CMFCPropertyGridProperty* Item(const GDVGroupPage& page, const QString& key)
    {
        for (const auto& entry : page.Keys())
            if (entry.name == key)
                return entry.item;
        return nullptr;
    }
    // A user's change of the item: its new value, then the grid's change handling.
    static void Change(GDVGroupPage& page, const QString& key, qint64 value)
    {
        // ASSERT_TRUE inside a void helper returns from the helper only. The calling test keeps
        // running after an unknown key has been reported.
        CMFCPropertyGridProperty* item = Item(page, key);
        ASSERT_TRUE(item) << key.toStdString();
        // Colour items take the value as a COLORREF, which is how the cases pass 0xFFFFFFFF to
        // FrameColor or BackColor1. Every other item takes it narrowed to int.
        if (auto* color = dynamic_cast<CMFCPropertyGridColorProperty*>(item))
            color->SetColor(COLORREF(value));
        else
            item->SetValue(int(value));
        // The tests rely on this call, not on setting the value, for the show and hide rules and
        // the apply callbacks they check.
        page.Grid().OnPropertyChanged(item);
    }
    // The hidden items of the grid: their keys, or their labels for items of no key of their own.
    static QStringList Hidden(const GDVGroupPage& page)
    {
        QStringList hidden;
        for (int i = 0; i < page.Grid().GetPropertyCount(); ++i) {
            CMFCPropertyGridProperty* item = page.Grid().GetProperty(i);
            if (item->IsVisible())
                continue;
            // The grid label is the default name. When a key entry owns the item, the key's name
            // replaces the label, which is why the expected lists mix keys such as "FrameWidth"
            // with the padding rows' labels.
            QString name = item->GetName();
            for (const auto& key : page.Keys())
                if (key.item == item)
                    name = key.name;
            hidden << name;
        }
        return hidden;
    }
    // Rebuilds the group through BuildXml and returns the named child's text. A missing key
    // returns "(none)", so an absent key is not mistaken for an empty value.
    static QString Key(GDVInterface& page, const QString& key)
    {
        const std::unique_ptr<XmlElement> group = page.BuildXml();
        const XmlElement* child = group->FindChild(key);
        return child ? child->text : QStringLiteral("(none)");
    }
};

// SetXml returns 1 on a successful load. Loading must leave the dialog unmodified, and the
// document the dialog writes must flatten to exactly the file's keys, texts and order.
TEST_F(KindPages, AWholeDocumentComesBackUnchanged)
{
    const QByteArray text = ReadData("Options.gdv");
    ASSERT_EQ(window->SetXml(text.constData()), 1);
    EXPECT_FALSE(dlg->IsModified());
    const QStringList expected = Flatten(*Parse(text));
    EXPECT_EQ(Flatten(*dlg->BuildXml()), expected);

    // The title's grid keeps Lock last while its group writes it after the alignment.
    const auto& title = SubPage<GDVGraphTitleOverall>(QStringLiteral("GraphTitle"), QStringLiteral("Overall"));
    // Labels are read from the grid top to bottom, so this checks display order independently of
    // the written order compared above.
    QStringList grid;
    for (int i = 0; i < title.Grid().GetPropertyCount(); ++i)
        grid << title.Grid().GetProperty(i)->GetName();
    EXPECT_EQ(grid, (QStringList{"表示", "タイトル", "テキストの配置", "配置", "アンカー", "横方向の固定幅", "縦方向の固定幅",
                                 "位置を固定する"}));
}

TEST_F(KindPages, RulesShowAndHideItemsAndKeepTheirValues)
{
    // A visible frame colour and a back colour other than all ones. In cases that append only
    // Gradation to this, the gradation alone decides what is hidden.
    const char* frame = "<FrameColor>0x00102030</FrameColor><BackColor1>0x00FFFFFF</BackColor1>";
    // Each case loads a group fragment into one sub-page, optionally changes one key through
    // Change, then compares the hidden items in grid order.
    struct Case {
        const char* name;
        const char* kind;
        const char* group;
        QByteArray xml;
        const char* changed;  // a key the user then changes, or null
        qint64 value;
        QStringList hidden;
    } cases[] = {
        {"title free, left anchor", "GraphTitle", "Overall", "<Pos>0</Pos><AutoSizing>5</AutoSizing>", nullptr, 0,
         {"AnchorV"}},
        {"title above", "GraphTitle", "Overall", "<Pos>2</Pos><AutoSizing>15</AutoSizing>", nullptr, 0,
         {"AutoSizing", "AnchorH", "AnchorV"}},
        {"title made free", "GraphTitle", "Overall", "<Pos>2</Pos><AutoSizing>15</AutoSizing>", "Pos", 0, {}},
        {"legend free, top anchor", "Legend", "Overall", "<Pos>4</Pos><AutoSizing>10</AutoSizing>", nullptr, 0,
         {"AnchorH"}},
        {"legend free, no anchor", "Legend", "Overall", "<Pos>4</Pos><AutoSizing>0</AutoSizing>", nullptr, 0,
         {"AnchorH", "AnchorV"}},
        {"legend anchored left", "Legend", "Overall", "<Pos>4</Pos><AutoSizing>0</AutoSizing>", "AutoSizing", 5,
         {"AnchorV"}},
        {"legend at the top", "Legend", "Overall", "<Pos>1</Pos><AutoSizing>15</AutoSizing>", nullptr, 0,
         {"AutoSizing", "AnchorH", "AnchorV"}},
        {"legend without frame", "Legend", "View",
         "<FrameColor>0xFFFFFFFF</FrameColor><BackColor1>0x00FFFFFF</BackColor1><Gradation>90</Gradation>", nullptr, 0,
         {"FrameWidth", "FrameRound"}},
        {"legend without frame and back", "Legend", "View",
         "<FrameColor>0xFFFFFFFF</FrameColor><BackColor1>0xFFFFFFFF</BackColor1><Gradation>90</Gradation>", nullptr,
         0,
         {"FrameWidth", "FrameRound", "Gradation", "BackColor2", "ShadowDepth", "凡例の左側の余白", "凡例の上側の余白",
          "凡例の右側の余白", "凡例の下側の余白"}},
        {"legend without gradation", "Legend", "View", QByteArray(frame) + "<Gradation>-1</Gradation>", nullptr, 0,
         {"BackColor2"}},
        {"title without frame", "GraphTitle", "View",
         "<FrameColor>0xFFFFFFFF</FrameColor><BackColor1>0x00FFFFFF</BackColor1><Gradation>0</Gradation>", nullptr, 0,
         {"FrameWidth", "FrameRound"}},
        {"data pop-up without back", "DataPopup", "View",
         "<FrameColor>0</FrameColor><BackColor1>0xFFFFFFFF</BackColor1><Gradation>90</Gradation>", nullptr, 0,
         {"Gradation", "BackColor2", "ShadowDepth"}},
        {"data pop-up frame taken away", "DataPopup", "View", QByteArray(frame) + "<Gradation>90</Gradation>",
         "FrameColor", 0xFFFFFFFF, {"FrameWidth", "FrameRound"}},
        {"text box without gradation", "ShapeTextBox", "View", QByteArray(frame) + "<Gradation>-1</Gradation>",
         nullptr, 0, {"BackColor2"}},
        {"text box back taken away", "ShapeTextBox", "View", QByteArray(frame) + "<Gradation>180</Gradation>",
         "BackColor1", 0xFFFFFFFF, {"Gradation", "BackColor2", "ShadowDepth"}},
        {"rectangle with gradation", "ShapeRect", "View", QByteArray(frame) + "<Gradation>270</Gradation>", nullptr, 0,
         {}},
        {"balloon without frame and back", "ShapeBallon", "View",
         "<FrameColor>0xFFFFFFFF</FrameColor><BackColor1>0xFFFFFFFF</BackColor1><Gradation>0</Gradation>", nullptr, 0,
         {"FrameWidth", "FrameRound", "Gradation", "BackColor2", "ShadowDepth"}},
        {"balloon gradation chosen", "ShapeBallon", "View", QByteArray(frame) + "<Gradation>-1</Gradation>",
         "Gradation", 180, {}},
        {"line", "ShapeLine", "View", "<StartPointStyle>2</StartPointStyle>", nullptr, 0,
         {"StartPointStyle", "StartPointSize", "EndPointStyle", "EndPointSize"}},
        {"arrow", "ShapeArrow", "View", "<StartPointStyle>2</StartPointStyle>", nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GDVGroupPage& page = SubPage(QString::fromLatin1(c.kind), QString::fromLatin1(c.group));
        // Kept only for its child count, to show that loading never adds or drops written keys.
        const std::unique_ptr<XmlElement> before = page.BuildXml();
        // The fragment is wrapped in an element named after the group, for example
        // "<View>…</View>", because SetXml takes the group element itself.
        page.SetXml(*Parse(QByteArray("<") + c.group + ">" + c.xml + "</" + c.group + ">"));
        // The change comes after loading, so the rule is tested on a live edit. For example,
        // "title made free" loads Pos 2, which hides three items, then sets Pos to 0 and expects
        // nothing hidden.
        if (c.changed)
            Change(page, QString::fromLatin1(c.changed), c.value);
        EXPECT_EQ(Hidden(page), c.hidden);
        // Hidden items are still written.
        EXPECT_EQ(page.BuildXml()->children.size(), before->children.size());
    }

    // No back colour takes the gradation away; the line keeps its hidden values.
    GDVGroupPage& ballon = SubPage(QStringLiteral("ShapeBallon"), QStringLiteral("View"));
    ballon.SetXml(*Parse("<View><BackColor1>0xFFFFFFFF</BackColor1><Gradation>90</Gradation></View>"));
    EXPECT_EQ(Key(ballon, QStringLiteral("Gradation")), QStringLiteral("-1"));
    // The line page still writes the StartPointStyle of 2 loaded in its case, although that item
    // is hidden.
    EXPECT_EQ(Key(SubPage(QStringLiteral("ShapeLine"), QStringLiteral("View")), QStringLiteral("StartPointStyle")),
              QStringLiteral("2"));
    // The value 15 comes from "title made free", the last case to load this page. Changing Pos
    // there did not rewrite AutoSizing.
    EXPECT_EQ(Key(SubPage(QStringLiteral("GraphTitle"), QStringLiteral("Overall")), QStringLiteral("AutoSizing")),
              QStringLiteral("15"));
}

// After the full document loads, each sub-page receives an empty group. Its output must then equal
// what it wrote before, apart from the legend's padding and the channel list.
TEST_F(KindPages, MissingKeysLeaveItemsAndOnlyPaddingIsAlwaysTaken)
{
    ASSERT_EQ(window->SetXml(ReadData("Options.gdv").constData()), 1);
    for (const auto& top : dlg->Pages()) {
        for (const auto& page : top->SubPages()) {
            SCOPED_TRACE((top->name + u'/' + page->name).toStdString());
            // The expectation is the page's own current output rather than the file's, so each
            // page is checked on its own.
            QStringList expected = Flatten(*page->BuildXml());
            if (top->name == QLatin1String("Legend") && page->name == QLatin1String("View"))
                expected.replaceInStrings(QStringLiteral("Padding=2,3,4,5"), QStringLiteral("Padding=0,0,0,0"));
            // The channel list is replaced whole: an empty group empties it.
            if (top->name == QLatin1String("Ch"))
                expected = QStringList{"Overall="};
            // A childless element named after the group: an empty group with no keys at all.
            page->SetXml(XmlElement(page->name));
            EXPECT_EQ(Flatten(*page->BuildXml()), expected);
        }
    }

    GDVInterface& view = SubPage(QStringLiteral("Legend"), QStringLiteral("View"));
    GDVInterface& margin = SubPage<GDVGraphMarginOverall>(QStringLiteral("GraphMargin"), QStringLiteral("Overall"));
    view.SetXml(*Parse("<View><Padding>2,3,4,5</Padding></View>"));
    EXPECT_EQ(Key(view, QStringLiteral("Padding")), QStringLiteral("2,3,4,5"));
    // Padding with only two numbers is not kept. It becomes 0,0,0,0 rather than the 2,3,4,5 set
    // just before.
    view.SetXml(*Parse("<View><Padding>2,3</Padding></View>"));
    EXPECT_EQ(Key(view, QStringLiteral("Padding")), QStringLiteral("0,0,0,0"));
    // A short Margin is treated differently: "10,20" leaves the earlier 10,20,30,40 from the
    // loaded file in place, while four numbers replace it.
    margin.SetXml(*Parse("<Overall><Margin>10,20</Margin></Overall>"));
    EXPECT_EQ(Key(margin, QStringLiteral("Margin")), QStringLiteral("10,20,30,40"));
    margin.SetXml(*Parse("<Overall><Margin>1,2,3,4</Margin></Overall>"));
    EXPECT_EQ(Key(margin, QStringLiteral("Margin")), QStringLiteral("1,2,3,4"));
}

TEST_F(KindPages, EachSubPageSendsItsGroupToItsKindsOperation)
{
    ASSERT_EQ(window->SetXml(ReadData("Options.gdv").constData()), 1);
    // element is the kind element inside the sent document; ShapeArrow sends under "ShapeLine".
    // draw names the preview callback, or is null where the page has no preview. versioned says
    // whether the GDV root carries a version attribute.
    struct Case {
        const char* kind;
        const char* group;
        const char* apply;
        bool versioned;
        const char* element;
        const char* draw;
    } cases[] = {
        {"GraphTitle", "Overall", "ApplyGraphTitleXml", true, "GraphTitle", "DrawGraphTitleSample"},
        {"GraphTitle", "View", "ApplyGraphTitleXml", true, "GraphTitle", "DrawGraphTitleSample"},
        {"GraphTitle", "Font", "ApplyGraphTitleXml", true, "GraphTitle", "DrawGraphTitleSample"},
        {"Legend", "Overall", "ApplyLegendXml", false, "Legend", "DrawLegendSample"},
        {"Legend", "View", "ApplyLegendXml", true, "Legend", "DrawLegendSample"},
        {"Legend", "Font", "ApplyLegendXml", true, "Legend", "DrawLegendSample"},
        {"ShapeLine", "View", "ApplyShapeLineXml", false, "ShapeLine", "DrawShapeLineSample"},
        {"ShapeArrow", "View", "ApplyShapeArrowXml", false, "ShapeLine", "DrawShapeArrowSample"},
        {"ShapeTextBox", "Overall", "ApplyShapeTextBoxXml", false, "ShapeTextBox", "DrawShapeTextBoxSample"},
        {"ShapeTextBox", "View", "ApplyShapeTextBoxXml", false, "ShapeTextBox", "DrawShapeTextBoxSample"},
        {"ShapeTextBox", "Font", "ApplyShapeTextBoxXml", false, "ShapeTextBox", "DrawShapeTextBoxSample"},
        {"ShapeRect", "View", "ApplyShapeRectXml", false, "ShapeRect", "DrawShapeRectSample"},
        {"ShapeBallon", "Overall", "ApplyShapeBallonXml", false, "ShapeBallon", "DrawShapeBallonSample"},
        {"ShapeBallon", "View", "ApplyShapeBallonXml", false, "ShapeBallon", "DrawShapeBallonSample"},
        {"ShapeBallon", "Font", "ApplyShapeBallonXml", false, "ShapeBallon", "DrawShapeBallonSample"},
        {"DataPopup", "Overall", "ApplyDataPopupXml", false, "DataPopup", "DrawDataPopupSample"},
        {"DataPopup", "View", "ApplyDataPopupXml", true, "DataPopup", "DrawDataPopupSample"},
        {"DataPopup", "Font", "ApplyDataPopupXml", true, "DataPopup", "DrawDataPopupSample"},
        {"Macro", "Overall", "ApplyMacroXml", true, "Macro", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.group);
        GDVGroupPage& page = SubPage(QString::fromLatin1(c.kind), QString::fromLatin1(c.group));
        // Cleared so that Names reports only the calls caused by this one edit.
        host.calls.clear();
        // A change of the first item, its value kept.
        page.Grid().OnPropertyChanged(page.Keys().front().item);
        QStringList applied = host.Names();
        // After duplicates are removed, the list must be exactly the apply name. The edit may send
        // the apply more than once, but it must send no other callback, including no draw.
        applied.removeDuplicates();
        EXPECT_EQ(applied, QStringList{c.apply});
        const RecordingCallbacks::Call* call = host.Last(QString::fromLatin1(c.apply));
        ASSERT_TRUE(call);
        // The sent text must parse to a GDV root holding one kind element, which in turn holds
        // only the edited group.
        const std::unique_ptr<XmlElement> root = Parse(call->text.toUtf8());
        EXPECT_EQ(root->name, QStringLiteral("GDV"));
        EXPECT_EQ(root->attributes.count(QStringLiteral("version")), c.versioned ? 1u : 0u);
        ASSERT_EQ(root->children.size(), 1u);
        EXPECT_EQ(root->children[0]->name, QLatin1String(c.element));
        ASSERT_EQ(root->children[0]->children.size(), 1u);
        EXPECT_EQ(root->children[0]->children[0]->name, QLatin1String(c.group));

        // The preview is on exactly when a draw callback is expected, so Macro/Overall has none.
        EXPECT_EQ(page.IsPreviewOn(), c.draw != nullptr);
        if (c.draw) {
            // Resizing and grabbing force a paint, and the page's draw callback must be recorded
            // during that paint.
            page.resize(400, 500);
            page.grab();
            EXPECT_TRUE(host.Last(QString::fromLatin1(c.draw)));
        }
    }
}

TEST_F(KindPages, LoadingPreviewsTheTitleButNotTheLegendsOverall)
{
    GDVGroupPage& title = SubPage(QStringLiteral("GraphTitle"), QStringLiteral("Overall"));
    GDVGroupPage& legend = SubPage(QStringLiteral("Legend"), QStringLiteral("Overall"));
    host.calls.clear();
    // Loading the title's Overall sends ApplyGraphTitleXml, while loading the legend's Overall
    // sends nothing. A user change on the legend then does send, carrying the new MaxCh of 12.
    title.SetXml(*Parse("<Overall><Pos>3</Pos></Overall>"));
    legend.SetXml(*Parse("<Overall><Pos>3</Pos></Overall>"));
    EXPECT_EQ(host.Names(), QStringList{"ApplyGraphTitleXml"});
    Change(legend, QStringLiteral("MaxCh"), 12);
    ASSERT_TRUE(host.Last(QStringLiteral("ApplyLegendXml")));
    EXPECT_TRUE(host.Last(QStringLiteral("ApplyLegendXml"))->text.contains(QStringLiteral("<MaxCh>12</MaxCh>")));
}

TEST_F(KindPages, TheDataPopupOverallSendsOneKeyOnAChangeAndItsGroupOnLoading)
{
    GDVGroupPage& page = SubPage(QStringLiteral("DataPopup"), QStringLiteral("Overall"));
    host.calls.clear();
    // Loading sends the whole group once. Keys absent from the fragment, VisiblePopup and
    // VisibleTime, go out as 0.
    page.SetXml(*Parse("<Overall><VisibleDate>1</VisibleDate></Overall>"));
    ASSERT_EQ(host.calls.size(), 1u);
    QStringList keys = Flatten(*Parse(host.calls[0].text.toUtf8()));
    EXPECT_EQ(keys, (QStringList{"GDV/DataPopup/Overall/VisiblePopup=0", "GDV/DataPopup/Overall/VisibleDate=1",
                                 "GDV/DataPopup/Overall/VisibleTime=0"}));
    host.calls.clear();
    // A user change sends only the changed key, not the group.
    Change(page, QStringLiteral("VisibleTime"), 1);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(Flatten(*Parse(host.calls[0].text.toUtf8())), QStringList{"GDV/DataPopup/Overall/VisibleTime=1"});
}

TEST_F(KindPages, ARefusedMacroSwitchGoesBackAndLoadingAsksNothing)
{
    auto& page = SubPage<GDVMacroOverall>(QStringLiteral("Macro"), QStringLiteral("Overall"));
    host.calls.clear();
    // Switching the macro on and then off by loading asks the host nothing. ClearModified after
    // each load keeps the following checks about the user's change alone.
    page.SetXml(*Parse("<Overall><EnableMacro>1</EnableMacro></Overall>"));
    page.ClearModified();
    page.SetXml(*Parse("<Overall><EnableMacro>0</EnableMacro></Overall>"));
    EXPECT_TRUE(host.calls.empty());
    page.ClearModified();

    // A macroResult of 0 is a refusal. The apply is still sent with the requested 1, but the item
    // and the written key return to 0, and the page stays unmodified. With 1, the switch stays on
    // and the page is modified.
    host.macroResult = 0;
    Change(page, QStringLiteral("EnableMacro"), 1);
    ASSERT_EQ(host.Names(), QStringList{"ApplyMacroXml"});
    EXPECT_TRUE(host.calls[0].text.contains(QStringLiteral("<EnableMacro>1</EnableMacro>")));
    EXPECT_EQ(page.EnableMacro()->GetValue().toInt(), 0);
    EXPECT_EQ(Key(page, QStringLiteral("EnableMacro")), QStringLiteral("0"));
    EXPECT_FALSE(page.IsModified());
    host.macroResult = 1;
    Change(page, QStringLiteral("EnableMacro"), 1);
    EXPECT_EQ(Key(page, QStringLiteral("EnableMacro")), QStringLiteral("1"));
    EXPECT_TRUE(page.IsModified());

    // Reset: from a document with the switch, else nothing.
    page.ResetFrom(*Parse("<GDV><Legend/></GDV>"));
    EXPECT_EQ(Key(page, QStringLiteral("EnableMacro")), QStringLiteral("1"));
    // ResetFrom takes a whole GDV document, not a group, and the page looks for its own
    // Macro/Overall inside it.
    page.ResetFrom(*Parse("<GDV><Macro><Overall><EnableMacro>0</EnableMacro></Overall></Macro></GDV>"));
    EXPECT_EQ(Key(page, QStringLiteral("EnableMacro")), QStringLiteral("0"));
}

TEST_F(KindPages, ShapeDefaultsNeverHoldLockOrAxis)
{
    for (const char* kind : {"ShapeTextBox", "ShapeBallon"}) {
        GDVGroupPage& page = SubPage(QString::fromLatin1(kind), QStringLiteral("Overall"));
        // Lock and AssAxisY in the fragment are not kept. Only Text and TextAlignment are written,
        // plus LinePos on the balloon page.
        page.SetXml(*Parse("<Overall><Lock>1</Lock><AssAxisY><current>2</current></AssAxisY><Text>VR-7</Text></Overall>"));
        const std::unique_ptr<XmlElement> overall = page.BuildXml();
        QStringList keys;
        for (const XmlElement* key : overall->children)
            keys << key->name;
        // strcmp is used because kind is a const char* from the loop, and comparing pointers would
        // not compare the text.
        const QStringList expected = std::strcmp(kind, "ShapeBallon") == 0
                                         ? QStringList{"Text", "TextAlignment", "LinePos"}
                                         : QStringList{"Text", "TextAlignment"};
        EXPECT_EQ(keys, expected) << kind;
        // Every grid item here has a key, so the item count equals the number of written keys.
        EXPECT_EQ(page.Grid().GetPropertyCount(), keys.size());
    }
}

TEST_F(KindPages, ResetTakesTheInstallationGroupAndApplyFollows)
{
    // The installation defaults come from SetDefaultXml, while SetXml sets the current margin to
    // 1,1,1,1. Reset on the margin page must take 10,20,30,40 from the defaults and enable Apply.
    ASSERT_EQ(window->SetDefaultXml(ReadData("Options.gdv").constData()), 1);
    window->SetXml("<GDV><GraphMargin><Overall><Margin>1,1,1,1</Margin></Overall></GraphMargin></GDV>");
    window->Show();
    QTreeWidgetItem* margin = TreeItem(QStringLiteral("余白"));
    ASSERT_TRUE(margin);
    dlg->Tree()->setCurrentItem(margin);
    QPushButton* apply = dlg->Button(DlgDefValSetup::IdApply);
    // Apply is off right after showing the dialog, since nothing has been changed yet.
    EXPECT_FALSE(apply->isEnabled());
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(DlgDefValSetup::IdReset)));
    GDVInterface& page = *dlg->CurrentPage();
    EXPECT_EQ(Key(page, QStringLiteral("Margin")), QStringLiteral("10,20,30,40"));
    EXPECT_TRUE(apply->isEnabled());

    // Reset of the same values, and from a document without the kind: Apply stays off.
    page.ClearModified();
    // The dialog is told of the page change so that Apply is refreshed from the now unmodified
    // page. The second Reset then yields the same values and leaves Apply off.
    dlg->OnPageChanged();
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(DlgDefValSetup::IdReset)));
    EXPECT_FALSE(apply->isEnabled());
    // The new defaults hold no GraphMargin, so Reset leaves the page's 5,5,5,5 and Apply stays
    // off.
    window->SetDefaultXml("<GDV><Legend/></GDV>");
    page.SetXml(*Parse("<Overall><Margin>5,5,5,5</Margin></Overall>"));
    page.ClearModified();
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(DlgDefValSetup::IdReset)));
    EXPECT_EQ(Key(page, QStringLiteral("Margin")), QStringLiteral("5,5,5,5"));
    EXPECT_FALSE(apply->isEnabled());
}

TEST_F(KindPages, TheChannelPageEnablesApplyAndItsDocumentGoesOut)
{
    ASSERT_EQ(window->SetXml(ReadData("Options.gdv").constData()), 1);
    window->Show();
    dlg->Tree()->setCurrentItem(TreeItem(QStringLiteral("チャンネル")));
    auto* page = dynamic_cast<GDVChOverall*>(dlg->CurrentPage());
    ASSERT_TRUE(page);
    // The three rows come from Options.gdv.
    EXPECT_EQ(page->Model().rowCount(), 3);
    QPushButton* apply = dlg->Button(DlgDefValSetup::IdApply);
    EXPECT_FALSE(apply->isEnabled());
    ASSERT_TRUE(testsupport::ClickOn(*page->Button(GDVChOverall::IdAdd)));
    // Events are processed before checking, so that any queued update of Apply has run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(apply->isEnabled());
    ASSERT_TRUE(testsupport::ClickOn(*apply));
    ASSERT_TRUE(host.Last(QStringLiteral("ApplyDocument")));
    // Apply sends the whole document through ApplyDocument. The added row appears as a fourth
    // LineGraph element, and Apply turns off again once sent.
    EXPECT_EQ(host.Last(QStringLiteral("ApplyDocument"))->text.count(QStringLiteral("<LineGraph>")), 4);
    EXPECT_FALSE(apply->isEnabled());
}

TEST_F(KindPages, PicturesOfEverySubPage)
{
    ASSERT_EQ(window->SetXml(ReadData("Options.gdv").constData()), 1);
    window->Show();
    dlg->resize(900, 640);
    int pictures = 0;
    // Walks each top item's subtree breadth first. Only leaves get a picture, and the total must
    // be 21.
    for (int top = 0; top < dlg->Tree()->topLevelItemCount(); ++top) {
        QList<QTreeWidgetItem*> items{dlg->Tree()->topLevelItem(top)};
        while (!items.isEmpty()) {
            QTreeWidgetItem* item = items.takeFirst();
            for (int i = 0; i < item->childCount(); ++i)
                items << item->child(i);
            if (item->childCount() != 0)
                continue;
            // The parent is expanded so the selected leaf is visible in the picture.
            item->parent()->setExpanded(true);
            dlg->Tree()->setCurrentItem(item);
            GDVInterfaceWnd* page = dlg->CurrentPage();
            // On the channel page the second row is selected, so its picture shows a selection.
            if (auto* ch = dynamic_cast<GDVChOverall*>(page)) {
                ch->List()->selectionModel()->select(ch->Model().index(1, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            QCoreApplication::processEvents();
            // The file name is built from the parent's label and the leaf's label, one picture per
            // sub-page.
            KeepPictureForReview(dlg->grab().toImage(), QStringLiteral("defval_options_%1_%2.png")
                                                            .arg(item->parent()->text(0), item->text(0)));
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 21);
}

}  // namespace
