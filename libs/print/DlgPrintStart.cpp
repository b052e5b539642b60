/*
 * Builds and runs the print-range dialog over a PrintSettings. The constructor lays out the
 * printer, range and copies groups, fills them from the settings, and only then connects the
 * slots, so the first fills reach no handler. The page count comes from a short-lived PrintJob
 * whose preparation stores it in the settings, and Printer setup refreshes every group the same
 * way. The page edit is filtered to digits, commas and dashes as the user types. On Print the text
 * becomes a sorted list of pages without repeats and the copies are written back, or a warning
 * keeps the dialog open.
 */
#include "libs/print/DlgPrintStart.h"

#include "libs/print/DlgPrint.h"
#include "libs/print/PrintJob.h"
#include "libs/print/PrintResources.h"
#include "libs/print/PrintSettings.h"
#include "core/base/TextConv.h"
#include "platform/res/FormatText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace vnPrint {

namespace {

// Only these characters survive the page edit's filter, and spaces are dropped too, so "1, 3"
// becomes "1,3".
bool IsPageListCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u',' || c == u'-';
}

// The decimal value of the digits, at most INT_MAX; no digits give 0.
int PageNumber(QStringView text)
{
    // Non-digits are skipped rather than ending the number, and clamping at each step keeps the
    // long long from overflowing, so "99999999999" yields INT_MAX.
    long long value = 0;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            value = std::min<long long>(value * 10 + (c.unicode() - u'0'), INT_MAX);
    }
    return int(value);
}

// The copies box with its arrows. Its own text signal follows the number; the edit's reports the
// typing that leaves no number, too.
class CopiesBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    using QSpinBox::lineEdit;
};

}  // namespace

DlgPrintStart::DlgPrintStart(PrintSettings& settings, QWidget* owner) : QDialog(owner), m_settings(settings)
{
    // Without loaded dialog texts, every caption and label falls back to an empty string instead
    // of failing.
    const auto texts = PrintResources().LoadDialog(IDD);
    const auto text = [&texts](const auto& key) { return texts ? texts->ControlText(key) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());

    auto* range = new QGroupBox(text(QStringLiteral("rangeGroup")), this);
    m_allPages = new QRadioButton(text(IDC_ALL_PAGES), range);
    m_pageListButton = new QRadioButton(text(IDC_PAGE_LIST), range);
    m_pages = new QLineEdit(range);
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(m_allPages, 0, 0, 1, 2);
    rangeLayout->addWidget(m_pageListButton, 1, 0);
    rangeLayout->addWidget(m_pages, 1, 1);
    rangeLayout->addWidget(new QLabel(text(QStringLiteral("rangeHint")), range), 2, 1);
    auto* group = new QButtonGroup(this);
    group->addButton(m_allPages);
    group->addButton(m_pageListButton);

    auto* printer = new QGroupBox(text(QStringLiteral("printerGroup")), this);
    auto* printerLayout = new QGridLayout(printer);
    // The template's placeholders never show: a field the output has nothing for stays empty.
    const auto addPrinterRow = [&](int row, const QString& label) {
        auto* value = new QLabel(printer);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        printerLayout->addWidget(new QLabel(label, printer), row, 0);
        printerLayout->addWidget(value, row, 1);
        return value;
    };
    m_printerName = addPrinterRow(0, text(QStringLiteral("nameLabel")));
    m_driverName = addPrinterRow(1, text(QStringLiteral("driverLabel")));
    m_portName = addPrinterRow(2, text(QStringLiteral("portLabel")));
    m_comment = addPrinterRow(3, text(QStringLiteral("commentLabel")));
    m_printerSetup = new QPushButton(text(IDC_PRINTER_SETUP), printer);
    printerLayout->addWidget(m_printerSetup, 0, 2, Qt::AlignTop);
    printerLayout->setColumnStretch(1, 1);

    auto* copies = new QGroupBox(text(QStringLiteral("copiesGroup")), this);
    auto* copiesBox = new CopiesBox(copies);
    m_copies = copiesBox;
    m_copies->setAlignment(Qt::AlignRight);
    m_collate = new QCheckBox(text(IDC_COLLATE), copies);
    auto* copiesLayout = new QHBoxLayout(copies);
    copiesLayout->addWidget(new QLabel(text(QStringLiteral("copiesLabel")), copies));
    copiesLayout->addWidget(m_copies);
    copiesLayout->addWidget(m_collate);
    copiesLayout->addStretch();

    m_print = new QPushButton(text(IDOK), this);
    m_print->setDefault(true);
    auto* cancel = new QPushButton(text(IDCANCEL), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printer);
    auto* lower = new QHBoxLayout;
    lower->addWidget(range);
    lower->addWidget(copies);
    layout->addLayout(lower);
    layout->addLayout(buttons);

    // These fills run before the connects below, so none of them reaches a slot; OnCopiesChanged
    // is called by hand to set the collate and Print states for the first value.
    FillPrinterInfo();
    ResetRange();
    UpdatePagesEnabled();
    SetUpCopies();
    OnCopiesChanged();

    connect(m_allPages, &QRadioButton::clicked, this, &DlgPrintStart::UpdatePagesEnabled);
    connect(m_pageListButton, &QRadioButton::clicked, this, &DlgPrintStart::UpdatePagesEnabled);
    connect(m_pages, &QLineEdit::textChanged, this, &DlgPrintStart::OnPagesChanged);
    connect(m_copies, &QSpinBox::textChanged, this, &DlgPrintStart::OnCopiesChanged);
    // Clearing the box sends only this signal, and OnCopiesChanged then disables Print. Both
    // signals may fire for one edit, which does no harm because the slot only recomputes enabled
    // states.
    connect(copiesBox->lineEdit(), &QLineEdit::textChanged, this, &DlgPrintStart::OnCopiesChanged);
    connect(m_printerSetup, &QPushButton::clicked, this, &DlgPrintStart::OnPrinterSetup);
    connect(m_print, &QPushButton::clicked, this, &DlgPrintStart::accept);
    connect(cancel, &QPushButton::clicked, this, &DlgPrintStart::reject);

    adjustSize();
    // adjustSize has fixed the dialog's size, so this centres it on the owner; without an owner
    // the window system places it.
    if (owner)
        move(owner->geometry().center() - rect().center());
}

QLabel* DlgPrintStart::GetPrinterText(int id) const
{
    switch (id) {
    case IDC_PRINTER_NAME:
        return m_printerName;
    case IDC_DRIVER_NAME:
        return m_driverName;
    case IDC_PORT_NAME:
        return m_portName;
    case IDC_COMMENT:
        return m_comment;
    default:
        return nullptr;
    }
}

void DlgPrintStart::FillPrinterInfo()
{
    // The output as the user chose it: a print queue with what the print system tells of it, or
    // the PDF output's file, which has no kind, place or comment.
    const DEVNAMES& names = m_settings.GetDevNames();
    // For a name with no installed queue, including the empty one, QPrinterInfo is null and its
    // three accessors give empty strings.
    const QPrinterInfo info = QPrinterInfo::printerInfo(names.device);
    m_printerName->setText(names.device.isEmpty() ? QDir::toNativeSeparators(names.output) : names.device);
    m_driverName->setText(info.makeAndModel());
    m_portName->setText(info.location());
    m_comment->setText(info.description());
}

void DlgPrintStart::ResetRange()
{
    m_allPages->setChecked(true);
    {
        // The page sees Prepare and EndDraw for the printer.
        PrintJob measure(m_settings);
    }
    // The measuring job's Prepare stored this count through SetMaxPage just above. It can be 0,
    // and then the all-pages choice fails at Print.
    m_pageCount = m_settings.GetMaxPage();
    // One page or none shows just the number ("1", "0"); five pages show "1-5".
    m_pages->setText(m_pageCount < 2 ? QString::number(m_pageCount)
                                     : QStringLiteral("%1-%2").arg(1).arg(m_pageCount));
}

void DlgPrintStart::SetUpCopies()
{
    // setValue clamps to this range, so a stored count of 0 shows as 1 and one above MaxCopies
    // shows as 9999.
    m_copies->setRange(1, MaxCopies);
    m_copies->setValue(m_settings.GetCopies());
    m_collate->setChecked(m_settings.GetCollate());
}

void DlgPrintStart::UpdatePagesEnabled()
{
    // The edit can be changed only with the page-list choice; its text is kept either way and is
    // parsed only when that choice is checked.
    m_pages->setEnabled(!m_allPages->isChecked());
}

void DlgPrintStart::OnPagesChanged()
{
    // setText below emits textChanged again, and this flag makes that nested call return at once.
    if (m_filtering)
        return;
    const QString text = m_pages->text();
    QString kept;
    for (QChar c : text)
        if (IsPageListCharacter(c))
            kept += c;
    const int removed = int(text.size() - kept.size());
    if (removed == 0)
        return;
    const int caret = m_pages->cursorPosition();
    m_filtering = true;
    m_pages->setText(kept);
    m_filtering = false;
    // The caret moves back by the number of removed characters, as fits typed ones: typing "x"
    // into "1|2" gives "1x|2" with the caret at 2, then "12" with the caret at 1.
    m_pages->setCursorPosition(std::max(0, caret - removed));
}

void DlgPrintStart::OnCopiesChanged()
{
    const QString text = m_copies->text();
    // Collation is offered only for two copies or more, as parsed from the displayed text. An
    // empty text disables Print, so no job starts without a count.
    m_collate->setEnabled(ParseCInt(text) >= 2);
    m_print->setEnabled(!text.isEmpty());
}

void DlgPrintStart::OnPrinterSetup()
{
    // The current entries go into the settings first, so SetUpCopies below, which reloads from the
    // settings, does not fall back to the values stored before the dialog opened.
    m_settings.StoreCopies(m_copies->value(), m_collate->isChecked());
    // A result of 1 returns with the dialog unchanged. Otherwise every group is refilled as in the
    // constructor, which also remeasures the page count, and the owning print dialog's geometry
    // and page display are refreshed.
    if (m_settings.PrinterSetup() == 1)
        return;
    FillPrinterInfo();
    ResetRange();
    UpdatePagesEnabled();
    SetUpCopies();
    OnCopiesChanged();
    m_settings.GetDialog()->RefreshGeometry();
    m_settings.GetDialog()->UpdatePageDisplay();
}

// Example with pageCount 5: "3,1-2,2" collects 3,1,2,2, which sorts to 1,2,3 with no repeats and
// is valid. "0" or "-3" lead with page 0 and fail at the end, and "5-" reads as 5 to 0 and fails
// as a range that ends before it starts.
bool DlgPrintStart::ParsePageList(bool allPages, const QString& text, int pageCount, std::vector<int>& out)
{
    out.clear();
    if (allPages) {
        if (pageCount < 1)
            return false;
        // The long long counter keeps ++page from overflowing when the count is INT_MAX; the loop
        // in the range branch does the same.
        for (long long page = 1; page <= pageCount; ++page)
            out.push_back(int(page));
        return true;
    }
    if (text.isEmpty())
        return false;
    qsizetype start = 0;
    for (;;) {
        // With no comma left, the last token runs to the end. An empty token, as in "1,,2", reads
        // as page 0 and so fails the final check.
        qsizetype end = text.indexOf(u',', start);
        if (end < 0)
            end = text.size();
        const QStringView token = QStringView(text).mid(start, end - start);
        const qsizetype dash = token.indexOf(u'-');
        if (dash < 0) {
            out.push_back(PageNumber(token));
        } else {
            if (token.indexOf(u'-', dash + 1) >= 0)
                return false;
            const int first = PageNumber(token.left(dash));
            const int last = PageNumber(token.mid(dash + 1));
            // A range beyond the pages is refused before it is spelt out.
            if (last < first || last > pageCount)
                return false;
            for (long long page = first; page <= last; ++page)
                out.push_back(int(page));
        }
        if (end == text.size())
            break;
        start = end + 1;
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    // Single numbers are checked only here, after sorting, so one at 0 or beyond the count makes
    // the whole list invalid.
    return !out.empty() && out.front() > 0 && out.back() <= pageCount;
}

// Parses the dialog's own state into m_pageList, which GetPageList returns.
bool DlgPrintStart::ParsePageList()
{
    return ParsePageList(m_allPages->isChecked(), m_pages->text(), m_pageCount, m_pageList);
}

void DlgPrintStart::accept()
{
    // When the list is invalid, the warning names the valid range, 1 to the page count, and the
    // dialog stays open with no copies stored.
    if (!ParsePageList()) {
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                             FormatText(LoadPrintString(IDS_INVALID_RANGE), 1, m_pageCount));
        return;
    }
    // Copies are stored only on a valid Print, so Cancel leaves the settings' copies as they were,
    // apart from what Printer setup stored.
    m_settings.StoreCopies(m_copies->value(), m_collate->isChecked());
    QDialog::accept();
}

}  // namespace vnPrint
