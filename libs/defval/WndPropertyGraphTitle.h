#pragma once

// The property window of the graph title: Overall, View and Font of the selected title, each change
// sent alone to the host.

#include "libs/defval/PropertySets.h"
#include "libs/defval/WndProperty.h"

#include <memory>

namespace vndefval {

class WndPropertyGraphTitle : public WndProperty {
    Q_OBJECT
public:
    WndPropertyGraphTitle();
    ~WndPropertyGraphTitle() override;

    QString GetTitle() override;
    int SetXml(const char* text) override;

    const PPSGraphTitleOverall& OverallSet() const { return *m_overall; }
    const PPSGraphTitleView& ViewSet() const { return *m_view; }
    const PPSFont& FontSet() const { return *m_font; }

protected:
    bool AddProperties() override;

private:
    std::shared_ptr<PPSGraphTitleOverall> m_overall;
    std::shared_ptr<PPSGraphTitleView> m_view;
    std::shared_ptr<PPSFont> m_font;
};

}  // namespace vndefval
