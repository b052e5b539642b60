/*
 * Builds the shape kinds' sub-pages. Each AddProperties builds its property set, adds the chosen
 * items to the grid and registers them as keys in writing order; derived pages call their base
 * first and append their own items. Constructors fix the kind, group and preview (rows above it,
 * apply and draw callbacks) that SendPreview and DrawSample use later. Sets are shared pointers,
 * so a derived page can pass a derived set that the base page builds and keeps.
 */
#include "libs/defval/GDVShapePages.h"

#include "VnGraphDefVal.h"

namespace vndefval {

namespace {

using Preview = GDVPropertySubPage::Preview;

// Unversioned, with the kind as element: the text goes to the host as GDV/ShapeTextBox > group.
const Preview TextBoxPreview(int rows)
{
    return {rows, false, &VnGraphDefValCallbacks::ApplyShapeTextBoxXml, &VnGraphDefValCallbacks::DrawShapeTextBoxSample};
}

// Same form for the ballon: GDV/ShapeBallon > group.
const Preview BallonPreview(int rows)
{
    return {rows, false, &VnGraphDefValCallbacks::ApplyShapeBallonXml, &VnGraphDefValCallbacks::DrawShapeBallonSample};
}

}  // namespace

// Kind ShapeArrow, but the preview element is ShapeLine, so its text is GDV/ShapeLine > View.
GDVShapeArrowView::GDVShapeArrowView(QWidget* parent)
    : GDVShapeArrowView(parent, QStringLiteral("ShapeArrow"),
                        {0, false, &VnGraphDefValCallbacks::ApplyShapeArrowXml,
                         &VnGraphDefValCallbacks::DrawShapeArrowSample, u"ShapeLine"})
{
}

// Shared by the arrow and the line; both get a fresh line set here rather than one passed in.
GDVShapeArrowView::GDVShapeArrowView(QWidget* parent, const QString& kind, const Preview& preview)
    : GDVGroupPage(parent, kind, QStringLiteral("View"), preview), m_set(std::make_shared<PPSShapeLineView>())
{
}

bool GDVShapeArrowView::AddProperties()
{
    PPSShapeLineView& set = *m_set;
    // Build must come first, since the items read below exist only after it; the keys follow the
    // grid order.
    set.Build();
    AddToGrid({set.lineColor, set.lineWidth, set.startPointStyle, set.startPointSize, set.endPointStyle,
               set.endPointSize});
    AddKey(QStringLiteral("LineColor"), set.lineColor, KeyKind::Color);
    AddKey(QStringLiteral("LineWidth"), set.lineWidth, KeyKind::Int);
    AddKey(QStringLiteral("StartPointStyle"), set.startPointStyle, KeyKind::Int);
    AddKey(QStringLiteral("StartPointSize"), set.startPointSize, KeyKind::Int);
    AddKey(QStringLiteral("EndPointStyle"), set.endPointStyle, KeyKind::Int);
    AddKey(QStringLiteral("EndPointSize"), set.endPointSize, KeyKind::Int);
    return true;
}

// No element is given, so the line previews under its own kind, ShapeLine.
GDVShapeLineView::GDVShapeLineView(QWidget* parent)
    : GDVShapeArrowView(parent, QStringLiteral("ShapeLine"),
                        {0, false, &VnGraphDefValCallbacks::ApplyShapeLineXml,
                         &VnGraphDefValCallbacks::DrawShapeLineSample})
{
}

bool GDVShapeLineView::AddProperties()
{
    GDVShapeArrowView::AddProperties();
    // The four point items stay keys, so BuildXml still writes all six and SetXml still loads
    // them; only colour and width are visible.
    for (CMFCPropertyGridProperty* item : std::initializer_list<CMFCPropertyGridProperty*>{
             m_set->startPointStyle, m_set->startPointSize, m_set->endPointStyle, m_set->endPointSize})
        item->Show(false);
    return true;
}

GDVShapeTextBoxView::GDVShapeTextBoxView(QWidget* parent)
    : GDVShapeTextBoxView(parent, QStringLiteral("ShapeTextBox"), TextBoxPreview(0),
                          std::make_shared<PPSShapeTextBoxView>())
{
}

GDVShapeTextBoxView::GDVShapeTextBoxView(QWidget* parent, const QString& kind, const Preview& preview,
                                         std::shared_ptr<PPSShapeTextBoxView> set)
    : GDVFrameViewPage(parent, kind, preview, std::move(set))
{
}

bool GDVShapeTextBoxView::AddProperties()
{
    // m_set is held as the frame set; the cast reaches the text-box set's Build before
    // AddFrameItems adds the seven frame-and-back items.
    static_cast<PPSShapeTextBoxView&>(*m_set).Build();
    AddFrameItems();
    return true;
}

// The rectangle reuses the text box page with its own apply and draw callbacks.
GDVShapeRectView::GDVShapeRectView(QWidget* parent)
    : GDVShapeTextBoxView(parent, QStringLiteral("ShapeRect"),
                          {0, false, &VnGraphDefValCallbacks::ApplyShapeRectXml,
                           &VnGraphDefValCallbacks::DrawShapeRectSample},
                          std::make_shared<PPSShapeTextBoxView>())
{
}

// A ballon set is passed in, which Set() later casts back to.
GDVShapeBallonView::GDVShapeBallonView(QWidget* parent)
    : GDVShapeTextBoxView(parent, QStringLiteral("ShapeBallon"), BallonPreview(0), std::make_shared<PPSShapeBallonView>())
{
}

bool GDVShapeBallonView::AddProperties()
{
    // The base builds the set and adds the frame items first, so the four pointer-line keys follow
    // them in the written group.
    GDVShapeTextBoxView::AddProperties();
    const auto& set = Set();
    AddToGrid({set.lineColor, set.lineWidth, set.startPointStyle, set.startPointSize});
    AddKey(QStringLiteral("LineColor"), set.lineColor, KeyKind::Color);
    AddKey(QStringLiteral("LineWidth"), set.lineWidth, KeyKind::Int);
    AddKey(QStringLiteral("StartPointStyle"), set.startPointStyle, KeyKind::Int);
    AddKey(QStringLiteral("StartPointSize"), set.startPointSize, KeyKind::Int);
    return true;
}

GDVShapeTextBoxOverall::GDVShapeTextBoxOverall(QWidget* parent)
    : GDVShapeTextBoxOverall(parent, QStringLiteral("ShapeTextBox"), TextBoxPreview(8),
                             std::make_shared<PPSShapeTextBoxOverall>())
{
}

GDVShapeTextBoxOverall::GDVShapeTextBoxOverall(QWidget* parent, const QString& kind, const Preview& preview,
                                               std::shared_ptr<PPSShapeTextBoxOverall> set)
    : GDVGroupPage(parent, kind, QStringLiteral("Overall"), preview), m_set(std::move(set))
{
}

bool GDVShapeTextBoxOverall::AddProperties()
{
    // Overall sets are passed in by the constructors, so this also builds the ballon's set when
    // called from it.
    PPSShapeTextBoxOverall& set = *m_set;
    set.Build();
    // Both pointers are nulled after delete, so the set holds no freed item and neither reaches
    // the grid or the keys.
    delete set.lock;
    set.lock = nullptr;
    delete set.assAxisY;
    set.assAxisY = nullptr;
    // Only text and alignment are shown and written for this group.
    AddToGrid({set.text, set.textAlignment});
    AddKey(QStringLiteral("Text"), set.text, KeyKind::Text);
    AddKey(QStringLiteral("TextAlignment"), set.textAlignment, KeyKind::Int);
    return true;
}

// The ballon's Overall keeps 12 rows above the preview against the text box's 8.
GDVShapeBallonOverall::GDVShapeBallonOverall(QWidget* parent)
    : GDVShapeTextBoxOverall(parent, QStringLiteral("ShapeBallon"), BallonPreview(12),
                             std::make_shared<PPSShapeBallonOverall>())
{
}

bool GDVShapeBallonOverall::AddProperties()
{
    GDVShapeTextBoxOverall::AddProperties();
    // This cast relies on the ballon constructor having passed a PPSShapeBallonOverall.
    auto* linePos = static_cast<PPSShapeBallonOverall&>(*m_set).linePos;
    AddToGrid({linePos});
    // LinePos is written after Text and TextAlignment.
    AddKey(QStringLiteral("LinePos"), linePos, KeyKind::Int);
    return true;
}

}  // namespace vndefval
