#pragma once

// The property window of a balloon ("ShapeBallon"): the text box's items and rules, plus where the
// pointer line leaves the box and the line's colour, width and start point.

#include "libs/defval/PropertySets.h"
#include "libs/defval/WndProperty.h"
#include "libs/defval/WndPropertyShapeKeys.h"

#include <memory>

namespace vndefval {

class WndPropertyShapeBallon : public WndProperty {
    Q_OBJECT
public:
    WndPropertyShapeBallon();

    QString GetTitle() override;
    int SetXml(const char* text) override;

protected:
    bool AddProperties() override;

private:
    std::shared_ptr<PPSShapeBallonOverall> m_overall;
    std::shared_ptr<PPSShapeBallonView> m_view;
    std::shared_ptr<PPSFont> m_font;
    TextBoxItems m_items;
};

}  // namespace vndefval
