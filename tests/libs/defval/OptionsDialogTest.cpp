// The options dialog in this process with its font pages and a recording host: documents in and
// out, the modified state and Apply, reset, the tree, the layout and the state text.

#include "OptionsDialogFixture.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/DlgDefValSetup.h"
#include "libs/defval/GDVCommonFont.h"
#include "libs/defval/GDVTree.h"
#include "libs/defval/VnGraphDefValWndImpl.h"
#include "platform/widgets/DialogUnits.h"
#include "platform/widgets/WindowPlacement.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using namespace vndefval;

// A whole document with the Font group of the five kinds that have one.
QByteArray FontDocument(int size, const char* name = "VR Sans")
{
    // The root declares version 3; the title's preview later carries `<GDV version="3">`, and
    // BuildXml writes the same version back.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GDV version=\"3\">";
    // Only these five kinds get a Font group. FontDocument(14), for example, gives each of them
    // Name "VR Sans", Style 1, Size 14 and Color 0x00FF0000.
    for (const char* kind : {"GraphTitle", "Legend", "ShapeTextBox", "ShapeBallon", "DataPopup"})
        text += QByteArray("<") + kind + "><Overall/><Font><Name>" + name + "</Name><Style>1</Style><Size>" +
                QByteArray::number(size) + "</Size><Color>0x00FF0000</Color></Font></" + kind + ">";
    // The empty Ch element and the Unknown element holding an empty Font come last, so a root that
    // mixes known and unrecognised kinds is still accepted: SetXml returns 1 for it.
    return text + "<Ch/><Unknown><Font/></Unknown></GDV>";
}

// Adds lookups by kind name and by tree label, plus an edit made the way a user makes one, to the
// fixture's dialog.
class OptionsDialog : public OptionsDialogFixture {
protected:
    // Scans the dialog's pages for the one named after the kind and returns that page's last
    // sub-page. The cast is on a reference, so a sub-page that is not a font page throws
    // std::bad_cast instead of giving null.
    GDVCommonFont& FontPage(const QString& kind) const
    {
        for (const auto& page : dlg->Pages())
            if (page->name == kind)
                return dynamic_cast<GDVCommonFont&>(*page->SubPages().back());
        // Only reached when no page has the name, so a mistyped kind ends the test with an
        // exception rather than a null dereference.
        throw std::runtime_error("no such kind");
    }
    // A user's edit of the item in the grid: typed into its editor and committed.
    static void Edit(vngMFC::PGCBase& grid, CMFCPropertyGridProperty* item, const QString& text)
    {
        // ASSERT_TRUE here returns from Edit only; the calling test keeps running after a failed
        // EditItem, with the failure recorded.
        ASSERT_TRUE(grid.EditItem(item));
        // The text goes straight into the in-place editor, as typing would. EndEditItem(true) then
        // commits it through the grid's own change path, so the page's handlers and preview run.
        item->GetInPlaceWnd()->setText(text);
        grid.EndEditItem(true);
    }
    // An unknown label gives null from TreeItem, and that null is passed on to setCurrentItem.
    void Select(const QString& label) const { dlg->Tree()->setCurrentItem(TreeItem(label)); }
    // The kind's Font sub-page, its last.
    void SelectFont(const QString& kind) const
    {
        // The label must name an existing item, because item is used without a check.
        QTreeWidgetItem* item = TreeItem(kind);
        // The last child is the Font sub-page, the same one FontPage reaches through
        // SubPages().back().
        dlg->Tree()->setCurrentItem(item->child(item->childCount() - 1));
    }
};

TEST_F(OptionsDialog, BuildsTheTreeAndShowsTheFirstKindsPage)
{
    GDVTree* tree = dlg->Tree();
    // Three top-level items; their labels are checked by the next three lines.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("オプション"));
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("グラフの状態"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("グラフの既定値"));
    EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("マクロ"));
    QStringList kinds;
    for (int i = 0; i < tree->topLevelItem(1)->childCount(); ++i)
        kinds << tree->topLevelItem(1)->child(i)->text(0);
    EXPECT_EQ(kinds, (QStringList{"グラフタイトル", "チャンネル", "凡例", "余白", "図形（直線）", "図形（矢印）",
                                  "図形（テキストボックス）", "図形（四角）", "図形（吹き出し）"}));
    // Only the first two roots are checked for being expanded with the expanded picture; the macro
    // root is not checked.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(tree->topLevelItem(i)->isExpanded());
        EXPECT_EQ(GDVTree::ImageOf(tree->topLevelItem(i)), GDVTree::ImageExpanded);
    }
    // The data pop-up kind sits under the first root. It starts collapsed, and its third child
    // leads to the same object that FontPage("DataPopup") finds.
    QTreeWidgetItem* popup = tree->topLevelItem(0)->child(0);
    EXPECT_FALSE(popup->isExpanded());
    EXPECT_EQ(GDVTree::ImageOf(popup), GDVTree::ImageCollapsed);
    QStringList groups;
    for (int i = 0; i < popup->childCount(); ++i)
        groups << popup->child(i)->text(0);
    EXPECT_EQ(groups, (QStringList{"全般", "外観", "フォント"}));
    EXPECT_EQ(GDVTree::PageOf(popup->child(2)), &FontPage(QStringLiteral("DataPopup")));
    // The first kind's first sub-page is on display even though no tree item is current, as the
    // next line shows.
    EXPECT_EQ(dlg->CurrentPage(), GDVTree::PageOf(popup->child(0)));
    EXPECT_EQ(tree->currentItem(), nullptr);
    EXPECT_EQ(dlg->Button(DlgDefValSetup::IdReset)->toolTip(),
              QStringLiteral("表示中の設定をインストール時の値に戻します。"));
    // Apply is on until its first update.
    EXPECT_TRUE(dlg->Button(DlgDefValSetup::IdApply)->isEnabled());

    // A click on a kind's picture opens it.
    dlg->show();
    QTreeWidgetItem* title = TreeItem(QStringLiteral("グラフタイトル"));
    const QRect rect = tree->visualItemRect(title);
    // The click lands 6 pixels in from the row's left edge, on the picture rather than the label,
    // and that alone is expected to open the kind.
    testsupport::ClickAt(*tree->viewport(), QPoint(rect.left() + 6, rect.center().y()));
    EXPECT_TRUE(title->isExpanded());
    // ImageHot is masked out because the pointer still rests on the row after the click and may
    // add the hot flag to the picture.
    EXPECT_EQ(GDVTree::ImageOf(title) & ~GDVTree::ImageHot, GDVTree::ImageExpanded);
}

TEST_F(OptionsDialog, DocumentsComeInAndTheWholeDocumentGoesOut)
{
    // A document that parses returns 1.
    ASSERT_EQ(window->SetXml(FontDocument(14).constData()), 1);
    const GDVCommonFont& title = FontPage(QStringLiteral("GraphTitle"));
    EXPECT_EQ(title.FontSet().name->GetValue().toString(), QStringLiteral("VR Sans"));
    EXPECT_EQ(title.FontSet().size->GetValue().toInt(), 14);
    EXPECT_EQ(title.FontSet().style->FormatProperty(), QStringLiteral("斜体"));
    EXPECT_EQ(title.FontSet().color->GetColor(), COLORREF(0x00FF0000));
    // Loading a document is not a change: the dialog is not modified afterwards.
    EXPECT_FALSE(dlg->IsModified());
    // Each page previewed its values: the title, legend and data pop-up with the version, the
    // shapes by their path.
    const auto* titleText = host.Last(QStringLiteral("ApplyGraphTitleXml"));
    // Last gives the most recent call of that name, here the preview sent while the document
    // loaded.
    ASSERT_TRUE(titleText);
    EXPECT_TRUE(titleText->text.contains(QStringLiteral("<GDV version=\"3\">")));
    EXPECT_TRUE(titleText->text.contains(QStringLiteral("<Size>14</Size>")));
    const auto* boxText = host.Last(QStringLiteral("ApplyShapeTextBoxXml"));
    ASSERT_TRUE(boxText);
    // The shape kinds' previews carry a bare GDV root without the version attribute.
    EXPECT_TRUE(boxText->text.contains(QStringLiteral("<GDV>")));
    EXPECT_TRUE(boxText->text.contains(QStringLiteral("<ShapeTextBox>")));

    // Another root, or text that is not XML, changes no page.
    EXPECT_EQ(window->SetXml("<Other><GraphTitle><Font><Size>30</Size></Font></GraphTitle></Other>"), 1);
    // Truncated XML returns 0. The well-formed document with another root above returned 1, yet
    // neither call touched the page, as the unchanged size 14 shows.
    EXPECT_EQ(window->SetXml("<GDV><GraphTitle>"), 0);
    EXPECT_EQ(title.FontSet().size->GetValue().toInt(), 14);
    EXPECT_FALSE(dlg->IsModified());

    // The document the dialog builds: the version, the kinds in page order, the font keys in key
    // order.
    const std::unique_ptr<XmlElement> document = dlg->BuildXml();
    // The version is the one the loaded document declared.
    EXPECT_EQ(document->attributes.at(QStringLiteral("version")), QStringLiteral("3"));
    QStringList names;
    for (const XmlElement* kind : document->children)
        names << kind->name;
    // All eleven kinds appear in page order, including kinds the input never named and Macro. The
    // input's own order (GraphTitle, Legend, ShapeTextBox, …, Ch) is not kept, and its Unknown
    // element is absent.
    EXPECT_EQ(names, (QStringList{"GraphTitle", "Ch", "Legend", "GraphMargin", "ShapeLine", "ShapeArrow",
                                  "ShapeTextBox", "ShapeRect", "ShapeBallon", "DataPopup", "Macro"}));
    // GraphTitle comes first, so children[0] is its element.
    const XmlElement* font = document->children[0]->FindChild(QStringLiteral("Font"));
    ASSERT_TRUE(font);
    QStringList keys;
    for (const XmlElement* key : font->children)
        keys << key->name + u'=' + key->text;
    // Each key is recorded as name=text. The colour comes back in the same hex form it was read
    // in.
    EXPECT_EQ(keys, (QStringList{"Name=VR Sans", "Style=1", "Size=14", "Color=0x00FF0000"}));
}

TEST_F(OptionsDialog, FontGridListsSizeBeforeStyle)
{
    // Legend's font page before any document is loaded.
    const GDVCommonFont& page = FontPage(QStringLiteral("Legend"));
    QStringList labels;
    for (int i = 0; i < page.Grid().GetPropertyCount(); ++i)
        labels << page.Grid().GetProperty(i)->GetName();
    EXPECT_EQ(labels, (QStringList{"フォント名", "フォントサイズ", "フォントスタイル", "色"}));
    // Four choices for the style.
    EXPECT_EQ(page.FontSet().style->GetOptions().size(), 4u);
    // FontSet() hands out pointers to the properties, so values can be set through the const page
    // reference.
    page.FontSet().style->SetValue(3);
    // Value 3 shows two style names joined by a space; value 0 shows the plain label.
    EXPECT_EQ(page.FontSet().style->FormatProperty(), QStringLiteral("太字 斜体"));
    page.FontSet().style->SetValue(0);
    EXPECT_EQ(page.FontSet().style->FormatProperty(), QStringLiteral("標準"));
}

TEST_F(OptionsDialog, OkAndApplyWithoutChangesSendNothing)
{
    // Calls from the load are cleared below, so only what OK and Apply send is inspected.
    window->SetXml(FontDocument(14).constData());
    window->Show();
    EXPECT_TRUE(dlg->isVisible());
    // Show makes the dialog modal to its owner window.
    EXPECT_EQ(dlg->windowModality(), Qt::WindowModal);
    host.calls.clear();
    // ClickOn reports whether the click could be made; a failure stops the test here.
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(DlgDefValSetup::IdApply)));
    // With nothing modified, Apply stays enabled after the click.
    EXPECT_TRUE(dlg->Button(DlgDefValSetup::IdApply)->isEnabled());
    // Button 1 is OK and button 2 is Cancel, the order the tab test walks them in.
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(1)));
    EXPECT_FALSE(dlg->isVisible());
    // The samples drawn meanwhile send nothing.
    EXPECT_TRUE(host.Names().filter(QStringLiteral("Apply")).isEmpty());
}

TEST_F(OptionsDialog, AChangeEnablesApplyOnceTheQueueRunsAndARefusalKeepsTheDialogOpen)
{
    window->SetXml(FontDocument(14).constData());
    window->Show();
    // Opens the Font sub-page of the kind labelled 凡例, which is Legend.
    SelectFont(QStringLiteral("凡例"));
    GDVCommonFont& legend = FontPage(QStringLiteral("Legend"));
    EXPECT_EQ(dlg->CurrentPage(), &legend);
    QPushButton* apply = dlg->Button(DlgDefValSetup::IdApply);
    // By now Apply has had its first update, and with nothing modified it is off.
    EXPECT_FALSE(apply->isEnabled());

    host.calls.clear();
    // Size 14 becomes 20 through the grid, as a user would type it.
    Edit(legend.Grid(), legend.FontSet().size, QStringLiteral("20"));
    EXPECT_TRUE(legend.FontSet().size->IsModified());
    EXPECT_TRUE(dlg->IsModified());
    // The font page previews every change; the dialog hears of it after the change handling.
    ASSERT_TRUE(host.Last(QStringLiteral("ApplyLegendXml")));
    // The preview already carries the new size before the event queue runs.
    EXPECT_TRUE(host.Last(QStringLiteral("ApplyLegendXml"))->text.contains(QStringLiteral("<Size>20</Size>")));
    // The dialog's notice of the change is queued, so Apply only turns on once processEvents
    // delivers it.
    EXPECT_FALSE(apply->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_TRUE(apply->isEnabled());

    // Refused: OK keeps the dialog open and the pages modified; Apply stays on.
    host.applyResult = 0;
    // The host refuses (applyResult 0): OK sends the document but the dialog stays open.
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(1)));
    EXPECT_TRUE(dlg->isVisible());
    // A refused Apply leaves Apply enabled and the pages modified.
    ASSERT_TRUE(testsupport::ClickOn(*apply));
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(dlg->IsModified());
    // Two ApplyDocument calls so far: one from OK and one from Apply, both refused.
    EXPECT_EQ(host.Names().count(QStringLiteral("ApplyDocument")), 2);

    host.applyResult = 1;
    ASSERT_TRUE(testsupport::ClickOn(*apply));
    // An accepted Apply clears the modified state and turns Apply off.
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(dlg->IsModified());
    const QString document = host.Last(QStringLiteral("ApplyDocument"))->text;
    EXPECT_TRUE(document.contains(QStringLiteral("<GDV version=\"3\">")));
    EXPECT_TRUE(document.contains(QStringLiteral("<Size>20</Size>")));
    // This OK still sends the document a third time, although nothing is modified since the
    // accepted Apply, and then closes.
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(1)));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(host.Names().count(QStringLiteral("ApplyDocument")), 3);
}

// A value with a character the document cannot carry: the document is never written, so neither
// the host nor its message is reached; OK stays open and the page stays modified.
TEST_F(OptionsDialog, AValueTheDocumentCannotCarryKeepsOkOpenWithoutTheHost)
{
    window->SetXml(FontDocument(14).constData());
    window->Show();
    GDVCommonFont& title = FontPage(QStringLiteral("GraphTitle"));
    host.calls.clear();
    title.FontSet().name->SetValue(QStringLiteral("VR\u0001Sans"));
    ASSERT_TRUE(dlg->IsModified());
    // OK leaves the dialog open because the document cannot be written.
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(1)));
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(DlgDefValSetup::IdApply)));
    EXPECT_TRUE(dlg->IsModified());
    // No ApplyDocument call at all, unlike the refusal case, where the host answered 0.
    EXPECT_EQ(host.Names().count(QStringLiteral("ApplyDocument")), 0);

    // A value the document can carry; OK then closes and sends it.
    title.FontSet().name->SetValue(QStringLiteral("VR Sans Bold"));
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(1)));
    EXPECT_FALSE(dlg->isVisible());
    ASSERT_TRUE(host.Last(QStringLiteral("ApplyDocument")));
    EXPECT_TRUE(host.Last(QStringLiteral("ApplyDocument"))->text.contains(QStringLiteral("<Name>VR Sans Bold</Name>")));
}

// Tab walks the tree, the grid of the page on display, reset, OK, Cancel and Apply.
TEST_F(OptionsDialog, TabRunsFromTheTreeThroughThePageToTheButtons)
{
    window->Show();
    Select(QStringLiteral("凡例"));
    // A change, so that Apply takes the focus too.
    FontPage(QStringLiteral("Legend")).FontSet().size->SetValue(30);
    // SetValue bypasses the grid's change path, so the dialog is told directly in order to update
    // Apply.
    dlg->OnPageChanged();
    ASSERT_TRUE(testsupport::FocusOn(*dlg->Tree()));
    ASSERT_EQ(QApplication::focusWidget(), dlg->Tree());
    // The page widget; the first Tab should put the focus somewhere inside it.
    QWidget* page = dlg->CurrentPage()->window;
    testsupport::PressKey(Qt::Key_Tab);
    EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget()));
    // Reset, OK (1), Cancel (2), then Apply. Streaming id into the assertion names the failing
    // button in the message.
    for (int id : {int(DlgDefValSetup::IdReset), 1, 2, int(DlgDefValSetup::IdApply)}) {
        testsupport::PressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dlg->Button(id)) << id;
    }
    // Tab from Apply wraps back to the tree.
    testsupport::PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dlg->Tree());
}

TEST_F(OptionsDialog, ResetTakesTheInstallationValuesOfThePageOnDisplayAlsoUnderAGroup)
{
    // A truncated installation document returns 0.
    EXPECT_EQ(window->SetDefaultXml("<GDV"), 0);
    // Installation values for these kinds: size 20 and name "VR Serif".
    ASSERT_EQ(window->SetDefaultXml(FontDocument(20, "VR Serif").constData()), 1);
    window->SetXml(FontDocument(14).constData());
    window->Show();
    SelectFont(QStringLiteral("グラフタイトル"));
    // A group item keeps the page on display.
    Select(QStringLiteral("グラフの既定値"));
    GDVCommonFont& title = FontPage(QStringLiteral("GraphTitle"));
    // Selecting a group item leaves the title's font page on display.
    EXPECT_EQ(dlg->CurrentPage(), &title);
    // Reset takes the installation values of the page on display only.
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(DlgDefValSetup::IdReset)));
    EXPECT_EQ(title.FontSet().size->GetValue().toInt(), 20);
    EXPECT_EQ(title.FontSet().name->GetValue().toString(), QStringLiteral("VR Serif"));
    // The reset counts as a change, so Apply turns on.
    EXPECT_TRUE(dlg->Button(DlgDefValSetup::IdApply)->isEnabled());
    // Legend is not on display and keeps its loaded size of 14.
    EXPECT_EQ(FontPage(QStringLiteral("Legend")).FontSet().size->GetValue().toInt(), 14);

    // An installation document without the kind changes nothing.
    window->SetDefaultXml("<GDV><Legend><Font><Size>30</Size></Font></Legend></GDV>");
    // Restores 14 and clears the modified flag, so the following reset can be seen to change
    // nothing.
    title.FontSet().size->SetValue(14);
    title.ClearModified();
    // The installation document now has only Legend, so the title keeps its size and stays
    // unmodified.
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Button(DlgDefValSetup::IdReset)));
    EXPECT_EQ(title.FontSet().size->GetValue().toInt(), 14);
    EXPECT_FALSE(title.IsModified());
}

// Opened without a saved size, the dialog shows a sub-page at its designed size (template 2201,
// 316 x 184 dialog units) beside every row of the tree; it can still be made as small as its template.
TEST_F(OptionsDialog, FirstOpeningShowsItsContent)
{
    window->Show();
    // Lets the show and layout finish before the picture and the sizes are taken.
    QCoreApplication::processEvents();
    // The picture is only stored for review; nothing is compared with it.
    KeepPictureForReview(dlg->grab().toImage(), QStringLiteral("defval_options_first_opening.png"));
    const QSize page = dlg->CurrentPage()->window->size();
    // Converts the designed size from dialog units into pixels for that widget.
    const QSize designed = DialogUnits(*dlg->CurrentPage()->window, 316, 184);
    EXPECT_GE(page.width(), designed.width());
    EXPECT_GE(page.height(), designed.height());
    // No vertical scroll bar means every row of the tree fits.
    EXPECT_FALSE(dlg->Tree()->verticalScrollBar()->isVisible());
    // The minimum is strictly smaller than the size at opening, in both directions.
    EXPECT_LT(dlg->minimumSize().width(), dlg->width());
    EXPECT_LT(dlg->minimumSize().height(), dlg->height());
}

TEST_F(OptionsDialog, LayoutFollowsTheSizeAndKeepsTheMinimum)
{
    window->Show();
    const QSize minimum = dlg->minimumSize();
    for (const QSize size : {QSize(900, 640), QSize(700, 500)}) {
        dlg->resize(size);
        QCoreApplication::processEvents();
        // The tree's x offset is the margin m that the checks below use throughout.
        const int m = dlg->Tree()->x();
        const QRect apply = dlg->Button(DlgDefValSetup::IdApply)->geometry();
        const QRect cancel = dlg->Button(2)->geometry();
        const QRect ok = dlg->Button(1)->geometry();
        const QRect reset = dlg->Button(DlgDefValSetup::IdReset)->geometry();
        // right() is inclusive, so right() + 1 is the edge. With width 900 and an m of 7, for
        // example, apply.right() must be 892.
        EXPECT_EQ(apply.right() + 1 + m, size.width());
        EXPECT_EQ(apply.bottom() + 1 + m, size.height());
        // Buttons run right to left (Apply, Cancel, OK), each m apart.
        EXPECT_EQ(cancel.right() + 1 + m, apply.left());
        EXPECT_EQ(ok.right() + 1 + m, cancel.left());
        // Reset stands alone at the left margin, on the same row as the other buttons.
        EXPECT_EQ(reset.left(), m);
        EXPECT_EQ(reset.top(), apply.top());
        const QRect tree = dlg->Tree()->geometry();
        // The tree ends m above the buttons.
        EXPECT_EQ(tree.bottom() + 1 + m, apply.top());
        const QRect page = dlg->CurrentPage()->window->geometry();
        // The page sits m to the right of the tree, reaches the right margin, and has the tree's
        // top and height.
        EXPECT_EQ(page.left(), tree.right() + 1 + m);
        EXPECT_EQ(page.right() + 1 + m, size.width());
        EXPECT_EQ(page.top(), tree.top());
        EXPECT_EQ(page.height(), tree.height());
    }
    // A size below the minimum is raised to exactly the minimum.
    dlg->resize(100, 100);
    EXPECT_EQ(dlg->size(), minimum);
}

TEST_F(OptionsDialog, StateTextSetsAndGivesTheSize)
{
    window->Show();
    const QSize before = dlg->size();
    // A zero width is still accepted (returns 1), but the size does not change.
    EXPECT_EQ(window->SetDialogState(QStringLiteral("DlgWidth=0\nDlgHeight=500\n")), 1);
    EXPECT_EQ(dlg->size(), before);
    // A missing DlgHeight gives 0.
    EXPECT_EQ(window->SetDialogState(QStringLiteral("DlgWidth=700")), 0);
    // A key without '=' gives 0.
    EXPECT_EQ(window->SetDialogState(QStringLiteral("DlgWidth 700 DlgHeight=600")), 0);
    // A comment line, CRLF, spaces around '=', quotes, a plus sign and a px suffix are all
    // accepted, giving 701 x 602.
    EXPECT_EQ(window->SetDialogState(QStringLiteral("# saved\r\nDlgWidth = '+701px'\nDlgHeight=\"602\"")), 1);
    EXPECT_EQ(dlg->size(), QSize(701, 602));
    // Beyond the screen: the screen's available area, frame included.
    EXPECT_EQ(window->SetDialogState(QStringLiteral("DlgWidth=99999\nDlgHeight=99999\n")), 1);
    // The available area of the owner's screen.
    const QSize available = owner.screen()->availableGeometry().size();
    // The client size grown by the frame margins equals the available area.
    EXPECT_EQ(dlg->size().grownBy(WindowFrameMargins(*dlg)), available);

    dlg->resize(701, 602);
    const QString expected = QStringLiteral("DlgWidth=701\nDlgHeight=602\n");
    // The count includes the terminating null: the length of the text plus one.
    const int count = int(expected.size()) + 1;
    // A null buffer only asks for the count.
    EXPECT_EQ(window->GetDialogState(nullptr, 0), count);
    std::vector<char16_t> buffer(std::size_t(count), u'#');
    // A buffer one short returns the count but writes nothing, so the first character stays '#'.
    EXPECT_EQ(window->GetDialogState(buffer.data(), count - 1), count);
    EXPECT_EQ(buffer[0], u'#');
    // At full size the text is written with its terminator, which fromUtf16 reads up to.
    EXPECT_EQ(window->GetDialogState(buffer.data(), count), count);
    EXPECT_EQ(QString::fromUtf16(buffer.data()), expected);
}

TEST_F(OptionsDialog, PicturesOfTheFontPages)
{
    window->SetXml(FontDocument(14, "Noto Sans CJK JP").constData());
    window->Show();
    for (const char16_t* kind : {u"データのポップアップ表示", u"グラフタイトル", u"凡例", u"図形（テキストボックス）",
                                 u"図形（吹き出し）"}) {
        // Labels of the five kinds that have a Font page; the first, the data pop-up, sits under
        // the first root.
        QTreeWidgetItem* item = TreeItem(QString::fromUtf16(kind));
        ASSERT_TRUE(item);
        // Expanded so that the sub-page rows show in the picture.
        item->setExpanded(true);
        dlg->Tree()->setCurrentItem(item->child(item->childCount() - 1));
        QCoreApplication::processEvents();
        // The page on display must be a font page; the assertion stops the loop if it is not.
        const auto* page = dynamic_cast<const GDVCommonFont*>(dlg->CurrentPage()->window);
        ASSERT_TRUE(page);
        // Every font page has its preview on.
        EXPECT_TRUE(page->IsPreviewOn());
        // Each picture is named after the page's kind.
        KeepPictureForReview(dlg->grab().toImage(), QStringLiteral("defval_options_font_%1.png").arg(page->kind));
    }
}

}  // namespace
