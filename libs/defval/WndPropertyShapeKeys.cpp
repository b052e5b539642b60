/*
 * Holds the key tables and rules that the shape windows share. LockAndAxisKeys and LineStartKeys
 * build plain key lists. TextBoxItems, bound to a window's Overall and View sets, adds rules to
 * the Text and frame-and-back keys so that at least one of text, frame and back stays visible. Its
 * handlers capture this, so the TextBoxItems must outlive the window's handlers, as a member of
 * the window does.
 */
#include "libs/defval/WndPropertyShapeKeys.h"

#include "libs/defval/DefValApp.h"

namespace vndefval {

namespace {

bool HasColor(const vngMFC::PGPColor& item)
{
    // CLR_NONE stands for "no colour" on these items.
    return item.GetColor() != CLR_NONE;
}

// Offering the no-colour button means giving it its label; an empty label withdraws it.
void OfferNoColor(vngMFC::PGPColor& item, bool offer)
{
    const QString label = offer ? TheApp().TransparentButtonText : QString();
    item.EnableAutomaticButton(label, CLR_NONE);
    item.automaticLabel = label;
    item.Redraw();
}

}  // namespace

std::vector<PropertyKey> LockAndAxisKeys(vngMFC::PGPBool* lock, PGPAssociationAxis* assAxisY)
{
    const QString overall = QStringLiteral("Overall");
    // The pointer is captured by value; the exchange reads AssAxisY with flag 1 and writes it with
    // flag 0.
    const auto axis = [assAxisY](XmlElement& group, int flag) { ExchangeAssAxisY(group, *assAxisY, flag); };
    return {
        {overall, QStringLiteral("Lock"), lock, PropertyKey::Int, {}, {}},
        {overall, QStringLiteral("AssAxisY"), assAxisY, PropertyKey::Exchange, {}, axis},
    };
}

std::vector<PropertyKey> LineStartKeys(vngMFC::PGPColor* lineColor, vngMFC::PGPNumber* lineWidth,
                                       vngMFC::PGPLineCap* startPointStyle, vngMFC::PGPNumber* startPointSize)
{
    const QString view = QStringLiteral("View");
    return {
        {view, QStringLiteral("LineColor"), lineColor, PropertyKey::Color, {}, {}},
        {view, QStringLiteral("LineWidth"), lineWidth, PropertyKey::Int, {}, {}},
        {view, QStringLiteral("StartPointStyle"), startPointStyle, PropertyKey::Int, {}, {}},
        {view, QStringLiteral("StartPointSize"), startPointSize, PropertyKey::Int, {}, {}},
    };
}

void TextBoxItems::TextRule()
{
    // Hides the alignment item while the text is empty.
    overall.textAlignment->Show(!overall.text->GetValue().toString().isEmpty());
}

void TextBoxItems::ApplyKeepVisibleRule()
{
    const bool text = !overall.text->GetValue().toString().isEmpty();
    const bool frame = HasColor(*view.frameColor);
    const bool back = HasColor(*view.backColor1);
    // Example: with an empty text, a framed box and no back colour, emptying the text stays
    // allowed, the frame loses its no-colour button because text and back are both unset, and the
    // back keeps its button because the frame is coloured.
    overall.text->allowEmpty = frame || back ? 1 : 0;
    OfferNoColor(*view.frameColor, text || back);
    OfferNoColor(*view.backColor1, text || frame);
}

void TextBoxItems::ApplyRules()
{
    TextRule();
    FrameViewRules(view);
    ApplyKeepVisibleRule();
}

std::vector<PropertyKey> TextBoxItems::OverallKeys()
{
    const QString group = QStringLiteral("Overall");
    std::vector<PropertyKey> keys = LockAndAxisKeys(overall.lock, overall.assAxisY);
    // A text change re-checks the alignment's visibility and the keep-visible rule before the key
    // is sent.
    const auto text = [this] {
        TextRule();
        ApplyKeepVisibleRule();
    };
    keys.push_back({group, QStringLiteral("Text"), overall.text, PropertyKey::Text, text, {}});
    keys.push_back({group, QStringLiteral("TextAlignment"), overall.textAlignment, PropertyKey::Int, {}, {}});
    return keys;
}

std::vector<PropertyKey> TextBoxItems::ViewKeys()
{
    std::vector<PropertyKey> keys = FrameViewKeys(view);
    for (PropertyKey& key : keys) {
        if (key.item == view.frameColor || key.item == view.gradation || key.item == view.backColor1) {
            // The three chosen keys all carry a rule from FrameViewKeys; it is moved into the
            // wrapper and runs before the keep-visible rule.
            key.rule = [this, rule = std::move(key.rule)] {
                rule();
                ApplyKeepVisibleRule();
            };
        }
    }
    return keys;
}

}  // namespace vndefval
