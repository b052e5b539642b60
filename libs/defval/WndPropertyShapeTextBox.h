#pragma once

// The property window of a text box or a rectangle (both "ShapeTextBox"): Lock, AssAxisY, the
// text and its alignment, the frame and the background, the font. Items that a value makes
// meaningless are hidden, and the shape always keeps a text, a frame or a background.

#include "libs/defval/PropertySets.h"
#include "libs/defval/WndProperty.h"
#include "libs/defval/WndPropertyShapeKeys.h"

#include <memory>

namespace vndefval {

class WndPropertyShapeTextBox : public WndProperty {
    Q_OBJECT
public:
    WndPropertyShapeTextBox();

    QString GetTitle() override;
    int SetXml(const char* text) override;

protected:
    bool AddProperties() override;

private:
    std::shared_ptr<PPSShapeTextBoxOverall> m_overall;
    std::shared_ptr<PPSShapeTextBoxView> m_view;
    std::shared_ptr<PPSFont> m_font;
    TextBoxItems m_items;
};

}  // namespace vndefval
