/*
 * Lists the current graph's axes or shapes in a modeless dialog and hands the selected ones to the
 * application's property pane. The base class owns the list and the close and show buttons and
 * keeps the placement and column layout in the profile. The axis and shape classes supply the
 * columns, the fill and what showing means. Each fill stores a weak pointer per row in m_items, so
 * a row index names its object. Showing re-reads the graph and skips any object that has left it.
 */
#include "app/shell/DlgSelectPropertyObject.h"

#include "app/core/AppModel.h"
#include "app/core/AppUtility.h"
#include "app/core/IAppServices.h"
#include "app/core/ProfileValue.h"
#include "app/core/ResourceDll.h"
#include "kits/listctrl/PUListCtrl.h"
#include "platform/widgets/WindowPlacement.h"
#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"

#include <QPushButton>

#include <algorithm>
#include <typeinfo>

namespace {

constexpr unsigned int kStringTitle = 2140;
constexpr unsigned int kStringNumber = 2368;
constexpr unsigned int kStringKind = 2367;
constexpr unsigned int kStringTextBox = 2352;
constexpr unsigned int kStringBallon = 2349;
constexpr unsigned int kStringLine = 2351;
constexpr int kTitleWidth = 120;
constexpr int kShapeColumnWidth = 80;
// The template's size.
constexpr QSize kDialogSize(260, 300);

// A side missing from the profile reads -1, and LoadSettings takes any negative side as "no saved
// placement".
vngApp::ProfileValue<int> Side(const QString& section, const char* name)
{
    return {section, QString::fromLatin1(name), -1};
}

vngApp::ProfileValue<QString> ColumnValue(const QString& section)
{
    return {section, QStringLiteral("column"), QString()};
}

QPushButton* MakeButton(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    // With autoDefault off, a focused button does not become the dialog's default for Return.
    button->setAutoDefault(false);
    button->adjustSize();
    return button;
}

// The axes the axis dialog lists: the time X axes, then the left and the right Y axes.
std::vector<std::shared_ptr<vngGraph::Axis>> ListedAxes()
{
    std::vector<std::shared_ptr<vngGraph::Axis>> axes;
    const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph();
    if (!graph)
        return axes;
    // Rows follow this order, time X axes first and then Y axes, and ShowSelected relies on the
    // same order when it re-reads the list.
    axes = graph->GetAxes()->GetTimeXAxes();
    const vngGraph::GraphAxes::AxisList y = vngGraph::GraphStuff::GetYAxes(*graph);
    axes.insert(axes.end(), y.begin(), y.end());
    return axes;
}

std::vector<std::shared_ptr<vngGraph::ShapeBase>> ListedShapes()
{
    const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph();
    // Without a current graph both lists are empty, so the dialog shows no rows.
    return graph ? graph->GetShapes()->GetShapes() : std::vector<std::shared_ptr<vngGraph::ShapeBase>>{};
}

}  // namespace

DlgSelectPropertyObject::DlgSelectPropertyObject(unsigned int dialogId, QString section, QWidget* parent)
    : QDialog(parent), list(new PUListCtrl(this)), section(std::move(section))
{
    const auto texts = ResourceDll::ProgramModule().LoadDialog(dialogId);
    setWindowTitle(texts ? texts->caption : QString());
    list->setObjectName(QString::number(kList));
    closeButton = MakeButton(this, kClose, texts ? texts->ControlText(kClose) : QString());
    showButton = MakeButton(this, kShow, texts ? texts->ControlText(kShow) : QString());
    resize(kDialogSize);

    // Closing only hides the dialog, so the settings are written when it is destroyed, not when it
    // is closed.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
    connect(showButton, &QPushButton::clicked, this, [this] { ShowSelected(); });
    connect(list, &QAbstractItemView::doubleClicked, this,
            [this] { QMetaObject::invokeMethod(this, [this] { ShowSelected(); }, Qt::QueuedConnection); });
    connect(list, &CMFCListCtrl::ItemChanged, this,
            [this](const NMLISTVIEW&) { showButton->setEnabled(list->GetSelectedCount() > 0); });
}

DlgSelectPropertyObject::~DlgSelectPropertyObject()
{
    // Saving happens only after Initialize has run, so the list has its columns and the saved
    // state is not replaced by an unbuilt one.
    if (initialized)
        SaveSettings();
}

void DlgSelectPropertyObject::Initialize()
{
    // Columns must exist before FillList inserts rows. initialized is set first so that showEvent
    // and resizeEvent start refilling and laying out from here on.
    InitColumns();
    showButton->setEnabled(false);
    initialized = true;
    FillList();
    LoadSettings();
    // A saved placement is restored only when it is non-empty and lies on a screen.
    if (!savedRect.isEmpty() && LiesOnAScreen(savedRect))
        RestoreWindowPlacement(*this, savedRect, true, false);
    if (!savedColumnState.isEmpty()) {
        std::vector<ColumnState> states;
        PUListCtrl::ParseColumnState(savedColumnState, states);
        list->ApplyColumnState(states);
    }
    // Layout comes last, after a restored placement may have changed the dialog's size.
    LayoutControls();
}

void DlgSelectPropertyObject::LoadSettings()
{
    const int left = Side(section, "left").Read();
    const int top = Side(section, "top").Read();
    const int right = Side(section, "right").Read();
    const int bottom = Side(section, "bottom").Read();
    // The profile keeps right and bottom one past the edge, while QRect's right() is inclusive.
    // Left 10 and right 270 give right() 269, a width of 260.
    if (left >= 0 && top >= 0 && right >= 0 && bottom >= 0)
        savedRect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    savedColumnState = ColumnValue(section).Read();
}

void DlgSelectPropertyObject::SaveSettings()
{
    const QRect rect = geometry();
    Side(section, "left").Write(rect.left());
    Side(section, "top").Write(rect.top());
    // The +1 mirrors LoadSettings' -1, so saving and loading the same rect round-trips.
    Side(section, "right").Write(rect.right() + 1);
    Side(section, "bottom").Write(rect.bottom() + 1);
    std::vector<ColumnState> states;
    list->GetColumnState(states);
    ColumnValue(section).Write(PUListCtrl::FormatColumnState(states, true));
}

void DlgSelectPropertyObject::LayoutControls()
{
    const int h = closeButton->height();
    const int g = h / 2;
    // The gap is half a button height. With height 300 and a 24-pixel button: g is 12, the list is
    // 300 − 24 − 24 = 252 high, and the buttons sit at y 264, leaving 12 below.
    const int listHeight = height() - 2 * g - h;
    list->setGeometry(0, 0, width(), listHeight);
    closeButton->move(width() - closeButton->width() - g, listHeight + g);
    // Close is right-aligned with one gap, and Show sits one gap to its left.
    showButton->move(closeButton->x() - g - showButton->width(), listHeight + g);
}

void DlgSelectPropertyObject::RefreshSelection()
{
    if (isVisible())
        FillList();
}

std::vector<int> DlgSelectPropertyObject::SelectedItems() const
{
    std::vector<int> items;
    // GetNextItem from -1 starts at the first row, and the loop ends when it returns -1.
    for (int i = list->GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list->GetNextItem(i, LVNI_SELECTED))
        items.push_back(i);
    return items;
}

template <class Object>
std::shared_ptr<Object> DlgSelectPropertyObject::StillThere(const std::weak_ptr<Object>& item,
                                                            const std::vector<std::shared_ptr<Object>>& current)
{
    std::shared_ptr<Object> object = item.lock();
    // The match compares pointers, so an object that is still alive but no longer in `current`
    // also yields null.
    return object && std::find(current.begin(), current.end(), object) != current.end() ? object : nullptr;
}

void DlgSelectPropertyObject::ReturnFocus()
{
    list->setFocus();
}

void DlgSelectPropertyObject::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every show refills the list, so it reflects the graph at that moment and drops rows stored
    // before.
    if (initialized)
        FillList();
}

void DlgSelectPropertyObject::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (initialized) {
        LayoutControls();
        update();
    }
}

DlgSelectPropertyAxis::DlgSelectPropertyAxis(QWidget* parent)
    : DlgSelectPropertyObject(IDD, QStringLiteral("Settings\\DlgSelectPropertyAxis"), parent)
{
    // Initialize is called here, not in the base constructor, because its virtual calls reach
    // InitColumns, FillList and LayoutControls overrides only once the derived object exists.
    Initialize();
}

void DlgSelectPropertyAxis::InitColumns()
{
    list->InsertColumn(list->GetColumnCount(), LoadResString(kStringTitle), LVCFMT_LEFT, kTitleWidth);
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    list->GetPUHeader().sortArrows = 0;
}

void DlgSelectPropertyAxis::FillList()
{
    // Redraw is off while the list is rebuilt and is turned back on after the last row.
    list->SetRedraw(false);
    list->DeleteAllItems();
    m_items.clear();
    for (const std::shared_ptr<vngGraph::Axis>& axis : ListedAxes()) {
        list->InsertItem(list->GetItemCount(), FormatAxisCaption(axis));
        // m_items is filled in step with the rows, so row i maps to m_items[i] until the next
        // fill.
        m_items.push_back(axis);
    }
    list->SetRedraw(true);
    // The rebuilt list has no selection, so Show starts disabled.
    showButton->setEnabled(false);
}

void DlgSelectPropertyAxis::ShowSelected()
{
    IAppServices* services = GetAppServices();
    const std::vector<std::shared_ptr<vngGraph::Axis>> current = ListedAxes();
    std::vector<std::shared_ptr<vngGraph::Axis>> axes;
    for (int item : SelectedItems()) {
        // Rows whose axis is gone or no longer listed are dropped, and the rest go together.
        if (std::shared_ptr<vngGraph::Axis> axis = StillThere(m_items[std::size_t(item)], current))
            axes.push_back(std::move(axis));
    }
    // When nothing survives or there are no services, nothing is shown and the focus stays where
    // it was.
    if (axes.empty() || !services)
        return;
    services->ShowAxes(axes);
    // A hidden property pane is shown so the axes just sent to it are visible.
    if (!services->IsPropertyPaneVisible())
        services->ShowPane(true, false, true);
    ReturnFocus();
}

DlgSelectPropertyShape::DlgSelectPropertyShape(QWidget* parent)
    : DlgSelectPropertyObject(IDD, QStringLiteral("Settings\\DlgSelectPropertyShape"), parent)
{
    const auto texts = ResourceDll::ProgramModule().LoadDialog(IDD);
    // The delete button is made before Initialize, so the overridden LayoutControls can place it.
    m_delete = MakeButton(this, kDelete, texts ? texts->ControlText(kDelete) : QString());
    Initialize();
}

void DlgSelectPropertyShape::InitColumns()
{
    list->InsertColumn(list->GetColumnCount(), LoadResString(kStringNumber), LVCFMT_LEFT, kShapeColumnWidth);
    list->InsertColumn(list->GetColumnCount(), LoadResString(kStringKind), LVCFMT_LEFT, kShapeColumnWidth);
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    list->GetPUHeader().sortArrows = 0;
}

void DlgSelectPropertyShape::FillList()
{
    list->SetRedraw(false);
    list->DeleteAllItems();
    m_items.clear();
    for (const std::shared_ptr<vngGraph::ShapeBase>& shape : ListedShapes()) {
        // The number column is the 1-based row position, not an id of the shape.
        const int item = list->InsertItem(list->GetItemCount(), QString::number(m_items.size() + 1));
        const vngGraph::ShapeBase& object = *shape;
        const std::type_info& type = typeid(object);
        // typeid matches the exact type, so a shape of any other class, subclasses of these
        // included, gets an empty kind column.
        const unsigned int kind = type == typeid(vngGraph::ShapeTextBox) ? kStringTextBox
                                  : type == typeid(vngGraph::ShapeBallon) ? kStringBallon
                                  : type == typeid(vngGraph::ShapeLine)   ? kStringLine
                                                                          : 0;
        if (kind != 0)
            list->SetItemText(item, 1, LoadResString(kind));
        m_items.push_back(shape);
    }
    list->SetRedraw(true);
    showButton->setEnabled(false);
}

void DlgSelectPropertyShape::LayoutControls()
{
    DlgSelectPropertyObject::LayoutControls();
    const int g = closeButton->height() / 2;
    // Delete sits one gap left of Show, on the same row.
    m_delete->move(showButton->x() - g - m_delete->width(), showButton->y());
}

void DlgSelectPropertyShape::ShowSelected()
{
    IAppServices* services = GetAppServices();
    const std::vector<int> items = SelectedItems();
    if (items.empty() || !services)
        return;
    // Only the first selected row is used; a shape no longer in the graph opens nothing.
    const std::shared_ptr<vngGraph::ShapeBase> shape = StillThere(m_items[std::size_t(items.front())], ListedShapes());
    if (!shape)
        return;
    const vngGraph::ShapeBase& object = *shape;
    const std::type_info& type = typeid(object);
    // The static casts are sound because typeid has just matched the exact class.
    if (type == typeid(vngGraph::ShapeTextBox))
        services->ShowShapeTextBox(std::static_pointer_cast<vngGraph::ShapeTextBox>(shape));
    else if (type == typeid(vngGraph::ShapeBallon))
        services->ShowShapeBallon(std::static_pointer_cast<vngGraph::ShapeBallon>(shape));
    else if (type == typeid(vngGraph::ShapeLine))
        services->ShowShapeLine(std::static_pointer_cast<vngGraph::ShapeLine>(shape));
    // The focus returns to the list even when the shape's kind opened nothing.
    ReturnFocus();
}
