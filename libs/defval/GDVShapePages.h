#pragma once

// The sub-pages of the five shape kinds. Their groups go to the host as "GDV" > element > group
// without version, the arrow's under "ShapeLine".

#include "libs/defval/GDVGroupPage.h"

namespace vndefval {

// The six line keys; the arrow shows them all.
class GDVShapeArrowView : public GDVGroupPage {
    Q_OBJECT
public:
    explicit GDVShapeArrowView(QWidget* parent);
    bool AddProperties() override;
    const PPSShapeLineView& Set() const { return *m_set; }

protected:
    GDVShapeArrowView(QWidget* parent, const QString& kind, const Preview& preview);

    std::shared_ptr<PPSShapeLineView> m_set;
};

// The arrow's keys, of which the line shows only its colour and width.
class GDVShapeLineView : public GDVShapeArrowView {
    Q_OBJECT
public:
    explicit GDVShapeLineView(QWidget* parent);
    bool AddProperties() override;
};

class GDVShapeTextBoxView : public GDVFrameViewPage {
    Q_OBJECT
public:
    explicit GDVShapeTextBoxView(QWidget* parent);
    bool AddProperties() override;

protected:
    GDVShapeTextBoxView(QWidget* parent, const QString& kind, const Preview& preview,
                        std::shared_ptr<PPSShapeTextBoxView> set);
};

class GDVShapeRectView : public GDVShapeTextBoxView {
    Q_OBJECT
public:
    explicit GDVShapeRectView(QWidget* parent);
};

// The frame-and-back items, then the pointer line's four.
class GDVShapeBallonView : public GDVShapeTextBoxView {
    Q_OBJECT
public:
    explicit GDVShapeBallonView(QWidget* parent);
    bool AddProperties() override;
    const PPSShapeBallonView& Set() const { return static_cast<const PPSShapeBallonView&>(FrameSet()); }
};

// Text and its alignment. The set's Lock and AssAxisY belong to the property windows: the page
// destroys them at once, so a default never holds them.
class GDVShapeTextBoxOverall : public GDVGroupPage {
    Q_OBJECT
public:
    explicit GDVShapeTextBoxOverall(QWidget* parent);
    bool AddProperties() override;
    const PPSShapeTextBoxOverall& Set() const { return *m_set; }

protected:
    GDVShapeTextBoxOverall(QWidget* parent, const QString& kind, const Preview& preview,
                           std::shared_ptr<PPSShapeTextBoxOverall> set);

    std::shared_ptr<PPSShapeTextBoxOverall> m_set;
};

class GDVShapeBallonOverall : public GDVShapeTextBoxOverall {
    Q_OBJECT
public:
    explicit GDVShapeBallonOverall(QWidget* parent);
    bool AddProperties() override;
};

}  // namespace vndefval
