#include "libs/defval/WndProperty.h"

#include "libs/defval/PropertySets.h"
#include "platform/draw/FontMapping.h"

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
    if (!CreateWnd(parent) || !CreateGrid() || !AddProperties())
        return false;
    ResetPropertyGridSubItems();
    return true;
}

void WndProperty::ResetPropertyGridSubItems()
{
    for (int i = 0; i < m_grid->GetPropertyCount(); ++i)
        SetModifiedMarkColor(m_grid->GetProperty(i), 0);
}

bool WndProperty::CreateWnd(QWidget* parent)
{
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
    if (m_grid)
        m_grid->setGeometry(rect());
}

void WndProperty::SetGridFont(const LOGFONTW* font)
{
    m_font.DeleteObject();
    if (!font)
        return;
    m_font.CreateFontIndirect(*font);
    const QFont qfont = ToQFont(*font);
    setFont(qfont);
    if (m_grid) {
        m_grid->setFont(qfont);
        m_grid->viewport()->update();
    }
}

void WndProperty::RunChangeHandler(CMFCPropertyGridProperty* item)
{
    if (const auto found = m_handlers.find(item); found != m_handlers.end())
        found->second();
}

void WndProperty::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutGrid();
}

}  // namespace vndefval
