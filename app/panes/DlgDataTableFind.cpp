/*
 * Runs a modeless find window for the data-table pane, with eight condition boxes, three editable
 * combos with histories, and search, previous and next buttons. Search records the histories,
 * collects the hits over the shown channels' samples, sorts them by time, gives each a page and
 * picks a starting hit from the pane's current page. ShowCurrent then moves the pane to that page,
 * and SyncWithPage maps the page's hits onto rows and marks their cells. The settings load in the
 * constructor and are saved on hide and on destruction, and closing only hides the window.
 */
#include "app/panes/DlgDataTableFind.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppProfile.h"
#include "app/core/AppStuff.h"
#include "app/core/ParseQuotedList.h"
#include "app/core/ResourceDll.h"
#include "app/panes/LCDataTable.h"
#include "app/panes/WndDataTable.h"
#include "core/graph/ChSampleRange.h"
#include "core/base/TextConv.h"
#include "core/io/StringUtils.h"
#include "platform/widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

namespace {

constexpr unsigned int kDialogId = 497;
const QString kSection = QStringLiteral("Settings\\DlgDataTableFind");
// Greater, less and limit conditions need the value to differ by more than this. A value within
// 1e-12 of the threshold is therefore no hit.
constexpr double kTolerance = 1e-12;
// IsInvalid treats this value, besides DBL_MAX, as a cell without a value.
const double kEmptyCell = std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFE});

// These are indexed by condition. The first three entries pair, in the same order, with the three
// combos and their history keys.
constexpr int kCheckIds[DlgDataTableFind::kConditions] = {366, 347, 353, 354, 356, 348, 346, 352};
const char* const kCheckValues[DlgDataTableFind::kConditions] = {
    "CkString", "CkGtValue", "CkLtValue", "CkMaxValue", "CkMinValue", "CkInvalidValue", "CkGtUpperValue", "CkLtLowerValue"};
constexpr int kComboIds[3] = {337, 330, 333};
const char* const kHistoryValues[3] = {"CbStrings", "CbGtValue", "CbLtValue"};

bool IsInvalid(double value)
{
    return value == DBL_MAX || value == kEmptyCell;
}

}  // namespace

DlgDataTableFind::DlgDataTableFind(WndDataTable* pane)
    : QDialog(pane, Qt::Dialog), m_pane(pane), m_list(pane->GetList())
{
    setObjectName(QStringLiteral("DlgDataTableFind"));
    setModal(false);
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    const auto text = [&](int id) { return texts ? texts->ControlText(id) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());

    auto* group = new QGroupBox(texts ? texts->ControlText(QStringLiteral("group")) : QString(), this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kConditions; ++i) {
        auto* check = new QCheckBox(text(kCheckIds[i]), group);
        check->setObjectName(QString::number(kCheckIds[i]));
        m_checks[std::size_t(i)] = check;
        // The public conditions entry is written at once, so CanSearch and SaveSettings see the
        // toggle.
        connect(check, &QCheckBox::toggled, this, [this, i](bool on) {
            conditions[std::size_t(i)] = on ? 1 : 0;
            UpdateButtons();
        });
        grid->addWidget(check, i, 0);
        if (i < 3) {
            auto* combo = new QComboBox(group);
            combo->setEditable(true);
            combo->setObjectName(QString::number(kComboIds[i]));
            combo->setMinimumWidth(160);
            m_combos[std::size_t(i)] = combo;
            // Combo 0 edits searchText, combo 1 greaterText and combo 2 lessText.
            QString* field = i == 0 ? &searchText : i == 1 ? &greaterText : &lessText;
            connect(combo, &QComboBox::currentTextChanged, this, [this, field](const QString& value) {
                // While FillCombos rebuilds the combos, their change signals must not overwrite
                // the fields.
                if (m_filling)
                    return;
                *field = value;
                UpdateButtons();
            });
            grid->addWidget(combo, i, 1);
        }
    }
    m_search = new QPushButton(text(301), this);
    m_search->setObjectName(QStringLiteral("301"));
    m_next = new QPushButton(text(312), this);
    m_next->setObjectName(QStringLiteral("312"));
    m_previous = new QPushButton(text(313), this);
    m_previous->setObjectName(QStringLiteral("313"));
    auto* cancel = new QPushButton(text(2), this);
    cancel->setObjectName(QStringLiteral("2"));
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("608"));
    for (QPushButton* button : {m_search, m_next, m_previous, cancel})
        button->setAutoDefault(false);
    connect(m_search, &QPushButton::clicked, this, [this] { GuardEntry([this] { Search(); }); });
    connect(m_next, &QPushButton::clicked, this, [this] { GuardEntry([this] { Next(); }); });
    connect(m_previous, &QPushButton::clicked, this, [this] { GuardEntry([this] { Previous(); }); });
    connect(cancel, &QPushButton::clicked, this, &DlgDataTableFind::reject);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(m_search);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_counter, 1);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // Conditions must load before the boxes are checked. Each setChecked fires toggled, which
    // rewrites the same value and calls UpdateButtons, and the buttons already exist at that
    // point.
    LoadSettings();
    RestorePosition();
    for (int i = 0; i < kConditions; ++i)
        m_checks[std::size_t(i)]->setChecked(conditions[std::size_t(i)] != 0);
    FillCombos();
    UpdateButtons();
}

DlgDataTableFind::~DlgDataTableFind()
{
    SaveSettings();
}

void DlgDataTableFind::FillCombos()
{
    m_filling = true;
    const QStringList* histories[3] = {&stringHistory, &greaterHistory, &lessHistory};
    QString* fields[3] = {&searchText, &greaterText, &lessText};
    for (int i = 0; i < 3; ++i) {
        QComboBox* combo = m_combos[std::size_t(i)];
        combo->clear();
        combo->addItems(*histories[i]);
        *fields[i] = histories[i]->isEmpty() ? QString() : histories[i]->front();
        combo->setCurrentIndex(histories[i]->isEmpty() ? -1 : 0);
        combo->setEditText(*fields[i]);
    }
    m_filling = false;
}

bool DlgDataTableFind::CanSearch() const
{
    // At least one condition must be on. The string condition needs non-empty text, and greater
    // and less need numeric text.
    const bool any = std::any_of(conditions.begin(), conditions.end(), [](int on) { return on != 0; });
    return any && (conditions[kString] == 0 || !searchText.isEmpty())
           && (conditions[kGreater] == 0 || IsNumericText(greaterText))
           && (conditions[kLess] == 0 || IsNumericText(lessText));
}

void DlgDataTableFind::UpdateButtons()
{
    m_search->setEnabled(CanSearch());
    m_next->setEnabled(!m_hits.empty());
    m_previous->setEnabled(!m_hits.empty());
    m_counter->setText(GetCounterText());
}

QString DlgDataTableFind::GetCounterText() const
{
    // Example: m_current 2 with 10 hits shows "3 / 10". No current hit shows nothing.
    return m_current >= 0 ? QStringLiteral("%1 / %2").arg(m_current + 1).arg(m_hits.size()) : QString();
}

void DlgDataTableFind::Search()
{
    QStringList* histories[3] = {&stringHistory, &greaterHistory, &lessHistory};
    const QString fields[3] = {searchText, greaterText, lessText};
    for (int i = 0; i < 3; ++i) {
        if (conditions[std::size_t(i)] == 0)
            continue;
        // Move to front without duplicates, for enabled conditions only. Example: [a, b, c]
        // searched with b becomes [b, a, c], then it is cut to kHistoryMax.
        histories[i]->removeAll(fields[i]);
        histories[i]->prepend(fields[i]);
        while (histories[i]->size() > kHistoryMax)
            histories[i]->removeLast();
    }
    FillCombos();
    // FillCombos takes the first entries, which are the texts searched for; the others stay.
    searchText = fields[0];
    greaterText = fields[1];
    lessText = fields[2];
    // Before the hits are dropped, the current hit's cell gets its remembered kind back.
    if (m_current >= 0 && m_hits[std::size_t(m_current)].row >= 0) {
        const DataTableFindResult& hit = m_hits[std::size_t(m_current)];
        m_list->SetCellKind(hit.row, hit.column, hit.previousKind);
    }
    m_hits.clear();
    m_current = -1;
    CollectHits();
    const DataTable& table = GetAppModel().dataTable;
    for (DataTableFindResult& hit : m_hits)
        hit.page = std::max(table.FindPage(hit.time), 0);
    if (!m_hits.empty()) {
        const int page = m_pane->currentPage;
        // In time order the first hit on or after the current page is chosen, or hit 0 when none
        // is. Newest first, the last hit with page ≥ the current page is chosen, else 0.
        if (!m_pane->reverseOrder) {
            const auto found = std::find_if(m_hits.begin(), m_hits.end(),
                                            [page](const DataTableFindResult& hit) { return hit.page >= page; });
            m_current = found == m_hits.end() ? 0 : int(found - m_hits.begin());
        } else {
            m_current = 0;
            for (int i = int(m_hits.size()) - 1; i >= 0; --i) {
                if (m_hits[std::size_t(i)].page >= page) {
                    m_current = i;
                    break;
                }
            }
        }
        ShowCurrent();
    }
    UpdateButtons();
    // The buttons are updated before the not-found message shows.
    if (m_hits.empty())
        ShowMessage(QString(), LoadResString(kNotFound), this);
}

void DlgDataTableFind::CollectHits()
{
    const bool newestFirst = m_pane->reverseOrder;
    // Thresholds are parsed only for enabled conditions.
    const double greater = conditions[kGreater] ? ParseCDouble(greaterText) : 0.0;
    const double less = conditions[kLess] ? ParseCDouble(lessText) : 0.0;
    const auto& channels = m_list->GetShownChannels();
    for (int i = 0; i < int(channels.size()); ++i) {
        const AppCh& channel = *channels[std::size_t(i)];
        const double maximum = channel.GetValueMax();
        const double minimum = channel.GetValueMin();
        // Maximum and minimum apply only to channels whose extreme is a valid value.
        const bool useMaximum = conditions[kMaximum] && !IsInvalid(maximum);
        const bool useMinimum = conditions[kMinimum] && !IsInvalid(minimum);
        const bool useUpper = conditions[kAboveUpper] && channel.HasUpperLimit();
        const bool useLower = conditions[kBelowLower] && channel.HasLowerLimit();
        const double upper = useUpper ? channel.GetScaledUpperLimit() : 0.0;
        const double lower = useLower ? channel.GetScaledLowerLimit() : 0.0;
        channel.GetSamples(0.0, DBL_MAX, 0, 0).ForEach([&](const vngGraph::ChSample& sample) {
            const double value = sample.value;
            // An exact maximum or minimum match wins first. An invalid value is then a hit only
            // through the invalid condition and never reaches the threshold or string tests.
            bool hit = (useMaximum && value == maximum) || (useMinimum && value == minimum);
            if (!hit && IsInvalid(value)) {
                hit = conditions[kInvalid] != 0;
            } else if (!hit) {
                hit = (conditions[kGreater] && value > greater && std::fabs(value - greater) > kTolerance)
                      || (conditions[kLess] && value < less && std::fabs(value - less) > kTolerance)
                      || (useUpper && value > upper && std::fabs(value - upper) > kTolerance)
                      || (useLower && value < lower && std::fabs(value - lower) > kTolerance)
                      || (conditions[kString] && FormatChValue(channel, value).contains(searchText));
            }
            if (hit)
                m_hits.push_back({i, sample.time, 0, -1, -1, 0});
        });
    }
    // By time; at one time by channel, from the right when the newest rows come first.
    std::stable_sort(m_hits.begin(), m_hits.end(), [newestFirst](const DataTableFindResult& a, const DataTableFindResult& b) {
        if (a.time != b.time)
            return a.time < b.time;
        return newestFirst ? a.channel > b.channel : a.channel < b.channel;
    });
}

void DlgDataTableFind::ShowCurrent()
{
    const DataTableFindResult& hit = m_hits[std::size_t(m_current)];
    m_pane->currentPage = -1;
    m_pane->GoToPage(hit.page);
    SyncWithPage();
    // A row of -1 means the hit's time lies past the page's last time.
    if (m_hits[std::size_t(m_current)].row >= 0)
        m_list->EnsureVisible(m_hits[std::size_t(m_current)].row);
    m_pane->UpdateGraphHighlight();
    m_list->viewport()->update();
}

void DlgDataTableFind::Step(int direction)
{
    if (m_hits.empty())
        return;
    // Display order runs against the hit order when the newest rows come first.
    const int step = m_pane->reverseOrder ? -direction : direction;
    const int count = int(m_hits.size());
    // Wraps both ways. Example: 5 hits, current 0, step -1 gives ((-1 % 5) + 5) % 5 = 4.
    m_current = ((m_current + step) % count + count) % count;
    ShowCurrent();
    UpdateButtons();
}

void DlgDataTableFind::Next()
{
    Step(1);
}

void DlgDataTableFind::Previous()
{
    Step(-1);
}

void DlgDataTableFind::SyncWithPage()
{
    if (m_hits.empty())
        return;
    const int page = m_pane->currentPage;
    const std::span<const double> times = m_list->GetPageTimes();
    const int rows = int(times.size());
    const int info = m_list->GetInfoRowCount();
    // The hits of a page lie together in time order; pages run backwards in time when the
    // newest rows come first.
    const bool newestFirst = m_pane->reverseOrder;
    const auto before = [newestFirst](const DataTableFindResult& hit, int p) { return newestFirst ? hit.page > p : hit.page < p; };
    const auto after = [newestFirst](int p, const DataTableFindResult& hit) { return newestFirst ? p > hit.page : p < hit.page; };
    // The page's hits form one contiguous run, found by two binary searches with comparisons
    // mirrored when newest first.
    const auto first = std::lower_bound(m_hits.begin(), m_hits.end(), page, before);
    const auto last = std::upper_bound(first, m_hits.end(), page, after);
    for (auto it = first; it != last; ++it) {
        DataTableFindResult& hit = *it;
        // lower_bound takes the first row whose time is at least the hit's time.
        const int index = int(std::lower_bound(times.begin(), times.end(), hit.time) - times.begin());
        if (index >= rows) {
            hit.row = -1;
            continue;
        }
        // Rows are flipped when newest first and shifted below the info rows. Example: 20 rows, 2
        // info rows, index 3 gives 20 − 1 − 3 + 2 = 18.
        hit.row = (newestFirst ? rows - 1 - index : index) + info;
        hit.column = hit.channel + 1;
        const int kind = m_list->GetCellKind(hit.row, hit.column);
        // A cell already marked keeps its earlier remembered kind, so returning to a page does not
        // lose the original.
        if (kind != kCellFound && kind != kCellCurrentFound)
            hit.previousKind = kind;
        m_list->SetCellKind(hit.row, hit.column, kCellFound);
    }
    if (m_current >= 0) {
        const DataTableFindResult& current = m_hits[std::size_t(m_current)];
        // The current-hit mark goes on only when the current hit is on the shown page and was
        // found there.
        if (current.page == page && current.row >= 0)
            m_list->SetCellKind(current.row, current.column, kCellCurrentFound);
    }
}

void DlgDataTableFind::reject()
{
    SaveSettings();
    hide();
}

void DlgDataTableFind::closeEvent(QCloseEvent* event)
{
    // Closing becomes a reject, so the window is only hidden and keeps its hits for reuse.
    event->ignore();
    reject();
}

void DlgDataTableFind::StorePosition()
{
    // A hidden window keeps the last recorded position.
    if (isVisible())
        windowPos = QStringLiteral("%1,%2").arg(frameGeometry().left()).arg(frameGeometry().top());
}

void DlgDataTableFind::RestorePosition()
{
    // Anything other than "x,y" leaves the default placement.
    const QStringList parts = windowPos.split(u',');
    if (parts.size() != 2)
        return;
    // sizeHint stands for the frame size, since the window has not been shown yet.
    QRect frame(QPoint(parts[0].toInt(), parts[1].toInt()), sizeHint());
    const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Kept inside the work area: a left or top edge outside moves in, else the far edge.
    if (screen)
        frame = FitFrameInto(frame, screen->availableGeometry());
    move(frame.topLeft());
}

void DlgDataTableFind::LoadSettings()
{
    using namespace vngApp;
    for (int i = 0; i < kConditions; ++i)
        conditions[std::size_t(i)] = GetProfileInt(kSection, QString::fromLatin1(kCheckValues[i]), 0) != 0 ? 1 : 0;
    QStringList* histories[3] = {&stringHistory, &greaterHistory, &lessHistory};
    for (int i = 0; i < 3; ++i) {
        const QString text = GetProfileString(kSection, QString::fromLatin1(kHistoryValues[i]), QString());
        qsizetype pos = 0;
        ParseQuotedList(*histories[i], text, pos);  // the entries before a fault stay
    }
    windowPos = GetProfileString(kSection, QStringLiteral("WndPos"), QString());
}

void DlgDataTableFind::SaveSettings()
{
    using namespace vngApp;
    // The position is recorded first, so it is written with the rest.
    StorePosition();
    for (int i = 0; i < kConditions; ++i)
        WriteProfileInt(kSection, QString::fromLatin1(kCheckValues[i]), conditions[std::size_t(i)]);
    const QStringList* histories[3] = {&stringHistory, &greaterHistory, &lessHistory};
    for (int i = 0; i < 3; ++i)
        WriteProfileString(kSection, QString::fromLatin1(kHistoryValues[i]), FormatQuotedList(*histories[i]));
    WriteProfileString(kSection, QStringLiteral("WndPos"), windowPos);
}
