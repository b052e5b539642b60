/*
 * Computes the mean kinetic temperature of each channel for an activation energy that the user
 * enters. At construction the dialog copies the model's channel list and shows one row per
 * channel. Any edit of the energy enables Run only while the text is numeric. Run parses the
 * energy, computes each channel's result in Celsius into m_results, then calls ShowResults.
 * ShowResults writes column 2 in the chosen unit, so changing the unit redraws the results without
 * computing them again. CelsiusWhileRead temporarily shows a Fahrenheit channel in Celsius while
 * its samples are read.
 */
#include "app/panes/DlgMktCalculator.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/ChStatistics.h"
#include "app/core/ResourceDll.h"
#include "kits/listctrl/PUListCtrl.h"
#include "core/base/TextConv.h"
#include "core/io/StringUtils.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/DialogItems.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cfloat>
#include <cmath>

namespace {

// Given in joules, so ComputeMkt multiplies the energy in kJ/mol by 1000 before dividing.
constexpr double kGasConstant = 8.314472;  // J/(mol K)
constexpr double kZeroCelsius = 273.15;    // K
// The channel view-unit codes, compared against channels and layoutInfo. They differ from the
// radio ids.
constexpr int kCelsius = 13;
constexpr int kFahrenheit = 14;
constexpr unsigned int kFormulaBitmap = 561;
// With the gas constant above, 83.14472 kJ/mol gives k = 83144.72 / 8.314472 = 10000 K exactly.
const QString kDefaultEnergy = QStringLiteral("83.14472");

// Shows the channel in Celsius while it lives, then in Fahrenheit again when it was so, also when
// the reading throws.
class CelsiusWhileRead {
public:
    explicit CelsiusWhileRead(AppCh& channel) : m_channel(channel)
    {
        // Only a Fahrenheit channel is switched. m_switched records whether SetViewUnit succeeded,
        // so the destructor restores Fahrenheit only in that case.
        if (channel.GetViewUnit() == kFahrenheit)
            m_switched = channel.SetViewUnit(kCelsius);
    }
    ~CelsiusWhileRead()
    {
        if (m_switched)
            m_channel.SetViewUnit(kFahrenheit);
    }
    CelsiusWhileRead(const CelsiusWhileRead&) = delete;
    CelsiusWhileRead& operator=(const CelsiusWhileRead&) = delete;

private:
    AppCh& m_channel;
    bool m_switched = false;
};

}  // namespace

DlgMktCalculator::DlgMktCalculator(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgMktCalculator"));
    const ResourceModule& module = ResourceDll::ProgramModule();
    const auto texts = module.LoadDialog(kDialogId);
    const auto text = [&](const auto& key) { return texts ? texts->ControlText(key) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());

    auto* formula = new QLabel(this);
    formula->setPixmap(QPixmap::fromImage(module.LoadBitmap(kFormulaBitmap)));
    m_energy = new QLineEdit(this);
    m_energy->setObjectName(QString::number(kEnergyId));
    connect(m_energy, &QLineEdit::textChanged, this, [this] { OnChangeActivationEnergy(); });

    auto* unitBox = new QGroupBox(text(QStringLiteral("unit")), this);
    auto* unitLayout = new QHBoxLayout(unitBox);
    m_units = new QButtonGroup(this);
    for (int id : {kCelsiusId, kFahrenheitId, kKelvinId}) {
        auto* radio = new QRadioButton(text(id), unitBox);
        radio->setObjectName(QString::number(id));
        m_units->addButton(radio, id);
        unitLayout->addWidget(radio);
    }
    // A unit change only rewrites existing results and does not compute them again.
    connect(m_units, &QButtonGroup::idClicked, this, [this] { ShowResults(); });

    m_list = new PUListCtrl(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_run = new QPushButton(text(kRunId), this);
    m_run->setObjectName(QString::number(kRunId));
    auto* close = new QPushButton(text(2), this);
    close->setObjectName(QStringLiteral("2"));
    auto* help = new QPushButton(text(kHelpId), this);
    help->setObjectName(QString::number(kHelpId));
    // With auto-default off, Enter in the energy edit does not press Run, Close or Help.
    for (QPushButton* button : {m_run, close, help})
        button->setAutoDefault(false);
    connect(m_run, &QPushButton::clicked, this, [this] { GuardEntry([this] { OnRun(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        // When no help action has been set, the button does nothing.
        if (onHelp)
            onHelp();
    });

    auto* energyRow = new QHBoxLayout();
    energyRow->addWidget(new QLabel(text(QStringLiteral("energy")), this));
    energyRow->addWidget(m_energy);
    energyRow->addWidget(new QLabel(text(QStringLiteral("energyUnit")), this));
    energyRow->addWidget(unitBox);
    energyRow->addWidget(m_run);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* explanation = new QLabel(text(QStringLiteral("explanation")), this);
    explanation->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(formula);
    layout->addWidget(new QLabel(text(QStringLiteral("gas")), this));
    layout->addLayout(energyRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    // A snapshot of the list. Channels added to the model later are not shown, and the shared
    // pointers keep the copied channels alive.
    m_channels = GetAppModel().channels;
    m_energy->setText(kDefaultEnergy);
    // Column 2 holds the result and stays empty until the first run.
    m_list->InsertColumn(0, LoadResString(2064), LVCFMT_LEFT, 60);
    m_list->InsertColumn(1, LoadResString(2063), LVCFMT_LEFT, 120);
    m_list->InsertColumn(2, LoadResString(2344), LVCFMT_LEFT, 120);
    m_list->InsertColumn(3, LoadResString(2069), LVCFMT_LEFT, 120);
    for (const std::shared_ptr<AppCh>& channel : m_channels) {
        const int row = m_list->InsertItem(m_list->GetItemCount(), FormatChNumber(*channel));
        m_list->SetItemText(row, 1, FormatChName(*channel));
        m_list->SetItemText(row, 3, FormatChDataType(*channel));
    }
    const AppModel& model = GetAppModel();
    // Without layout info the unit is 0 and no radio is checked. ShowResults then shows Celsius,
    // because checkedId is neither the Fahrenheit nor the Kelvin id.
    const int unit = model.layoutInfo ? model.layoutInfo->viewTemperatureUnit : 0;
    if (unit == kCelsius || unit == kFahrenheit)
        m_units->button(unit == kCelsius ? kCelsiusId : kFahrenheitId)->setChecked(true);
    resize(560, 480);
}

DlgMktCalculator::~DlgMktCalculator() = default;

void DlgMktCalculator::OnChangeActivationEnergy()
{
    // The edit is read back by its id.
    m_run->setEnabled(IsNumericText(GetDlgItemString(*this, kEnergyId)));
}

double DlgMktCalculator::ComputeMkt(const std::vector<double>& temperatures, std::size_t n, double energy)
{
    // The activation energy divided by the gas constant, in kelvin. For example, 83.14472 kJ/mol
    // gives 10000.
    const double k = energy * 1000.0 / kGasConstant;
    double sum = 0.0;
    // Terms are summed only for valid samples, but the mean divides by n. Skipped values therefore
    // still count in n.
    for (std::size_t i = 0; i < n && i < temperatures.size(); ++i)
        if (IsValidSampleValue(temperatures[i]))
            sum += std::exp(-(k / (temperatures[i] + kZeroCelsius)));
    // The temperature whose Boltzmann factor equals the mean factor, converted back to Celsius.
    // For example, if every value is 25 °C, the mean is exp(-k/298.15) and the result is 298.15 -
    // 273.15 = 25.
    const double result = k / -std::log(sum / double(n)) - kZeroCelsius;
    // A sum of 0 covers no valid term, every term underflowing, and n = 0.
    return sum == 0.0 || !std::isfinite(result) ? -DBL_MAX : result;
}

double DlgMktCalculator::CalcChMkt(AppCh& channel, double energy)
{
    std::vector<double> temperatures;
    {
        // The scope ends before ComputeMkt, so the channel's unit is restored as soon as the
        // reading is done.
        const CelsiusWhileRead celsius(channel);
        // Only valid values are kept, so the n passed below equals the count of usable values.
        channel.GetSamples(0.0, DBL_MAX, 0, 0).ForEach([&](const vngGraph::ChSample& sample) {
            if (IsValidSampleValue(sample.value))
                temperatures.push_back(sample.value);
        });
    }
    return temperatures.empty() ? -DBL_MAX : ComputeMkt(temperatures, temperatures.size(), energy);
}

void DlgMktCalculator::OnRun()
{
    // One result per copied channel, so ShowResults writes exactly the rows that exist.
    m_results.assign(m_channels.size(), 0.0);
    // Run is enabled only while this text is numeric.
    const double energy = ParseCDouble(GetDlgItemString(*this, kEnergyId));
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        m_results[i] = CalcChMkt(*m_channels[i], energy);
    ShowResults();
}

void DlgMktCalculator::ShowResults()
{
    const int unit = m_units->checkedId();
    for (std::size_t i = 0; i < m_results.size(); ++i) {
        double value = m_results[i];
        // Shown for a channel without a result.
        QString text = QStringLiteral("----");
        if (value != -DBL_MAX) {
            // Results are stored in Celsius. For example, 25 °C shows as 77.00 in Fahrenheit and
            // 298.15 in Kelvin.
            if (unit == kFahrenheitId)
                value = value * 1.8 + 32.0;
            else if (unit == kKelvinId)
                value += kZeroCelsius;
            text = FormatText(u"%.2f", value);
        }
        m_list->SetItemText(int(i), 2, text);
    }
}
