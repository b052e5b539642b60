#pragma once

// The property window of the graph legend: Overall, View (with the four margins of one key) and
// Font of the selected legend, each change sent alone to the host.

#include "libs/defval/PropertySets.h"
#include "libs/defval/WndProperty.h"

#include <memory>

namespace vndefval {

class WndPropertyLegend : public WndProperty {
    Q_OBJECT
public:
    WndPropertyLegend();
    ~WndPropertyLegend() override;

    QString GetTitle() override;
    int SetXml(const char* text) override;

    const PPSLegendOverall& OverallSet() const { return *m_overall; }
    const PPSLegendView& ViewSet() const { return *m_view; }
    const PPSFont& FontSet() const { return *m_font; }

protected:
    bool AddProperties() override;

private:
    std::shared_ptr<PPSLegendOverall> m_overall;
    std::shared_ptr<PPSLegendView> m_view;
    std::shared_ptr<PPSFont> m_font;
};

}  // namespace vndefval
