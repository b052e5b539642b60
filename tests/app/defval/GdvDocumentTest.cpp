// A whole default-value document applied to a graph and the application: the application keys
// (channel line styles, graph margin, macro switch) with their failures, the overlay of a user
// document, and the reading framework's failures: a text that is not well-formed changes nothing.

#include "GdvFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppDefValChLineGraph.h"
#include "app/defval/GdvDocument.h"
#include "app/defval/GdvGraphTitle.h"
#include "app/defval/GdvLegend.h"
#include "app/defval/GdvShapeLine.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlobalData.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/edit/ShapeDataPopupCmds.h"
#include "core/graph/edit/ShapeTextBoxCmds.h"
#include "core/io/XmlReadHelper.h"

namespace defvaltest {
namespace {

using namespace vngGraph;

// The dynamic_cast on a reference throws std::bad_cast when a stored style is not an
// AppDefValChLineGraph, so a list of the wrong kind fails the test instead of being read through
// the wrong type.
const AppDefValChLineGraph& LineStyle(const std::shared_ptr<AppDefValCh>& style)
{
    return dynamic_cast<const AppDefValChLineGraph&>(*style);
}

class GdvDocumentTest : public GdvFixture {
protected:
    // Pointing services at the fixture's graph lets ResetChStyles, which applies documents through
    // services, change the same graph these tests inspect.
    GdvDocumentTest() { services.graph = graph; }

    // Every Apply writes into the fixture's graph and replaces model->chStyles, the list the
    // assertions read back.
    void Apply(const QByteArray& text) { ApplyGdvDocument(text, graph, model->chStyles); }

    // A "Ch" document with one "LineGraph" of the given children.
    static QByteArray StyleDocument(const QByteArray& children)
    {
        // For example, StyleDocument("<Width>1</Width>") yields a Ch document whose only LineGraph
        // has one Width child; the failure cases below build on this.
        return KindText("Ch", "<Overall><LineGraph>" + children + "</LineGraph></Overall>");
    }

    SharedPopupGuard popupGuard;
    std::shared_ptr<Graph> graph = MakeGraph();
    // Both documents are read once per fixture; the user document is the overlay in the reset
    // tests and the installation document is the full baseline.
    const QByteArray installation = ReadDataFile("Installation.gdv");
    const QByteArray user = ReadDataFile("User.gdv");
};

TEST_F(GdvDocumentTest, WholeDocumentReachesTheGraphTheSharedPopupAndTheApplication)
{
    // One document sets the title, legend, graph padding, the popup from GlobalData and the
    // application keys together.
    Apply(installation);

    const GraphTitle& title = *graph->GetTitle();
    EXPECT_EQ(title.GetText(), "記録データ");
    EXPECT_EQ(title.GetPosition(), 2);
    EXPECT_EQ(DrawerOf::TextBoxFont(title).GetAlignment(), 0x22);
    EXPECT_EQ(DrawerOf::TextBoxFont(title).GetFontSize(), 18);
    EXPECT_EQ(DrawerOf::TextBoxFrame(title).GetFrameColor(), 0x00808080u);
    const GraphLegend& legend = *graph->GetLegend();
    EXPECT_EQ(legend.GetMaxCh(), 8);
    EXPECT_EQ(legend.GetLabelType(), 1);
    EXPECT_EQ(legend.GetPadding(), (RECT{4, 4, 4, 4}));
    EXPECT_EQ(legend.GetDrawStr()->GetTextColor(), 0x00202020u);
    EXPECT_EQ(graph->GetPadding(), (RECT{10, 20, 30, 40}));
    // The popup comes from GlobalData::Instance() rather than from the graph, so this shows the
    // document reaches state outside the graph too.
    const ShapeDataPopup& popup = *GlobalData::Instance();
    EXPECT_EQ(popup.GetVisibleDate(), 1);
    EXPECT_EQ(popup.GetVisibleTime(), 0);
    EXPECT_EQ(DrawerOf::DataPopupFrame(popup).GetBackAngle(), 90);
    EXPECT_EQ(model->macrosEnabled, 1);

    // The installation document holds two LineGraph styles, kept in document order.
    ASSERT_EQ(model->chStyles.size(), 2u);
    EXPECT_EQ(LineStyle(model->chStyles[0]).color, 0x000000FFu);
    EXPECT_EQ(LineStyle(model->chStyles[0]).width, 2);
    EXPECT_EQ(LineStyle(model->chStyles[0]).symbol, 1);
    EXPECT_EQ(LineStyle(model->chStyles[0]).symbolDist, 10);
    EXPECT_EQ(LineStyle(model->chStyles[1]).style, 2);

    // New channels take the styles in turn.
    model->nextChStyle = 0;
    std::vector<COLORREF> colors;
    std::vector<int> styles;
    // With two styles the third channel wraps back to the first, giving colors 0xFF, 0xFF0000,
    // 0xFF and styles 0, 2, 0; only the first channel's width and symbol are checked.
    for (int i = 0; i < 3; ++i) {
        AppCh channel;
        model->ApplyNextChStyle(channel);
        colors.push_back(channel.GetLineGraph()->GetColor());
        styles.push_back(channel.GetLineGraph()->GetStyle());
        if (i == 0) {
            EXPECT_EQ(channel.GetLineGraph()->GetWidth(), 2);
            EXPECT_EQ(channel.GetLineGraph()->GetSymbol(), 1);
            EXPECT_EQ(channel.GetLineGraph()->GetSymbolDist(), 10);
        }
    }
    EXPECT_EQ(colors, (std::vector<COLORREF>{0x000000FF, 0x00FF0000, 0x000000FF}));
    EXPECT_EQ(styles, (std::vector<int>{0, 2, 0}));
}

TEST_F(GdvDocumentTest, UserDocumentOverTheInstallationsKeepsWhatItLeavesOut)
{
    // ResetChStyles reads both stored documents and applies them through applyStyles; the
    // expectations show the user's values winning wherever both set a key.
    services.installationDefaults = installation;
    services.userDefaults = user;
    services.applyStyles = ApplyGdvDocument;
    model->ResetChStyles();

    const GraphTitle& title = *graph->GetTitle();
    EXPECT_EQ(title.GetText(), "ユーザーの題名");
    EXPECT_EQ(DrawerOf::TextBoxFont(title).GetTextColor(), 0x000000FFu);
    // Position and font size are absent from the user document, so the installation's 2 and 18
    // remain.
    EXPECT_EQ(title.GetPosition(), 2);
    EXPECT_EQ(DrawerOf::TextBoxFont(title).GetFontSize(), 18);
    EXPECT_EQ(graph->GetLegend()->GetPosition(), 3);
    EXPECT_EQ(graph->GetLegend()->GetMaxCh(), 8);
    EXPECT_EQ(graph->GetPadding(), (RECT{10, 20, 30, 40}));
    EXPECT_EQ(GlobalData::Instance()->GetVisibleDate(), 1);
    EXPECT_EQ(GlobalData::Instance()->GetVisibleTime(), 1);
    // The user's styles replace the installation's; without "EnableMacro" macros are off.
    ASSERT_EQ(model->chStyles.size(), 1u);
    EXPECT_EQ(LineStyle(model->chStyles[0]).color, 0x0000FF00u);
    // Replacing the list also restarts the turn at the first style.
    EXPECT_EQ(model->nextChStyle, 0u);
    EXPECT_EQ(model->macrosEnabled, 0);
}

TEST_F(GdvDocumentTest, ApplicationKeyFailuresAreReportedWithTheirCodes)
{
    // All five keys valid; applied after the failures to show a failed Apply leaves nothing that
    // blocks the next one.
    const QByteArray good = "<Color>0xFF</Color><Width>1</Width><Style>0</Style>"
                            "<Symbol>0</Symbol><SymbolDist>0</SymbolDist>";
    struct Case {
        QByteArray text;
        int code;
    };
    // Each case spoils one key: missing Color 401, missing Width 402, Width 0 or -1 403, empty
    // Style 404, Style 5 405, missing Symbol 406, Style 4 with Symbol 8 407, Symbol 7 408,
    // SymbolDist -1 409. Width 0 is also missing SymbolDist and Width -1 lacks Symbol, yet both
    // report 403, so Width is checked before those keys.
    const Case cases[] = {
        {StyleDocument("<Width>1</Width><Style>0</Style><Symbol>0</Symbol><SymbolDist>0</SymbolDist>"), 401},
        {StyleDocument("<Color>1</Color><Style>0</Style><Symbol>0</Symbol><SymbolDist>0</SymbolDist>"), 402},
        {StyleDocument("<Color>1</Color><Width>0</Width><Style>0</Style><Symbol>0</Symbol>"), 403},
        {StyleDocument("<Color>1</Color><Width>-1</Width><Style>0</Style>"), 403},
        {StyleDocument("<Color>1</Color><Width>1</Width><Style></Style><Symbol>0</Symbol>"), 404},
        {StyleDocument("<Color>1</Color><Width>1</Width><Style>5</Style><Symbol>0</Symbol>"), 405},
        {StyleDocument("<Color>1</Color><Width>1</Width><Style>0</Style><SymbolDist>0</SymbolDist>"), 406},
        {StyleDocument("<Color>1</Color><Width>1</Width><Style>4</Style><Symbol>8</Symbol>"), 407},
        {StyleDocument("<Color>1</Color><Width>1</Width><Style>0</Style><Symbol>7</Symbol>"), 408},
        {StyleDocument("<Color>1</Color><Width>1</Width><Style>0</Style><Symbol>0</Symbol>"
                       "<SymbolDist>-1</SymbolDist>"), 409},
        {KindText("GraphMargin", "<Overall><Margin>1,2,3</Margin></Overall>"), 500},
        {KindText("GraphMargin", "<Overall><Margin></Margin></Overall>"), 500},
        {KindText("Macro", "<Overall><EnableMacro></EnableMacro></Overall>"), 500},
        {QByteArray(), 202},
    };
    // The streamed case text names the failing document when an expectation breaks.
    for (const Case& c : cases) {
        // A one-element list before each case lets the size check see whether a failed document
        // replaced the list.
        model->chStyles = {std::make_shared<AppDefValChLineGraph>()};
        EXPECT_EQ(AbortMessage([&] { Apply(c.text); }), Failure(c.code)) << c.text.constData();
        // Styles and margin are read in the first pass, the macro switch in the second, after the
        // styles took effect.
        if (!c.text.contains("Macro")) {
            EXPECT_EQ(model->chStyles.size(), 1u) << "the previous list stays";
        }
    }
    // After every failure a valid document still applies and yields exactly one style.
    Apply(StyleDocument(good));
    EXPECT_EQ(model->chStyles.size(), 1u);
}

TEST_F(GdvDocumentTest, MarginsMacroSwitchAndStyleLists)
{
    // Spaces after the commas are accepted.
    Apply(KindText("GraphMargin", "<Overall><Margin>1, 2, 3, 4</Margin></Overall>"));
    EXPECT_EQ(graph->GetPadding(), (RECT{1, 2, 3, 4}));
    // Four parts that are not numbers read as zeros without a failure, unlike three parts or an
    // empty margin, which fail with 500.
    Apply(KindText("GraphMargin", "<Overall><Margin>a,b,c,d</Margin></Overall>"));
    EXPECT_EQ(graph->GetPadding(), (RECT{0, 0, 0, 0}));

    // A hexadecimal value is accepted for the switch.
    Apply(KindText("Macro", "<Overall><EnableMacro>0x1</EnableMacro></Overall>"));
    EXPECT_EQ(model->macrosEnabled, 1);
    Apply(KindText("Macro", "<Overall><EnableMacro>0</EnableMacro></Overall>"));
    EXPECT_EQ(model->macrosEnabled, 0);
    model->macrosEnabled = 1;
    // A document with no Macro element turns macros off, and one with no LineGraph leaves the
    // style list empty.
    Apply("<GDV version=\"3\"/>");
    EXPECT_EQ(model->macrosEnabled, 0);
    // No "LineGraph": no styles.
    EXPECT_TRUE(model->chStyles.empty());

    // Without a graph (no graph window) the application keys still apply.
    ApplyGdvDocument(installation, nullptr, model->chStyles);
    // Both application keys still come from the installation document when the graph is null.
    EXPECT_EQ(model->chStyles.size(), 2u);
    EXPECT_EQ(model->macrosEnabled, 1);
}

// A text that is not well-formed XML is reported with the reader's code, and the commands of the
// elements read before the break are dropped: a damaged document changes nothing.
TEST_F(GdvDocumentTest, DamagedTextChangesNothing)
{
    // The text stops inside open elements, so the reader never reaches a well-formed end.
    const QByteArray cut = "<GDV><GraphTitle><Overall><Visible>0</Visible><Text>cut</Text>";
    auto title = std::make_shared<GraphTitle>(nullptr);
    EXPECT_EQ(AbortMessage([&] { MakeGdvGraphTitleCmds(cut, title); }), Failure(100));
    // An empty text fails with the reader's code 100 here, while an empty document given to Apply
    // fails with 202.
    EXPECT_EQ(AbortMessage([&] { MakeGdvGraphTitleCmds(QByteArray(), title); }), Failure(100));
    EXPECT_TRUE(MakeGdvShapeLineCmds("<GDV><ShapeLine>", nullptr).empty())
        << "an empty target does not read";

    // Reading through the builder directly shows the cause: the reader throws UserAbort and the
    // builder holds no commands from the Visible and Text elements it passed.
    GdvCmdBuilder<GraphTitle> builder;
    RegisterGdvGraphTitleKeys(builder);
    EXPECT_THROW(ReadGdvCmds(builder, cut, title), UserAbort);
    EXPECT_TRUE(builder.commands.empty());

    Apply(installation);
    // Cutting before "<Macro>" keeps the title, legend and styles complete but leaves the root
    // element unclosed.
    const QByteArray damaged = installation.left(installation.indexOf("<Macro>"));
    const QString before = graph->GetTitle()->GetText();
    // A value the installation document does not contain shows whether the title commands ran
    // during the damaged Apply.
    graph->GetTitle()->SetText(QStringLiteral("mine"));
    const auto styles = model->chStyles;
    EXPECT_EQ(AbortMessage([&] { Apply(damaged); }), Failure(100));
    EXPECT_EQ(graph->GetTitle()->GetText(), "mine");
    EXPECT_EQ(model->chStyles, styles);
    // Confirms the first Apply had set a non-empty title, so comparing against "mine" is
    // meaningful.
    EXPECT_NE(before, QString());
}

// A stored document that cannot be applied is reported and skipped; the other one still applies.
TEST_F(GdvDocumentTest, ResettingSkipsADamagedDocument)
{
    // A broken installation document together with a valid user document.
    services.installationDefaults = "<GDV><GraphTitle>";
    services.userDefaults = user;
    services.applyStyles = ApplyGdvDocument;
    model->ResetChStyles();
    // The failure is shown once, in the message box, with the reader's code, and the user document
    // is still applied after it.
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown.front().text, Failure(100));
    EXPECT_EQ(graph->GetTitle()->GetText(), "ユーザーの題名");
    EXPECT_EQ(model->chStyles.size(), 1u);
}

TEST_F(GdvDocumentTest, FrameworkValueReaders)
{
    XmlElement quad(QStringLiteral("Margin"));
    int values[4] = {9, 9, 9, 9};
    const auto parse = [&](const char* text) {
        quad.text = QString::fromLatin1(text);
        // ParseIntQuad writes the four ints only when it returns 1.
        return ParseIntQuad(quad, values[0], values[1], values[2], values[3]);
    };
    // An empty text returns 0 and leaves the previous 9s in place.
    EXPECT_EQ(parse(""), 0);
    EXPECT_EQ(values[0], 9);
    EXPECT_EQ(parse("1,2,3"), 0);
    EXPECT_EQ(parse("1,2,3,4,5"), 0);
    // Each part is read as far as it forms a decimal number: "3x" gives 3 and "0x10" gives 0,
    // while "+2" gives 2 and the spaces are skipped.
    EXPECT_EQ(parse(" -1, +2,3x,0x10"), 1);
    EXPECT_EQ((std::vector<int>(values, values + 4)), (std::vector<int>{-1, 2, 3, 0}));

    XmlElement group(QStringLiteral("View"));
    group.AddChild(std::make_unique<XmlElement>(QStringLiteral("Width"), QStringLiteral("-1")));
    group.AddChild(std::make_unique<XmlElement>(QStringLiteral("Empty")));
    int value = 5;
    // The child's "-1" is stored as -1 in the int.
    EXPECT_EQ(GetGdvChildUInt(group, QStringLiteral("Width"), value), 1);
    EXPECT_EQ(value, -1);
    // An empty child and a missing child both return 0 and leave the earlier -1 in place.
    EXPECT_EQ(GetGdvChildUInt(group, QStringLiteral("Empty"), value), 0);
    EXPECT_EQ(GetGdvChildUInt(group, QStringLiteral("Missing"), value), 0);
    EXPECT_EQ(value, -1);

    // Each pair is an input number and the byte ReadGdvAlignment should return; 0x131 and -1 give
    // 0x11, the same byte as 0.
    const std::pair<int, int> reads[] = {{0, 0x11},    {20, 0x14},  {0x66, 0x22}, {0x131, 0x11},
                                         {0x44, 0x44}, {0x06, 0x12}, {-1, 0x11}};
    for (const auto& [number, byte] : reads)
        EXPECT_EQ(ReadGdvAlignment(number), byte) << number;

    vngApp::XmlReadHelper reader;
    int enable = 7;
    // Registering the macro keys sets the switch to 0 before any document is read, so a document
    // without EnableMacro leaves macros off.
    RegisterGdvMacroKeys(reader, enable);
    EXPECT_EQ(enable, 0);
}

} // namespace
} // namespace defvaltest
