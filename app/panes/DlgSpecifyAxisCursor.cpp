/*
 * Provides two dialogs that set the positions of cursors A and B: one with date and time pickers
 * for a time axis, and one with number edits for a value axis. In both, "keep distance" is checked
 * at each start; while it stays checked, changing one cursor moves the other by the stored
 * distance B−A, and while unchecked, each change updates that distance. The time dialog's Show
 * runs Init, which can refuse with a failure code, and converts between the input seconds and the
 * pickers' seconds using the zone and daylight terms. The value dialog shows numbers with at most
 * six decimals and enables OK only when both edits hold finite numbers.
 */
#include "app/panes/DlgSpecifyAxisCursor.h"

#include "app/core/AppStuff.h"
#include "app/core/ResourceDll.h"
#include "app/panes/DisplayTimePickers.h"
#include "core/base/TextConv.h"
#include "core/io/StringUtils.h"
#include "platform/res/FormatText.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The date pictures of the application's date-format codes 0 to 5.
const char* const kDatePictures[] = {"yyyy/MM/dd", "MM/dd/yyyy", "dd/MM/yyyy", "yyyy/MMM/dd", "MMM/dd/yyyy", "dd/MMM/yyyy"};
// The failure code shown when the date format is outside 0 to 5.
constexpr int kUnknownFormat = 1;

// OK and キャンセル of the dialog resource, OK the default.
QDialogButtonBox* MakeButtons(QDialog* dialog, const std::function<QString(int)>& text, QPushButton** ok = nullptr)
{
    // OK and Cancel are named "1" and "2"; the accept and reject they trigger are the dialogs' own
    // overrides.
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* okButton = buttons->addButton(text(1), QDialogButtonBox::AcceptRole);
    okButton->setObjectName(QStringLiteral("1"));
    okButton->setDefault(true);
    buttons->addButton(text(2), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    if (ok)
        *ok = okButton;
    return buttons;
}

// The box starts checked; each Init checks it again.
QCheckBox* MakeKeepDistance(QDialog* dialog, const QString& text)
{
    auto* check = new QCheckBox(text, dialog);
    check->setObjectName(QString::number(DlgSpecifyAxisCursorTime::kKeepDistanceId));
    check->setChecked(true);
    return check;
}

}  // namespace

DlgSpecifyAxisCursorTime::DlgSpecifyAxisCursorTime(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSpecifyAxisCursorTime"));
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    const auto text = [&](int id) { return texts ? texts->ControlText(id) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());

    auto* grid = new QGridLayout();
    const int dateIds[2] = {kDateAId, kDateBId};
    const int timeIds[2] = {kTimeAId, kTimeBId};
    const int labelIds[2] = {671, 672};
    for (int cursor = 0; cursor < 2; ++cursor) {
        auto* label = new QLabel(text(labelIds[cursor]), this);
        label->setObjectName(QString::number(labelIds[cursor]));
        m_dates[std::size_t(cursor)] = MakeDatePicker(this, dateIds[cursor], QString());
        m_times[std::size_t(cursor)] = MakeTimePicker(this, timeIds[cursor]);
        grid->addWidget(label, cursor, 0);
        grid->addWidget(m_dates[std::size_t(cursor)], cursor, 1);
        grid->addWidget(m_times[std::size_t(cursor)], cursor, 2);
        // Both pickers of a cursor report changes under that cursor's index, 0 for A and 1 for B.
        connect(m_dates[std::size_t(cursor)], &QDateTimeEdit::dateTimeChanged, this, [this, cursor] { OnPickerChanged(cursor); });
        connect(m_times[std::size_t(cursor)], &QDateTimeEdit::dateTimeChanged, this, [this, cursor] { OnPickerChanged(cursor); });
    }
    m_keep = MakeKeepDistance(this, text(kKeepDistanceId));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_keep);
    layout->addWidget(MakeButtons(this, text));
}

DlgSpecifyAxisCursorTime::~DlgSpecifyAxisCursorTime() = default;

int DlgSpecifyAxisCursorTime::Show(const Input& input)
{
    // When Init fails the dialog is never shown and the result is Rejected.
    return Init(input) ? exec() : QDialog::Rejected;
}

bool DlgSpecifyAxisCursorTime::Init(const Input& input)
{
    // Stored before the checks, because accept uses its zone and daylight.
    m_input = input;
    // The format indexes kDatePictures, so only 0 to 5 are accepted.
    if (input.dateFormat < 0 || input.dateFormat > 5) {
        ShowFailedCode(kUnknownFormat, 0);
        return false;
    }
    // The pickers accept only dates from 1980-01-01 to 2038-01-01 UTC.
    const QDateTime first(QDate(1980, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime last(QDate(2038, 1, 1), QTime(0, 0), Qt::UTC);
    const double values[2] = {input.a, input.b};
    // For each cursor, shown = trunc(value − zone + daylight) + zone; for example, with zone 0 and
    // daylight 3600, a value of 100.5 is shown as 3700.
    for (int cursor = 0; cursor < 2; ++cursor) {
        QDateEdit& date = *m_dates[std::size_t(cursor)];
        date.setDisplayFormat(QString::fromLatin1(kDatePictures[input.dateFormat]));
        date.setDateTimeRange(first, last);
        // The pickers' line: the zone term taken off as the labels' local time puts it back.
        const std::int64_t shown = static_cast<std::int64_t>(std::trunc(values[cursor] - input.zone + input.daylight))
                                   + static_cast<std::int64_t>(input.zone);
        // Codes per picker pair: 2 to 4 for A's date, 8 to 10 for B's; its time picker's follow.
        if (!SetPickerSeconds(date, *m_times[std::size_t(cursor)], shown)) {
            // A failure on A gives code 4, a failure on B gives code 10, and the dialog is not
            // shown.
            ShowFailedCode(cursor == 0 ? 4 : 10, 0);
            return false;
        }
    }
    // The distance is taken from the truncated inputs; for example a = 10.9 and b = 20.2 give 10.
    m_distance = static_cast<std::int64_t>(std::trunc(input.b)) - static_cast<std::int64_t>(std::trunc(input.a));
    m_keep->setChecked(true);
    return true;
}

void DlgSpecifyAxisCursorTime::OnPickerChanged(int changed)
{
    const std::optional<std::int64_t> a = GetPickerSeconds(*m_dates[0], *m_times[0]);
    const std::optional<std::int64_t> b = GetPickerSeconds(*m_dates[1], *m_times[1]);
    // While either picker pair cannot be read, a change neither moves the other cursor nor updates
    // the distance.
    if (!a || !b)
        return;
    if (!m_keep->isChecked()) {
        // Unchecked: the distance follows the pickers, ready for when the box is checked again.
        m_distance = *b - *a;
        return;
    }
    const int other = 1 - changed;
    // For example, with distance 60, moving A to 1000 sets B to 1060, and moving B to 1000 sets A
    // to 940.
    const std::int64_t moved = changed == 0 ? *a + m_distance : *b - m_distance;
    SetPickerSeconds(*m_dates[std::size_t(other)], *m_times[std::size_t(other)], moved);
}

void DlgSpecifyAxisCursorTime::accept()
{
    const std::optional<std::int64_t> a = GetPickerSeconds(*m_dates[0], *m_times[0]);
    const std::optional<std::int64_t> b = GetPickerSeconds(*m_dates[1], *m_times[1]);
    if (!a || !b) {
        // The dialog stays open and the results are left as they were.
        ShowFailedCode(kOkFailure, 0);
        return;
    }
    const auto result = [this](std::int64_t shown) {
        // Each shown value minus zone and daylight, truncated toward zero; for example, 3700 with
        // zone 0 and daylight 3600 gives 100.
        return static_cast<std::int64_t>(std::trunc(static_cast<double>(shown) - m_input.zone - m_input.daylight));
    };
    // The results are set only when both pickers could be read.
    resultA = result(*a);
    resultB = result(*b);
    QDialog::accept();
}

DlgSpecifyAxisCursorValue::DlgSpecifyAxisCursorValue(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSpecifyAxisCursorValue"));
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    // The generic lambda accepts both numeric ids and string keys.
    const auto text = [&](const auto& key) { return texts ? texts->ControlText(key) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());

    auto* grid = new QGridLayout();
    const int editIds[2] = {kEditAId, kEditBId};
    const QString labels[2] = {QStringLiteral("a"), QStringLiteral("b")};
    for (int cursor = 0; cursor < 2; ++cursor) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(editIds[cursor]));
        m_edits[std::size_t(cursor)] = edit;
        grid->addWidget(new QLabel(text(labels[cursor]), this), cursor, 0);
        grid->addWidget(edit, cursor, 1);
        connect(edit, &QLineEdit::textChanged, this, [this, cursor] { OnEditChanged(cursor); });
    }
    m_keep = MakeKeepDistance(this, text(kKeepDistanceId));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_keep);
    // MakeButtons stores the OK button in m_ok, which Init and OnEditChanged enable and disable.
    layout->addWidget(MakeButtons(this, [&](int id) { return text(id); }, &m_ok));
}

DlgSpecifyAxisCursorValue::~DlgSpecifyAxisCursorValue() = default;

QString DlgSpecifyAxisCursorValue::FormatValue(double value)
{
    // Six decimals, then trailing zeros and a bare point are removed: 1.5 becomes "1.5" and 2
    // becomes "2".
    QString text = FormatText(u"%.6f", value);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

int DlgSpecifyAxisCursorValue::Show(double a, double b)
{
    // Unlike the time dialog, this one always shows; invalid values only disable OK.
    Init(a, b);
    return exec();
}

void DlgSpecifyAxisCursorValue::Init(double a, double b)
{
    for (int cursor = 0; cursor < 2; ++cursor) {
        // Blocked so that filling the edits does not run OnEditChanged and move the other cursor.
        const QSignalBlocker blocker(m_edits[std::size_t(cursor)]);
        m_edits[std::size_t(cursor)]->setText(FormatValue(cursor == 0 ? a : b));
    }
    resultA = a;
    resultB = b;
    m_distance = b - a;
    m_keep->setChecked(true);
    // OK is enabled only when both shown texts read back as finite numbers.
    m_ok->setEnabled(ReadEdits());
}

bool DlgSpecifyAxisCursorValue::ReadEdits()
{
    const QString a = m_edits[0]->text();
    const QString b = m_edits[1]->text();
    // The results are overwritten even for text that is not a number; the return value says
    // whether both are usable.
    resultA = ParseCDouble(a);
    resultB = ParseCDouble(b);
    return IsNumericText(a) && IsNumericText(b) && std::isfinite(resultA) && std::isfinite(resultB);
}

void DlgSpecifyAxisCursorValue::OnEditChanged(int changed)
{
    // Only refreshes resultA and resultB; validity is checked again at the end.
    ReadEdits();
    if (m_keep->isChecked()) {
        const int other = 1 - changed;
        // For example, with distance 2, typing 5 in A sets B to 7.
        const double moved = changed == 0 ? resultA + m_distance : resultB - m_distance;
        // Blocked so that rewriting the other edit does not call this handler again.
        const QSignalBlocker blocker(m_edits[std::size_t(other)]);
        m_edits[std::size_t(other)]->setText(FormatValue(moved));
    } else {
        // Unchecked: the distance follows the two edits.
        m_distance = resultB - resultA;
    }
    // Read again so that the results include the other cursor's moved value before OK is updated.
    m_ok->setEnabled(ReadEdits());
}

void DlgSpecifyAxisCursorValue::accept()
{
    // Invalid or infinite input keeps the dialog open.
    if (!ReadEdits())
        return;
    QDialog::accept();
}
