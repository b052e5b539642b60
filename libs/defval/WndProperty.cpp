/*
 * Builds the base property window and wires its grid to the host. Create stores the callbacks,
 * then makes the widget, the grid and the derived window's items in that order, because
 * AddProperties needs m_grid. RegisterKeys then gives each PropertyKey two paths: a change handler
 * that runs the key's rule, writes that one key into a fresh group element and sends it under
 * "GDV/<kind>" through OnValuesChanged, and a reader entry that lets ReadKeys put the host's
 * values back into the items. The sets captured by keys and handlers must live as long as the
 * window.
 */
#include "libs/defval/WndProperty.h"

#include "VnGraphDefVal.h"
#include "core/base/XmlElement.h"
#include "libs/defval/GdvXml.h"
#include "libs/defval/PropertySets.h"
#include "platform/draw/FontMapping.h"
#include "platform/widgets/CMFCPropertyGridColorProperty.h"

#include <cstring>

namespace vndefval {

WndProperty::WndProperty()
{
    setObjectName(QStringLiteral("WndProperty"));
}

WndProperty::~WndProperty()
{
    // The grid's change function reaches this window: the grid goes first.
    delete m_grid;
}

bool WndProperty::Create(QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks)
{
    if (!callbacks)
        return false;
    m_callbacks = callbacks;
    // The calls stop at the first failure, so the grid is made only after the window and the items
    // only after the grid.
    if (!CreateWnd(parent) || !CreateGrid() || !AddProperties())
        return false;
    // Runs after AddProperties so the groups it just added are covered; on failure it is skipped
    // and the caller discards the window.
    ResetPropertyGridSubItems();
    return true;
}

void WndProperty::ResetPropertyGridSubItems()
{
    // Only the grid's top-level properties, the groups, are visited here, and colour 0 is passed
    // for each.
    for (int i = 0; i < m_grid->GetPropertyCount(); ++i)
        SetModifiedMarkColor(m_grid->GetProperty(i), 0);
}

bool WndProperty::CreateWnd(QWidget* parent)
{
    // Always succeeds; the 1x1 geometry holds until the parent resizes the window, and resizeEvent
    // then stretches the grid over it.
    setParent(parent);
    setFocusPolicy(Qt::TabFocus);
    setGeometry(0, 0, 1, 1);
    show();
    return true;
}

bool WndProperty::CreateGrid()
{
    m_grid = new vngMFC::PGCBase(this);
    m_grid->setFocusPolicy(Qt::StrongFocus);
    m_grid->setGeometry(0, 0, 1, 1);
    m_grid->EnableHeaderCtrl(false);
    m_grid->EnableDescriptionArea(false);
    m_grid->SetVSDotNetLook(true);
    // The window's font is used only when SetGridFont already stored a font; otherwise the grid
    // keeps its default.
    if (!m_font.IsNull())
        m_grid->setFont(font());
    m_grid->show();
    return true;
}

bool WndProperty::AddProperties()
{
    return true;
}

void WndProperty::LayoutGrid()
{
    // Resize events can arrive during CreateWnd's setGeometry and show, before CreateGrid has made
    // the grid.
    if (m_grid)
        m_grid->setGeometry(rect());
}

void WndProperty::SetGridFont(const LOGFONTW* font)
{
    m_font.DeleteObject();
    // A null font clears the stored font but leaves the fonts the window and grid already use
    // unchanged.
    if (!font)
        return;
    m_font.CreateFontIndirect(*font);
    const QFont qfont = ToQFont(*font);
    setFont(qfont);
    if (m_grid) {
        m_grid->setFont(qfont);
        // Repaints the items so they pick up the new font straight away.
        m_grid->viewport()->update();
    }
}

void WndProperty::RunChangeHandler(CMFCPropertyGridProperty* item)
{
    // An item with no handler in the map, such as a group row, changes nothing.
    if (const auto found = m_handlers.find(item); found != m_handlers.end())
        found->second();
}

void WndProperty::AddGroup(const QString& label, std::initializer_list<CMFCPropertyGridProperty*> items)
{
    auto group = std::make_unique<CMFCPropertyGridProperty>(label);
    for (CMFCPropertyGridProperty* item : items)
        group->AddSubItem(item);
    group->Expand(true);
    m_grid->AddProperty(group.get());
    // The unique_ptr frees the group if anything before AddProperty fails; releasing it afterwards
    // hands ownership to the grid without a double free.
    group.release();  // the grid's now
}

void WndProperty::AddFrameViewGroup(PPSFrameView& set)
{
    BuildPPSFrameView(set);
    AddGroup(LoadGroupLabelView(), {set.frameColor, set.frameWidth, set.frameRound, set.gradation, set.backColor1,
                                    set.backColor2, set.shadowDepth});
}

void WndProperty::AddFontGroup(PPSFont& set)
{
    BuildPPSFont(set);
    AddGroup(LoadGroupLabelFont(), {set.name, set.size, set.style, set.color});
}

namespace {

void ReadKey(const PropertyKey& key, XmlElement& group)
{
    switch (key.kind) {
    case PropertyKey::Int:
        // Reading fills the item from the group element without running the key's rule, so SetXml
        // has to apply the rules itself afterwards.
        GdvSetItemInt(*key.item, group, key.name);
        break;
    case PropertyKey::Color:
        // A Color key's item is a colour property, so the cast reaches its colour.
        GdvSetItemColor(static_cast<CMFCPropertyGridColorProperty&>(*key.item), group, key.name);
        break;
    case PropertyKey::Text:
        GdvSetItemText(*key.item, group, key.name);
        break;
    case PropertyKey::Exchange:
        key.exchange(group, 1);
        break;
    }
}

void WriteKey(const PropertyKey& key, XmlElement& group)
{
    switch (key.kind) {
    case PropertyKey::Int:
        GdvAddInt(key.name, nullptr, group, key.item->GetValue().toInt());
        break;
    case PropertyKey::Color:
        // A colour goes out as eight hex digits, so the colour value 255 is written as 0x000000FF.
        GdvAddInt(key.name, u"0x%08X", group,
                  int(static_cast<CMFCPropertyGridColorProperty*>(key.item)->GetColor()));
        break;
    case PropertyKey::Text:
        GdvAddItemText(*key.item, group, key.name);
        break;
    case PropertyKey::Exchange:
        key.exchange(group, 0);
        break;
    }
}

}  // namespace

std::vector<PropertyKey> FrameViewKeys(PPSFrameView& set)
{
    const QString view = QStringLiteral("View");
    return {
        {view, QStringLiteral("FrameColor"), set.frameColor, PropertyKey::Color, [&set] { FrameColorRule(set); }, {}},
        {view, QStringLiteral("FrameWidth"), set.frameWidth, PropertyKey::Int, {}, {}},
        {view, QStringLiteral("FrameRound"), set.frameRound, PropertyKey::Int, {}, {}},
        {view, QStringLiteral("Gradation"), set.gradation, PropertyKey::Int, [&set] { GradationRule(set); }, {}},
        {view, QStringLiteral("BackColor1"), set.backColor1, PropertyKey::Color, [&set] { BackColorRule(set); }, {}},
        {view, QStringLiteral("BackColor2"), set.backColor2, PropertyKey::Color, [&set] { BackColor2Rule(set); }, {}},
        {view, QStringLiteral("ShadowDepth"), set.shadowDepth, PropertyKey::Int, {}, {}},
    };
}

std::vector<PropertyKey> FontKeys(PPSFont& set)
{
    const QString font = QStringLiteral("Font");
    return {
        {font, QStringLiteral("Name"), set.name, PropertyKey::Text, {}, {}},
        {font, QStringLiteral("Size"), set.size, PropertyKey::Int, {}, {}},
        {font, QStringLiteral("Style"), set.style, PropertyKey::Int, {}, {}},
        {font, QStringLiteral("Color"), set.color, PropertyKey::Color, {}, {}},
    };
}

void WndProperty::RegisterKeys(const QString& kind, std::initializer_list<std::vector<PropertyKey>> tables)
{
    // m_kind has to be set before the keys are registered, because RegisterReader builds each path
    // from it.
    m_kind = kind;
    for (const std::vector<PropertyKey>& keys : tables) {
        for (const PropertyKey& key : keys) {
            RegisterChangeHandler(key);
            RegisterReader(key);
        }
    }
    // Installed last, once every handler is in the map.
    m_grid->changeHandler = [this](CMFCPropertyGridProperty* item) { RunChangeHandler(item); };
}

void WndProperty::RegisterChangeHandler(const PropertyKey& key)
{
    // The key is captured by copy, so the handler keeps its item, names and rule after the key
    // tables are gone. Example: a FrameWidth change in kind GraphTitle has no rule, so a new
    // "View" element gets FrameWidth and is sent as GDV/GraphTitle/View.
    m_handlers[key.item] = [this, key] {
        if (key.rule)
            key.rule();
        // A fresh element for each change, so only this one key reaches the host.
        auto group = std::make_unique<XmlElement>(key.group);
        WriteKey(key, *group);
        SendGroup(std::move(group));
    };
}

void WndProperty::RegisterReader(const PropertyKey& key)
{
    m_reader.Register(QStringLiteral("GDV/%1/%2/%3").arg(m_kind, key.group, key.name), [key](XmlElement& element) {
        // The reader matches the key's own element, and the Gdv setters look up the name inside
        // its group, so the key is read from the parent; an element without a parent is skipped.
        if (element.parent)
            ReadKey(key, *element.parent);
    });
}

void WndProperty::ReadKeys(const char* text)
{
    XmlElement root;
    // The values land in the items through the registered callbacks; the root tree itself is
    // thrown away.
    m_reader.Read(text, std::strlen(text), root);
}

void WndProperty::SendGroup(std::unique_ptr<XmlElement> group)
{
    QByteArray text;
    const bool written = WriteGdvText(*BuildPageXmlText(QStringLiteral("GDV/") + m_kind, std::move(group)), text);
    // The tree is gone before the host runs, which may show a new text from inside the call.
    if (written)
        m_callbacks->OnValuesChanged(text.constData());
}

void WndProperty::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first, then the grid is stretched over the new client area.
    LayoutGrid();
}

}  // namespace vndefval
