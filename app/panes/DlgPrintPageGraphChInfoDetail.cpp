/*
 * Lets the user pick which channel-information columns the graph print shows and in what order.
 * Each Item holds one column's id, name, group text and tick, and m_items, kept in display order,
 * is the model that FillList and SetRow copy into the check-box list. While the dialog runs, the
 * list's check boxes hold the live ticks; CopyChecksToItems brings them back into m_items before a
 * move rewrites rows and again on OK, so BuildSettings sees them. ApplySettings must run before
 * the dialog shows, because the constructor fills the list in id order with nothing ticked.
 */
#include "app/panes/DlgPrintPageGraphChInfoDetail.h"

#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "app/core/VngListCtrl.h"
#include "app/panes/PrintPageGraphChInfoDetail.h"
#include "kits/listctrl/ListCtrlKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace {

// The names of the columns by id.
constexpr std::array<unsigned int, PrintPageGraphChInfoDetail::kColumnCount> kNames{
    2064, 2067, 2063, 2058, 2054, 2070, 2055, 2071, 2060, 2057, 2059, 2056,
    2069, 2066, 2061, 2062, 2053, 2366, 2517, 2518, 2519, 2520, 2521, 2522};

// Columns 4 and 14 and above show the calculation-range group text in the list's second column;
// the others leave it empty.
bool IsCalcRangeColumn(int id)
{
    return id == 4 || id >= 14;
}

}  // namespace

DlgPrintPageGraphChInfoDetail::DlgPrintPageGraphChInfoDetail(QWidget* parent)
    : QDialog(parent), m_list(new VngListCtrl(this)), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    setObjectName(QStringLiteral("DlgPrintPageGraphChInfoDetail"));
    const QString group = LoadResString(PrintPageGraphChInfoDetail::kGroupCalcRange);
    for (int id = 0; id < PrintPageGraphChInfoDetail::kColumnCount; ++id) {
        // Items start in id order with checked 0, so m_items[id] is the item of that id until
        // something reorders them; the default flags stay indexed by id throughout.
        m_items.push_back(Item{id, LoadResString(kNames[id]), IsCalcRangeColumn(id) ? group : QString(), 0});
        m_defaultFlags.push_back(PrintPageGraphChInfoDetail::IsDefaultColumn(id) ? 1 : 0);
    }

    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    const auto text = [&](int id) { return texts ? texts->ControlText(id) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());

    m_list->setObjectName(QString::number(IdList));
    m_list->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    if (IAppServices* services = GetAppServices())
        m_list->setFont(services->GetUIFont());
    m_list->InsertColumn(0, QString(), LVCFMT_LEFT, 150);
    m_list->InsertColumn(1, QString(), LVCFMT_LEFT, 200);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Any change that sets or clears a row's selection re-evaluates the order buttons; check-box
    // or text changes alone do not.
    connect(m_list, &CMFCListCtrl::ItemChanged, this, [this](const NMLISTVIEW& change) {
        if ((change.uNewState | change.uOldState) & LVIS_SELECTED)
            UpdateButtons();
    });

    const ResourceModule& resources = ResourceDll::ProgramModule();
    const auto orderButton = [&](QToolButton* button, int id, unsigned int image, unsigned int tip) {
        button->setObjectName(QString::number(id));
        button->setIcon(QIcon(QPixmap::fromImage(resources.LoadBitmap(image))));
        button->setToolTip(LoadResString(tip));
        // Both order buttons start disabled; from the first selection on, UpdateButtons decides.
        button->setEnabled(false);
    };
    orderButton(m_up, IdMoveUp, kImageUp, kTipUp);
    orderButton(m_down, IdMoveDown, kImageDown, kTipDown);
    connect(m_up, &QToolButton::clicked, this, &DlgPrintPageGraphChInfoDetail::OnMoveUp);
    connect(m_down, &QToolButton::clicked, this, &DlgPrintPageGraphChInfoDetail::OnMoveDown);

    auto* defaults = new QPushButton(text(IdDefaults), this);
    defaults->setObjectName(QString::number(IdDefaults));
    defaults->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &DlgPrintPageGraphChInfoDetail::OnDefaults);
    auto* ok = new QPushButton(text(1), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DlgPrintPageGraphChInfoDetail::accept);
    auto* cancel = new QPushButton(text(2), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The list fills the dialog left of the order buttons and above the bottom row; the order
    // buttons stand at the top right, the bottom row at the bottom right.
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(texts ? texts->ControlText(QStringLiteral("prompt")) : QString(), this), 0, 0);
    grid->addWidget(m_list, 1, 0);
    auto* order = new QHBoxLayout;
    order->addWidget(m_up);
    order->addWidget(m_down);
    grid->addLayout(order, 1, 1, Qt::AlignTop);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(defaults);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    grid->addLayout(bottom, 2, 0, 1, 2);
    grid->setRowStretch(1, 1);
    resize(440, 420);
    FillList();
}

DlgPrintPageGraphChInfoDetail::~DlgPrintPageGraphChInfoDetail() = default;

void DlgPrintPageGraphChInfoDetail::ApplySettings(const QString& text)
{
    const auto setting = PrintPageGraphChInfoDetail::ParseSettings(text);
    // Id order is restored first because the loop below picks items by m_items[id]; after an
    // earlier reorder that index would give the wrong item.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return a.id < b.id; });
    if (setting) {
        std::vector<Item> ordered;
        // The new list holds just the columns the setting names, in its order, each ticked by its
        // flag; for example, pairs (3,1),(0,0) give two rows: column 3 ticked, then column 0
        // unticked.
        for (const auto& [id, printed] : *setting) {
            Item item = m_items[id];
            item.checked = printed ? 1 : 0;
            ordered.push_back(item);
        }
        m_items = std::move(ordered);
    } else {
        for (Item& item : m_items)
            item.checked = m_defaultFlags[item.id];
    }
    FillList();
}

QString DlgPrintPageGraphChInfoDetail::BuildSettings() const
{
    QStringList parts;
    // For example, column 3 ticked followed by column 0 unticked gives "3 1,0 0", the form
    // ApplySettings reads back.
    for (const Item& item : m_items)
        parts.push_back(QStringLiteral("%1 %2").arg(item.id).arg(item.checked ? 1 : 0));
    return parts.join(u',');
}

void DlgPrintPageGraphChInfoDetail::FillList()
{
    m_list->SetRedraw(false);
    m_list->DeleteAllItems();
    for (int row = 0; row < static_cast<int>(m_items.size()); ++row) {
        m_list->InsertItem(row, m_items[row].name);
        SetRow(row);
    }
    m_list->SetRedraw(true);
}

void DlgPrintPageGraphChInfoDetail::SetRow(int row)
{
    const Item& item = m_items[row];
    m_list->SetItemText(row, 0, item.name);
    m_list->SetItemText(row, 1, item.group);
    // The id in the row's data lets OnDefaults find a row's column after rows have moved.
    m_list->SetItemData(row, static_cast<quintptr>(item.id));
    m_list->SetCheck(row, item.checked != 0);
}

void DlgPrintPageGraphChInfoDetail::CopyChecksToItems()
{
    for (int row = 0; row < static_cast<int>(m_items.size()); ++row)
        m_items[row].checked = m_list->GetCheck(row) ? 1 : 0;
}

std::vector<int> DlgPrintPageGraphChInfoDetail::SelectedRows() const
{
    return GetSelectedItems(*m_list);
}

void DlgPrintPageGraphChInfoDetail::UpdateButtons()
{
    const std::vector<int> selected = SelectedRows();
    // The front and back of the selection are taken as its top and bottom rows: with 24 items and
    // rows 0 and 5 selected, up is off and down is on.
    m_up->setEnabled(!selected.empty() && selected.front() != 0);
    m_down->setEnabled(!selected.empty() && selected.back() != static_cast<int>(m_items.size()) - 1);
}

void DlgPrintPageGraphChInfoDetail::accept()
{
    // Until now the ticks live only in the list's check boxes; they are copied into the items so
    // BuildSettings, called after exec, reports them.
    CopyChecksToItems();
    QDialog::accept();
}

void DlgPrintPageGraphChInfoDetail::OnMoveUp()
{
    MoveSelection(-1);
}

void DlgPrintPageGraphChInfoDetail::OnMoveDown()
{
    MoveSelection(1);
}

void DlgPrintPageGraphChInfoDetail::MoveSelection(int step)
{
    std::vector<int> selected = SelectedRows();
    const int last = static_cast<int>(m_items.size()) - 1;
    if (selected.empty() || (step < 0 && selected.front() == 0) || (step > 0 && selected.back() == last))
        return;
    m_list->SetRedraw(false);
    // SetRow below rewrites check boxes from the items, so unsaved ticks are copied first or a
    // move would undo them.
    CopyChecksToItems();
    // Clears selection and focus from every row so the moved rows can be reselected at their new
    // places.
    for (int row = 0; row <= last; ++row)
        m_list->SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // Moving down walks the selection bottom first: with A on row 2 and B on row 3 selected,
    // swapping 3 with 4 and then 2 with 3 gives C, A, B; top first would give B, C, A and split
    // the block.
    if (step > 0)
        std::reverse(selected.begin(), selected.end());
    for (int& s : selected) {
        // Each swap rewrites both rows it touches, and s follows its item to the new row for
        // reselection.
        std::swap(m_items[s], m_items[s + step]);
        SetRow(s);
        SetRow(s + step);
        s += step;
    }
    for (int s : selected)
        m_list->SetItemState(s, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list->SetRedraw(true);
    // Up: the first selected row; down (taken in descending order): the last.
    m_list->EnsureVisible(selected.front());
    UpdateButtons();
}

void DlgPrintPageGraphChInfoDetail::OnDefaults()
{
    std::vector<int> remembered;
    for (int row : SelectedRows())
        remembered.push_back(static_cast<int>(m_list->GetItemData(row)));
    // The order goes back to ids and the list shows the default ticks, but the items' own ticks
    // are left alone; the defaults reach the items on OK or before a move.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return a.id < b.id; });
    m_list->SetRedraw(false);
    m_list->DeleteAllItems();
    for (int row = 0; row < static_cast<int>(m_items.size()); ++row) {
        m_list->InsertItem(row, m_items[row].name);
        SetRow(row);
        m_list->SetCheck(row, m_defaultFlags[m_items[row].id] != 0);
    }
    // After the sort by id, the row of an id is taken to be the id itself, so each remembered
    // column is reselected where it now stands.
    for (int id : remembered)
        m_list->SetItemState(id, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list->SetRedraw(true);
    if (!remembered.empty())
        m_list->EnsureVisible(remembered.back());
    UpdateButtons();
}
