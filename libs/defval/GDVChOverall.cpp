/*
 * The channel page: a table model of line entries, a delegate that paints each row, the list view,
 * a grid of five items and the page that ties them together. A selection change in the list
 * refreshes the page's sorted copy of the selected rows, the button states and the grid's values.
 * A grid edit goes through the grid's field handler to the page, which writes it into every
 * selected entry. The buttons edit the model and select the row it returns, and every edit tells
 * the dialog through PostPageChanged; reading, writing and the modified state pass to the model.
 */
#include "libs/defval/GDVChOverall.h"

#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPLineGraphStyle.h"
#include "kits/propgrid/PGPLineGraphSymbol.h"
#include "kits/propgrid/PGPNumber.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/PropertySets.h"
#include "libs/defval/VnGraphDefValWndImpl.h"
#include "platform/draw/CDC.h"
#include "platform/draw/DrawingManager.h"
#include "platform/draw/GdiPlus.h"
#include "platform/widgets/DialogUnits.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>

namespace vndefval {

namespace {

// Per channel: p percent white, the rest the colour.
COLORREF Whiten(COLORREF color, int p)
{
    // Example: p = 50 on a channel of 0 gives (12750 + 0) / 100 = 127; p = 80 on 200 gives (20400
    // + 4000) / 100 = 244.
    const auto mix = [p](int channel) { return (255 * p + channel * (100 - p)) / 100; };
    return RGB(mix(GetRValue(color)), mix(GetGValue(color)), mix(GetBValue(color)));
}

CRect CellRect(const QRect& rect)
{
    // QRect's right and bottom are the last pixel inside; adding 1 gives the exclusive edges a
    // CRect holds.
    return CRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

}  // namespace

GDVChOverallDelegate::GDVChOverallDelegate(const GDVChOverallModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

void GDVChOverallDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The two colours of a selected row, made once from the highlight colour.
    static const COLORREF highlight = FromQColor(QApplication::palette().color(QPalette::Highlight));
    // Half and four-fifths white give the gradient's two ends; being static, they keep the palette
    // of the first paint.
    static const COLORREF start = Whiten(highlight, 50);
    static const COLORREF finish = Whiten(highlight, 80);

    // The drawing below sets text colour and background mode through the CDC; both return paths
    // restore the painter.
    painter->save();
    CDC dc(painter);
    CRect cell = CellRect(option.rect);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        CDrawingManager(dc).FillGradient2(cell, start, finish, 90);
    const int row = index.row();
    if (index.column() == 0) {
        dc.SetTextColor(m_model.IsRowChanged(row) ? RGB(255, 0, 0) : RGB(0, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(QString::number(row + 1), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        painter->restore();
        return;
    }
    const GDVChOverallPrm& entry = m_model.Entry(row);
    if (!selected)
        dc.FillSolidRect(cell, GDVChOverallModel::backgrounds[std::size_t(index.column() - 1)].color);
    const CRect inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
    const int xm = (inner.left + inner.right) / 2;
    const int ym = (inner.top + inner.bottom) / 2;
    // The symbol's colour is set only when it differs from the last one drawn, a cache shared by
    // every row this delegate paints.
    if (m_symbolColor != entry.color) {
        m_symbol.SetColor(entry.color);
        m_symbolColor = entry.color;
    }
    m_symbol.SetKind(entry.symbol);
    m_symbol.Draw(dc, xm, ym);
    // GDI+ wants 0xAARRGGBB while a COLORREF keeps red in its low byte, so the channels are
    // repacked with full alpha: RGB(255, 0, 0) becomes 0xFFFF0000.
    GdiPlus::Pen pen(0xFF000000u | (DWORD(GetRValue(entry.color)) << 16) | (DWORD(GetGValue(entry.color)) << 8)
                         | GetBValue(entry.color),
                     float(entry.width));
    pen.SetDashStyle(entry.style);
    GdiPlus::Graphics graphics(dc);
    // The line starts 8 pixels in and ends 8 before the right edge, but is never shorter than 60
    // pixels. Example: inner.left 100 and inner.right 150 give an end of max(168, 142) = 168.
    graphics.DrawLine(pen, inner.left + 8, ym, std::max(inner.left + 68, inner.right - 8), ym);
    painter->restore();
}

GDVChOverallLC::GDVChOverallLC(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
}

void GDVChOverallLC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        selectAll();
        return;
    }
    QTableView::keyPressEvent(event);
}

GDVChOverallPGC::GDVChOverallPGC(QWidget* parent) : vngMFC::PGCBase(parent)
{
    changeHandler = [this](CMFCPropertyGridProperty* prop) {
        // Each item's data is its label's string id, so 104 maps to colour, 108 to width, 105 to
        // style, 106 to symbol and 107 to symbol distance; other ids are ignored.
        switch (prop->GetData()) {
        case 104:
            fieldHandler(GDVChOverallModel::Field::Color, int(color->GetColor()));
            break;
        case 108:
            fieldHandler(GDVChOverallModel::Field::Width, width->GetValue().toInt());
            break;
        case 105:
            fieldHandler(GDVChOverallModel::Field::Style, style->GetValue().toInt());
            break;
        case 106:
            fieldHandler(GDVChOverallModel::Field::Symbol, symbol->GetValue().toInt());
            break;
        case 107:
            fieldHandler(GDVChOverallModel::Field::SymbolDist, symbolDist->GetValue().toInt());
            break;
        default:
            break;
        }
    };
}

void GDVChOverallPGC::AddItems()
{
    color = MakeColorItem(104, false);
    width = MakeNumberItem(108, 1, 6);
    // Style and symbol are built directly, taking their label from string 105 or 106 and the same
    // number as data for the change handler's switch.
    style = new vngMFC::PGPLineGraphStyle(LoadResString(105), LoadResString(0), 105);
    symbol = new vngMFC::PGPLineGraphSymbol(LoadResString(106), LoadResString(0), 106);
    symbolDist = MakeNumberItem(107, 0, 30);
    // The list marks the changed entries; the grid shows no marks.
    for (CMFCPropertyGridProperty* item : std::initializer_list<CMFCPropertyGridProperty*>{color, width, style, symbol, symbolDist}) {
        SetModifiedMarkColor(item, 0x000000);
        AddProperty(item);
    }
}

void GDVChOverallPGC::ShowEntry(const GDVChOverallPrm& entry)
{
    color->SetColor(entry.color);
    width->SetValue(entry.width);
    style->SetValue(entry.style);
    symbol->SetValue(entry.symbol);
    symbolDist->SetValue(entry.symbolDist);
}

void GDVChOverallPGC::ShowItems(bool show)
{
    // Called with false when nothing is selected, so the grid shows no values while no entry is
    // selected.
    for (int i = 0; i < GetPropertyCount(); ++i)
        GetProperty(i)->Show(show);
}

GDVChOverall::GDVChOverall(QWidget* parent)
    : QWidget(parent), GDVInterfaceWnd(QStringLiteral("Overall"), this), m_list(new GDVChOverallLC(this)),
      m_grid(new GDVChOverallPGC(this))
{
    hide();
    // A tab stop of the dialog that hands its focus to the list.
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_list);
    resize(DialogUnits(*this, 316, 184));
    m_list->setObjectName(QString::number(IdList));
    m_grid->setObjectName(QString::number(IdGrid));
    // The buttons start at x 216, 239, 264 and 288 dialog units, 7 down, 21 by 14 each;
    // LayoutControls moves them to the right edge once the content exists.
    const int ids[] = {IdAdd, IdDelete, IdUp, IdDown};
    const int xs[] = {216, 239, 264, 288};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = new QToolButton(this);
        m_buttons[i]->setObjectName(QString::number(ids[i]));
        const QSize origin = DialogUnits(*this, xs[i], 7);
        m_buttons[i]->setGeometry(QRect(QPoint(origin.width(), origin.height()), DialogUnits(*this, 21, 14)));
    }
    const QSize listOrigin = DialogUnits(*this, 7, 25);
    m_list->setGeometry(QRect(QPoint(listOrigin.width(), listOrigin.height()), DialogUnits(*this, 302, 71)));
    m_list->setModel(&m_model);
    m_list->setItemDelegate(new GDVChOverallDelegate(m_model, m_list));
    connect(m_buttons[0], &QToolButton::clicked, this, &GDVChOverall::OnAdd);
    connect(m_buttons[1], &QToolButton::clicked, this, &GDVChOverall::OnDelete);
    connect(m_buttons[2], &QToolButton::clicked, this, &GDVChOverall::OnUp);
    connect(m_buttons[3], &QToolButton::clicked, this, &GDVChOverall::OnDown);
    // Every selection change, by the user or by code, refreshes the selection copy, the buttons
    // and the grid.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateSelectionState(); });
    m_grid->fieldHandler = [this](GDVChOverallModel::Field field, int value) { OnFieldChanged(field, value); };
}

GDVChOverall::~GDVChOverall()
{
    // The list and the grid reach the model and this page: they go first.
    delete m_list;
    delete m_grid;
}

QToolButton* GDVChOverall::Button(int id) const
{
    switch (id) {
    case IdAdd:
        return m_buttons[0];
    case IdDelete:
        return m_buttons[1];
    case IdUp:
        return m_buttons[2];
    case IdDown:
        return m_buttons[3];
    default:
        return nullptr;
    }
}

bool GDVChOverall::CreateWindow()
{
    const auto texts = LoadResDialog(TemplateId);
    if (!texts)
        return false;
    // Icons follow the add, delete, up, down order of m_buttons, so up takes bitmap 2005 and down
    // 2004.
    const unsigned int images[] = {2002, 2003, 2005, 2004};
    const int ids[] = {IdAdd, IdDelete, IdUp, IdDown};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setToolTip(texts->ControlText(ids[i]));
        m_buttons[i]->setIcon(QPixmap::fromImage(LoadResBitmap(images[i])));
    }
    QHeaderView* header = m_list->horizontalHeader();
    header->resizeSection(0, 40);
    for (int i = 1; i < m_model.columnCount(); ++i)
        header->resizeSection(i, 80);
    m_list->setFont(font());
    m_grid->setFocusPolicy(Qt::StrongFocus);
    m_grid->EnableHeaderCtrl(false);
    m_grid->EnableDescriptionArea(false);
    m_grid->SetVSDotNetLook(true);
    m_grid->setFont(font());
    m_grid->AddItems();
    created = true;
    LayoutControls();
    // Runs after created is set, so the grid items stay hidden until a row is selected.
    UpdateSelectionState();
    return true;
}

void GDVChOverall::LayoutControls()
{
    if (!created)
        return;
    // The gap is half the add button's original distance from the top, taken once.
    static const int gap = m_buttons[0]->y() / 2;
    const QRect client = rect();
    // The buttons are right-aligned in steps of their width plus the gap. Example: width 32, gap 5
    // and client width 500 give step 37 and x positions 352, 389, 426 and 463, the last ending 5
    // pixels from the edge.
    const int step = m_buttons[0]->width() + gap;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->move(client.width() - int(m_buttons.size() - i) * step, gap);
    // The grid sits at the bottom, tall enough for its items plus one row (5 items of 20 pixels
    // give 120); the list fills the space between buttons and grid, a gap from each.
    const int gridHeight = (m_grid->GetPropertyCount() + 1) * m_grid->GetRowHeight();
    m_grid->setGeometry(0, client.height() - gridHeight, client.width(), gridHeight);
    const int listTop = m_buttons[0]->geometry().bottom() + 1 + gap;
    m_list->setGeometry(0, listTop, client.width(), m_grid->y() - gap - listTop);
}

void GDVChOverall::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
}

void GDVChOverall::UpdateSelectionState()
{
    m_selection.clear();
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        m_selection.push_back(index.row());
    std::sort(m_selection.begin(), m_selection.end());
    m_buttons[1]->setEnabled(!m_selection.empty());
    m_buttons[2]->setEnabled(m_selection.size() == 1);
    m_buttons[3]->setEnabled(m_selection.size() == 1);
    // The buttons follow the selection even before the content exists; the grid only does once
    // CreateWindow has added its items.
    if (!created)
        return;
    m_grid->ShowItems(!m_selection.empty());
    if (!m_selection.empty())
        m_grid->ShowEntry(m_model.Entry(m_selection.front()));
}

void GDVChOverall::SelectRow(int row)
{
    m_list->clearSelection();
    if (row < 0)
        return;
    const QModelIndex index = m_model.index(row, 0);
    // Selecting through the selection model fires selectionChanged, so UpdateSelectionState runs
    // and the grid follows the new row.
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

void GDVChOverall::OnFieldChanged(GDVChOverallModel::Field field, int value)
{
    m_model.SetField(m_selection, field, value);
    m_list->viewport()->update();
    if (field == GDVChOverallModel::Field::Style || field == GDVChOverallModel::Field::Symbol)
        m_grid->viewport()->update();
    PostPageChanged();
}

void GDVChOverall::OnAdd()
{
    SelectRow(m_model.Add());
    PostPageChanged();
}

void GDVChOverall::OnDelete()
{
    if (m_selection.empty())
        return;
    // The rows are copied first: clearSelection fires selectionChanged, which empties m_selection
    // before the model could use it.
    const std::vector<int> rows = m_selection;
    m_list->clearSelection();
    // The model returns the row to select after deleting; SelectRow leaves nothing selected when
    // that row is negative.
    SelectRow(m_model.Delete(rows));
    PostPageChanged();
}

void GDVChOverall::OnUp()
{
    if (m_selection.size() != 1)
        return;
    const int row = m_selection.front();
    // A false return leaves the selection and the dialog's modified state untouched.
    if (m_model.Up(row)) {
        SelectRow(row - 1);
        PostPageChanged();
    }
}

void GDVChOverall::OnDown()
{
    if (m_selection.size() != 1)
        return;
    const int row = m_selection.front();
    if (m_model.Down(row)) {
        SelectRow(row + 1);
        PostPageChanged();
    }
}

std::unique_ptr<XmlElement> GDVChOverall::BuildXml()
{
    return m_model.BuildXml(name);
}

void GDVChOverall::SetXml(const XmlElement& element)
{
    m_model.SetXml(element);
    // Re-reading the selection keeps the buttons and the grid in step with the replaced list.
    UpdateSelectionState();
}

bool GDVChOverall::IsModified()
{
    return m_model.IsModified();
}

void GDVChOverall::ClearModified()
{
    m_model.ClearModified();
    // Repainted so the red row numbers turn black now that no row counts as changed.
    m_list->viewport()->update();
}

void GDVChOverall::ResetFrom(const XmlElement& root)
{
    // The page's element lies under "Ch" in the document; when either level is absent, the page
    // keeps its entries.
    const XmlElement* ch = root.FindChild(QStringLiteral("Ch"));
    if (const XmlElement* overall = ch ? ch->FindChild(name) : nullptr)
        SetXml(*overall);
}

}  // namespace vndefval
