/*
 * Shows channel data as a paged list under a toolbar, keeps the page position in step with a page
 * box, the find dialog and the graph's highlighted time span, and stores its options in the
 * application profile. Toolbar actions and the page box all route through OnCommand. Page moves go
 * through GoToPage and ShowPageIfChanged, which then resync the box, the find dialog, the graph
 * and the button states. Refresh requests that arrive while the pane is hidden only set
 * m_pendingRefresh; the rebuild runs when the pane is shown again. LoadSettings and SaveSettings
 * read and write the same profile keys in kSection.
 */
#include "app/panes/WndDataTable.h"

#include "app/core/AppModel.h"
#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppProfile.h"
#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "app/panes/DlgDataTableFind.h"
#include "app/panes/DlgDataTableSetup.h"
#include "app/panes/LCDataTable.h"
#include "core/graph/ChSampleRange.h"
#include "app/core/IPaneRefresh.h"
#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <bit>
#include <cfloat>
#include <cstdint>

namespace {

// Profile section that every LoadSettings and SaveSettings key lives under.
const QString kSection = QStringLiteral("Settings\\WndDataTable");
constexpr unsigned int kStringDefaultWidths = 1011;
constexpr unsigned int kStringDefaultVisibles = 1012;
constexpr unsigned int kStringInvalidData = 2384;  // "Invalid Data"
// Fixed width of the page box, in pixels.
constexpr int kPageBoxWidth = 90;
// Rows-per-page bounds for a loaded setting; a value outside them is replaced by kDefaultRows.
constexpr int kRowsMin = 10;
constexpr int kRowsMax = 1500;
constexpr int kDefaultRows = 100;

// The empty cell: the largest double below the maximum, which is the invalid sample.
const double kEmptyCell = std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFE});

// Sets the wait cursor while it lives.
class WaitCursor {
public:
    // Scoped: the cursor is restored when the object leaves scope, including on early returns from
    // a command.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The numbers of a "," list, cut or filled up to `count` with `fill`.
std::vector<int> NumberList(const QString& text, int count, int fill)
{
    std::vector<int> numbers;
    // Parts past `count` are skipped. A part that is not a number becomes 0, as QString::toInt
    // returns on failure.
    for (const QString& part : text.split(u','))
        if (int(numbers.size()) < count)
            numbers.push_back(part.trimmed().toInt());
    // Missing entries are filled. For example, "80,120" with count 4 and fill 100 gives 80, 120,
    // 100, 100.
    numbers.resize(std::size_t(count), fill);
    return numbers;
}

// The numbers of a stored "," list; empty unless it holds exactly `count` numbers.
std::vector<int> StoredList(const QString& text, int count)
{
    const QStringList parts = text.split(u',');
    std::vector<int> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        // One bad part rejects the whole list, so callers keep their defaults rather than mixing
        // them with partly read values.
        if (!ok)
            return {};
        numbers.push_back(number);
    }
    // A wrong count also gives an empty list. For example, three numbers where four are expected
    // are rejected.
    return int(numbers.size()) == count ? numbers : std::vector<int>();
}

// Writes the form that StoredList reads back.
QString JoinNumbers(const std::vector<int>& numbers)
{
    QStringList parts;
    for (const int number : numbers)
        parts.append(QString::number(number));
    return parts.join(u',');
}

// The leading decimal number of a text as the C library reads it (blanks, a sign, digits); 0
// without one.
int LeadingNumber(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    const bool negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    std::int64_t number = 0;
    // The loop stops once the value passes INT32_MAX, so the 64-bit accumulator cannot overflow
    // before the clamp below.
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9' && number <= INT32_MAX; ++at)
        number = number * 10 + (text[at].unicode() - u'0');
    number = std::min<std::int64_t>(number, INT32_MAX);
    // Examples: " 12abc" gives 12, "-3" gives -3, "abc" gives 0, and "7 / 12" from the page box
    // gives 7.
    return int(negative ? -number : number);
}

// A stored record applies only when it is at least as long as its length byte says.
bool WholeRecord(const QByteArray& record)
{
    // The first byte is read unsigned as the expected length. For example, a 5-byte record whose
    // first byte is 8 is rejected.
    return !record.isEmpty() && record.size() >= std::uint8_t(record[0]);
}

}  // namespace

std::vector<DataTableInfoItem> WndDataTable::DefaultItems()
{
    // Widths missing from the resource list default to 100, and missing visible flags default to
    // 1.
    const std::vector<int> widths = NumberList(LoadResString(kStringDefaultWidths), kInfoItemCount, 100);
    const std::vector<int> visibles = NumberList(LoadResString(kStringDefaultVisibles), kInfoItemCount, 1);
    std::vector<DataTableInfoItem> result(kInfoItemCount);
    for (int i = 0; i < kInfoItemCount; ++i) {
        DataTableInfoItem& item = result[std::size_t(i)];
        // Only the label is wanted, so the other outputs are passed as null.
        FormatChCellText(i, &item.label, nullptr, nullptr, nullptr);
        item.order = i;
        // The default width and visibility are kept beside the current values so they can be
        // restored later.
        item.width = item.defaultWidth = widths[std::size_t(i)];
        item.visible = item.defaultVisible = visibles[std::size_t(i)] != 0;
    }
    return result;
}

WndDataTable::WndDataTable(IDataTableGraph* graph, QWidget* parent) : QWidget(parent), m_graph(graph)
{
    setObjectName(QStringLiteral("WndDataTable"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_list = new LCDataTable(this);
    m_list->Create(this);
    // The table's fill value and the special-value map use the same kEmptyCell, so filled cells
    // show as empty text.
    if (AppModel* model = FindAppModel())
        model->dataTable.fillValue = kEmptyCell;
    viewSetting.specialValues.emplace_back(kEmptyCell, QString());
    // Cells holding DBL_MAX show the loaded invalid-data text.
    viewSetting.specialValues.emplace_back(DBL_MAX, LoadResString(kStringInvalidData));
    CreateToolBar();
    layout->addWidget(m_toolBar);
    layout->addWidget(m_list);
    if (IAppServices* services = GetAppServices())
        setFont(services->GetUIFont());
    // Defaults are set first so that LoadSettings overrides only the stored lists that are whole
    // and valid.
    items = DefaultItems();
    LoadSettings();
    if (FindAppModel())
        m_list->Refresh();
    // The find dialog is created before any page move, since ShowPageIfChanged and Rebuild call
    // into it.
    m_find = new DlgDataTableFind(this);
    UpdatePageBox();
    UpdateCommandStates();
}

WndDataTable::~WndDataTable()
{
    // The box loses its focus while the widgets go: no jump into a pane that is half gone.
    if (m_pageBox)
        disconnect(m_pageBox, nullptr, this, nullptr);
}

void WndDataTable::CreateToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("TBDataTable"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    const ResourceModule& resources = ResourceDll::ProgramModule();
    const auto layout = resources.LoadToolBar(kToolBarId);
    // Without a layout the toolbar stays empty and m_pageBox stays null; the code below checks the
    // box before using it.
    if (!layout)
        return;
    const QImage images = resources.LoadBitmap(kToolBarImages);
    m_toolBar->setIconSize(QSize(layout->buttonWidth, layout->buttonHeight));
    int image = 0;
    for (const unsigned int id : layout->items) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        if (id == kPageBox) {
            m_pageBox = new QLineEdit(m_toolBar);
            m_pageBox->setObjectName(QStringLiteral("PageBox"));
            m_pageBox->setAlignment(Qt::AlignCenter);
            m_pageBox->setFixedWidth(kPageBoxWidth);
            connect(m_pageBox, &QLineEdit::editingFinished, this, [this] {
                // The box is disabled without a channel, and this check keeps its editingFinished
                // signal from running a page command then.
                if (m_pageBox->isEnabled())
                    OnCommand(kPageBox);
            });
            QAction* box = m_toolBar->addWidget(m_pageBox);
            SetCommandId(box, id);
            m_actions.push_back(box);
            // The page box takes no image, so the image index counts only real buttons.
            continue;
        }
        // The command string: the prompt, a line feed, the tool tip.
        const QString text = LoadResString(id);
        // The last line of the string is the action's text and tool tip; a string without a line
        // feed uses the same text for both.
        auto* action = new QAction(text.section(u'\n', -1), m_toolBar);
        action->setStatusTip(text.section(u'\n', 0, 0));
        SetCommandId(action, id);
        if (!images.isNull()) {
            // The bitmap is a strip of equal cells, one per button in order. The third button, for
            // example, is cut from x = 2 × buttonWidth.
            const QRect cell(image * layout->buttonWidth, 0, layout->buttonWidth, layout->buttonHeight);
            action->setIcon(QIcon(QPixmap::fromImage(images.copy(cell))));
        }
        ++image;
        action->setCheckable(id == kHighlight || id == kInvalidData);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_toolBar->addAction(action);
        m_actions.push_back(action);
    }
}

QAction* WndDataTable::GetAction(unsigned int id) const
{
    for (QAction* action : m_actions)
        if (CommandId(action) == id)
            return action;
    // Null when the layout has no such command.
    return nullptr;
}

void WndDataTable::UpdateCommandStates()
{
    const AppModel* model = FindAppModel();
    const bool hasChannel = m_list->HasChannel();
    for (QAction* action : m_actions) {
        switch (CommandId(action)) {
        case kSaveCsv:
            // CSV export depends on the model having channels; most other commands depend on the
            // list showing a channel.
            action->setEnabled(model && !model->channels.empty());
            break;
        case kSetup:
            action->setEnabled(true);
            break;
        case kHighlight:
            // The toggles only have their checked state synced to the fields here; their enabled
            // state is not touched.
            action->setChecked(highlightArea);
            break;
        case kInvalidData:
            action->setChecked(viewSetting.invalidDataDisplay != 0);
            break;
        default:
            action->setEnabled(hasChannel);
            break;
        }
    }
    // The box follows the same rule as the default case in the switch above.
    if (m_pageBox)
        m_pageBox->setEnabled(hasChannel);
}

void WndDataTable::PostCommand(unsigned int id)
{
    // Queued, so the command runs after the current event has been handled.
    QMetaObject::invokeMethod(this, [this, id] { OnCommand(id); }, Qt::QueuedConnection);
}

bool WndDataTable::OnCommand(unsigned int id)
{
    const bool hasChannel = m_list->HasChannel();
    switch (id) {
    case kSaveCsv:
        if (IAppServices* services = GetAppServices())
            if (CCmdTarget* frame = services->GetMainFrameCmdTarget())
                QMetaObject::invokeMethod(this, [frame] { frame->OnCommand(kSaveCsv); }, Qt::QueuedConnection);
        return true;
    case kCopy:
        if (hasChannel) {
            m_list->setFocus();
            m_list->PostCommand(kCopy);
        }
        // Copy, find and save return early because they change nothing that UpdateCommandStates
        // shows.
        return true;
    case kSetup:
        GuardEntry([this] { OnSetup(); });
        break;
    case kFirstPage:
    case kPreviousPage:
    case kNextPage:
    case kLastPage:
    case kPageBox: {
        if (!hasChannel)
            return true;
        WaitCursor wait;
        const int count = GetPageCount();
        if (id == kFirstPage)
            ShowPageIfChanged(count >= 1 ? 0 : count - 1);
        else if (id == kPreviousPage)
            GoToPage(currentPage - 1);
        else if (id == kNextPage)
            GoToPage(currentPage + 1);
        else if (id == kLastPage)
            GoToPage(count - 1);
        else
            GoToPage(std::max(0, LeadingNumber(m_pageBox->text()) - 1));
        break;
    }
    case kFind:
        if (hasChannel) {
            m_find->show();
            m_find->raise();
            m_find->activateWindow();
        }
        return true;
    case kHighlight:
        ToggleHighlightArea();
        break;
    case kInvalidData:
        ToggleInvalidData();
        break;
    default:
        return false;
    }
    UpdateCommandStates();
    return true;
}

int WndDataTable::GetPageCount() const
{
    const AppModel* model = FindAppModel();
    // No model means no pages.
    return model ? model->dataTable.GetPageCount() : 0;
}

void WndDataTable::GoToPage(int page)
{
    const int count = GetPageCount();
    // The page is clamped to the existing range. With 5 pages, 7 becomes 4 and -1 becomes 0.
    ShowPageIfChanged(std::min(std::max(page, 0), count - 1));
}

void WndDataTable::ShowPageIfChanged(int page)
{
    if (page != currentPage) {
        currentPage = page;
        m_list->ShowPage(page);
    }
    // The sync steps run even when the page is unchanged, so a typed value is replaced by "n / m"
    // again.
    UpdatePageBox();
    m_find->SyncWithPage();
    UpdateGraphHighlight();
    UpdateCommandStates();
}

void WndDataTable::UpdatePageBox()
{
    if (!m_pageBox)
        return;
    const int count = GetPageCount();
    // The box is 1-based and empty when there are no pages.
    m_pageBox->setText(count >= 1 ? QStringLiteral("%1 / %2").arg(currentPage + 1).arg(count) : QString());
}

void WndDataTable::UpdateGraphHighlight()
{
    // The list is empty for a moment while it refills a page (its scroll bar reports that too):
    // only a table without pages takes the pane back to the first page.
    if (m_list->GetItemCount() == 0) {
        if (GetPageCount() == 0)
            currentPage = 0;
        return;
    }
    const std::span<const double> times = m_list->GetPageTimes();
    const int rows = int(times.size());
    const int info = m_list->GetInfoRowCount();
    // The list starts with info rows above the data rows, so item indices are shifted down by
    // their count. With 3 info rows, a top index of 0 gives top 0.
    const int top = std::max(m_list->GetTopIndex(), info) - info;
    // Last visible item, minus the info rows. With top index 0, 20 rows per view and 103 items,
    // bottom is 20 − 1 − 3 = 16.
    const int bottom = std::min(m_list->GetTopIndex() + std::max(m_list->GetCountPerPage(), 1), m_list->GetItemCount()) - 1 - info;
    double visibleFirst = 0;
    double visibleLast = 0;
    if (rows > 0 && top <= bottom && top < rows) {
        // The rows shown in display order; their span on the time axis whatever the order.
        const auto at = [&](int row) { return times[std::size_t(reverseOrder ? rows - 1 - row : row)]; };
        visibleFirst = std::min(at(top), at(std::min(bottom, rows - 1)));
        visibleLast = std::max(at(top), at(std::min(bottom, rows - 1)));
    }
    if (m_graph)
        m_graph->SetHighlightTimes(rows > 0 ? times.front() : 0.0, rows > 0 ? times.back() : 0.0, visibleFirst,
                                   visibleLast);
}

void WndDataTable::ToggleHighlightArea()
{
    highlightArea = !highlightArea;
    if (m_graph)
        m_graph->SetHighlightVisible(highlightArea);
    // Saved at once, so the toggle survives a restart.
    SaveSettings();
}

void WndDataTable::ToggleInvalidData()
{
    viewSetting.invalidDataDisplay = viewSetting.invalidDataDisplay != 0 ? 0 : 1;
    // The cells are refreshed so that invalid samples are drawn the new way.
    m_list->Refresh();
    m_list->setFocus();
    SaveSettings();
}

void WndDataTable::OnVisibilityChanged(bool visible)
{
    m_visible = visible;
    if (m_graph)
        m_graph->SetHighlightVisible(visible && highlightArea);
    // Catches up on a refresh that RefreshAll deferred while the pane was hidden.
    if (visible && m_pendingRefresh)
        Rebuild();
}

void WndDataTable::RefreshAll()
{
    if (m_visible)
        Rebuild();
    else
        m_pendingRefresh = true;
}

void WndDataTable::RefreshIfChannelsChanged()
{
    // Skipped when a rebuild is already pending, or when the list was already built from the
    // current channels.
    if (!m_pendingRefresh && !m_list->IsBuiltFrom(GetAppModel().channels))
        RefreshAll();
}

void WndDataTable::Rebuild()
{
    WaitCursor wait;
    // Cleared first, so a refresh requested during the rebuild is not lost.
    m_pendingRefresh = false;
    m_list->Refresh();
    const int count = GetPageCount();
    // A shrunken table moves to its new last page. With no pages, currentPage is left as it is.
    if (count > 0 && currentPage >= count) {
        currentPage = count - 1;
        m_list->ShowPage(currentPage);
    }
    UpdatePageBox();
    m_find->SyncWithPage();
    UpdateGraphHighlight();
    UpdateCommandStates();
}

bool WndDataTable::OnSetup()
{
    AppModel& model = GetAppModel();
    DlgDataTableSetup dialog(this);
    dialog.items = items;
    dialog.elapsedTime = elapsedTime;
    dialog.reverseOrder = reverseOrder;
    dialog.specifyNumber = pageSetting.specifyNumber;
    dialog.unit = pageSetting.unit;
    dialog.rowsPerPage = pageSetting.rowsPerPage;
    dialog.secondsPerPage = pageSetting.secondsPerPage;
    dialog.alarmMarking = viewSetting.alarmMarking != 0;
    dialog.upper = viewSetting.upper;
    dialog.lower = viewSetting.lower;
    // When runSetup is set, it decides the result in place of the modal exec.
    const bool accepted = runSetup ? runSetup(dialog) : dialog.exec() == QDialog::Accepted;
    if (!accepted)
        return false;
    // The flags are set outside the command history; the document keeps them.
    bool choicesChanged = false;
    // Channels and checks are paired by index, up to the shorter of the two lists.
    for (std::size_t i = 0; i < model.channels.size() && i < dialog.checks.size(); ++i) {
        choicesChanged = choicesChanged || (model.channels[i]->visibleDataTable != 0) != (dialog.checks[i] != 0);
        model.channels[i]->visibleDataTable = dialog.checks[i];
    }
    if (choicesChanged)
        model.SetModifiedOutsideHistory();
    items = dialog.items;
    elapsedTime = dialog.elapsedTime;
    reverseOrder = dialog.reverseOrder;
    pageSetting.specifyNumber = dialog.specifyNumber;
    pageSetting.unit = dialog.unit;
    pageSetting.rowsPerPage = dialog.rowsPerPage;
    pageSetting.secondsPerPage = dialog.secondsPerPage;
    viewSetting.alarmMarking = dialog.alarmMarking ? 1 : 0;
    viewSetting.upper = dialog.upper;
    viewSetting.lower = dialog.lower;
    // New options can change the paging, so the view restarts at the first page.
    currentPage = 0;
    SaveSettings();
    m_list->Refresh();
    UpdatePageBox();
    UpdateGraphHighlight();
    m_find->SyncWithPage();
    // The channel table shows the data-table flags.
    PaneRefresh().RefreshChannels();
    return true;
}

void WndDataTable::LoadSettings()
{
    using namespace vngApp;
    const std::vector<int> widths = StoredList(GetProfileString(kSection, QStringLiteral("LcWidths"), QString()), kInfoItemCount);
    const std::vector<int> visibles = StoredList(GetProfileString(kSection, QStringLiteral("LcVisibles"), QString()), kInfoItemCount);
    const std::vector<int> orders = StoredList(GetProfileString(kSection, QStringLiteral("LcOrders"), QString()), kInfoItemCount);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Each stored list is applied only when StoredList accepted it whole; otherwise the
        // defaults from DefaultItems remain.
        if (!widths.empty())
            items[i].width = widths[i];
        if (!visibles.empty())
            items[i].visible = visibles[i] != 0;
        if (!orders.empty())
            items[i].order = orders[i];
    }
    elapsedTime = GetProfileInt(kSection, QStringLiteral("ElapsedTime"), 0) != 0;
    reverseOrder = GetProfileInt(kSection, QStringLiteral("ReverseOrder"), 0) != 0;
    // A missing value defaults to paging by row count.
    pageSetting.specifyNumber = GetProfileInt(kSection, QStringLiteral("SpecifyNumber"), 1) != 0;
    DecodePageUnitInfo(GetProfileBinary(kSection, QStringLiteral("SpecifyNumberInfo")), pageSetting.unit,
                       pageSetting.rowsPerPage, pageSetting.secondsPerPage);
    // Rows outside the options dialog's range would give a table without pages.
    if (pageSetting.rowsPerPage < kRowsMin || pageSetting.rowsPerPage > kRowsMax)
        pageSetting.rowsPerPage = kDefaultRows;
    viewSetting.alarmMarking = GetProfileInt(kSection, QStringLiteral("ShowAlarm"), 0) != 0 ? 1 : 0;
    for (const auto& [name, setting] : {std::pair{QStringLiteral("UpperWarningInfo"), &viewSetting.upper},
                                        std::pair{QStringLiteral("LowerWarningInfo"), &viewSetting.lower}}) {
        const QByteArray record = GetProfileBinary(kSection, name);
        // A short alarm record is skipped, leaving that setting unchanged.
        if (WholeRecord(record))
            DecodeAlarmMarkSetting(record, *setting);
    }
    visibleAddedCh = GetProfileInt(kSection, QStringLiteral("VisibleAddedCh"), 0) != 0;
    viewSetting.invalidDataDisplay = GetProfileInt(kSection, QStringLiteral("VisibleInvalidData"), 0) != 0 ? 1 : 0;
    highlightArea = GetProfileInt(kSection, QStringLiteral("HighlightArea"), 0) != 0;
    if (m_graph)
        m_graph->SetHighlightVisible(highlightArea);
}

void WndDataTable::SaveSettings()
{
    using namespace vngApp;
    std::vector<int> widths;
    std::vector<int> visibles;
    std::vector<int> orders;
    for (const DataTableInfoItem& item : items) {
        widths.push_back(item.width);
        visibles.push_back(item.visible ? 1 : 0);
        orders.push_back(item.order);
    }
    // The lists are written in item order, matching how LoadSettings indexes them.
    WriteProfileString(kSection, QStringLiteral("LcWidths"), JoinNumbers(widths));
    WriteProfileString(kSection, QStringLiteral("LcVisibles"), JoinNumbers(visibles));
    WriteProfileString(kSection, QStringLiteral("LcOrders"), JoinNumbers(orders));
    WriteProfileInt(kSection, QStringLiteral("ElapsedTime"), elapsedTime ? 1 : 0);
    WriteProfileInt(kSection, QStringLiteral("ReverseOrder"), reverseOrder ? 1 : 0);
    WriteProfileInt(kSection, QStringLiteral("SpecifyNumber"), pageSetting.specifyNumber ? 1 : 0);
    WriteProfileBinary(kSection, QStringLiteral("SpecifyNumberInfo"),
                       EncodePageUnitInfo(pageSetting.unit, pageSetting.rowsPerPage, pageSetting.secondsPerPage));
    WriteProfileInt(kSection, QStringLiteral("ShowAlarm"), viewSetting.alarmMarking != 0 ? 1 : 0);
    WriteProfileBinary(kSection, QStringLiteral("UpperWarningInfo"), EncodeAlarmMarkSetting(viewSetting.upper));
    WriteProfileBinary(kSection, QStringLiteral("LowerWarningInfo"), EncodeAlarmMarkSetting(viewSetting.lower));
    WriteProfileInt(kSection, QStringLiteral("VisibleAddedCh"), visibleAddedCh ? 1 : 0);
    WriteProfileInt(kSection, QStringLiteral("VisibleInvalidData"), viewSetting.invalidDataDisplay != 0 ? 1 : 0);
    WriteProfileInt(kSection, QStringLiteral("HighlightArea"), highlightArea ? 1 : 0);
}
