#pragma once

// The Font sub-page of every kind with a "Font" group (title, legend, data pop-up, text box,
// balloon): face name, style, size and colour, shown in the grid as Name, Size, Style, Color and
// written as Name, Style, Size, Color. Every change and every load updates the kind's preview.

#include "libs/defval/GDVGroupPage.h"
#include "libs/defval/PropertySets.h"

#include <memory>

namespace vndefval {

class GDVCommonFont : public GDVGroupPage {
    Q_OBJECT
public:
    GDVCommonFont(QWidget* parent, const QString& kind, const Preview& preview);

    bool AddProperties() override;
    void OnPropertyChanged(CMFCPropertyGridProperty* prop) override;

    const PPSFont& FontSet() const { return *m_font; }

private:
    std::shared_ptr<PPSFont> m_font;
};

class GDVGraphTitleFont : public GDVCommonFont {
    Q_OBJECT
public:
    explicit GDVGraphTitleFont(QWidget* parent);
};

class GDVLegendFont : public GDVCommonFont {
    Q_OBJECT
public:
    explicit GDVLegendFont(QWidget* parent);
};

class GDVDataPopupFont : public GDVCommonFont {
    Q_OBJECT
public:
    explicit GDVDataPopupFont(QWidget* parent);
};

class GDVShapeTextBoxFont : public GDVCommonFont {
    Q_OBJECT
public:
    explicit GDVShapeTextBoxFont(QWidget* parent);
};

class GDVShapeBallonFont : public GDVCommonFont {
    Q_OBJECT
public:
    explicit GDVShapeBallonFont(QWidget* parent);
};

}  // namespace vndefval
