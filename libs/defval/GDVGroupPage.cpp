/*
 * Provides the machinery shared by the group sub-pages. A page registers its grid items as named
 * keys of kind Int, Color or Text; BuildXml writes them in registration order and ReadKeys reads
 * them back by name. SetXml reads the keys and then calls OnLoaded, which runs the page's rules
 * and then refreshes the preview; subclasses may override either step. GDVFrameViewPage adds the
 * shared frame and back items, their keys and the handlers that keep the dependent items in step
 * with them.
 */
#include "libs/defval/GDVGroupPage.h"

#include "core/base/XmlElement.h"
#include "libs/defval/GdvXml.h"

namespace vndefval {

GDVGroupPage::GDVGroupPage(QWidget* parent, const QString& kind, const QString& group, const Preview& preview)
    : GDVPropertySubPage(parent, kind, group), m_preview(preview)
{
    // Whether a draw callback is present decides whether the preview starts on.
    m_previewOn = preview.draw ? 1 : 0;
    m_visibleRows = preview.rows;
}

void GDVGroupPage::AddKey(const QString& name, CMFCPropertyGridProperty* item, KeyKind kind)
{
    // Keys keep their insertion order, which becomes the order of the written elements.
    m_keys.push_back({name, item, kind});
}

void GDVGroupPage::AddToGrid(std::initializer_list<CMFCPropertyGridProperty*> items)
{
    for (CMFCPropertyGridProperty* item : items)
        m_grid->AddProperty(item);
}

std::unique_ptr<XmlElement> GDVGroupPage::BuildXml()
{
    auto group = std::make_unique<XmlElement>(name);
    for (const Key& key : m_keys) {
        switch (key.kind) {
        case KeyKind::Int:
            GdvAddInt(key.name, nullptr, *group, key.item->GetValue().toInt());
            break;
        case KeyKind::Color:
            // Colours are written as eight hexadecimal digits of the colour property's COLORREF.
            GdvAddInt(key.name, u"0x%08X", *group,
                      int(static_cast<CMFCPropertyGridColorProperty*>(key.item)->GetColor()));
            break;
        case KeyKind::Text:
            GdvAddItemText(*key.item, *group, key.name);
            break;
        }
    }
    return group;
}

void GDVGroupPage::ReadKeys(const XmlElement& element)
{
    for (const Key& key : m_keys) {
        switch (key.kind) {
        case KeyKind::Int:
            GdvSetItemInt(*key.item, element, key.name);
            break;
        case KeyKind::Color:
            GdvSetItemColor(*static_cast<CMFCPropertyGridColorProperty*>(key.item), element, key.name);
            break;
        case KeyKind::Text:
            GdvSetItemText(*key.item, element, key.name);
            break;
        }
    }
}

void GDVGroupPage::SetXml(const XmlElement& element)
{
    ReadKeys(element);
    // OnLoaded runs only after every key is read, so the rules see the whole loaded state.
    OnLoaded();
}

void GDVGroupPage::OnLoaded()
{
    RunRules();
    UpdatePreview();
}

void GDVGroupPage::UpdatePreview()
{
    SendPreview(m_preview);
}

void GDVGroupPage::DrawPreview(CDC* dc, CRect rect)
{
    DrawSample(m_preview.draw, dc, rect);
}

void FrameRule(PPSFrameView& set)
{
    // CLR_NONE means no frame, so width and round are hidden; any other colour shows them.
    const bool frame = set.frameColor->GetColor() != CLR_NONE;
    for (CMFCPropertyGridProperty* item : {set.frameWidth, set.frameRound}) {
        item->Show(frame);
        item->Redraw();
    }
}

void SecondColorRule(PPSFrameView& set)
{
    // The gradation item draws with the second back colour, so it repaints after the copy.
    set.gradation->pictureColor2 = set.backColor2->GetColor();
    set.gradation->Redraw();
}

GDVFrameViewPage::GDVFrameViewPage(QWidget* parent, const QString& kind, const Preview& preview,
                                   std::shared_ptr<PPSFrameView> set)
    : GDVGroupPage(parent, kind, QStringLiteral("View"), preview), m_set(std::move(set))
{
}

void GDVFrameViewPage::AddFrameItems()
{
    PPSFrameView& set = *m_set;
    AddToGrid({set.frameColor, set.frameWidth, set.frameRound, set.gradation, set.backColor1, set.backColor2,
               set.shadowDepth});
    AddKey(QStringLiteral("FrameColor"), set.frameColor, KeyKind::Color);
    AddKey(QStringLiteral("FrameWidth"), set.frameWidth, KeyKind::Int);
    AddKey(QStringLiteral("FrameRound"), set.frameRound, KeyKind::Int);
    AddKey(QStringLiteral("Gradation"), set.gradation, KeyKind::Int);
    AddKey(QStringLiteral("BackColor1"), set.backColor1, KeyKind::Color);
    AddKey(QStringLiteral("BackColor2"), set.backColor2, KeyKind::Color);
    AddKey(QStringLiteral("ShadowDepth"), set.shadowDepth, KeyKind::Int);
    // Only these four items have handlers; changing the other frame items triggers no rule.
    SetHandler(set.frameColor, [this] { FrameRule(*m_set); });
    SetHandler(set.gradation, [this] { GradationRule(*m_set); });
    SetHandler(set.backColor1, [this] { BackRule(); });
    SetHandler(set.backColor2, [this] { SecondColorRule(*m_set); });
}

void GDVFrameViewPage::RunRules()
{
    // On load, all four rules run so that item visibility and the gradation picture match the
    // loaded values without any user change.
    FrameRule(*m_set);
    GradationRule(*m_set);
    BackRule();
    SecondColorRule(*m_set);
}

}  // namespace vndefval
