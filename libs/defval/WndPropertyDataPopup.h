#pragma once

// The property window of the data pop-up: Overall, View and Font of one pop-up, each change sent
// alone to the host. The program itself never shows it.

#include "libs/defval/PropertySets.h"
#include "libs/defval/WndProperty.h"

#include <memory>

namespace vndefval {

class WndPropertyDataPopup : public WndProperty {
    Q_OBJECT
public:
    WndPropertyDataPopup();
    ~WndPropertyDataPopup() override;

    QString GetTitle() override;
    int SetXml(const char* text) override;

    const PPSDataPopupOverall& OverallSet() const { return *m_overall; }
    const PPSDataPopupView& ViewSet() const { return *m_view; }
    const PPSFont& FontSet() const { return *m_font; }

protected:
    bool AddProperties() override;

private:
    std::shared_ptr<PPSDataPopupOverall> m_overall;
    std::shared_ptr<PPSDataPopupView> m_view;
    std::shared_ptr<PPSFont> m_font;
};

}  // namespace vndefval
