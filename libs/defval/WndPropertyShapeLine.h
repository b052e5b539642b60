#pragma once

// The property window of a line or an arrow (both "ShapeLine"): Lock and AssAxisY, the line's
// colour, width and its two ends. Every item stays shown.

#include "libs/defval/PropertySets.h"
#include "libs/defval/WndProperty.h"

#include <memory>

namespace vndefval {

class WndPropertyShapeLine : public WndProperty {
    Q_OBJECT
public:
    WndPropertyShapeLine();

    QString GetTitle() override;
    int SetXml(const char* text) override;

protected:
    bool AddProperties() override;

private:
    std::shared_ptr<PPSShapeLineOverall> m_overall;
    std::shared_ptr<PPSShapeLineView> m_view;
};

}  // namespace vndefval
