/*
 * Implements the graph-level sub-pages. Most derive from GDVGroupPage: AddProperties builds a
 * property set, adds its items to the grid and registers each one as an XML key. It also hooks
 * handlers that rerun the page's rules, and the View pages take their frame and back items from
 * GDVFrameViewPage. The margin page keeps four number items and reads and writes a single Margin
 * quad. The data pop-up Overall page and the macro page send changes to the host from their item
 * handlers instead of through the usual preview refresh.
 */
#include "libs/defval/GDVGraphPages.h"

#include "VnGraphDefVal.h"
#include "core/base/XmlElement.h"
#include "libs/defval/GdvXml.h"

namespace vndefval {

namespace {

// Title pages share the callbacks and differ only in rows: Overall passes 0 and View passes 9.
const GDVPropertySubPage::Preview TitlePreview(int rows)
{
    return {rows, true, &VnGraphDefValCallbacks::ApplyGraphTitleXml, &VnGraphDefValCallbacks::DrawGraphTitleSample};
}

// Overall passes 8 and View passes 0.
const GDVPropertySubPage::Preview DataPopupPreview(int rows)
{
    return {rows, true, &VnGraphDefValCallbacks::ApplyDataPopupXml, &VnGraphDefValCallbacks::DrawDataPopupSample};
}

}  // namespace

GDVGraphTitleOverall::GDVGraphTitleOverall(QWidget* parent)
    : GDVGroupPage(parent, QStringLiteral("GraphTitle"), QStringLiteral("Overall"), TitlePreview(0)),
      m_set(std::make_shared<PPSGraphTitleOverall>())
{
}

bool GDVGraphTitleOverall::AddProperties()
{
    PPSGraphTitleOverall& set = *m_set;
    BuildPPSGraphTitleOverall(set);
    AddToGrid({set.visible, set.text, set.textAlignment, set.pos, set.autoSizing, set.anchorH, set.anchorV, set.lock});
    AddKey(QStringLiteral("Visible"), set.visible, KeyKind::Int);
    AddKey(QStringLiteral("Text"), set.text, KeyKind::Text);
    AddKey(QStringLiteral("TextAlignment"), set.textAlignment, KeyKind::Int);
    AddKey(QStringLiteral("Lock"), set.lock, KeyKind::Int);
    AddKey(QStringLiteral("Pos"), set.pos, KeyKind::Int);
    AddKey(QStringLiteral("AutoSizing"), set.autoSizing, KeyKind::Int);
    AddKey(QStringLiteral("AnchorH"), set.anchorH, KeyKind::Int);
    AddKey(QStringLiteral("AnchorV"), set.anchorV, KeyKind::Int);
    // The position rule ends with the anchor rule, and with the position unchanged it is that rule.
    SetHandler(set.pos, [this] { RunRules(); });
    SetHandler(set.autoSizing, [this] { RunRules(); });
    return true;
}

void GDVGraphTitleOverall::RunRules()
{
    // Both item handlers and the base OnLoaded end here.
    PositionRule(*m_set);
}

GDVGraphTitleView::GDVGraphTitleView(QWidget* parent)
    : GDVFrameViewPage(parent, QStringLiteral("GraphTitle"), TitlePreview(9), std::make_shared<PPSGraphTitleView>())
{
}

bool GDVGraphTitleView::AddProperties()
{
    BuildPPSFrameView(*m_set);
    AddFrameItems();
    return true;
}

GDVLegendOverall::GDVLegendOverall(QWidget* parent)
    : GDVGroupPage(parent, QStringLiteral("Legend"), QStringLiteral("Overall"),
                   {13, false, &VnGraphDefValCallbacks::ApplyLegendXml, &VnGraphDefValCallbacks::DrawLegendSample}),
      m_set(std::make_shared<PPSLegendOverall>())
{
}

bool GDVLegendOverall::AddProperties()
{
    PPSLegendOverall& set = *m_set;
    BuildPPSLegendOverall(set);
    AddToGrid({set.visible, set.pos, set.autoSizing, set.anchorH, set.anchorV, set.maxCh, set.row, set.column});
    AddKey(QStringLiteral("Visible"), set.visible, KeyKind::Int);
    AddKey(QStringLiteral("Pos"), set.pos, KeyKind::Int);
    AddKey(QStringLiteral("AutoSizing"), set.autoSizing, KeyKind::Int);
    AddKey(QStringLiteral("AnchorH"), set.anchorH, KeyKind::Int);
    AddKey(QStringLiteral("AnchorV"), set.anchorV, KeyKind::Int);
    AddKey(QStringLiteral("MaxCh"), set.maxCh, KeyKind::Int);
    AddKey(QStringLiteral("Row"), set.row, KeyKind::Int);
    AddKey(QStringLiteral("Column"), set.column, KeyKind::Int);
    SetHandler(set.pos, [this] { RunRules(); });
    SetHandler(set.autoSizing, [this] { RunRules(); });
    return true;
}

void GDVLegendOverall::OnLoaded()
{
    RunRules();
}

void GDVLegendOverall::RunRules()
{
    PositionRule(*m_set);
}

GDVLegendView::GDVLegendView(QWidget* parent)
    : GDVFrameViewPage(parent, QStringLiteral("Legend"),
                       {0, true, &VnGraphDefValCallbacks::ApplyLegendXml, &VnGraphDefValCallbacks::DrawLegendSample},
                       std::make_shared<PPSLegendView>())
{
}

bool GDVLegendView::AddProperties()
{
    // The cast holds because the constructor passes a PPSLegendView as the frame set.
    auto& set = static_cast<PPSLegendView&>(*m_set);
    BuildPPSLegendView(set);
    AddToGrid({set.label});
    AddKey(QStringLiteral("Label"), set.label, KeyKind::Int);
    AddFrameItems();
    // The padding items go to the grid but are not registered as keys, so the base BuildXml and
    // ReadKeys skip them; the overrides below handle them through ExchangeLegendPadding.
    AddToGrid({set.paddingLeft, set.paddingTop, set.paddingRight, set.paddingBottom});
    return true;
}

std::unique_ptr<XmlElement> GDVLegendView::BuildXml()
{
    std::unique_ptr<XmlElement> view = GDVFrameViewPage::BuildXml();
    // Direction 0 writes the set's padding into the element built by the base.
    ExchangeLegendPadding(static_cast<PPSLegendView&>(*m_set), 0, *view);
    return view;
}

void GDVLegendView::SetXml(const XmlElement& element)
{
    // The base SetXml is bypassed so that padding is read before OnLoaded runs the rules and the
    // preview.
    ReadKeys(element);
    // Padding is always taken: missing or malformed, its four margins become 0.
    ExchangeLegendPadding(static_cast<PPSLegendView&>(*m_set), 1, const_cast<XmlElement&>(element));
    OnLoaded();
}

void GDVLegendView::BackRule()
{
    // RunRules calls this through BackRule, so the legend's back rule replaces the base step both
    // on load and on BackColor1 changes.
    BackColorRule(static_cast<PPSLegendView&>(*m_set));
}

GDVGraphMarginOverall::GDVGraphMarginOverall(QWidget* parent)
    : GDVPropertySubPage(parent, QStringLiteral("GraphMargin"), QStringLiteral("Overall"))
{
}

bool GDVGraphMarginOverall::AddProperties()
{
    left = MakeNumberItem(135, 0, 99);
    top = MakeNumberItem(137, 0, 99);
    right = MakeNumberItem(136, 0, 99);
    bottom = MakeNumberItem(134, 0, 99);
    // The grid shows left, top, right and bottom in the same order as the Margin quad.
    for (vngMFC::PGPNumber* item : {left, top, right, bottom})
        m_grid->AddProperty(item);
    return true;
}

std::unique_ptr<XmlElement> GDVGraphMarginOverall::BuildXml()
{
    auto overall = std::make_unique<XmlElement>(name);
    GdvAddQuad(QStringLiteral("Margin"), left->GetValue().toInt(), top->GetValue().toInt(), right->GetValue().toInt(),
               bottom->GetValue().toInt(), *overall);
    return overall;
}

void GDVGraphMarginOverall::SetXml(const XmlElement& element)
{
    int l = 0, t = 0, r = 0, b = 0;
    // If Margin is missing or not readable as a quad, the items keep their current values.
    if (!GdvReadChildQuad(l, t, r, b, element, QStringLiteral("Margin")))
        return;
    left->SetValue(l);
    top->SetValue(t);
    right->SetValue(r);
    bottom->SetValue(b);
}

GDVDataPopupOverall::GDVDataPopupOverall(QWidget* parent)
    : GDVGroupPage(parent, QStringLiteral("DataPopup"), QStringLiteral("Overall"), DataPopupPreview(8)),
      m_set(std::make_shared<PPSDataPopupOverall>())
{
}

bool GDVDataPopupOverall::AddProperties()
{
    PPSDataPopupOverall& set = *m_set;
    BuildPPSDataPopupOverall(set);
    AddToGrid({set.visiblePopup, set.visibleDate, set.visibleTime});
    // A single loop registers each key together with its own handler, so each item sends only its
    // own key.
    for (const auto& [key, item] : {std::pair{QStringLiteral("VisiblePopup"), set.visiblePopup},
                                    std::pair{QStringLiteral("VisibleDate"), set.visibleDate},
                                    std::pair{QStringLiteral("VisibleTime"), set.visibleTime}}) {
        AddKey(key, item, KeyKind::Int);
        // The key and the item are copied into the handler because the initializer list's pairs no
        // longer exist once the loop ends.
        SetHandler(item, [this, key = key, item = item] {
            auto overall = std::make_unique<XmlElement>(name);
            // The group sent holds only the changed key, for example VisibleDate on its own.
            GdvAddInt(key, nullptr, *overall, item->GetValue().toInt());
            ApplyDataPopupGroup(std::move(overall));
        });
    }
    return true;
}

void GDVDataPopupOverall::OnLoaded()
{
    // After a load, all three keys are sent together.
    ApplyDataPopupGroup(BuildXml());
}

void GDVDataPopupOverall::ApplyDataPopupGroup(std::unique_ptr<XmlElement> group)
{
    QByteArray text;
    WriteGdvText(*BuildPageXmlText(QStringLiteral("GDV/DataPopup"), std::move(group)), text);
    // The text goes to the host through the apply callback taken from the page's preview settings.
    SendPreview(text, m_preview.apply);
}

GDVDataPopupView::GDVDataPopupView(QWidget* parent)
    : GDVFrameViewPage(parent, QStringLiteral("DataPopup"), DataPopupPreview(0), std::make_shared<PPSDataPopupView>())
{
}

bool GDVDataPopupView::AddProperties()
{
    BuildPPSFrameView(*m_set);
    AddFrameItems();
    return true;
}

void GDVDataPopupView::OnPropertyChanged(CMFCPropertyGridProperty* prop)
{
    GDVFrameViewPage::OnPropertyChanged(prop);
    UpdatePreview();
}

GDVMacroOverall::GDVMacroOverall(QWidget* parent)
    : GDVGroupPage(parent, QStringLiteral("Macro"), QStringLiteral("Overall"), {0, true, nullptr, nullptr})
{
}

bool GDVMacroOverall::AddProperties()
{
    m_enableMacro = MakeBoolItem(238, 245, 246);
    AddToGrid({m_enableMacro});
    AddKey(QStringLiteral("EnableMacro"), m_enableMacro, KeyKind::Int);
    SetHandler(m_enableMacro, [this] { OnEnableMacroChanged(); });
    return true;
}

void GDVMacroOverall::OnEnableMacroChanged()
{
    // An empty text skips the host call and leaves the user's value in place.
    const QByteArray text = BuildVersionedText();
    VnGraphDefValCallbacks* callbacks = Callbacks();
    // The host may refuse the switch: the value last committed comes back.
    if (callbacks && !text.isEmpty() && callbacks->ApplyMacroXml(text.constData()) == 0)
        m_enableMacro->SetValue(m_enableMacro->GetOriginalValue());
    // The focus goes back to the grid and the item and viewport repaint, so a restored value shows
    // at once.
    m_grid->setFocus();
    m_enableMacro->Redraw();
    m_grid->viewport()->update();
}

}  // namespace vndefval
