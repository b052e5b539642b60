/*
 * Builds the grid items of each property set and applies the rules that show, hide or recolour
 * items from other items' values. It also holds the XML exchange of the legend padding and of the
 * Y axis association, and the modified-mark colour. Every maker allocates an item with new,
 * labelled from a resource string and carrying that label id as its item data. The Build functions
 * fill a set's pointers, and the rules then read and change the items through those pointers, so a
 * set must be built before any rule runs on it.
 */
#include "libs/defval/PropertySets.h"

#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/GdvXml.h"
#include "platform/res/FormatText.h"

namespace vndefval {

namespace {

// Resource string of a label id; Make also passes the same id as the item's data.
QString Label(unsigned int id)
{
    return LoadResString(id);
}

// The one description string shared by every item made here.
QString NoDescription()
{
    return LoadResString(0);
}

// For item types whose constructor takes (label, description, data); the label id becomes both the
// label's source and the item data, so the id an item was made from stays readable from it.
template <class Item>
Item* Make(unsigned int label)
{
    return new Item(Label(label), NoDescription(), label);
}

// Every rule changes visibility through here, so each show or hide is always followed by a redraw
// of that item.
void Show(CMFCPropertyGridProperty* item, bool show)
{
    item->Show(show);
    item->Redraw();
}

// The value's text read as a number; an empty text gives `empty`.
int ValueOfText(CMFCPropertyGridProperty& item, int empty)
{
    // Reads the displayed text, not the value: e.g. for the gradation an empty text with empty =
    // -1 gives -1, which fails the >= 0 tests of the rules and hides BackColor2, while "3" gives
    // 3.
    const QString text = item.FormatProperty();
    return text.isEmpty() ? empty : ParseCInt(text);
}

// `free` is the position value that counts as free: 0 from the graph title's rule, 4 from the
// legend's.
void PositionRule(vngMFC::PGPDropDownList& pos, int free, PGPAutoSizing& sizing, CMFCPropertyGridProperty& anchorH,
                  CMFCPropertyGridProperty& anchorV)
{
    const bool anchored = pos.GetValue().toInt() == free;
    Show(&sizing, anchored);
    // The sizing value is read even while sizing is being hidden, but the anchored test below then
    // hides both anchors anyway.
    const int edges = sizing.GetInt();
    // Mask 5 covers bits 1 and 4, mask 10 bits 2 and 8: e.g. edges 4 gives 4 & 5 = 4 and 4 & 10 =
    // 0, so AnchorH is shown and AnchorV hidden; edges 0 hides both.
    Show(&anchorH, anchored && (edges & 5) != 0);
    Show(&anchorV, anchored && (edges & 10) != 0);
}

}  // namespace

vngMFC::PGPBool* MakeBoolItem(unsigned int label, unsigned int trueText, unsigned int falseText)
{
    // The item starts at false (0) whatever texts the options carry.
    auto* item = new vngMFC::PGPBool(Label(label), false, NoDescription(), label);
    item->SetOptions({{Label(trueText), 1}, {Label(falseText), 0}});
    return item;
}

vngMFC::PGPNumber* MakeNumberItem(unsigned int label, int min, int max)
{
    auto* item = new vngMFC::PGPNumber(Label(label), 0, NoDescription(), label);
    // Turns on the spin buttons with the range min..max.
    item->EnableSpinControl(true, min, max);
    return item;
}

vngMFC::PGPColor* MakeColorItem(unsigned int label, bool noColor)
{
    auto* item = new vngMFC::PGPColor(Label(label), 0, NoDescription(), label);
    // The other-colour entry's text comes from resource 126.
    item->EnableOtherButton(Label(126));
    // Both branches give the automatic entry the colour CLR_NONE; only with noColor does it carry
    // the transparent text.
    if (noColor)
        item->EnableAutomaticButton(TheApp().TransparentButtonText, CLR_NONE);
    else
        item->EnableAutomaticButton(QString(), CLR_NONE, false);
    // automaticLabel mirrors the text given to EnableAutomaticButton above, so the branch and this
    // line must change together.
    item->automaticLabel = noColor ? TheApp().TransparentButtonText : QString();
    return item;
}

vngMFC::PGPFontName* MakeFontNameItem()
{
    return Make<vngMFC::PGPFontName>(121);
}

vngMFC::PGPFontStyle* MakeFontStyleItem()
{
    return Make<vngMFC::PGPFontStyle>(124);
}

vngMFC::PGPFontSize* MakeFontSizeItem()
{
    return Make<vngMFC::PGPFontSize>(123);
}

PGPStringMultiLine* MakeStringMultiLineItem(unsigned int label, bool allowEmpty)
{
    // Loaded once because the label text names the item and is also the title and the argument of
    // the empty-text tip.
    const QString name = Label(label);
    auto* item = new PGPStringMultiLine(name, QString(), NoDescription(), label);
    item->trimChars = QStringLiteral(" \u3000");
    // Stored as 1 or 0; the graph title passes false and refuses an empty text, the text box
    // passes true.
    item->allowEmpty = allowEmpty ? 1 : 0;
    // The tip's message is resource 156 with the label inserted by FormatText.
    item->tipEmpty = vngMFC::BalloonTip{1, name, FormatText(LoadResString(156), name), 3};
    return item;
}

PGPTextAlignment* MakeTextAlignmentItem()
{
    return Make<PGPTextAlignment>(133);
}

PGPGraphTitlePos* MakeGraphTitlePosItem()
{
    return Make<PGPGraphTitlePos>(138);
}

PGPAutoSizing* MakeAutoSizingItem(unsigned int centrePicture)
{
    auto* item = Make<PGPAutoSizing>(115);
    // Each caller passes its own value (1900 for the graph title, 2006 for the legend); it is
    // stored on the item as given.
    item->centrePicture = centrePicture;
    return item;
}

vngMFC::PGPGradation* MakeGradationItem()
{
    return Make<vngMFC::PGPGradation>(130);
}

PGPLegendPos* MakeLegendPosItem()
{
    return Make<PGPLegendPos>(153);
}

PGPLegendRowColumn* MakeRowColumnItem(unsigned int label)
{
    return Make<PGPLegendRowColumn>(label);
}

PGPLegendLabel* MakeLegendLabelItem()
{
    return Make<PGPLegendLabel>(147);
}

PGPBallonLinePos* MakeBallonLinePosItem()
{
    return Make<PGPBallonLinePos>(220);
}

vngMFC::PGPLineCap* MakeLineCapItem(unsigned int label, bool start)
{
    auto* item = Make<vngMFC::PGPLineCap>(label);
    // `start` is passed as given: true from the start-point items, false from the end-point item.
    item->SetEnd(start);
    return item;
}

PGPAssociationAxis* MakeAssociationAxisItem()
{
    return Make<PGPAssociationAxis>(210);
}

QString LoadGroupLabelOverall()
{
    return Label(208);
}

QString LoadGroupLabelView()
{
    return Label(206);
}

QString LoadGroupLabelFont()
{
    return Label(203);
}

void BuildPPSDataPopupOverall(PPSDataPopupOverall& set)
{
    // The date and time items share one pair of option texts (243, 244), and the popup item uses
    // the pair of the visible items (239, 240).
    set.visiblePopup = MakeBoolItem(221, 239, 240);
    set.visibleDate = MakeBoolItem(222, 243, 244);
    set.visibleTime = MakeBoolItem(223, 243, 244);
}

void BuildPPSFrameView(PPSFrameView& set)
{
    // Only the frame colour and the first back colour get the no-colour entry; the rules below
    // compare exactly these two with CLR_NONE.
    set.frameColor = MakeColorItem(125, true);
    set.frameWidth = MakeNumberItem(129, 1, 16);
    set.frameRound = MakeNumberItem(128, 0, 16);
    set.gradation = MakeGradationItem();
    set.backColor1 = MakeColorItem(118, true);
    set.backColor2 = MakeColorItem(119, false);
    set.shadowDepth = MakeNumberItem(132, 0, 16);
}

void BuildPPSGraphTitleOverall(PPSGraphTitleOverall& set)
{
    set.visible = MakeBoolItem(142, 239, 240);
    // The title text refuses an empty value; both anchors spin over 0..999.
    set.text = MakeStringMultiLineItem(141, false);
    set.textAlignment = MakeTextAlignmentItem();
    set.lock = MakeBoolItem(131, 241, 242);
    set.pos = MakeGraphTitlePosItem();
    set.autoSizing = MakeAutoSizingItem(1900);
    set.anchorH = MakeNumberItem(116, 0, 999);
    set.anchorV = MakeNumberItem(117, 0, 999);
}

void BuildPPSLegendOverall(PPSLegendOverall& set)
{
    set.visible = MakeBoolItem(155, 239, 240);
    set.pos = MakeLegendPosItem();
    set.autoSizing = MakeAutoSizingItem(2006);
    set.anchorH = MakeNumberItem(116, 0, 999);
    set.anchorV = MakeNumberItem(117, 0, 999);
    set.maxCh = MakeNumberItem(148, 1, 99);
    set.row = MakeRowColumnItem(154);
    set.column = MakeRowColumnItem(146);
}

void BuildPPSLegendView(PPSLegendView& set)
{
    set.label = MakeLegendLabelItem();
    // Fills the inherited frame pointers through the base reference, between the label and the
    // margins.
    BuildPPSFrameView(set);
    set.paddingLeft = MakeNumberItem(150, 0, 8);
    set.paddingTop = MakeNumberItem(152, 0, 8);
    set.paddingRight = MakeNumberItem(151, 0, 8);
    set.paddingBottom = MakeNumberItem(149, 0, 8);
}

void BuildPPSShapeLineOverall(PPSShapeLineOverall& set)
{
    set.lock = MakeBoolItem(131, 241, 242);
    set.assAxisY = MakeAssociationAxisItem();
}

void BuildPPSFont(PPSFont& set)
{
    set.name = MakeFontNameItem();
    set.style = MakeFontStyleItem();
    set.size = MakeFontSizeItem();
    set.color = MakeColorItem(120, false);
}

void PPSShapeLineView::Build()
{
    lineColor = MakeColorItem(122, false);
    // Line width and both point sizes spin over 1..3.
    lineWidth = MakeNumberItem(139, 1, 3);
    startPointStyle = MakeLineCapItem(140, true);
    startPointSize = MakeNumberItem(143, 1, 3);
    endPointStyle = MakeLineCapItem(144, false);
    endPointSize = MakeNumberItem(145, 1, 3);
}

void PPSShapeTextBoxOverall::Build()
{
    lock = MakeBoolItem(131, 241, 242);
    assAxisY = MakeAssociationAxisItem();
    // Unlike the graph title's text, a text box's text may be empty.
    text = MakeStringMultiLineItem(233, true);
    textAlignment = MakeTextAlignmentItem();
}

void PPSShapeBallonOverall::Build()
{
    // The base Build runs first, so a balloon carries every text-box item, with linePos added
    // last.
    PPSShapeTextBoxOverall::Build();
    linePos = MakeBallonLinePosItem();
}

void PPSShapeTextBoxView::Build()
{
    BuildPPSFrameView(*this);
}

void PPSShapeBallonView::Build()
{
    // The frame items come from the text-box Build; the pointer line repeats the shape-line makers
    // with the same labels and ranges, but has no end point.
    PPSShapeTextBoxView::Build();
    lineColor = MakeColorItem(122, false);
    lineWidth = MakeNumberItem(139, 1, 3);
    startPointStyle = MakeLineCapItem(140, true);
    startPointSize = MakeNumberItem(143, 1, 3);
}

void FrameColorRule(PPSFrameView& set)
{
    const bool framed = set.frameColor->GetColor() != CLR_NONE;
    Show(set.frameWidth, framed);
    Show(set.frameRound, framed);
}

void BackColor2Rule(PPSFrameView& set)
{
    // Copied even when it is CLR_NONE; Redraw repaints the gradation item with the new colour.
    set.gradation->pictureColor2 = set.backColor2->GetColor();
    set.gradation->Redraw();
}

void GradationRule(PPSFrameView& set)
{
    Show(set.backColor2, ValueOfText(*set.gradation, -1) >= 0);
}

void BackColorRule(PPSFrameView& set)
{
    const COLORREF back = set.backColor1->GetColor();
    // BackColor2's visibility is recomputed here exactly as GradationRule does, so this rule gives
    // the right result without GradationRule running after it.
    if (back != CLR_NONE) {
        set.gradation->pictureColor1 = back;
        Show(set.gradation, true);
        Show(set.backColor2, ValueOfText(*set.gradation, -1) >= 0);
        Show(set.shadowDepth, true);
        return;
    }
    // The gradation is reset before hiding, so it no longer holds a choice once the back has no
    // colour.
    set.gradation->SetValue(-1);
    Show(set.gradation, false);
    Show(set.backColor2, false);
    Show(set.shadowDepth, false);
}

void BackColorRule(PPSLegendView& set)
{
    // The cast makes overload resolution pick the PPSFrameView version; without it, this call
    // would pick itself and recurse without end.
    BackColorRule(static_cast<PPSFrameView&>(set));
    // The margins follow both colours: e.g. frame CLR_NONE and back red shows all four; both
    // CLR_NONE hides all four.
    const bool margins = set.frameColor->GetColor() != CLR_NONE || set.backColor1->GetColor() != CLR_NONE;
    for (CMFCPropertyGridProperty* item : {set.paddingLeft, set.paddingTop, set.paddingRight, set.paddingBottom})
        Show(item, margins);
}

namespace {

// A template, not one function taking PPSFrameView&, so that for a PPSLegendView the call
// BackColorRule(set) picks the legend overload and the margins rule runs too.
template <class Set>
void ApplyFrameViewRules(Set& set)
{
    // BackColorRule runs after GradationRule so it can hide BackColor2 again when the back has no
    // colour; BackColor2Rule copies the colour last, shown or not.
    FrameColorRule(set);
    GradationRule(set);
    BackColorRule(set);
    BackColor2Rule(set);
}

}  // namespace

void FrameViewRules(PPSFrameView& set)
{
    ApplyFrameViewRules(set);
}

void FrameViewRules(PPSLegendView& set)
{
    ApplyFrameViewRules(set);
}

void PositionRule(PPSGraphTitleOverall& set)
{
    PositionRule(*set.pos, 0, *set.autoSizing, *set.anchorH, *set.anchorV);
}

void PositionRule(PPSLegendOverall& set)
{
    PositionRule(*set.pos, 4, *set.autoSizing, *set.anchorH, *set.anchorV);
}

void ExchangeLegendPadding(PPSLegendView& set, int flag, XmlElement& view)
{
    // Any flag other than 0 reads.
    if (flag == 0) {
        // Writes the four margins in left, top, right, bottom order, the same order the read below
        // uses.
        GdvAddQuad(QStringLiteral("Padding"), set.paddingLeft->GetValue().toInt(), set.paddingTop->GetValue().toInt(),
                   set.paddingRight->GetValue().toInt(), set.paddingBottom->GetValue().toInt(), view);
        return;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    GdvReadChildQuad(left, top, right, bottom, view, QStringLiteral("Padding"));
    set.paddingLeft->SetValue(left);
    set.paddingTop->SetValue(top);
    set.paddingRight->SetValue(right);
    set.paddingBottom->SetValue(bottom);
}

void ExchangeAssAxisY(XmlElement& overall, PGPAssociationAxis& item, int flag)
{
    // Any flag other than 0 reads.
    if (flag == 0) {
        // Only the current choice is written; the option list is not written back.
        auto assAxisY = std::make_unique<XmlElement>(QStringLiteral("AssAxisY"));
        GdvAddInt(QStringLiteral("current"), nullptr, *assAxisY, item.GetValue().toInt());
        overall.AddChild(std::move(assAxisY));
        return;
    }
    const XmlElement* assAxisY = overall.FindChild(QStringLiteral("AssAxisY"));
    // Without an AssAxisY child, the item keeps its options and value as they were.
    if (!assAxisY)
        return;
    // The none choice with id 0 heads the list: e.g. item id=3 "Y1", item id=5 "Y2" and current 5
    // give the options (none 0, Y1 3, Y2 5) and the value 5.
    vngMFC::PGPDropDownList::Options options{{TheApp().NoneChoiceText, 0}};
    int selected = 0;
    for (const XmlElement* child : assAxisY->children) {
        if (child->name == QLatin1String("item")) {
            // An item child without an id is skipped; a later current child overrides an earlier
            // one, and without any the value stays 0.
            const auto id = child->attributes.find(QStringLiteral("id"));
            if (id != child->attributes.end())
                options.emplace_back(child->text, ParseCInt(id->second));
        } else if (child->name == QLatin1String("current")) {
            selected = ParseCInt(child->text);
        }
    }
    item.SetOptions(options);
    item.RemoveAllOptions();
    for (const auto& option : options)
        item.AddOption(option.first, true);
    item.SetValue(selected);
}

void SetModifiedMarkColor(CMFCPropertyGridProperty* item, COLORREF color)
{
    // A group itself gets no colour; only the items under it are set, at any depth.
    if (item->IsGroup()) {
        for (int i = 0; i < item->GetSubItemsCount(); ++i)
            SetModifiedMarkColor(item->GetSubItem(i), color);
        return;
    }
    // PGPColor is tested separately after PGPBase, and an item of neither type is left unchanged.
    if (auto* base = dynamic_cast<vngMFC::PGPBase*>(item)) {
        base->changedName = color;
        base->changedValue = color;
    } else if (auto* colorItem = dynamic_cast<vngMFC::PGPColor*>(item)) {
        colorItem->changedName = color;
        colorItem->changedValue = color;
    }
}

}  // namespace vndefval
