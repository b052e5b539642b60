/*
 * Builds the data-table pane's options dialog and its channel list. The list (LCSelDataTableCh)
 * keeps a copy of the information items, makes one column per item and one checked row per
 * application channel, and GetItems writes the header's widths, order and visibility back into
 * that copy. The dialog creates its controls in the constructor and registers each with its id in
 * m_controls for Control. It fills the controls from its public fields on first show, and its
 * click handlers write straight back into those fields. accept gathers the list, the check states,
 * the texts and the row count into the fields, which the caller reads after OK.
 */
#include "app/panes/DlgDataTableSetup.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "platform/draw/CDC.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Resource ids of the dialog's texts and of the strings used by the list's header menu.
constexpr unsigned int kDlgDataTableSetupDialogId = 498;
constexpr unsigned int kStringColumnMenu = 2275;
constexpr unsigned int kStringShowAll = 2276;
constexpr unsigned int kStringHideAll = 2105;
constexpr unsigned int kStringReset = 2269;
// A column shown again narrower than this gets its default width back in ToggleColumn.
constexpr int kMinShownWidth = 5;

// A colour sample: filled with its colour and framed in 3-D, top and left black, bottom and
// right dark blue.
class ColorSample : public QWidget {
public:
    // Only a pointer to the colour is kept, so each repaint shows whatever the field holds at that
    // moment; the pointed-to colour must outlive the sample.
    ColorSample(const COLORREF* color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedSize(36, 16); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = rect();
        // The fill comes first, then the frame lines are drawn over its edges.
        painter.fillRect(r, ToQColor(*m_color));
        painter.setPen(ToQColor(0x000000));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(ToQColor(0x804000));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }

private:
    const COLORREF* m_color;
};

}  // namespace

// The channel list.

LCSelDataTableCh::LCSelDataTableCh(QWidget* parent) : PUListCtrl(parent)
{
    // The dialog registers the list under id 420 itself, without its named helper, so the object
    // name is set here instead.
    setObjectName(QStringLiteral("420"));
    headerMenuEnabled = 1;
    columnMenuCaption = LoadResString(kStringColumnMenu);
    showAllText = LoadResString(kStringShowAll);
    hideAllText = LoadResString(kStringHideAll);
    resetText = LoadResString(kStringReset);
    resetQuestion = LoadResString(kResetQuestion);
}

void LCSelDataTableCh::Init(const std::vector<DataTableInfoItem>& items)
{
    // The list works on its own copy, so the caller's vector is not changed until it takes the
    // result of GetItems.
    m_items = items;
    SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    if (IAppServices* services = GetAppServices())
        setFont(services->GetUIFont());
    EnableMultipleSort(false);
    PUHeaderCtrl& header = GetPUHeader();
    // Column k belongs to item k, and the column starts visible or hidden as the item says.
    for (int k = 0; k < int(m_items.size()); ++k) {
        InsertColumn(k, m_items[std::size_t(k)].label, LVCFMT_LEFT, m_items[std::size_t(k)].width);
        header.SetColumnVisible(k, m_items[std::size_t(k)].visible);
    }
    // The header's order: the columns by their items' orders.
    std::vector<int> order(m_items.size());
    for (int k = 0; k < int(m_items.size()); ++k)
        order[std::size_t(k)] = k;
    // stable_sort keeps items of equal order in index order. Example: orders {0,2,1} give the
    // array {0,2,1}, and orders {1,0,0} give {1,2,0}.
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_items[std::size_t(a)].order < m_items[std::size_t(b)].order; });
    header.SetOrderArray(order);
    header.SetColumnOrderLocked(0);
    header.SetColumnHideLocked(0);
    // Without a model the list keeps its columns but has no rows.
    if (const AppModel* model = FindAppModel()) {
        for (int r = 0; r < int(model->channels.size()); ++r) {
            const AppCh& channel = *model->channels[std::size_t(r)];
            InsertItem(r, FormatChNumber(channel));
            // k starts at 1 because column 0 already holds the channel number set by InsertItem.
            for (int k = 1; k < int(m_items.size()); ++k) {
                QString cell;
                FormatChCellText(k, nullptr, &cell, &channel, nullptr);
                SetItemText(r, k, cell);
            }
            // Each row's item data records its index in model->channels.
            SetItemData(r, quintptr(r));
            SetCheck(r, channel.visibleDataTable != 0);
        }
    }
}

std::vector<DataTableInfoItem> LCSelDataTableCh::GetItems()
{
    PUHeaderCtrl& header = GetPUHeader();
    const std::vector<int> order = header.GetOrderArray();
    // The order array lists column indexes by display position, so each item's order becomes the
    // position where its column shows; indexes past the items are skipped. Example: the array
    // {0,2,1} gives items 0, 1 and 2 the orders 0, 2 and 1.
    for (int position = 0; position < int(order.size()); ++position)
        if (std::size_t(order[std::size_t(position)]) < m_items.size())
            m_items[std::size_t(order[std::size_t(position)])].order = position;
    for (int k = 0; k < int(m_items.size()) && k < int(header.columns.size()); ++k) {
        DataTableInfoItem& item = m_items[std::size_t(k)];
        item.visible = header.columns[std::size_t(k)].visible != 0;
        // A hidden column keeps the width the header saved for it rather than the list's current
        // width.
        item.width = item.visible ? GetColumnWidth(k) : header.columns[std::size_t(k)].savedWidth;
    }
    return m_items;
}

void LCSelDataTableCh::ToggleColumn(int column)
{
    // Columns outside the items are ignored.
    if (column < 0 || column >= int(m_items.size()))
        return;
    PUHeaderCtrl& header = GetPUHeader();
    // Flips the column's current visibility in the header and records the result in the item.
    const bool show = header.columns[std::size_t(column)].visible == 0;
    header.SetColumnVisible(column, show);
    m_items[std::size_t(column)].visible = show;
    // Example: a column at width 3 is below 5, so it is widened to its default width when shown
    // again.
    if (show && GetColumnWidth(column) < kMinShownWidth) {
        SetColumnWidth(column, m_items[std::size_t(column)].defaultWidth);
        m_items[std::size_t(column)].width = m_items[std::size_t(column)].defaultWidth;
    }
}

bool LCSelDataTableCh::ConfirmResetColumns()
{
    // Asked with an empty title; the answer decides whether ResetColumns runs.
    return ShowConfirm(QString(), resetQuestion, this);
}

void LCSelDataTableCh::ResetColumns()
{
    PUHeaderCtrl& header = GetPUHeader();
    std::vector<int> order;
    for (int k = 0; k < int(m_items.size()); ++k) {
        DataTableInfoItem& item = m_items[std::size_t(k)];
        // Each column is made visible before its width is set and only then given its default
        // visibility, so the default width is applied while the column shows.
        header.SetColumnVisible(k, true);
        SetColumnWidth(k, item.defaultWidth);
        header.SetColumnVisible(k, item.defaultVisible);
        item.width = item.defaultWidth;
        item.visible = item.defaultVisible;
        item.order = k;
        order.push_back(k);
    }
    // The display order goes back to index order, matching the orders 0 to n-1 just stored.
    header.SetOrderArray(order);
}

// The dialog.

const std::array<std::pair<int, unsigned int>, 14>& DlgDataTableSetup::CBSpeifyTime::Choices()
{
    // Fill adds these pairs in this order, so a choice's combo index equals its array index.
    static const std::array<std::pair<int, unsigned int>, 14> choices{{
        {60, 2005}, {120, 2007}, {300, 2010}, {600, 2000}, {900, 2002}, {1800, 2008}, {3600, 2004},
        {7200, 2006}, {14400, 2009}, {21600, 2011}, {43200, 2001}, {86400, 2003}, {-1, 2316}, {-2, 2315},
    }};
    return choices;
}

void DlgDataTableSetup::CBSpeifyTime::Fill(int seconds)
{
    clear();
    int selected = -1;
    for (const auto& [choice, stringId] : Choices()) {
        // count() before addItem is the index the new entry will get. Example: 3600 is the seventh
        // pair, so it is selected at index 6.
        if (choice == seconds)
            selected = count();
        addItem(LoadResString(stringId), choice);
    }
    // A value that matches no choice, such as 1000, leaves the selection at -1.
    setCurrentIndex(selected);
}

int DlgDataTableSetup::CBSpeifyTime::GetSeconds() const
{
    return currentIndex() >= 0 ? currentData().toInt() : 3600;
}

DlgDataTableSetup::DlgDataTableSetup(QWidget* parent) : QDialog(parent), m_list(new LCSelDataTableCh(this))
{
    setObjectName(QStringLiteral("DlgDataTableSetup"));
    // Texts come from the dialog resource; without it every text and the title are empty.
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDlgDataTableSetupDialogId);
    const auto text = [&](int id) { return texts ? texts->ControlText(id) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());
    // Registers the widget under its id, so Control can find it later.
    const auto named = [this](int id, QWidget* widget) {
        widget->setObjectName(QString::number(id));
        m_controls.emplace_back(id, widget);
        return widget;
    };
    m_controls.emplace_back(420, m_list);

    m_elapsed = new QCheckBox(text(345), this);
    m_reverse = new QCheckBox(text(361), this);
    m_specify = new QCheckBox(text(365), this);
    m_byRows = new QRadioButton(text(448), this);
    m_byTime = new QRadioButton(text(449), this);
    m_rows = new QLineEdit(this);
    // The validator accepts 0 to 99999 while typing; the handlers below bring the value into
    // kRowsMin to kRowsMax.
    m_rows->setValidator(new QIntValidator(0, 99999, m_rows));
    m_rows->setFixedWidth(60);
    // Two stacked arrow buttons with no margin or spacing; they step the rows field by one.
    auto* upDown = new QWidget(this);
    auto* up = new QToolButton(upDown);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(upDown);
    down->setArrowType(Qt::DownArrow);
    auto* upDownLayout = new QVBoxLayout(upDown);
    upDownLayout->setContentsMargins(0, 0, 0, 0);
    upDownLayout->setSpacing(0);
    upDownLayout->addWidget(up);
    upDownLayout->addWidget(down);
    m_rowsUpDown = upDown;
    m_time = new CBSpeifyTime(this);
    m_alarm = new QCheckBox(text(363), this);
    for (const auto& [id, widget] : std::initializer_list<std::pair<int, QWidget*>>{
             {345, m_elapsed}, {361, m_reverse}, {365, m_specify}, {448, m_byRows}, {404, m_rows},
             {462, m_rowsUpDown}, {449, m_byTime}, {336, m_time}, {363, m_alarm}})
        named(id, widget);
    // Grouping the two radios makes rows and time mutually exclusive.
    auto* rowMode = new QButtonGroup(this);
    rowMode->addButton(m_byRows);
    rowMode->addButton(m_byTime);

    // Each side gets its 14 ids in the order BuildSide lists; the upper side's controls write into
    // upper and the lower side's into lower.
    BuildSide(m_upper, &upper, {470, 450, 452, 451, 406, 405, 472, 471, 369, 326, 378, 368, 325, 377});
    BuildSide(m_lower, &lower, {463, 433, 435, 434, 390, 389, 465, 464, 350, 305, 376, 349, 304, 375});
    auto* ok = new QPushButton(text(1), this);
    auto* cancel = new QPushButton(text(2), this);
    auto* help = new QPushButton(text(303), this);
    named(1, ok);
    named(2, cancel);
    named(303, help);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DlgDataTableSetup::accept);
    connect(cancel, &QPushButton::clicked, this, &DlgDataTableSetup::reject);

    // Layout.
    auto* pageRow = new QHBoxLayout();
    pageRow->addWidget(m_byRows);
    pageRow->addWidget(m_rows);
    pageRow->addWidget(m_rowsUpDown);
    pageRow->addSpacing(16);
    pageRow->addWidget(m_byTime);
    pageRow->addWidget(m_time);
    pageRow->addStretch();
    auto* sides = new QGridLayout();
    int row = 0;
    // Each side takes five grid rows: the label with "none", "before" and "after" each with their
    // text field and label, then the two colour rows. The lower side starts at row 5.
    for (Side* side : {&m_upper, &m_lower}) {
        sides->addWidget(side->labels[0], row, 0);
        sides->addWidget(side->none, row, 1);
        sides->addWidget(side->before, row + 1, 1);
        sides->addWidget(side->textBefore, row + 1, 2);
        sides->addWidget(side->labels[1], row + 1, 3);
        sides->addWidget(side->after, row + 2, 1);
        sides->addWidget(side->textAfter, row + 2, 2);
        sides->addWidget(side->labels[2], row + 2, 3);
        sides->addWidget(side->textColorOn, row + 3, 1);
        sides->addWidget(side->textColorButton, row + 3, 2, Qt::AlignLeft);
        sides->addWidget(side->textSample, row + 3, 3);
        sides->addWidget(side->backColorOn, row + 4, 1);
        sides->addWidget(side->backColorButton, row + 4, 2, Qt::AlignLeft);
        sides->addWidget(side->backSample, row + 4, 3);
        row += 5;
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_elapsed);
    layout->addWidget(m_reverse);
    layout->addWidget(m_specify);
    layout->addLayout(pageRow);
    layout->addWidget(m_alarm);
    layout->addLayout(sides);
    layout->addLayout(buttons);
    resize(640, 620);

    // Handlers.
    connect(m_specify, &QCheckBox::clicked, this, [this](bool on) {
        // The handlers update the public fields at once, and the Update functions read those
        // fields rather than the controls.
        specifyNumber = on;
        UpdatePageGroup();
    });
    connect(m_byRows, &QRadioButton::clicked, this, [this] {
        unit = 0;
        UpdatePageGroup();
    });
    connect(m_byTime, &QRadioButton::clicked, this, [this] {
        unit = 1;
        UpdatePageGroup();
    });
    connect(m_rows, &QLineEdit::textEdited, this, [this] {
        // Typing a value above kRowsMax, such as 2000, replaces it with 1500 and selects it.
        // Values below kRowsMin are left alone until editing ends.
        if (m_rows->text().toInt() > kRowsMax) {
            m_rows->setText(QString::number(kRowsMax));
            m_rows->selectAll();
        }
    });
    // TakeRows(true) raises a value below kRowsMin when the field loses focus or Enter is pressed.
    connect(m_rows, &QLineEdit::editingFinished, this, [this] { TakeRows(true); });
    connect(up, &QToolButton::clicked, this, [this] {
        // An empty field counts as 0, so the up arrow gives 1, which is clamped to 10.
        m_rows->setText(QString::number(std::clamp(m_rows->text().toInt() + 1, kRowsMin, kRowsMax)));
        TakeRows(true);
    });
    connect(down, &QToolButton::clicked, this, [this] {
        m_rows->setText(QString::number(std::clamp(m_rows->text().toInt() - 1, kRowsMin, kRowsMax)));
        TakeRows(true);
    });
    // Init's Fill fires this signal; because m_initialised is set only at the end of Init, that
    // fill cannot overwrite secondsPerPage. If no choice matches, secondsPerPage keeps the value
    // it was given.
    connect(m_time, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (m_initialised)
            secondsPerPage = m_time->GetSeconds();
    });
    connect(m_alarm, &QCheckBox::clicked, this, [this](bool on) {
        alarmMarking = on;
        UpdateAlarmGroup();
    });
}

DlgDataTableSetup::~DlgDataTableSetup() = default;

void DlgDataTableSetup::BuildSide(Side& side, AlarmMarkSetting* setting, const std::array<int, 14>& ids)
{
    // ids: label, none, before, after, text before, text after, two "を付ける", text-colour
    // switch, button, sample, back-colour switch, button, sample.
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDlgDataTableSetupDialogId);
    const auto text = [&](int id) { return texts ? texts->ControlText(id) : QString(); };
    const auto named = [this](int id, QWidget* widget) {
        widget->setObjectName(QString::number(id));
        m_controls.emplace_back(id, widget);
    };
    side.setting = setting;
    side.labels = {new QLabel(text(ids[0]), this), new QLabel(text(ids[6]), this), new QLabel(text(ids[7]), this)};
    named(ids[0], side.labels[0]);
    named(ids[6], side.labels[1]);
    named(ids[7], side.labels[2]);
    side.none = new QRadioButton(text(ids[1]), this);
    side.before = new QRadioButton(text(ids[2]), this);
    side.after = new QRadioButton(text(ids[3]), this);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* radio : {side.none, side.before, side.after})
        group->addButton(radio);
    side.textBefore = new QLineEdit(this);
    side.textAfter = new QLineEdit(this);
    for (QLineEdit* edit : {side.textBefore, side.textAfter})
        edit->setMaxLength(kAlarmTextMax);
    side.textColorOn = new QCheckBox(text(ids[8]), this);
    side.textColorButton = new QPushButton(text(ids[9]), this);
    // The samples point into *setting, so they show each colour that SetColor writes there.
    side.textSample = new ColorSample(&setting->textColor, this);
    side.backColorOn = new QCheckBox(text(ids[11]), this);
    side.backColorButton = new QPushButton(text(ids[12]), this);
    side.backSample = new ColorSample(&setting->backColor, this);
    named(ids[1], side.none);
    named(ids[2], side.before);
    named(ids[3], side.after);
    named(ids[4], side.textBefore);
    named(ids[5], side.textAfter);
    named(ids[8], side.textColorOn);
    named(ids[9], side.textColorButton);
    named(ids[10], side.textSample);
    named(ids[11], side.backColorOn);
    named(ids[12], side.backColorButton);
    named(ids[13], side.backSample);

    const std::pair<QRadioButton*, int> positions[] = {
        {side.none, AlarmMarkSetting::kNone}, {side.before, AlarmMarkSetting::kBefore}, {side.after, AlarmMarkSetting::kAfter}};
    for (const auto& [radio, position] : positions) {
        // Each radio captures its own position constant by value and writes it into this side's
        // setting.
        connect(radio, &QRadioButton::clicked, this, [this, setting, position = position] {
            setting->position = position;
            UpdateAlarmGroup();
        });
    }
    connect(side.textColorOn, &QCheckBox::clicked, this, [this, setting](bool on) {
        setting->textColorOn = on ? 1 : 0;
        UpdateAlarmGroup();
    });
    connect(side.backColorOn, &QCheckBox::clicked, this, [this, setting](bool on) {
        setting->backColorOn = on ? 1 : 0;
        UpdateAlarmGroup();
    });
    // The button's id decides which colour field ChooseColor reads and SetColor writes.
    const int textButton = ids[9];
    const int backButton = ids[12];
    connect(side.textColorButton, &QAbstractButton::clicked, this, [this, textButton] { ChooseColor(textButton); });
    connect(side.backColorButton, &QAbstractButton::clicked, this, [this, backButton] { ChooseColor(backButton); });
}

QWidget* DlgDataTableSetup::Control(int id) const
{
    // A linear search that returns the first widget registered under the id.
    for (const auto& [controlId, widget] : m_controls)
        if (controlId == id)
            return widget;
    return nullptr;
}

void DlgDataTableSetup::showEvent(QShowEvent* event)
{
    // Init runs only once, on the first show, so any fields set between construction and showing
    // are used. Later shows keep the controls as they are.
    if (!m_initialised)
        Init();
    QDialog::showEvent(event);
}

void DlgDataTableSetup::Init()
{
    m_list->Init(items);
    m_elapsed->setChecked(elapsedTime);
    m_reverse->setChecked(reverseOrder);
    m_specify->setChecked(specifyNumber);
    // Any unit other than 1 counts as rows.
    m_byRows->setChecked(unit != 1);
    m_byTime->setChecked(unit == 1);
    m_rows->setText(QString::number(rowsPerPage));
    m_time->Fill(secondsPerPage);
    m_alarm->setChecked(alarmMarking);
    for (Side* side : {&m_upper, &m_lower}) {
        const AlarmMarkSetting& setting = *side->setting;
        side->none->setChecked(setting.position == AlarmMarkSetting::kNone);
        side->before->setChecked(setting.position == AlarmMarkSetting::kBefore);
        side->after->setChecked(setting.position == AlarmMarkSetting::kAfter);
        side->textColorOn->setChecked(setting.textColorOn != 0);
        side->backColorOn->setChecked(setting.backColorOn != 0);
        side->textBefore->setText(setting.textBefore);
        side->textAfter->setText(setting.textAfter);
    }
    UpdateAlarmGroup();
    UpdatePageGroup();
    m_initialised = true;
}

void DlgDataTableSetup::UpdatePageGroup()
{
    // The radio buttons are also re-checked from unit, so they always match the field.
    m_byRows->setChecked(unit != 1);
    m_byTime->setChecked(unit == 1);
    m_byRows->setEnabled(specifyNumber);
    m_byTime->setEnabled(specifyNumber);
    // The rows field and its arrows can be used only when pages are set by rows, and the time
    // combo only when they are set by time; both need specifyNumber.
    m_rows->setEnabled(specifyNumber && unit != 1);
    m_rowsUpDown->setEnabled(specifyNumber && unit != 1);
    m_time->setEnabled(specifyNumber && unit == 1);
}

void DlgDataTableSetup::UpdateAlarmGroup()
{
    for (Side* side : {&m_upper, &m_lower}) {
        const AlarmMarkSetting& setting = *side->setting;
        for (QWidget* widget : side->labels)
            widget->setEnabled(alarmMarking);
        for (QWidget* widget : {static_cast<QWidget*>(side->none), static_cast<QWidget*>(side->before),
                                static_cast<QWidget*>(side->after), static_cast<QWidget*>(side->textColorOn),
                                static_cast<QWidget*>(side->backColorOn)})
            widget->setEnabled(alarmMarking);
        // Each text field can be used only for its own position, and each colour button only while
        // its switch is on.
        side->textBefore->setEnabled(alarmMarking && setting.position == AlarmMarkSetting::kBefore);
        side->textAfter->setEnabled(alarmMarking && setting.position == AlarmMarkSetting::kAfter);
        side->textColorButton->setEnabled(alarmMarking && setting.textColorOn != 0);
        side->backColorButton->setEnabled(alarmMarking && setting.backColorOn != 0);
        // Repaints the samples so they show the current colours.
        side->textSample->update();
        side->backSample->update();
    }
}

void DlgDataTableSetup::TakeRows(bool clampLow)
{
    int rows = m_rows->text().toInt();
    // Example: 3 becomes 10, and the field is updated to show it. Values above the limit are
    // capped only in rowsPerPage.
    if (clampLow && rows < kRowsMin) {
        rows = kRowsMin;
        m_rows->setText(QString::number(rows));
    }
    rowsPerPage = std::min(rows, kRowsMax);
}

void DlgDataTableSetup::SetColor(int buttonId, COLORREF color)
{
    switch (buttonId) {
    // Only the four colour-button ids are handled; any other id returns without a repaint.
    case 326: upper.textColor = color; break;
    case 325: upper.backColor = color; break;
    case 305: lower.textColor = color; break;
    case 304: lower.backColor = color; break;
    default: return;
    }
    update();
    for (Side* side : {&m_upper, &m_lower}) {
        side->textSample->update();
        side->backSample->update();
    }
}

void DlgDataTableSetup::ChooseColor(int buttonId)
{
    // Any id other than 326, 325 or 305 reads lower.backColor.
    const COLORREF current = buttonId == 326 ? upper.textColor : buttonId == 325 ? upper.backColor
                             : buttonId == 305 ? lower.textColor : lower.backColor;
    const QColor chosen = QColorDialog::getColor(ToQColor(current), this);
    // If the colour dialog is cancelled it returns an invalid colour, and the current colour is
    // kept.
    if (chosen.isValid())
        SetColor(buttonId, FromQColor(chosen));
}

void DlgDataTableSetup::accept()
{
    // Pressing OK before the first show still fills the controls, so the values read back below
    // are the ones the fields were given.
    if (!m_initialised)
        Init();
    items = m_list->GetItems();
    // One check per list row, which means one per application channel at Init, in row order.
    checks.assign(std::size_t(m_list->GetItemCount()), 0);
    for (int r = 0; r < m_list->GetItemCount(); ++r)
        checks[std::size_t(r)] = m_list->GetCheck(r) ? 1 : 0;
    elapsedTime = m_elapsed->isChecked();
    reverseOrder = m_reverse->isChecked();
    // No handler tracks edits to these text fields, so their texts are read only here.
    upper.textBefore = m_upper.textBefore->text();
    upper.textAfter = m_upper.textAfter->text();
    lower.textBefore = m_lower.textBefore->text();
    lower.textAfter = m_lower.textAfter->text();
    // A value typed without leaving the field counts too.
    TakeRows(true);
    QDialog::accept();
}
