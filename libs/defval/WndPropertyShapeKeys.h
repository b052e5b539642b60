#pragma once

// What the property windows of the shapes (line, text box, balloon) share: the keys every shape
// and every pointer line has, and the text box's items and rules, which the balloon keeps as well.

#include "libs/defval/PropertySets.h"
#include "libs/defval/WndProperty.h"

#include <vector>

namespace vndefval {

// Lock and AssAxisY of Overall; AssAxisY is read with its options and sent holding only "current".
std::vector<PropertyKey> LockAndAxisKeys(vngMFC::PGPBool* lock, PGPAssociationAxis* assAxisY);
// The pointer line's View keys: LineColor, LineWidth, StartPointStyle, StartPointSize.
std::vector<PropertyKey> LineStartKeys(vngMFC::PGPColor* lineColor, vngMFC::PGPNumber* lineWidth,
                                       vngMFC::PGPLineCap* startPointStyle, vngMFC::PGPNumber* startPointSize);

// The text box's items and rules: a shape keeps at least one of its text, its frame and its
// background.
struct TextBoxItems {
    PPSShapeTextBoxOverall& overall;
    PPSFrameView& view;

    // TextAlignment shown exactly when there is a text.
    void TextRule();
    // The text may be emptied only while the frame or the back has a colour; the frame's no-colour
    // button is offered only while there is a text or a back colour, the back's only while there is
    // a text or a frame colour.
    void ApplyKeepVisibleRule();
    // Every rule, after a text was read.
    void ApplyRules();

    // Lock, AssAxisY, Text, TextAlignment.
    std::vector<PropertyKey> OverallKeys();
    // The seven frame-and-back keys; a change of the frame colour, the gradation or the back colour
    // also runs the keep-visible rule.
    std::vector<PropertyKey> ViewKeys();
};

}  // namespace vndefval
