/*
 * Builds and runs the graph page's setup dialog. The constructor lays out the controls, names each
 * after its resource id and wires check boxes to enable the controls they govern. The public
 * margins and setting are the model: Init copies them into the controls, accept parses the
 * controls back into them only when all four margins read, and OnDefaults overwrites both with the
 * application's first-start values. The column text is edited through a nested dialog and stored
 * into setting at once, flagged by columnSettingChanged, however this dialog ends.
 */
#include "app/panes/DlgPrintPageGraphSetup.h"

#include "app/core/ResourceDll.h"
#include "app/panes/AppPrint.h"
#include "app/panes/DlgPrintPageDataTableSetup.h"
#include "app/panes/DlgPrintPageGraphChInfoDetail.h"
#include "core/io/StringUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


DlgPrintPageGraphSetup::DlgPrintPageGraphSetup(QWidget* parent, int measureSystem)
    : QDialog(parent), m_measureSystem(measureSystem)
{
    setObjectName(QStringLiteral("DlgPrintPageGraphSetup"));
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    const auto text = [&](int id) { return texts ? texts->ControlText(id) : QString(); };
    const auto named = [&](const char* name) { return texts ? texts->ControlText(QString::fromLatin1(name)) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());
    const auto tag = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    // Creates a check box labelled from the dialog resource and named by its id.
    const auto check = [&](int id) { return static_cast<QCheckBox*>(tag(new QCheckBox(text(id), this), id)); };

    m_marginGroup = new QGroupBox(text(IdMarginGroup), this);
    m_marginGroup->setObjectName(QString::number(IdMarginGroup));
    auto* marginGrid = new QGridLayout(m_marginGroup);
    const int ids[4] = {IdMarginLeft, IdMarginTop, IdMarginRight, IdMarginBottom};
    const char* labels[4] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(m_marginGroup);
        edit->setObjectName(QString::number(ids[i]));
        edit->setMaxLength(kMarginLength);
        m_margins[i] = edit;
        // Each edit rechecks that margin's text and refreshes OK, so OK stays off while any margin
        // is not numeric.
        connect(edit, &QLineEdit::textChanged, this, [this, i](const QString& value) {
            m_marginValid[i] = IsNumericText(value) ? 1 : 0;
            UpdateOk();
        });
        // Two margins per row: left and top on row 0, right and bottom on row 1, each label in the
        // even grid column before its edit.
        marginGrid->addWidget(new QLabel(named(labels[i]), m_marginGroup), i / 2, (i % 2) * 2);
        marginGrid->addWidget(edit, i / 2, (i % 2) * 2 + 1);
    }

    m_printTitle = check(IdPrintTitle);
    m_title = static_cast<QLineEdit*>(tag(new QLineEdit(this), IdTitle));
    m_printDate = check(IdPrintDate);
    m_printChTable = check(IdPrintChTable);
    auto* detail = static_cast<QPushButton*>(tag(new QPushButton(text(IdChInfoDetail), this), IdChInfoDetail));
    detail->setAutoDefault(false);
    m_printMemo = check(IdPrintMemo);
    m_memoParagraph = static_cast<QComboBox*>(tag(new QComboBox(this), IdMemoParagraph));
    // Item 0 is one column and item 1 two; accept stores index + 1 as memoParagraph.
    m_memoParagraph->addItem(LoadResString(kOneColumn));
    m_memoParagraph->addItem(LoadResString(kTwoColumns));
    m_emulatePrint = check(IdEmulatePrint);
    m_print1Page = check(IdPrint1Page);
    m_specifyDrawMode = check(IdSpecifyDrawMode);
    m_drawMode = static_cast<QComboBox*>(tag(new QComboBox(this), IdDrawMode));
    // Index 0 stands for drawMode 2 and index 1 for drawMode 1, as ControlsFromSetting and accept
    // map them.
    m_drawMode->addItem(LoadResString(kStretchDIBits));
    m_drawMode->addItem(LoadResString(kStretchBlt));
    auto* defaults = static_cast<QPushButton*>(tag(new QPushButton(text(IdDefaults), this), IdDefaults));
    defaults->setAutoDefault(false);
    m_ok = static_cast<QPushButton*>(tag(new QPushButton(text(1), this), 1));
    m_ok->setDefault(true);
    auto* cancel = static_cast<QPushButton*>(tag(new QPushButton(text(2), this), 2));
    cancel->setAutoDefault(false);

    connect(m_printTitle, &QCheckBox::toggled, m_title, &QWidget::setEnabled);
    connect(m_printMemo, &QCheckBox::toggled, m_memoParagraph, &QWidget::setEnabled);
    connect(m_specifyDrawMode, &QCheckBox::toggled, m_drawMode, &QWidget::setEnabled);
    connect(detail, &QPushButton::clicked, this, [this] { OnChInfoDetail(); });
    connect(defaults, &QPushButton::clicked, this, &DlgPrintPageGraphSetup::OnDefaults);
    connect(m_ok, &QPushButton::clicked, this, &DlgPrintPageGraphSetup::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Replaces the resource title with one naming the margins' unit: inches for measure system 1,
    // millimetres otherwise.
    m_marginGroup->setTitle(LoadResString(m_measureSystem == 1 ? kMarginInches : kMarginMillimetres));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_marginGroup);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_printTitle);
    titleRow->addWidget(m_title, 1);
    layout->addLayout(titleRow);
    layout->addWidget(m_printDate);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(m_printChTable);
    tableRow->addStretch();
    tableRow->addWidget(detail);
    layout->addLayout(tableRow);
    auto* memoRow = new QHBoxLayout;
    memoRow->addWidget(m_printMemo);
    memoRow->addStretch();
    memoRow->addWidget(m_memoParagraph);
    layout->addLayout(memoRow);
    layout->addWidget(m_emulatePrint);
    layout->addWidget(m_print1Page);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(m_specifyDrawMode);
    modeRow->addStretch();
    modeRow->addWidget(m_drawMode);
    layout->addLayout(modeRow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

DlgPrintPageGraphSetup::~DlgPrintPageGraphSetup() = default;

void DlgPrintPageGraphSetup::Init()
{
    for (int i = 0; i < 4; ++i)
        DlgPrintPageDataTableSetup::SetMarginEditText(m_margins[i], margins[i]);
    ControlsFromSetting();
}

void DlgPrintPageGraphSetup::ControlsFromSetting()
{
    m_printTitle->setChecked(setting.printTitle != 0);
    m_title->setText(setting.title);
    // Enabled states are set here directly because setChecked emits toggled only when the state
    // changes, so the connections alone could leave a dependent control out of step.
    m_title->setEnabled(setting.printTitle != 0);
    m_printDate->setChecked(setting.printDate != 0);
    m_printChTable->setChecked(setting.printChTable != 0);
    m_printMemo->setChecked(setting.printMemo != 0);
    // memoParagraph 2 selects two columns; any other value shows one column.
    m_memoParagraph->setCurrentIndex(setting.memoParagraph == 2 ? 1 : 0);
    m_memoParagraph->setEnabled(setting.printMemo != 0);
    m_emulatePrint->setChecked(setting.emulatePrint != 0);
    m_print1Page->setChecked(setting.print1Page != 0);
    // Only drawMode 1 or 2 counts as specified; 1 selects index 1, and any other value selects
    // index 0.
    const bool specified = setting.drawMode == 1 || setting.drawMode == 2;
    m_specifyDrawMode->setChecked(specified);
    m_drawMode->setCurrentIndex(setting.drawMode == 1 ? 1 : 0);
    m_drawMode->setEnabled(specified);
}

void DlgPrintPageGraphSetup::UpdateOk()
{
    // IsNumericText only gates the button; accept still parses each margin and can refuse one that
    // passes here.
    m_ok->setEnabled(m_marginValid[0] && m_marginValid[1] && m_marginValid[2] && m_marginValid[3]);
}

void DlgPrintPageGraphSetup::accept()
{
    std::array<int, 4> parsed{};
    for (int i = 0; i < 4; ++i) {
        // Stops at the first margin ParseMargin refuses, such as a negative one: that edit takes
        // the focus with its text selected, the dialog stays open and margins keep their old
        // values.
        if (!DlgPrintPageDataTableSetup::ParseMargin(m_margins[i]->text(), &parsed[i])) {
            m_margins[i]->setFocus();
            m_margins[i]->selectAll();
            return;
        }
    }
    // All four margins have read, so margins change only as a whole.
    margins = parsed;
    setting.printDate = m_printDate->isChecked();
    setting.printChTable = m_printChTable->isChecked();
    setting.printMemo = m_printMemo->isChecked();
    setting.memoParagraph = m_memoParagraph->currentIndex() + 1;
    setting.emulatePrint = m_emulatePrint->isChecked();
    setting.printTitle = m_printTitle->isChecked();
    setting.title = m_title->text();
    setting.print1Page = m_print1Page->isChecked();
    const int index = m_drawMode->currentIndex();
    // Unchecked gives 0; when checked, index 0 gives 2 and index 1 gives 1, the reverse of
    // ControlsFromSetting.
    setting.drawMode = !m_specifyDrawMode->isChecked() ? 0 : index == 0 ? 2 : index == 1 ? 1 : 0;
    QDialog::accept();
}

void DlgPrintPageGraphSetup::OnDefaults()
{
    // The defaults depend on the measure system, so metric and U.S. margins differ.
    const AppPrint defaults(m_measureSystem);
    const auto& values = defaults.GetValues();
    const auto number = [&](int value) { return values[value].number; };
    for (int i = 0; i < 4; ++i) {
        // Relies on the left, top, right and bottom margin values following GraphMarginLeft in the
        // same order as the edits.
        margins[i] = number(AppPrint::GraphMarginLeft + i);
        DlgPrintPageDataTableSetup::SetMarginEditText(m_margins[i], margins[i]);
    }
    // Written straight into setting and margins, not only into the controls, then shown through
    // ControlsFromSetting; chInfoDetail keeps its current text.
    setting.printDate = number(AppPrint::GraphPrintDate);
    setting.printChTable = number(AppPrint::GraphPrintChTable);
    setting.printMemo = number(AppPrint::GraphPrintMemo);
    setting.memoParagraph = number(AppPrint::GraphMemoParagraph);
    setting.emulatePrint = number(AppPrint::GraphEmulatePrint);
    setting.printTitle = number(AppPrint::GraphPrintTitle);
    setting.title = values[AppPrint::GraphTitle].text;
    // The stored default goes through DrawModeOf before it is used as drawMode.
    setting.drawMode = AppPrint::DrawModeOf(number(AppPrint::GraphDrawMode));
    ControlsFromSetting();
}

void DlgPrintPageGraphSetup::OnChInfoDetail()
{
    DlgPrintPageGraphChInfoDetail dialog(this);
    // The nested dialog starts from the current column text; Cancel there leaves setting and the
    // flag untouched.
    dialog.ApplySettings(setting.chInfoDetail);
    if (dialog.exec() != QDialog::Accepted)
        return;
    setting.chInfoDetail = dialog.BuildSettings();
    // This stays set even if this dialog is later cancelled, so the caller can keep the new column
    // text.
    columnSettingChanged = 1;
}
