#pragma once

// The property sets: the grid items of one group of one object kind, in the order the group's
// keys are written, shared by the option pages and the property windows, with the rules that show
// or hide some of them. A set only refers to its items; the grid they are added to owns them.
// Items are made from a label string id: label = that resource string, no description, item data
// = the id.

#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPDropDownList.h"
#include "kits/propgrid/PGPFontName.h"
#include "kits/propgrid/PGPNumber.h"
#include "libs/defval/PGPDropDownItems.h"
#include "libs/defval/PGPGradation.h"
#include "libs/defval/PGPPictureItems.h"
#include "libs/defval/PGPStringMultiLine.h"

struct XmlElement;

namespace vndefval {

// Item makers. A bool item's options are (first text = 1, second text = 0); a colour item has the
// "その他の色..." entry and, when asked, the no-colour entry (-1, "色なし").
vngMFC::PGPBool* MakeBoolItem(unsigned int label, unsigned int trueText, unsigned int falseText);
vngMFC::PGPNumber* MakeNumberItem(unsigned int label, int min, int max);
vngMFC::PGPColor* MakeColorItem(unsigned int label, bool noColor);
vngMFC::PGPFontName* MakeFontNameItem();
vngMFC::PGPFontStyle* MakeFontStyleItem();
vngMFC::PGPFontSize* MakeFontSizeItem();
// Trims blanks and ideographic spaces; the empty-text tip names the label.
PGPStringMultiLine* MakeStringMultiLineItem(unsigned int label, bool allowEmpty);
PGPTextAlignment* MakeTextAlignmentItem();
PGPGraphTitlePos* MakeGraphTitlePosItem();
PGPAutoSizing* MakeAutoSizingItem(unsigned int centrePicture);
vngMFC::PGPGradation* MakeGradationItem();
PGPLegendPos* MakeLegendPosItem();
PGPLegendRowColumn* MakeRowColumnItem(unsigned int label);
PGPLegendLabel* MakeLegendLabelItem();
PGPBallonLinePos* MakeBallonLinePosItem();
vngMFC::PGPLineCap* MakeLineCapItem(unsigned int label, bool start);
PGPAssociationAxis* MakeAssociationAxisItem();

// The labels of the grid groups of the property windows.
QString LoadGroupLabelOverall();
QString LoadGroupLabelView();
QString LoadGroupLabelFont();

struct PPSDataPopupOverall {
    vngMFC::PGPBool* visiblePopup = nullptr;
    vngMFC::PGPBool* visibleDate = nullptr;
    vngMFC::PGPBool* visibleTime = nullptr;
};
void BuildPPSDataPopupOverall(PPSDataPopupOverall& set);

// The seven frame-and-back items: FrameColor, FrameWidth, FrameRound, Gradation, BackColor1,
// BackColor2, ShadowDepth.
struct PPSFrameView {
    vngMFC::PGPColor* frameColor = nullptr;
    vngMFC::PGPNumber* frameWidth = nullptr;
    vngMFC::PGPNumber* frameRound = nullptr;
    vngMFC::PGPGradation* gradation = nullptr;
    vngMFC::PGPColor* backColor1 = nullptr;
    vngMFC::PGPColor* backColor2 = nullptr;
    vngMFC::PGPNumber* shadowDepth = nullptr;
};
using PPSDataPopupView = PPSFrameView;
using PPSGraphTitleView = PPSFrameView;
void BuildPPSFrameView(PPSFrameView& set);

struct PPSGraphTitleOverall {
    vngMFC::PGPBool* visible = nullptr;
    PGPStringMultiLine* text = nullptr;
    PGPTextAlignment* textAlignment = nullptr;
    vngMFC::PGPBool* lock = nullptr;
    PGPGraphTitlePos* pos = nullptr;
    PGPAutoSizing* autoSizing = nullptr;
    vngMFC::PGPNumber* anchorH = nullptr;
    vngMFC::PGPNumber* anchorV = nullptr;
};
void BuildPPSGraphTitleOverall(PPSGraphTitleOverall& set);

struct PPSLegendOverall {
    vngMFC::PGPBool* visible = nullptr;
    PGPLegendPos* pos = nullptr;
    PGPAutoSizing* autoSizing = nullptr;
    vngMFC::PGPNumber* anchorH = nullptr;
    vngMFC::PGPNumber* anchorV = nullptr;
    vngMFC::PGPNumber* maxCh = nullptr;
    PGPLegendRowColumn* row = nullptr;
    PGPLegendRowColumn* column = nullptr;
};
void BuildPPSLegendOverall(PPSLegendOverall& set);

// Label, the seven frame-and-back items, then the four margins of Padding (left, top, right,
// bottom).
struct PPSLegendView : PPSFrameView {
    PGPLegendLabel* label = nullptr;
    vngMFC::PGPNumber* paddingLeft = nullptr;
    vngMFC::PGPNumber* paddingTop = nullptr;
    vngMFC::PGPNumber* paddingRight = nullptr;
    vngMFC::PGPNumber* paddingBottom = nullptr;
};
void BuildPPSLegendView(PPSLegendView& set);

struct PPSShapeLineOverall {
    vngMFC::PGPBool* lock = nullptr;
    PGPAssociationAxis* assAxisY = nullptr;
};
void BuildPPSShapeLineOverall(PPSShapeLineOverall& set);

struct PPSFont {
    vngMFC::PGPFontName* name = nullptr;
    vngMFC::PGPFontStyle* style = nullptr;
    vngMFC::PGPFontSize* size = nullptr;
    vngMFC::PGPColor* color = nullptr;
};
void BuildPPSFont(PPSFont& set);

class PPSShapeLineView {
public:
    virtual ~PPSShapeLineView() = default;
    virtual void Build();

    vngMFC::PGPColor* lineColor = nullptr;
    vngMFC::PGPNumber* lineWidth = nullptr;
    vngMFC::PGPLineCap* startPointStyle = nullptr;
    vngMFC::PGPNumber* startPointSize = nullptr;
    vngMFC::PGPLineCap* endPointStyle = nullptr;
    vngMFC::PGPNumber* endPointSize = nullptr;
};

class PPSShapeTextBoxOverall {
public:
    virtual ~PPSShapeTextBoxOverall() = default;
    virtual void Build();

    vngMFC::PGPBool* lock = nullptr;
    PGPAssociationAxis* assAxisY = nullptr;
    PGPStringMultiLine* text = nullptr;
    PGPTextAlignment* textAlignment = nullptr;
};

class PPSShapeBallonOverall : public PPSShapeTextBoxOverall {
public:
    void Build() override;

    PGPBallonLinePos* linePos = nullptr;
};

// The seven frame-and-back items.
class PPSShapeTextBoxView : public PPSFrameView {
public:
    virtual ~PPSShapeTextBoxView() = default;
    virtual void Build();
};

// The seven, then the pointer line: LineColor, LineWidth, StartPointStyle, StartPointSize.
class PPSShapeBallonView : public PPSShapeTextBoxView {
public:
    void Build() override;

    vngMFC::PGPColor* lineColor = nullptr;
    vngMFC::PGPNumber* lineWidth = nullptr;
    vngMFC::PGPLineCap* startPointStyle = nullptr;
    vngMFC::PGPNumber* startPointSize = nullptr;
};

// FrameWidth and FrameRound shown exactly when the frame has a colour.
void FrameColorRule(PPSFrameView& set);
// BackColor2 becomes the gradation samples' second colour.
void BackColor2Rule(PPSFrameView& set);
// BackColor2 shown exactly when the gradation is 0 or more (an empty value text counts as -1).
void GradationRule(PPSFrameView& set);
// With a back colour: it becomes the gradation samples' first colour, Gradation and ShadowDepth
// shown, BackColor2 as the gradation rule says. Without one: the gradation -1 and Gradation,
// BackColor2 and ShadowDepth hidden.
void BackColorRule(PPSFrameView& set);
// The back-colour rule, then the margins shown exactly when the frame or the back has a colour.
void BackColorRule(PPSLegendView& set);
// The frame rule, the gradation rule, the back-colour rule of the set and the second back colour,
// in this order.
void FrameViewRules(PPSFrameView& set);
void FrameViewRules(PPSLegendView& set);
// AutoSizing shown exactly when the position is free; then AnchorH when it holds the left or right
// edge and AnchorV when it holds the top or bottom edge; both hidden with AutoSizing.
void PositionRule(PPSGraphTitleOverall& set);
void PositionRule(PPSLegendOverall& set);

// Flag 0 writes "Padding" of the four margins into the View element; flag 1 reads it, setting all
// four to 0 when it is missing or malformed.
void ExchangeLegendPadding(PPSLegendView& set, int flag, XmlElement& view);
// Flag 0 writes "AssAxisY" holding only "current" (the item's value) into the Overall element;
// flag 1 reads the item's options ("なし" = 0, then one per "item" with an "id") and its value
// ("current") from the Overall element's "AssAxisY", which must exist.
void ExchangeAssAxisY(XmlElement& overall, PGPAssociationAxis& item, int flag);

// The colour of the item's name and value while it is modified (items of the library's base and
// colour items; a group passes it to its sub-items).
void SetModifiedMarkColor(CMFCPropertyGridProperty* item, COLORREF color);

}  // namespace vndefval
