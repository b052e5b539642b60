/*
 * Edits a data-table page's print setting and its four margins, which are stored in hundredths of
 * the measure unit. RunDataTablePageSetup copies the caller's values into the public setting and
 * margins, calls OnInitDialog to fill the controls, and runs the dialog modally. Only when the
 * user accepts does it copy the values back. OnOK keeps the dialog open until all four margins
 * parse. It then rebuilds the setting from the chosen font preset plus the controls. m_controls
 * pairs each resource id with its widget; it supplies object names and button texts and is used by
 * GetControl. OK is enabled only while every margin text is numeric.
 */
#include "app/panes/DlgPrintPageDataTableSetup.h"

#include "app/core/ResourceDll.h"
#include "core/io/StringUtils.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

namespace {

constexpr unsigned int kStringLarge = 2375;         // "大"
constexpr unsigned int kStringMedium = 2376;        // "中"
constexpr unsigned int kStringSmall = 2377;         // "小"
constexpr unsigned int kStringMarginInch = 2382;    // "余白（インチ）"
constexpr unsigned int kStringMarginMm = 2383;      // "余白（ミリ）"
// Its text becomes the default title when the settings are reset.
constexpr unsigned int kStringAppTitle = 57344;

}  // namespace

// Presets 0, 1 and 2 follow the item order large, medium, small.
CbDataTableFontSize::CbDataTableFontSize(QWidget* parent) : QComboBox(parent)
{
    m_presets[0].SetLargeFonts();
    m_presets[1].SetMediumFonts();
    m_presets[2].SetSmallFonts();
    for (unsigned int id : {kStringLarge, kStringMedium, kStringSmall})
        addItem(LoadResString(id));
}

int CbDataTableFontSize::ItemOf(int preset)
{
    // Turns a preset value into an item index as 2 - preset. A preset outside kSmall to kLarge
    // selects item 0.
    return preset >= DataTablePrintSetting::kSmall && preset <= DataTablePrintSetting::kLarge ? 2 - preset : 0;
}

ChColumnSpinBox::ChColumnSpinBox(QWidget* parent) : QSpinBox(parent)
{
    // The range comes from the setting's column limits, and the edit's length is capped at
    // kChColumnTextLimit.
    setRange(DataTablePrintSetting::kMinChColumns, DataTablePrintSetting::kMaxChColumns);
    lineEdit()->setMaxLength(DlgPrintPageDataTableSetup::kChColumnTextLimit);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ChColumnSpinBox::Clamp);
}

QValidator::State ChColumnSpinBox::validate(QString&, int&) const
{
    // Any text: the box corrects it as it is typed.
    return QValidator::Acceptable;
}

int ChColumnSpinBox::valueFromText(const QString& text) const
{
    // For example, a number above the maximum reads as the maximum.
    return std::clamp(WStringToInt(text), minimum(), maximum());
}

void ChColumnSpinBox::Clamp(const QString& text)
{
    // Connected only to textEdited, which setText does not emit, so rewriting the text here does
    // not call Clamp again.
    const int number = WStringToInt(text);
    if (number < minimum())
        lineEdit()->setText(QString::number(minimum()));
    else if (number > maximum())
        lineEdit()->setText(QString::number(maximum()));
}

// Every control is created in the initialiser list, so m_controls below can refer to all of them.
DlgPrintPageDataTableSetup::DlgPrintPageDataTableSetup(QWidget* parent, int measureSystem)
    : QDialog(parent),
      m_measureSystem(measureSystem),
      m_marginGroup(new QGroupBox(this)),
      m_fontSize(new CbDataTableFontSize(this)),
      m_chColumns(new ChColumnSpinBox(this)),
      m_printTitle(new QCheckBox(this)),
      m_title(new QLineEdit(this)),
      m_printDate(new QCheckBox(this)),
      m_printChInfo(new QCheckBox(this)),
      m_monochrome(new QCheckBox(this)),
      m_exactPreview(new QCheckBox(this)),
      m_reset(new QPushButton(this)),
      m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("DlgPrintPageDataTableSetup"));
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    const auto text = [&texts](const auto& key) { return texts ? texts->ControlText(key) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());

    // The edits keep the margins' index order: 0 left, 1 top, 2 right, 3 bottom.
    for (QLineEdit*& edit : m_marginEdits)
        edit = new QLineEdit(m_marginGroup);
    const int marginIds[4] = {kMarginLeft, kMarginTop, kMarginRight, kMarginBottom};
    for (int i = 0; i < 4; ++i)
        m_controls.emplace_back(marginIds[i], m_marginEdits[std::size_t(i)]);
    m_controls.insert(m_controls.end(), {{kMarginGroup, m_marginGroup}, {kFontSize, m_fontSize},
                                         {kChColumns, m_chColumns}, {kPrintTitle, m_printTitle}, {kTitle, m_title},
                                         {kPrintDate, m_printDate}, {kPrintChInfo, m_printChInfo},
                                         {kMonochrome, m_monochrome}, {kExactPreview, m_exactPreview},
                                         {kReset, m_reset}, {kOk, m_ok}, {kCancel, m_cancel}});
    // Object names must be set before the loop below, because it looks up each button's text by
    // its object name.
    for (const auto& [id, widget] : m_controls)
        widget->setObjectName(QString::number(id));
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             m_printTitle, m_printDate, m_printChInfo, m_monochrome, m_exactPreview, m_reset, m_ok, m_cancel})
        button->setText(text(button->objectName().toInt()));

    auto* margins = new QGridLayout(m_marginGroup);
    const auto placeMargin = [&](const char* label, QLineEdit* edit, int row, int column) {
        margins->addWidget(new QLabel(text(QString::fromLatin1(label)), m_marginGroup), row, column);
        margins->addWidget(edit, row, column + 1);
    };
    // The margins are laid out in a cross: top in the middle of row 0, left and right on row 1,
    // bottom in the middle of row 2.
    placeMargin("top", m_marginEdits[1], 0, 2);
    placeMargin("left", m_marginEdits[0], 1, 0);
    placeMargin("right", m_marginEdits[2], 1, 4);
    placeMargin("bottom", m_marginEdits[3], 2, 2);

    auto* options = new QGridLayout;
    options->addWidget(new QLabel(text(QStringLiteral("fontSize")), this), 0, 0);
    options->addWidget(m_fontSize, 0, 1);
    options->addWidget(new QLabel(text(QStringLiteral("channels")), this), 1, 0);
    options->addWidget(m_chColumns, 1, 1);
    options->addWidget(m_printTitle, 2, 0);
    options->addWidget(m_title, 2, 1, 1, 2);
    options->addWidget(m_printDate, 3, 0, 1, 3);
    options->addWidget(m_printChInfo, 4, 0, 1, 3);
    options->addWidget(m_monochrome, 5, 0, 1, 3);
    options->addWidget(m_exactPreview, 6, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_reset);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_marginGroup);
    layout->addLayout(options);
    layout->addLayout(buttons);

    m_ok->setDefault(true);
    for (int i = 0; i < 4; ++i)
        connect(m_marginEdits[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] { OnMarginChanged(i); });
    connect(m_printTitle, &QCheckBox::clicked, this, &DlgPrintPageDataTableSetup::OnTitleCheck);
    connect(m_reset, &QPushButton::clicked, this, &DlgPrintPageDataTableSetup::ResetToDefaults);
    connect(m_ok, &QPushButton::clicked, this, &DlgPrintPageDataTableSetup::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgPrintPageDataTableSetup::~DlgPrintPageDataTableSetup() = default;

QWidget* DlgPrintPageDataTableSetup::GetControl(int id) const
{
    // A linear search. An unknown id gives nullptr.
    for (const auto& [controlId, widget] : m_controls)
        if (controlId == id)
            return widget;
    return nullptr;
}

// Must run after setting and margins have been filled. Filling the edits fires textChanged, which
// updates margin validity and OK's state.
void DlgPrintPageDataTableSetup::OnInitDialog()
{
    for (QLineEdit* edit : m_marginEdits)
        edit->setMaxLength(kMarginTextLimit);
    ShowMargins();
    // Measure system 1 gives the inch title, and any other value the millimetre title.
    m_marginGroup->setTitle(LoadResString(m_measureSystem == 1 ? kStringMarginInch : kStringMarginMm));
    ShowSettings();
    OnTitleCheck();
}

void DlgPrintPageDataTableSetup::SetMarginEditText(QLineEdit* edit, int hundredths)
{
    // For example, 1250 shows as "12.50".
    edit->setText(QString::number(hundredths / 100.0, 'f', 2));
}

void DlgPrintPageDataTableSetup::ShowMargins()
{
    for (std::size_t i = 0; i < 4; ++i)
        SetMarginEditText(m_marginEdits[i], margins[i]);
}

void DlgPrintPageDataTableSetup::ShowSettings()
{
    m_printTitle->setChecked(setting.printTitle != 0);
    m_title->setText(setting.title);
    m_printDate->setChecked(setting.printDate != 0);
    m_fontSize->setCurrentIndex(CbDataTableFontSize::ItemOf(setting.preset));
    m_chColumns->setValue(setting.chColumns);
    m_printChInfo->setChecked(setting.printChInfo != 0);
    // The monochrome box shows the inverse of colorPrint.
    m_monochrome->setChecked(setting.colorPrint == 0);
    m_exactPreview->setChecked(setting.emulatePrint != 0);
}

void DlgPrintPageDataTableSetup::ResetToDefaults()
{
    // All four margins get the same default for the current measure system.
    margins.fill(DefaultMargin(m_measureSystem));
    setting.SetMediumFonts();
    setting.chColumns = 8;
    setting.printChInfo = 1;
    setting.colorPrint = 0;
    setting.emulatePrint = 0;
    setting.printTitle = 1;
    setting.title = LoadResString(kStringAppTitle);
    setting.printDate = 1;
    // The controls are refilled from the reset values. The margin edits' textChanged signals then
    // re-enable OK.
    ShowMargins();
    ShowSettings();
    OnTitleCheck();
}

void DlgPrintPageDataTableSetup::OnTitleCheck()
{
    m_title->setEnabled(m_printTitle->isChecked());
}

void DlgPrintPageDataTableSetup::OnMarginChanged(int index)
{
    m_marginValid[std::size_t(index)] = IsNumericText(m_marginEdits[std::size_t(index)]->text());
    // OK is enabled only while all four margins are numeric.
    m_ok->setEnabled(std::all_of(m_marginValid.begin(), m_marginValid.end(), [](int valid) { return valid != 0; }));
}

bool DlgPrintPageDataTableSetup::ParseMargin(const QString& text, int* hundredths)
{
    if (!IsNumericText(text))
        return false;
    // For example, "12.34" gives 1234. The 0.1 stops a product such as 1233.999… from truncating
    // to 1233. A text like "-1" gives -99 and is rejected below.
    const double value = std::trunc(std::strtod(text.toLatin1().constData(), nullptr) * 100 + 0.1);
    // Values that are negative, above INT_MAX or not a number are rejected.
    if (!(value >= 0 && value <= INT_MAX))
        return false;
    *hundredths = int(value);
    return true;
}

void DlgPrintPageDataTableSetup::OnOK()
{
    std::array<int, 4> read{};
    for (std::size_t i = 0; i < 4; ++i) {
        // The first margin that fails gets the focus. The dialog stays open and nothing is stored.
        if (!ParseMargin(m_marginEdits[i]->text(), &read[i])) {
            m_marginEdits[i]->setFocus();
            return;
        }
    }
    // Margins are written only after all four have parsed.
    margins = read;
    // The setting is replaced by the chosen preset, so its font fields come from there. With no
    // current item, preset 0 is used. The fields below then overwrite the rest.
    setting = m_fontSize->GetPreset(m_fontSize->currentIndex() >= 0 ? m_fontSize->currentIndex() : 0);
    // Commits any text still being typed, so value() reflects it.
    m_chColumns->interpretText();
    setting.chColumns = m_chColumns->value();
    setting.printTitle = m_printTitle->isChecked();
    setting.title = m_title->text();
    setting.printDate = m_printDate->isChecked();
    setting.printChInfo = m_printChInfo->isChecked();
    // Colour printing is on when the monochrome box is unchecked.
    setting.colorPrint = !m_monochrome->isChecked();
    setting.emulatePrint = m_exactPreview->isChecked();
    QDialog::accept();
}

// margins must hold four ints. Returns 1 on OK and kCancel otherwise; on cancel, setting and
// margins are left untouched.
int RunDataTablePageSetup(DataTablePrintSetting& setting, int margins[4], QWidget* parent, int measureSystem)
{
    DlgPrintPageDataTableSetup dialog(parent, measureSystem);
    dialog.setting = setting;
    std::copy_n(margins, 4, dialog.margins.begin());
    // Called explicitly after the fields are set and before exec, so the controls show the
    // caller's values.
    dialog.OnInitDialog();
    if (dialog.exec() != QDialog::Accepted)
        return DlgPrintPageDataTableSetup::kCancel;
    setting = dialog.setting;
    std::copy_n(dialog.margins.begin(), 4, margins);
    return 1;
}
